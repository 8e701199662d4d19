// The About box on screen: what it shows, what Copy leaves on the clipboard,
// a clipboard held by another window, and the keys that close it; then the
// review dialog's About button filling it from the run.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/win32/wide.h"
#include "review/speller_confirm_dialog.h"
#include "review/win32/about_box.h"
#include "review/win32/clipboard_text.h"
#include "review/win32/review_control_ids.h"
#include "review_fixture.h"
#include "progress/progress_global.h"
#include "tivrel_version.h"
#include "ui/win32/window_kit.h"

namespace tivrel {
namespace {

using namespace about_controls;

// Drives the modal About box from inside its own message loop and checks its fields, the copied
// text and how it closes. WithScript sets two thread timers and then calls the function that shows
// the box; RunScript finds the box by its window class and runs the script on it, while ForceClose
// ends a box that stays up. Timer callbacks take no context, so the script and the forced-close
// flag travel through globals, and one script can run at a time. The notifier keeps message texts
// for the tests to count.
struct RecordingNotifier : platform::Notifier {
    std::vector<std::u16string> Texts;
    void Show(std::u16string_view aText, std::u16string_view, Kind) override { Texts.emplace_back(aText); }
};

HWND FindAboutBox() { return FindWindowW(L"TTivrelAboutBox", nullptr); }

std::u16string ClipboardText() { return clipboard_text::Get(); }

// ASSERT_TRUE returns from this helper only: a failed put is reported, but the calling test goes
// on.
void SetClipboardText(const std::u16string& aText) { ASSERT_TRUE(clipboard_text::Put(nullptr, aText)); }

// Runs aScript from the box's own modal loop once the box is up (a thread
// timer finds it). The script closes the box; if it is still up seconds
// later, it is closed for it, and that counts as a fault of the test.
using TScript = std::function<void(HWND aBox)>;
TScript* gScript = nullptr;  // the running test's script, for the timer callbacks
bool gForcedClose = false;

void CALLBACK RunScript(HWND, UINT, UINT_PTR aTimer, DWORD) {
    const HWND box = FindAboutBox();
    // The timer is left running until the box can be seen, so the next tick tries again.
    if (box == nullptr || !IsWindowVisible(box)) return;
    // Killed before the script starts. A script may pump messages itself, and a live timer would
    // then start the same script again inside the first run.
    KillTimer(nullptr, aTimer);
    (*gScript)(box);
}

void CALLBACK ForceClose(HWND, UINT, UINT_PTR aTimer, DWORD) {
    KillTimer(nullptr, aTimer);
    if (const HWND box = FindAboutBox()) {
        // Set only if a box is still there to close; WithScript turns the flag into its result.
        gForcedClose = true;
        PostMessageW(box, WM_CLOSE, 0, 0);
    }
}

// True when the script closed the box itself.
bool WithScript(TScript aScript, const std::function<void()>& aShow) {
    gScript = &aScript;
    gForcedClose = false;
    // With no window, SetTimer ignores the id given and returns a new one, so the returned ids are
    // needed to kill the timers. The ticks arrive through whatever message loop aShow runs on this
    // thread.
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, RunScript);
    const UINT_PTR safety = SetTimer(nullptr, 0, 5000, ForceClose);
    aShow();
    KillTimer(nullptr, timer);
    // Without this a leftover timer could fire during a later test and close that test's box.
    KillTimer(nullptr, safety);
    gScript = nullptr;
    return !gForcedClose;
}

std::u16string TextOf(HWND aBox, int aId) { return ui::WindowText(GetDlgItem(aBox, aId)); }

TAboutDetails SampleDetails() {
    TAboutDetails details;
    details.Product = u"Tivrel QA Spell Checker, Serbian (Cyrillic)";
    details.Version = u"1.2.3.4";
    details.FileVersion = u"1.2.3.4";
    details.Hunspell = u"1.7.2 (C:\\Прикључци\\libhunspell.dll)";
    details.Dictionary = u"C:\\Прикључци\\sr_BA_cyr.dic";
    details.SpecialWords = 1234;
    details.AddendumFolder = u"C:\\Users\\Ђорђе\\Addendums\\";
    // Left empty so that the box has to show "(none)", both in its field and in the copied text.
    details.StateFolder = u"";
    return details;
}

TEST(AboutBox, ShowsEachDetailCopiesThemAndClosesWithEscape) {
    const TAboutDetails details = SampleDetails();
    RecordingNotifier notifier;
    // A known text beforehand lets the wait loop below notice when Copy has replaced it.
    SetClipboardText(u"before");
    const bool closedByEscape = WithScript(
        [&](HWND aBox) {
            EXPECT_EQ(TextOf(aBox, idProduct), details.Product);
            const std::pair<const char16_t*, const char16_t*> expected[] = {
                {u"Version:", u"1.2.3.4"},
                {u"File version:", u"1.2.3.4"},
                {u"Hunspell:", u"1.7.2 (C:\\Прикључци\\libhunspell.dll)"},
                {u"Dictionary:", u"C:\\Прикључци\\sr_BA_cyr.dic"},
                {u"Special words:", u"1234"},
                {u"Addendum folder:", u"C:\\Users\\Ђорђе\\Addendums\\"},
                {u"State files:", u"(none)"},
            };
            // Labels and values each have consecutive ids, so the same offset finds a label and
            // its value.
            for (int i = 0; i < 7; ++i) {
                EXPECT_EQ(TextOf(aBox, idFirstLabel + i), expected[i].first);
                EXPECT_EQ(TextOf(aBox, idFirstValue + i), expected[i].second);
            }
            EXPECT_EQ(GetFocus(), GetDlgItem(aBox, IDOK));
            // Alt+C is the Copy button's key.
            PostMessageW(GetFocus(), WM_SYSKEYDOWN, 'C', 1 | (1 << 29));
            // Bit 29 says that Alt is held down; the low 1 is the repeat count.
            PostMessageW(GetFocus(), WM_SYSCHAR, 'c', 1 | (1 << 29));
            MSG msg;
            // The script runs inside a timer callback, so the box's own loop stands still and the
            // posted keys must be pumped here. The wait ends with the first change of the
            // clipboard, or after 50 rounds of 10 ms, about half a second.
            for (int i = 0; i < 50 && ClipboardText() == u"before"; ++i) {
                while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                    if (!IsDialogMessageW(aBox, &msg)) DispatchMessageW(&msg);
                }
                Sleep(10);
            }
            EXPECT_EQ(ClipboardText(),
                      u"Tivrel QA Spell Checker, Serbian (Cyrillic)\r\n"
                      u"Version: 1.2.3.4\r\n"
                      u"File version: 1.2.3.4\r\n"
                      u"Hunspell: 1.7.2 (C:\\Прикључци\\libhunspell.dll)\r\n"
                      u"Dictionary: C:\\Прикључци\\sr_BA_cyr.dic\r\n"
                      u"Special words: 1234\r\n"
                      u"Addendum folder: C:\\Users\\Ђорђе\\Addendums\\\r\n"
                      u"State files: (none)\r\n");
            // Posted, so the box's own loop handles it once the script has returned.
            PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
        },
        [&] { RunAboutBox(nullptr, details, notifier); });
    EXPECT_TRUE(closedByEscape);
    EXPECT_TRUE(notifier.Texts.empty());
    EXPECT_EQ(FindAboutBox(), nullptr);  // destroyed with the box
}

