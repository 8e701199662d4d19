// The review dialog on screen, driven by messages as a user would: its
// controls are found by their ids, and a script runs inside the real modal
// loop once the window is up.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>

#include "progress/window_shot_win32.h"
#include "review/speller_confirm_dialog.h"
#include "review/win32/review_control_ids.h"
#include "review_fixture.h"
#include "progress/progress_global.h"
#include "ui/win32/window_kit.h"

namespace tivrel {
namespace {

using namespace review_controls;
using testing::Contents;
using testing::FakeSpeller;
using testing::Segments;
using testing::TContents;

std::u16string TextOf(HWND aWindow) { return ui::WindowText(aWindow); }

HWND FormOf(const TSpellerConfirmDialog& aDialog) { return static_cast<HWND>(aDialog.Handle()); }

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

void Click(HWND aForm, int aButton) {
    SendMessageW(aForm, WM_COMMAND, MAKEWPARAM(aButton, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(aForm, aButton)));
}

void PostClick(HWND aForm, int aButton) {
    PostMessageW(aForm, WM_COMMAND, MAKEWPARAM(aButton, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(aForm, aButton)));
}

void SetRowState(HWND aList, int aRow, UINT aState) {
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = aState;
    SendMessageW(aList, LVM_SETITEMSTATE, static_cast<WPARAM>(aRow), reinterpret_cast<LPARAM>(&item));
}

std::vector<int> SelectedRowsOf(HWND aList) {
    std::vector<int> rows;
    for (int i = -1; (i = static_cast<int>(SendMessageW(aList, LVM_GETNEXTITEM, static_cast<WPARAM>(i),
                                                           LVNI_SELECTED))) >= 0;)
        rows.push_back(i);
    return rows;
}

int FocusedRowOf(HWND aList) {
    return static_cast<int>(SendMessageW(aList, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
}

// What the user does once the window is up, given the form.
using TScript = std::function<void(HWND aForm)>;

void CALLBACK RunScript(HWND aForm, UINT, UINT_PTR aScript, DWORD) {
    KillTimer(aForm, aScript);
    (*reinterpret_cast<TScript*>(aScript))(aForm);
    // A failed assertion left the script before it pressed a button.
    if (::testing::Test::HasFatalFailure()) PostClick(aForm, idCancel);
}

class ReviewDialogTest : public ::testing::Test {
protected:
    void SetUp() override { speller->Known = {u"dobro", u"je"}; }
    void TearDown() override { FreeProgressWindow(); }

    std::shared_ptr<FakeSpeller> speller = std::make_shared<FakeSpeller>();
    TSegmentDataList segments = Segments({u"Beograd je dobro", u"NATO nato Beograd", u"beograd xyz xyz"});
    TUnknownWordList confirmed, discarded;
    TReviewOptions options;

    // Runs the review; the script runs from the modal loop (the timer's id
    // carries it) and ends by pressing a button.
    int Run(TSpellerConfirmDialog& aDialog, TScript aScript) {
        SetTimer(FormOf(aDialog), reinterpret_cast<UINT_PTR>(&aScript), 0, RunScript);
        return aDialog.Run(options, segments, confirmed, discarded, speller);
    }
};

TEST_F(ReviewDialogTest, WindowHasItsControlsCaptionAndLayout) {
    TSpellerConfirmDialog dialog;
    EXPECT_EQ(Run(dialog, [&dialog](HWND form) {
        auto item = [form](int aId) { return GetDlgItem(form, aId); };
        EXPECT_EQ(TextOf(form), u"Qelmar Tivrel Spell Checker");  // no version information here
        const LONG style = GetWindowLongW(form, GWL_STYLE);
        EXPECT_TRUE(style & WS_SYSMENU);
        EXPECT_TRUE(style & WS_MAXIMIZEBOX);
        EXPECT_TRUE(style & WS_THICKFRAME);
        EXPECT_EQ(TextOf(item(idWordListLabel)), u"&Unknown Words");
        EXPECT_EQ(TextOf(item(idExcludedLabel)), u"&False Alarms");
        EXPECT_EQ(TextOf(item(idDiscardButton)), u"\u25BA");
        EXPECT_EQ(TextOf(item(idAcceptButton)), u"\u25C4");
        EXPECT_EQ(TextOf(item(idOk)), u"OK");
        EXPECT_EQ(TextOf(item(idCancel)), u"Cancel");
        const HWND words = item(idWordListView);
        EXPECT_TRUE(GetWindowLongW(words, GWL_STYLE) & LVS_OWNERDATA);
        EXPECT_TRUE(GetWindowLongW(item(idExcludedListBox), GWL_STYLE) & LBS_EXTENDEDSEL);
        EXPECT_FALSE(IsWindowVisible(item(idMainProgressBar)));

        HWND header = reinterpret_cast<HWND>(SendMessageW(words, LVM_GETHEADER, 0, 0));
        ASSERT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 3);
        const wchar_t* captions[] = {L"Word", L"Instances", L"Sample"};
        for (int i = 0; i < 3; ++i) {
            wchar_t buffer[64] = L"";
            HDITEMW column{};
            column.mask = HDI_TEXT;
            column.pszText = buffer;
            column.cchTextMax = 64;
            SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
            EXPECT_STREQ(buffer, captions[i]);
        }

        // Rows in display order: most instances first; plain-text sample on one line.
        ASSERT_EQ(SendMessageW(words, LVM_GETITEMCOUNT, 0, 0), 4);
        EXPECT_EQ(CellOf(words, 0, 0), L"beograd");
        EXPECT_EQ(CellOf(words, 0, 1), L"3");
        EXPECT_EQ(CellOf(words, 0, 2), L"Beograd je dobro");
        EXPECT_EQ(CellOf(words, 1, 0), L"xyz");
        EXPECT_EQ(CellOf(words, 1, 2), L"beograd xyz xyz");
        EXPECT_EQ(SelectedRowsOf(words), std::vector<int>{0});
        EXPECT_EQ(FocusedRowOf(words), 0);

        wchar_t status[256] = L"";
        SendMessageW(item(idMainStatusBar), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(status));
        EXPECT_NE(std::wstring(status).find(L"Total Words: 9"), std::wstring::npos) << status;

        // Resized: the buttons keep to the right, the excluded list to the right
        // edge, the word list takes the width in between. Design pixels grow
        // with the screen's DPI (at 96 they are pixels).
        const ui::TDpiScale px;
        SetWindowPos(form, nullptr, 0, 0, px(900), px(600), SWP_NOMOVE | SWP_NOZORDER);
        RECT client;
        GetClientRect(form, &client);
        const RECT ok = ui::ChildRect(form, item(idOk));
        EXPECT_EQ(ok.left, client.right - px(80) + px(8));
        EXPECT_EQ(ok.top, px(8));
        EXPECT_EQ(ok.right - ok.left, px(65));
        const RECT excluded = ui::ChildRect(form, item(idExcludedListBox));
        EXPECT_NEAR(excluded.right, client.right - px(80) - px(7), 1);
        EXPECT_EQ(excluded.right - excluded.left, px(140));
        const RECT list = ui::ChildRect(form, words);
        EXPECT_EQ(list.left, px(5));
        EXPECT_EQ(list.top, px(50));
        EXPECT_EQ(list.bottom, excluded.bottom);
        const RECT discard = ui::ChildRect(form, item(idDiscardButton));
        EXPECT_GT(discard.left, list.right);
        EXPECT_LT(discard.right, excluded.left);
        const RECT status_ = ui::ChildRect(form, item(idMainStatusBar));
        EXPECT_EQ(status_.bottom, client.bottom);
        EXPECT_LE(list.bottom, status_.top);

        // Controls that moved repaint whole, and so does the status bar with its
        // grip: bits copied from their old places left them blank under Wine.
        for (int moved : {idOk, idDiscardButton, idAcceptMenuButton, idExcludedListBox, idMainStatusBar}) {
            RECT inside, pending;
            GetClientRect(item(moved), &inside);
            EXPECT_TRUE(GetUpdateRect(item(moved), &pending, FALSE)) << moved;
            EXPECT_TRUE(EqualRect(&inside, &pending)) << moved;
        }

        MINMAXINFO info{};
        SendMessageW(form, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(info.ptMinTrackSize.x, px(540));
        EXPECT_EQ(info.ptMinTrackSize.y, px(360));

        // The texts fit their controls: nothing is clipped at any DPI.
        for (int id : {idWordListLabel, idExcludedLabel, idOk, idCancel}) {
            const HWND control = item(id);
            std::wstring text;
            for (char16_t c : TextOf(control))
                if (c != u'&') text.push_back(static_cast<wchar_t>(c));
            HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
            RECT inside;
            GetClientRect(control, &inside);
            const SIZE extent = ui::TextExtent(font, text);
            EXPECT_LE(extent.cx, inside.right) << id;
            EXPECT_LE(extent.cy, inside.bottom) << id;
        }

        dialog.Model().DiscardWord(u"NATO");
        ui::ProcessPendingMessages();
        testing::SaveWindowShot(form, "review_dialog");
        PostClick(form, idCancel);
    }), 2);
}

TEST_F(ReviewDialogTest, MoveButtonsSortWordsAndOkCommits) {
    TSpellerConfirmDialog dialog;
    EXPECT_EQ(Run(dialog, [&dialog](HWND form) {
        const HWND words = GetDlgItem(form, idWordListView);
        const HWND excluded = GetDlgItem(form, idExcludedListBox);
        // Rows: beograd (3), xyz (2), then NATO and nato (1 each).
        SetRowState(words, -1, 0);
        SetRowState(words, 0, LVIS_SELECTED);
        SetRowState(words, 1, LVIS_SELECTED | LVIS_FOCUSED);
        Click(form, idDiscardButton);
        EXPECT_EQ(ListBoxTexts(excluded), (std::vector<std::wstring>{L"beograd", L"xyz"}));
        EXPECT_EQ(SendMessageW(words, LVM_GETITEMCOUNT, 0, 0), 2);
        EXPECT_EQ(dialog.Model().UnknownWords().Count(), 2);
        EXPECT_EQ(SendMessageW(excluded, LB_GETSELCOUNT, 0, 0), 2);
        // The row below the moved ones is selected and focused, on screen as in the model.
        EXPECT_EQ(SelectedRowsOf(words), std::vector<int>{0});
        EXPECT_EQ(FocusedRowOf(words), 0);
        EXPECT_EQ(dialog.Model().FocusedRow(), 0);

        // The user picks xyz alone in the list box and sends it back.
        SendMessageW(excluded, LB_SETSEL, FALSE, -1);
        SendMessageW(excluded, LB_SETSEL, TRUE, 1);
        SendMessageW(form, WM_COMMAND, MAKEWPARAM(idExcludedListBox, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(excluded));
        Click(form, idAcceptButton);
        EXPECT_EQ(ListBoxTexts(excluded), std::vector<std::wstring>{L"beograd"});
        EXPECT_EQ(SendMessageW(excluded, LB_GETSEL, 0, 0), 1);
        ASSERT_EQ(SendMessageW(words, LVM_GETITEMCOUNT, 0, 0), 3);
        EXPECT_EQ(CellOf(words, 0, 0), L"xyz");  // re-sorted: most instances first
        PostClick(form, idOk);
    }), 1);
    EXPECT_EQ(Contents(discarded), (TContents{{u"beograd", 3}}));
    EXPECT_EQ(Contents(confirmed), (TContents{{u"xyz", 2}, {u"NATO", 1}, {u"nato", 1}}));
}

TEST_F(ReviewDialogTest, AcceptModeLabelAndRecheckWithOwnProgressBar) {
    options.WorkingMode = wmAccept;
    TSpellerConfirmDialog dialog;
    EXPECT_EQ(Run(dialog, [this, &dialog](HWND form) {
        const HWND bar = GetDlgItem(form, idMainProgressBar);
        const HWND excluded = GetDlgItem(form, idExcludedListBox);
        EXPECT_EQ(TextOf(GetDlgItem(form, idExcludedLabel)), u"Real &Misspellings");
        dialog.Model().DiscardWord(u"xyz");
        // What the screen shows while the re-check runs.
        RECT ownBar{};
        int ownBarMaximum = -1;
        bool ownBarVisible = false;
        speller->AfterCheck = [&](int) {
            ownBar = ui::ChildRect(form, bar);
            ownBarMaximum = static_cast<int>(SendMessageW(bar, PBM_GETRANGE, FALSE, 0));
            ownBarVisible = IsWindowVisible(bar) != FALSE;
        };
        EXPECT_TRUE(dialog.Model().SpellCheck(true));
        speller->AfterCheck = nullptr;
        // Without a progress window the pass showed the dialog's own bar over
        // two thirds of the status bar, ranging over the segments.
        const RECT status = ui::ChildRect(form, GetDlgItem(form, idMainStatusBar));
        EXPECT_TRUE(ownBarVisible);
        EXPECT_EQ(ownBarMaximum, 3);
        EXPECT_EQ(ownBar.left, status.left + 1);
        EXPECT_EQ(ownBar.top, status.top + 2);
        EXPECT_EQ(ownBar.right - ownBar.left, (status.right - status.left) * 2 / 3);
        EXPECT_EQ(ownBar.bottom - ownBar.top, status.bottom - status.top - 2);
        EXPECT_FALSE(IsWindowVisible(bar));
        EXPECT_EQ(ListBoxTexts(excluded), std::vector<std::wstring>{L"xyz"});
        EXPECT_EQ(SendMessageW(excluded, LB_GETSEL, 0, 0), 1);  // first entry selected
        PostMessageW(form, WM_KEYDOWN, VK_RETURN, 0);  // the default button
    }), 1);
    EXPECT_EQ(Contents(confirmed), (TContents{{u"xyz", 2}}));
}

TEST_F(ReviewDialogTest, EscapeCancels) {
    TSpellerConfirmDialog dialog;
    EXPECT_EQ(Run(dialog, [](HWND form) { PostMessageW(form, WM_KEYDOWN, VK_ESCAPE, 0); }), 2);
    EXPECT_EQ(confirmed.Count(), 0);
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
    TSpellerConfirmDialog dialog;
    SetTimer(FormOf(dialog), 1, 10, NoteHostWindowsThenOk);
    EXPECT_EQ(dialog.Run(options, segments, confirmed, discarded, speller), 1);
    EXPECT_EQ(TextOf(main.Handle()), u"host") << "the host's window was usable during the review";
    EXPECT_EQ(TextOf(alreadyDisabled.Handle()), u"host");
    EXPECT_NE(TextOf(FormOf(dialog)), u"frozen");
    EXPECT_TRUE(IsWindowEnabled(main.Handle()));
    EXPECT_FALSE(IsWindowEnabled(alreadyDisabled.Handle())) << "a window disabled before stays disabled";
}

BOOL CALLBACK KeepReviewWindow(HWND aWnd, LPARAM aFound) {
    wchar_t name[64] = L"";
    GetClassNameW(aWnd, name, 64);
    if (lstrcmpW(name, kFormClassName) != 0) return TRUE;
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
        form = FormOf(dialog);
        ASSERT_TRUE(IsWindow(form));
    }
    EXPECT_FALSE(IsWindow(form));
}
}  // namespace tivrel
