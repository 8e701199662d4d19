// The review dialog on screen, driven by messages as a user would.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include "progress/window_shot_win32.h"
#include "review/speller_confirm_dialog.h"
#include "review/win32/confirm_window.h"
#include "review_fixture.h"
#include "progress/progress_global.h"
#include "ui/win32/window_kit.h"

namespace tivrel {
namespace {

using testing::Contents;
using testing::FakeSpeller;
using testing::Segments;
using testing::TContents;
using TWindow = TSpellerConfirmDialog::TWindow;

std::u16string TextOf(HWND aWindow) { return ui::WindowText(aWindow); }

RECT PlaceOf(HWND aParent, HWND aChild) {
    RECT r;
    GetWindowRect(aChild, &r);
    MapWindowPoints(nullptr, aParent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::wstring CellOf(HWND aList, int aRow, int aColumn) {
    wchar_t buffer[512] = L"";
    LVITEMW item{};
    item.iSubItem = aColumn;
    item.pszText = buffer;
    item.cchTextMax = 512;
    SendMessageW(aList, LVM_GETITEMTEXTW, static_cast<WPARAM>(aRow), reinterpret_cast<LPARAM>(&item));
    return buffer;
}

std::vector<std::wstring> ListBoxTexts(HWND aList) {
    std::vector<std::wstring> out;
    const int count = static_cast<int>(SendMessageW(aList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t buffer[256] = L"";
        SendMessageW(aList, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
        out.push_back(buffer);
    }
    return out;
}

void Click(HWND aForm, HWND aButton) {
    SendMessageW(aForm, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(aButton), BN_CLICKED), reinterpret_cast<LPARAM>(aButton));
}

void SelectRow(HWND aList, int aRow) {
    LVITEMW item{};
    item.stateMask = item.state = LVIS_SELECTED;
    SendMessageW(aList, LVM_SETITEMSTATE, static_cast<WPARAM>(aRow), reinterpret_cast<LPARAM>(&item));
}

// A dialog whose user is a script: it runs once the window is up, then the
// real modal loop takes the button press that the script queued.
class ScriptedDialog : public TSpellerConfirmDialog {
public:
    std::function<void(ScriptedDialog&, TWindow&)> Script;
    // The dialog's own progress bar as the last re-check laid it out.
    RECT OwnBar{};
    int OwnBarMaximum = -1;
    bool OwnBarVisible = false;

protected:
    void ShowOwnProgress(int aMaximum) override {
        TSpellerConfirmDialog::ShowOwnProgress(aMaximum);
        OwnBar = PlaceOf(Window()->Form, Window()->MainProgressBar);
        OwnBarMaximum = static_cast<int>(SendMessageW(Window()->MainProgressBar, PBM_GETRANGE, FALSE, 0));
        OwnBarVisible = IsWindowVisible(Window()->MainProgressBar) != FALSE;
    }

    int ShowModal() override {
        TWindow& w = *Window();
        ShowWindow(w.Form, SW_SHOW);
        ui::ProcessPendingMessages();
        if (Script) Script(*this, w);
        // A failed assertion left the script before it queued its button press.
        if (::testing::Test::HasFatalFailure()) return mrCancel;
        return TSpellerConfirmDialog::ShowModal();
    }
};

class ReviewDialogTest : public ::testing::Test {
protected:
    void SetUp() override { speller->Known = {u"dobro", u"je"}; }
    void TearDown() override { FreeProgressWindow(); }

    std::shared_ptr<FakeSpeller> speller = std::make_shared<FakeSpeller>();
    TSegmentDataList segments = Segments({u"Beograd je dobro", u"NATO nato Beograd", u"beograd xyz xyz"});
    TUnknownWordList confirmed, discarded;
    TReviewOptions options;
};

TEST_F(ReviewDialogTest, WindowHasItsControlsCaptionAndLayout) {
    ScriptedDialog dialog;
    dialog.Script = [](ScriptedDialog& d, TWindow& w) {
        EXPECT_EQ(TextOf(w.Form), u"Qelmar Tivrel Spell Checker");  // no version information here
        const LONG style = GetWindowLongW(w.Form, GWL_STYLE);
        EXPECT_TRUE(style & WS_SYSMENU);
        EXPECT_TRUE(style & WS_MAXIMIZEBOX);
        EXPECT_TRUE(style & WS_THICKFRAME);
        EXPECT_EQ(TextOf(w.WordListLabel), u"&Unknown Words");
        EXPECT_EQ(TextOf(w.ExcludedLabel), u"&False Alarms");
        EXPECT_EQ(TextOf(w.DiscardButton), u"\u25BA");
        EXPECT_EQ(TextOf(w.AcceptButton), u"\u25C4");
        EXPECT_EQ(TextOf(w.OkButton), u"OK");
        EXPECT_EQ(TextOf(w.CancelButton), u"Cancel");
        EXPECT_TRUE(GetWindowLongW(w.WordListView, GWL_STYLE) & LVS_OWNERDATA);
        EXPECT_TRUE(GetWindowLongW(w.ExcludedListBox, GWL_STYLE) & LBS_EXTENDEDSEL);
        EXPECT_FALSE(IsWindowVisible(w.MainProgressBar));

        HWND header = reinterpret_cast<HWND>(SendMessageW(w.WordListView, LVM_GETHEADER, 0, 0));
        ASSERT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 3);
        const wchar_t* captions[] = {L"Word", L"Instances", L"Sample"};
        for (int i = 0; i < 3; ++i) {
            wchar_t buffer[64] = L"";
            HDITEMW item{};
            item.mask = HDI_TEXT;
            item.pszText = buffer;
            item.cchTextMax = 64;
            SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
            EXPECT_STREQ(buffer, captions[i]);
        }

        // Rows in display order: most instances first; plain-text sample on one line.
        ASSERT_EQ(SendMessageW(w.WordListView, LVM_GETITEMCOUNT, 0, 0), 4);
        EXPECT_EQ(CellOf(w.WordListView, 0, 0), L"beograd");
        EXPECT_EQ(CellOf(w.WordListView, 0, 1), L"3");
        EXPECT_EQ(CellOf(w.WordListView, 0, 2), L"Beograd je dobro");
        EXPECT_EQ(CellOf(w.WordListView, 1, 0), L"xyz");
        EXPECT_EQ(CellOf(w.WordListView, 1, 2), L"beograd xyz xyz");
        EXPECT_EQ(SendMessageW(w.WordListView, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 0);

        wchar_t status[256] = L"";
        SendMessageW(w.MainStatusBar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(status));
        EXPECT_NE(std::wstring(status).find(L"Total Words: 9"), std::wstring::npos) << status;

        // Resized: the buttons keep to the right, the excluded list to the right
        // edge, the word list takes the width in between.
        SetWindowPos(w.Form, nullptr, 0, 0, 900, 600, SWP_NOMOVE | SWP_NOZORDER);
        RECT client;
        GetClientRect(w.Form, &client);
        const RECT ok = PlaceOf(w.Form, w.OkButton);
        EXPECT_EQ(ok.left, client.right - 80 + 8);
        EXPECT_EQ(ok.top, 8);
        const RECT excluded = PlaceOf(w.Form, w.ExcludedListBox);
        EXPECT_EQ(excluded.right, client.right - 80 - 7);
        EXPECT_EQ(excluded.right - excluded.left, 140);
        const RECT words = PlaceOf(w.Form, w.WordListView);
        EXPECT_EQ(words.left, 5);
        EXPECT_EQ(words.top, 50);
        EXPECT_EQ(words.bottom, excluded.bottom);
        const RECT discard = PlaceOf(w.Form, w.DiscardButton);
        EXPECT_GT(discard.left, words.right);
        EXPECT_LT(discard.right, excluded.left);
        const RECT status_ = PlaceOf(w.Form, w.MainStatusBar);
        EXPECT_EQ(status_.bottom, client.bottom);
        EXPECT_LE(words.bottom, status_.top);

        // Controls that moved repaint whole, and so does the status bar with its
        // grip: bits copied from their old places left them blank under Wine.
        for (HWND moved : {w.OkButton, w.DiscardButton, w.AcceptMenuButton, w.ExcludedListBox, w.MainStatusBar}) {
            RECT inside, pending;
            GetClientRect(moved, &inside);
            EXPECT_TRUE(GetUpdateRect(moved, &pending, FALSE)) << GetDlgCtrlID(moved);
            EXPECT_TRUE(EqualRect(&inside, &pending)) << GetDlgCtrlID(moved);
        }

        MINMAXINFO info{};
        SendMessageW(w.Form, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(info.ptMinTrackSize.x, 540);
        EXPECT_EQ(info.ptMinTrackSize.y, 360);

        d.DiscardWord(u"NATO");
        ui::ProcessPendingMessages();
        testing::SaveWindowShot(w.Form, "review_dialog");
        PostMessageW(w.Form, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(w.CancelButton));
    };
    EXPECT_EQ(dialog.Run(options, segments, confirmed, discarded, speller), 2);
}

TEST_F(ReviewDialogTest, MoveButtonsSortWordsAndOkCommits) {
    ScriptedDialog dialog;
    dialog.Script = [](ScriptedDialog& d, TWindow& w) {
        // Rows: beograd (3), xyz (2), then NATO and nato (1 each).
        LVITEMW none{};
        none.stateMask = LVIS_SELECTED;
        SendMessageW(w.WordListView, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
        SelectRow(w.WordListView, 0);
        SelectRow(w.WordListView, 1);
        Click(w.Form, w.DiscardButton);
        EXPECT_EQ(ListBoxTexts(w.ExcludedListBox), (std::vector<std::wstring>{L"beograd", L"xyz"}));
        EXPECT_EQ(SendMessageW(w.WordListView, LVM_GETITEMCOUNT, 0, 0), 2);
        EXPECT_EQ(d.UnknownWords().Count(), 2);
        EXPECT_EQ(SendMessageW(w.ExcludedListBox, LB_GETSELCOUNT, 0, 0), 2);

        // The user picks xyz alone in the list box and sends it back.
        SendMessageW(w.ExcludedListBox, LB_SETSEL, FALSE, -1);
        SendMessageW(w.ExcludedListBox, LB_SETSEL, TRUE, 1);
        SendMessageW(w.Form, WM_COMMAND, MAKEWPARAM(TWindow::idExcludedListBox, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(w.ExcludedListBox));
        Click(w.Form, w.AcceptButton);
        EXPECT_EQ(ListBoxTexts(w.ExcludedListBox), std::vector<std::wstring>{L"beograd"});
        ASSERT_EQ(SendMessageW(w.WordListView, LVM_GETITEMCOUNT, 0, 0), 3);
        EXPECT_EQ(CellOf(w.WordListView, 0, 0), L"xyz");  // re-sorted: most instances first
        PostMessageW(w.Form, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(w.OkButton));
    };
    EXPECT_EQ(dialog.Run(options, segments, confirmed, discarded, speller), 1);
    EXPECT_EQ(Contents(discarded), (TContents{{u"beograd", 3}}));
    EXPECT_EQ(Contents(confirmed), (TContents{{u"xyz", 2}, {u"NATO", 1}, {u"nato", 1}}));
}

TEST_F(ReviewDialogTest, AcceptModeLabelAndRecheckWithOwnProgressBar) {
    options.WorkingMode = wmAccept;
    ScriptedDialog dialog;
    dialog.Script = [](ScriptedDialog& d, TWindow& w) {
        EXPECT_EQ(TextOf(w.ExcludedLabel), u"Real &Misspellings");
        d.DiscardWord(u"xyz");
        EXPECT_TRUE(d.SpellCheck(true));
        // Without a progress window the pass showed the dialog's own bar over
        // two thirds of the status bar, ranging over the segments.
        const RECT status = PlaceOf(w.Form, w.MainStatusBar);
        EXPECT_TRUE(d.OwnBarVisible);
        EXPECT_EQ(d.OwnBarMaximum, 3);
        EXPECT_EQ(d.OwnBar.left, status.left + 1);
        EXPECT_EQ(d.OwnBar.top, status.top + 2);
        EXPECT_EQ(d.OwnBar.right - d.OwnBar.left, (status.right - status.left) * 2 / 3);
        EXPECT_EQ(d.OwnBar.bottom - d.OwnBar.top, status.bottom - status.top - 2);
        EXPECT_FALSE(IsWindowVisible(w.MainProgressBar));
        EXPECT_EQ(ListBoxTexts(w.ExcludedListBox), std::vector<std::wstring>{L"xyz"});
        EXPECT_EQ(SendMessageW(w.ExcludedListBox, LB_GETSEL, 0, 0), 1);  // first entry selected
        PostMessageW(w.Form, WM_KEYDOWN, VK_RETURN, 0);  // the default button
    };
    EXPECT_EQ(dialog.Run(options, segments, confirmed, discarded, speller), 1);
    EXPECT_EQ(Contents(confirmed), (TContents{{u"xyz", 2}}));
}

// A top-level window of the host on this thread.
class HostWindow {
public:
    explicit HostWindow(bool aEnabled) {
        FWindow = CreateWindowExW(0, L"STATIC", L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                  nullptr, nullptr, nullptr);
        EnableWindow(FWindow, aEnabled);
    }
    ~HostWindow() { DestroyWindow(FWindow); }
    HWND Handle() const { return FWindow; }

private:
    HWND FWindow;
};

// Inside the modal loop: notes whether the host's windows can be used, then presses OK.
void CALLBACK NoteHostWindowsThenOk(HWND aForm, UINT, UINT_PTR aTimer, DWORD) {
    KillTimer(aForm, aTimer);
    struct Note {
        static BOOL CALLBACK Each(HWND aWnd, LPARAM aForm) {
            wchar_t text[16] = L"";
            GetWindowTextW(aWnd, text, 16);
            if (lstrcmpW(text, L"host") == 0 && IsWindowEnabled(aWnd)) SetWindowTextW(aWnd, L"host usable");
            if (aWnd == reinterpret_cast<HWND>(aForm) && !IsWindowEnabled(aWnd)) SetWindowTextW(aWnd, L"frozen");
            return TRUE;
        }
    };
    EnumThreadWindows(GetCurrentThreadId(), Note::Each, reinterpret_cast<LPARAM>(aForm));
    PostMessageW(aForm, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

TEST_F(ReviewDialogTest, ModalLoopDisablesTheHostsWindowsAndEnablesThemAgain) {
    HostWindow main(true), alreadyDisabled(false);
    ScriptedDialog dialog;
    dialog.Script = [](ScriptedDialog&, TWindow& w) { SetTimer(w.Form, 1, 10, NoteHostWindowsThenOk); };
    EXPECT_EQ(dialog.Run(options, segments, confirmed, discarded, speller), 1);
    EXPECT_EQ(TextOf(main.Handle()), u"host") << "the host's window was usable during the review";
    EXPECT_EQ(TextOf(alreadyDisabled.Handle()), u"host");
    EXPECT_NE(TextOf(dialog.Window()->Form), u"frozen");
    EXPECT_TRUE(IsWindowEnabled(main.Handle()));
    EXPECT_FALSE(IsWindowEnabled(alreadyDisabled.Handle())) << "a window disabled before stays disabled";
}

BOOL CALLBACK KeepReviewWindow(HWND aWnd, LPARAM aFound) {
    wchar_t name[64] = L"";
    GetClassNameW(aWnd, name, 64);
    if (lstrcmpW(name, L"TivrelSpellerConfirmDialog") != 0) return TRUE;
    *reinterpret_cast<HWND*>(aFound) = aWnd;
    return FALSE;
}

// The review window of this thread (other test processes may share the desktop).
HWND FindReviewWindow() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), KeepReviewWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Closes the review window that Execute opened, from inside its modal loop.
void CALLBACK CloseReviewWindow(HWND, UINT, UINT_PTR aTimer, DWORD) {
    HWND form = FindReviewWindow();
    if (form == nullptr || !IsWindowVisible(form)) return;
    KillTimer(nullptr, aTimer);
    PostMessageW(form, WM_CLOSE, 0, 0);
}

TEST_F(ReviewDialogTest, ExecuteShowsTheDialogAfterFreeingTheProgressWindowAndCloseCancels) {
    OpenProgressWindow(NewProgressWindow());
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, CloseReviewWindow);
    options.WorkingMode = wmAccept;
    EXPECT_EQ(TSpellerConfirmDialog::Execute(nullptr, options, segments, confirmed, discarded, speller), 2);
    KillTimer(nullptr, timer);
    EXPECT_EQ(ProgressWindow(), nullptr);
    EXPECT_EQ(options.WorkingMode, wmAccept);
    EXPECT_EQ(FindReviewWindow(), nullptr);
}

TEST_F(ReviewDialogTest, DisabledSpellerNeverShowsTheWindow) {
    speller->IsEnabled = false;
    EXPECT_EQ(TSpellerConfirmDialog::Execute(nullptr, options, segments, confirmed, discarded, speller), 2);
}

}  // namespace
}  // namespace tivrel
namespace tivrel {
TEST(ReviewDialogLifetime, DestroyingTheDialogDestroysItsWindow) {
    HWND form = nullptr;
    {
        TSpellerConfirmDialog dialog;
        form = dialog.Window()->Form;
        ASSERT_TRUE(IsWindow(form));
    }
    EXPECT_FALSE(IsWindow(form));
}
}  // namespace tivrel