TEST(AboutBox, AClipboardHeldElsewhereIsToldOnceAndLeftAlone) {
    RecordingNotifier notifier;
    SetClipboardText(u"kept");
    const TAboutDetails details = SampleDetails();
    EXPECT_TRUE(WithScript(
        [&](HWND aBox) {
            const HWND holder = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
            // OpenClipboard fails for other windows while this one has it open. If the assertion
            // fails, the script ends early and the safety timer closes the box.
            ASSERT_TRUE(OpenClipboard(holder));
            // Sent rather than posted: the attempt to copy must be over before the clipboard is
            // released below.
            SendMessageW(aBox, WM_COMMAND, MAKEWPARAM(idCopy, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(aBox, idCopy)));
            CloseClipboard();
            DestroyWindow(holder);
            EXPECT_TRUE(IsWindowVisible(aBox));  // the box stays for another try
            PostMessageW(aBox, WM_COMMAND, IDOK, 0);
        },
        [&] { RunAboutBox(nullptr, details, notifier); }));
    ASSERT_EQ(notifier.Texts.size(), 1u);
    EXPECT_NE(notifier.Texts[0].find(u"clipboard"), std::u16string::npos);
    EXPECT_EQ(ClipboardText(), u"kept");
}

void CALLBACK PressAboutThenOk(HWND aForm, UINT, UINT_PTR aId, DWORD) {
    // A window timer repeats, and the box's modal loop would deliver it again and press About a
    // second time.
    KillTimer(aForm, aId);
    using namespace review_controls;
    SendMessageW(aForm, WM_COMMAND, MAKEWPARAM(idAboutButton, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(aForm, idAboutButton)));
    PostMessageW(aForm, WM_COMMAND, MAKEWPARAM(idOk, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(aForm, idOk)));
}

TEST(AboutBox, TheReviewsAboutButtonShowsThisBuildAndTheRunsFolders) {
    auto speller = std::make_shared<testing::FakeSpeller>();
    TSegmentDataList segments = testing::Segments({u"alfa beta"});
    TUnknownWordList confirmed, discarded;
    TReviewOptions options;
    options.StateFolder = u"C:\\Temp\\Tivrel\\";
    TSpellerConfirmDialog dialog;
    std::u16string version, state, product;
    bool ownerDisabled = false;
    // Taken before Run so that the timer can be tied to the form and the script can ask whether it
    // is enabled.
    const HWND form = static_cast<HWND>(dialog.Handle());
    int result = 0;
    EXPECT_TRUE(WithScript(
        [&](HWND aBox) {
            ownerDisabled = !IsWindowEnabled(form);
            product = TextOf(aBox, idProduct);
            version = TextOf(aBox, idFirstValue);
            // Offset 6 is the seventh value, the state folder, as in the table of the first test.
            state = TextOf(aBox, idFirstValue + 6);
            SendMessageW(aBox, WM_COMMAND, IDOK, 0);
        },
        [&] {
            // Once the review is up: About, then OK when the box is gone.
            SetTimer(form, 1, 0, PressAboutThenOk);
            result = dialog.Run(options, segments, confirmed, discarded, speller);
        }));
    EXPECT_EQ(result, 1);
    FreeProgressWindow();
    EXPECT_TRUE(ownerDisabled);
    EXPECT_FALSE(product.empty());
    EXPECT_EQ(version, platform::detail::Narrow(TIVREL_VERSION_WSTRING));
    EXPECT_EQ(state, u"C:\\Temp\\Tivrel\\");
}

}  // namespace
}  // namespace tivrel
