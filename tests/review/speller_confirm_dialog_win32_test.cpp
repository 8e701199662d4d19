// The review dialog on screen, driven by messages as a user would: its
// controls are found by their ids, and a script runs inside the real modal
// loop once the window is up.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/launcher.h"
#include "platform/notifier.h"
#include "platform/system.h"
#include "review/review_actions.h"
#include "review/win32/instance_panel.h"
#include "review/win32/options_frame.h"

#include "progress/window_shot_win32.h"
#include "review/speller_confirm_dialog.h"
#include "review/win32/review_control_ids.h"
#include "list_view_cells_win32.h"
#include "review_fixture.h"
#include "addendums/addendum_files_list.h"
#include "speller/test_support.h"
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

// The form exists from construction on, so scripts, timers and hooks can be attached to its handle
// before Run shows it.
HWND FormOf(const TSpellerConfirmDialog& aDialog) { return static_cast<HWND>(aDialog.Handle()); }

using testing::CellOf;

// Reads the entries back through the control's messages, so a test sees what the list box holds
// and not what the model holds. LB_GETTEXT takes no buffer length: an entry must stay below 256
// characters, which the short test words do.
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

// Sends what the button would send its parent. SendMessageW returns after the form has handled the
// command, so the next line of a script can check the result. The button's enabled state is not
// consulted here.
void Click(HWND aForm, int aButton) {
    SendMessageW(aForm, WM_COMMAND, MAKEWPARAM(aButton, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(aForm, aButton)));
}

// Like Click, but queued: the form handles it after the running script or step has returned to the
// loop. Scripts use it for the button that ends the review, so that the dialog does not close
// underneath them.
void PostClick(HWND aForm, int aButton) {
    PostMessageW(aForm, WM_COMMAND, MAKEWPARAM(aButton, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(aForm, aButton)));
}

// The mask covers both bits, so aState replaces selection and focus together: LVIS_SELECTED alone
// also takes the focus from the row, and 0 clears both. Row -1 addresses every row of the list.
void SetRowState(HWND aList, int aRow, UINT aState) {
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = aState;
    SendMessageW(aList, LVM_SETITEMSTATE, static_cast<WPARAM>(aRow), reinterpret_cast<LPARAM>(&item));
}

// LVM_GETNEXTITEM searches after the given row, so -1 starts at the top and each hit is the next
// starting point. With rows 0 and 2 selected it yields 0, then 2, then -1, which ends the loop.
std::vector<int> SelectedRowsOf(HWND aList) {
    std::vector<int> rows;
    for (int i = -1; (i = static_cast<int>(SendMessageW(aList, LVM_GETNEXTITEM, static_cast<WPARAM>(i),
                                                           LVNI_SELECTED))) >= 0;)
        rows.push_back(i);
    return rows;
}

// Returns -1 when no row has the focus.
int FocusedRowOf(HWND aList) {
    return static_cast<int>(SendMessageW(aList, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
}

// What the user does once the window is up, given the form.
using TScript = std::function<void(HWND aForm)>;

// Fires once. The timer is killed before the script starts because a script may pump messages
// itself, and a live timer would then start the same script again inside the first run.
void CALLBACK RunScript(HWND aForm, UINT, UINT_PTR aScript, DWORD) {
    KillTimer(aForm, aScript);
    (*reinterpret_cast<TScript*>(aScript))(aForm);
    // A failed assertion left the script before it pressed a button.
    if (::testing::Test::HasFatalFailure()) PostClick(aForm, idCancel);
}

// Holds what a review needs: the speller, the segments, the options and the two result lists. Run
// hands them to the dialog and the tests check the lists afterwards. A test that wants other
// segments or another mode changes the members before it calls Run.
class ReviewDialogTest : public ::testing::Test {
protected:
    void SetUp() override { speller->Known = {u"dobro", u"je"}; }
    // The progress window is global, so one that a test opened would otherwise still be there for
    // the next test.
    void TearDown() override { FreeProgressWindow(); }

    std::shared_ptr<FakeSpeller> speller = std::make_shared<FakeSpeller>();
    // With "dobro" and "je" known, the unknown words are beograd (3, counted across upper and
    // lower case), xyz (2), NATO (1) and nato (1). The tests' row numbers and counts rest on these
    // texts, which hold nine words in total.
    TSegmentDataList segments = Segments({u"Beograd je dobro", u"NATO nato Beograd", u"beograd xyz xyz"});
    // Filled by the review. Which list a word ends up in depends on the working mode and on the
    // button that closed the dialog.
    TUnknownWordList confirmed, discarded;
    TReviewOptions options;

    // Runs the review; the script runs from the modal loop (the timer's id
    // carries it) and ends by pressing a button.
    int Run(TSpellerConfirmDialog& aDialog, TScript aScript) {
        // The timer is set before Run because Run does not return until the dialog closes. aScript
        // is a parameter of this function and so outlives the loop, which keeps the address in the
        // timer's id valid. The result is 1 after OK and 2 after Cancel.
        SetTimer(FormOf(aDialog), reinterpret_cast<UINT_PTR>(&aScript), 0, RunScript);
        return aDialog.Run(options, segments, confirmed, discarded, speller);
    }
};

TEST_F(ReviewDialogTest, WindowHasItsControlsCaptionAndLayout) {
    TSpellerConfirmDialog dialog;
    EXPECT_EQ(Run(dialog, [&dialog](HWND form) {
        // Looks controls up by id at each use, so the checks depend on the ids and not on members
        // of the dialog.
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
        EXPECT_EQ(TextOf(item(idHelpButton)), u"Help");
        EXPECT_EQ(TextOf(item(idAboutButton)), u"About");
        EXPECT_TRUE(IsWindowEnabled(item(idHelpButton)));
        EXPECT_TRUE(IsWindowEnabled(item(idAboutButton)));
        EXPECT_EQ(ui::ChildRect(form, item(idAboutButton)).top, ui::TDpiScale()(102));
        const HWND words = item(idWordListView);
        // An owner-data list stores no row texts and asks its parent for them when it needs them,
        // so the cells read below come from the dialog's answers.
        EXPECT_TRUE(GetWindowLongW(words, GWL_STYLE) & LVS_OWNERDATA);
        EXPECT_TRUE(GetWindowLongW(item(idExcludedListBox), GWL_STYLE) & LBS_EXTENDEDSEL);
        EXPECT_FALSE(IsWindowVisible(item(idMainProgressBar)));

        HWND header = reinterpret_cast<HWND>(SendMessageW(words, LVM_GETHEADER, 0, 0));
        // A fatal assertion only returns from the script, not from the modal loop; RunScript then
        // notices the failure and posts Cancel, so the test ends instead of hanging.
        ASSERT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 3);
        const wchar_t* captions[] = {L"Word", L"Instances", L"Sample"};
        for (int i = 0; i < 3; ++i) {
            wchar_t buffer[64] = L"";
            // The header writes the caption into the caller's buffer, so both the pointer and its
            // capacity must be set before the message is sent.
            HDITEMW column{};
            column.mask = HDI_TEXT;
            column.pszText = buffer;
            column.cchTextMax = 64;
            SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
            EXPECT_STREQ(buffer, captions[i]);
        }

        // Rows in display order: most instances first; the sample has no text
        // of its own (the list paints it).
        ASSERT_EQ(SendMessageW(words, LVM_GETITEMCOUNT, 0, 0), 4);
        // Four rows, because "Beograd" and "beograd" share one row while NATO and nato keep a row
        // each.
        EXPECT_EQ(CellOf(words, 0, 0), L"beograd");
        EXPECT_EQ(CellOf(words, 0, 1), L"3");
        EXPECT_EQ(CellOf(words, 0, 2), L"");
        EXPECT_EQ(CellOf(words, 1, 0), L"xyz");
        // The review opens with its first row both selected and focused, so the move button has
        // something to act on at once.
        EXPECT_EQ(SelectedRowsOf(words), std::vector<int>{0});
        EXPECT_EQ(FocusedRowOf(words), 0);

        wchar_t status[256] = L"";
        SendMessageW(item(idMainStatusBar), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(status));
        // Nine is three segments of three words each; known words and repeats count too.
        EXPECT_NE(std::wstring(status).find(L"Total Words: 9"), std::wstring::npos) << status;

        // Resized: the buttons keep to the right, the excluded list to the right
        // edge, the word list takes the width in between. Design pixels grow
        // with the screen's DPI (at 96 they are pixels).
        const ui::TDpiScale px;
        // The new size is that of the outer window, so the expectations below start from the
        // client rectangle and not from 900. The form lays itself out while this call runs, which
        // is why the rectangles can be read straight after it.
        SetWindowPos(form, nullptr, 0, 0, px(900), px(600), SWP_NOMOVE | SWP_NOZORDER);
        RECT client;
        GetClientRect(form, &client);
        const RECT ok = ui::ChildRect(form, item(idOk));
        // The buttons stand in a column 80 design pixels wide: 8 before them, 65 of button, 7
        // after. At 96 DPI with a client width of 880, OK runs from 880 - 80 + 8 = 808 to 873.
        EXPECT_EQ(ok.left, client.right - px(80) + px(8));
        EXPECT_EQ(ok.top, px(8));
        EXPECT_EQ(ok.right - ok.left, px(65));
        const RECT excluded = ui::ChildRect(form, item(idExcludedListBox));
        // The tolerance of one pixel allows for rounding when the design pixels are scaled.
        EXPECT_NEAR(excluded.right, client.right - px(80) - px(7), 1);
        EXPECT_EQ(excluded.right - excluded.left, px(140));
        const RECT list = ui::ChildRect(form, words);
        EXPECT_EQ(list.left, px(5));
        // Under the options frame (as high as its font needs): the labels, the
        // lists 3 pixels below them.
        const RECT frame = ui::ChildRect(form, item(options_frame_controls::idOptionsFrame));
        EXPECT_EQ(frame.top, px(8));
        EXPECT_EQ(frame.left, px(5));
        const RECT label = ui::ChildRect(form, item(idWordListLabel));
        EXPECT_EQ(label.top, frame.bottom + px(8));
        EXPECT_EQ(list.top, label.bottom + px(3));
        EXPECT_EQ(ui::ChildRect(form, item(idExcludedLabel)).top, label.top);
        EXPECT_EQ(ui::ChildRect(form, item(idDiscardButton)).top, list.top);
        EXPECT_EQ(ui::ChildRect(form, item(idAcceptButton)).top, list.top + px(32));
        EXPECT_EQ(list.bottom, excluded.bottom);
        const RECT discard = ui::ChildRect(form, item(idDiscardButton));
        // The two arrow buttons sit in the gap between the lists, so they may touch neither.
        EXPECT_GT(discard.left, list.right);
        EXPECT_LT(discard.right, excluded.left);
        // The trailing underscore keeps this rectangle apart from the text buffer named status
        // above.
        const RECT status_ = ui::ChildRect(form, item(idMainStatusBar));
        EXPECT_EQ(status_.bottom, client.bottom);
        EXPECT_LE(list.bottom, status_.top);

        // Controls that moved repaint whole, and so does the status bar with its
        // grip: bits copied from their old places left them blank under Wine.
        for (int moved : {idOk, idDiscardButton, idAcceptMenuButton, idExcludedListBox, idMainStatusBar}) {
            RECT inside, pending;
            GetClientRect(item(moved), &inside);
            // GetUpdateRect reports what still waits to be painted, and FALSE leaves that area
            // pending without erasing it. No messages may be pumped between the resize and this
            // check, since a handled WM_PAINT would empty the update rectangle.
            EXPECT_TRUE(GetUpdateRect(item(moved), &pending, FALSE)) << moved;
            EXPECT_TRUE(EqualRect(&inside, &pending)) << moved;
        }

        // Asks the form directly for its limits, as the system does during a resize. The structure
        // starts zeroed, so a form that left the minimum alone would fail here.
        MINMAXINFO info{};
        SendMessageW(form, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(info.ptMinTrackSize.x, px(540));
        EXPECT_EQ(info.ptMinTrackSize.y, px(360));

        // The texts fit their controls: nothing is clipped at any DPI.
        for (int id : {idWordListLabel, idExcludedLabel, idOk, idCancel, idHelpButton, idAboutButton}) {
            const HWND control = item(id);
            // The ampersand marks the accelerator and is not drawn as a character, so it is left
            // out before measuring.
            std::wstring text;
            for (char16_t c : TextOf(control))
                if (c != u'&') text.push_back(static_cast<wchar_t>(c));
            // Measures with the font the control itself reports, since a measurement in another
            // font would say nothing about clipping.
            HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
            RECT inside;
            GetClientRect(control, &inside);
            const SIZE extent = ui::TextExtent(font, text);
            EXPECT_LE(extent.cx, inside.right) << id;
            EXPECT_LE(extent.cy, inside.bottom) << id;
        }

        // Gives the picture an entry in the excluded list. The pending messages are handled first
        // so that the window has painted the change before the shot is taken.
        dialog.Model().DiscardWord(u"NATO");
        ui::ProcessPendingMessages();
        testing::SaveWindowShot(form, "review_dialog");
        PostClick(form, idCancel);
    }), 2);
}

// Moves two rows out, one back, and then confirms: beograd stays excluded and xyz returns, so OK
// must report beograd as discarded and the other three words as confirmed.
TEST_F(ReviewDialogTest, MoveButtonsSortWordsAndOkCommits) {
    TSpellerConfirmDialog dialog;
    EXPECT_EQ(Run(dialog, [&dialog](HWND form) {
        const HWND words = GetDlgItem(form, idWordListView);
        const HWND excluded = GetDlgItem(form, idExcludedListBox);
        // Rows: beograd (3), xyz (2), then NATO and nato (1 each).
        SetRowState(words, -1, 0);
        // The two rows are selected one by one; the focus goes to the second, as after extending a
        // selection downwards.
        SetRowState(words, 0, LVIS_SELECTED);
        SetRowState(words, 1, LVIS_SELECTED | LVIS_FOCUSED);
        Click(form, idDiscardButton);
        EXPECT_EQ(ListBoxTexts(excluded), (std::vector<std::wstring>{L"beograd", L"xyz"}));
        EXPECT_EQ(SendMessageW(words, LVM_GETITEMCOUNT, 0, 0), 2);
        EXPECT_EQ(dialog.Model().UnknownWords().Count(), 2);
        // Words that were just moved arrive selected, so the opposite button could send them
        // straight back.
        EXPECT_EQ(SendMessageW(excluded, LB_GETSELCOUNT, 0, 0), 2);
        // The row below the moved ones is selected and focused, on screen as in the model.
        EXPECT_EQ(SelectedRowsOf(words), std::vector<int>{0});
        // With beograd and xyz gone, NATO moves up from row 2 to row 0 and becomes the current
        // row.
        EXPECT_EQ(FocusedRowOf(words), 0);
        EXPECT_EQ(dialog.Model().FocusedRow(), 0);

        // The user picks xyz alone in the list box and sends it back.
        SendMessageW(excluded, LB_SETSEL, FALSE, -1);
        // LB_SETSEL with index -1 above cleared every entry; index 1 is xyz, after beograd.
        SendMessageW(excluded, LB_SETSEL, TRUE, 1);
        // A selection made by message sends no LBN_SELCHANGE, so the script sends the notification
        // that a user's click would have caused. The form learns of the new selection from it.
        SendMessageW(form, WM_COMMAND, MAKEWPARAM(idExcludedListBox, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(excluded));
        Click(form, idAcceptButton);
        EXPECT_EQ(ListBoxTexts(excluded), std::vector<std::wstring>{L"beograd"});
        // The entry left behind takes over the selection after xyz has gone.
        EXPECT_EQ(SendMessageW(excluded, LB_GETSEL, 0, 0), 1);
        ASSERT_EQ(SendMessageW(words, LVM_GETITEMCOUNT, 0, 0), 3);
        EXPECT_EQ(CellOf(words, 0, 0), L"xyz");  // re-sorted: most instances first
        PostClick(form, idOk);
    }), 1);
    // In this mode the excluded list is what gets discarded, and what remains in the word list is
    // confirmed.
    EXPECT_EQ(Contents(discarded), (TContents{{u"beograd", 3}}));
    EXPECT_EQ(Contents(confirmed), (TContents{{u"xyz", 2}, {u"NATO", 1}, {u"nato", 1}}));
}

// In accept mode the roles are reversed: the excluded list collects the real misspellings, so the
// one word moved there is the one confirmed at the end.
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
        // Starts at a value no range can have here, so a hook that never ran would show up as a
        // failed check.
        int ownBarMaximum = -1;
        bool ownBarVisible = false;
        // The bar is hidden again by the time the pass returns, so its place, range and visibility
        // are noted from inside the pass and compared afterwards.
        speller->AfterCheck = [&](int) {
            ownBar = ui::ChildRect(form, bar);
            // With FALSE, PBM_GETRANGE returns the upper limit of the range; TRUE would return the
            // lower one.
            ownBarMaximum = static_cast<int>(SendMessageW(bar, PBM_GETRANGE, FALSE, 0));
            ownBarVisible = IsWindowVisible(bar) != FALSE;
        };
        EXPECT_TRUE(dialog.Model().SpellCheck(true));
        // The hook refers to local variables of this script while the speller outlives it, so the
        // hook must be removed before the script ends.
        speller->AfterCheck = nullptr;
        // Without a progress window the pass showed the dialog's own bar over
        // two thirds of the status bar, ranging over the segments.
        const RECT status = ui::ChildRect(form, GetDlgItem(form, idMainStatusBar));
        EXPECT_TRUE(ownBarVisible);
        // Three segments, so the range ends at 3.
        EXPECT_EQ(ownBarMaximum, 3);
        EXPECT_EQ(ownBar.left, status.left + 1);
        EXPECT_EQ(ownBar.top, status.top + 2);
        // Integer arithmetic, multiplied first: a status bar 901 pixels wide gives 1802 / 3 = 600.
        EXPECT_EQ(ownBar.right - ownBar.left, (status.right - status.left) * 2 / 3);
        EXPECT_EQ(ownBar.bottom - ownBar.top, status.bottom - status.top - 2);
        EXPECT_FALSE(IsWindowVisible(bar));
        EXPECT_EQ(ListBoxTexts(excluded), std::vector<std::wstring>{L"xyz"});
        EXPECT_EQ(SendMessageW(excluded, LB_GETSEL, 0, 0), 1);  // first entry selected
        // Posted and not sent, because the key has to come through the modal loop, which turns
        // Enter into a press of the default button.
        PostMessageW(form, WM_KEYDOWN, VK_RETURN, 0);  // the default button
    }), 1);
    EXPECT_EQ(Contents(confirmed), (TContents{{u"xyz", 2}}));
}

// Escape takes the same route as Enter above: posted to the queue, turned into Cancel by the loop.
// Nothing is confirmed.
TEST_F(ReviewDialogTest, EscapeCancels) {
    TSpellerConfirmDialog dialog;
    EXPECT_EQ(Run(dialog, [](HWND form) { PostMessageW(form, WM_KEYDOWN, VK_ESCAPE, 0); }), 2);
    EXPECT_EQ(confirmed.Count(), 0);
}

// --- commands, menus and keys, through the modal loop ---------------------------

using namespace review_actions;

// Steps that run one after another from the modal loop, each once the loop
// has handled what the step before posted (a timer fires only when the queue
// is empty).
struct TSteps {
    // Run in this order, one for each firing of the timer.
    std::vector<TScript> Steps;
    // Index of the step to run next; equal to the number of steps once the last has been started.
    std::size_t Next = 0;
    HWND Form = nullptr;
};

// The timer's id is the address of the TSteps object, which must therefore stay alive until the
// dialog has closed. With three steps the timer is set again after the first and the second, and
// stays off after the third.
void CALLBACK RunNextStep(HWND aForm, UINT, UINT_PTR aSteps, DWORD) {
    // An open menu runs its own loop: the step waits until it closed.
    const HWND menu = FindWindowW(L"#32768", nullptr);
    // Returns without killing the timer, so it fires again and the step gets another try. "#32768"
    // is the system's window class for menus.
    if (menu != nullptr && IsWindowVisible(menu)) return;
    // Stopped for the duration of the step: a step may open a menu or pump messages, and a running
    // timer would start the next step in the middle of this one.
    KillTimer(aForm, aSteps);
    auto& steps = *reinterpret_cast<TSteps*>(aSteps);
    if (steps.Next >= steps.Steps.size()) return;
    // Next advances before the step runs, so the index already points past it whatever the step
    // does.
    steps.Steps[steps.Next++](aForm);
    // The later steps build on this one, so after a fatal failure they are dropped and the dialog
    // is cancelled to let the test end.
    if (::testing::Test::HasFatalFailure()) {
        PostClick(aForm, idCancel);
        return;
    }
    // A step's posted messages are handled first, because timer messages have the lowest priority
    // in the queue. The next step can then check the effect.
    if (steps.Next < steps.Steps.size()) SetTimer(aForm, aSteps, 10, RunNextStep);
}

// The thread's view of the modifier keys, as a user holding them down leaves it.
void HoldKeys(bool aCtrl, bool aShift, bool aAlt) {
    // The whole table is read and written back, so keys other than these three keep their state.
    BYTE keys[256];
    GetKeyboardState(keys);
    // The high bit, 0x80, means that the key is down. The state stays as set until the next call,
    // which is what lets a key posted now still find Ctrl held when the loop handles it.
    keys[VK_CONTROL] = aCtrl ? 0x80 : 0;
    keys[VK_SHIFT] = aShift ? 0x80 : 0;
    keys[VK_MENU] = aAlt ? 0x80 : 0;
    SetKeyboardState(keys);
}

// A key pressed in the control that has the focus; the loop sees it as typed.
void PostKey(WORD aKey, bool aCtrl = false, bool aShift = false) {
    // Also lets go of Alt, and of any modifier not asked for. The keys remain as set after this
    // function returns, because the message has only been queued.
    HoldKeys(aCtrl, aShift, false);
    // The target is the control focused now, at the time of posting, so a script must set the
    // focus before it calls this.
    PostMessageW(GetFocus(), WM_KEYDOWN, aKey, 1);
}

void PostAltKey(wchar_t aLetter) {
    // Alt alone is held; Ctrl or Shift left over from an earlier key would change the meaning of
    // the combination.
    HoldKeys(false, false, true);
    // Alt held: the key comes as a system key, bit 29 set.
    PostMessageW(GetFocus(), WM_SYSKEYDOWN, static_cast<WPARAM>(towupper(aLetter)), 1 | (1 << 29));
}

// Stands in for the message box, which would open a modal loop of its own and hold up the script.
// It keeps each text in order but the caption of the last message only.
struct RecordingNotifier : platform::Notifier {
    std::vector<std::u16string> Texts;
    std::u16string Caption;
    void Show(std::u16string_view aText, std::u16string_view aCaption, Kind) override {
        Texts.emplace_back(aText);
        Caption = aCaption;
    }
};

// Notes the call instead of starting a program. File, parameters and folder are joined by "|", so
// one string comparison checks all three.
struct RecordingLauncher : platform::Launcher {
    std::vector<std::u16string> Calls;
    void Open(std::u16string_view aFile, std::u16string_view aParameters, std::u16string_view aFolder) override {
        Calls.push_back(std::u16string(aFile) + u"|" + std::u16string(aParameters) + u"|" + std::u16string(aFolder));
    }
};

// One item of a Win32 menu as it shows.
struct TShownItem {
    std::wstring Caption;  // "-" for a separator
    bool Grayed = false;
    // Null for an item without a submenu. The handle still belongs to the menu it was read from,
    // so it must not be used after that menu is destroyed.
    HMENU Submenu = nullptr;
};

// Reads the items by position, so separators appear in the result as well. If the count cannot be
// read, GetMenuItemCount returns -1 and the result is empty.
std::vector<TShownItem> ItemsOf(HMENU aMenu) {
    std::vector<TShownItem> items;
    for (int i = 0; i < GetMenuItemCount(aMenu); ++i) {
        wchar_t text[128] = L"";
        // Built anew for each item, because the call overwrites cch with the length it found and
        // the next item would otherwise get that as its capacity.
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING | MIIM_SUBMENU;
        info.dwTypeData = text;
        info.cch = 128;
        GetMenuItemInfoW(aMenu, static_cast<UINT>(i), TRUE, &info);
        TShownItem item;
        // A separator has no text of its own; the dash makes its position visible when captions
        // are compared.
        item.Caption = (info.fType & MFT_SEPARATOR) ? L"-" : text;
        item.Grayed = (info.fState & MFS_GRAYED) != 0;
        item.Submenu = info.hSubMenu;
        items.push_back(item);
    }
    return items;
}

std::vector<std::wstring> CaptionsOf(const std::vector<TShownItem>& aItems) {
    std::vector<std::wstring> out;
    for (const TShownItem& item : aItems) out.push_back(item.Caption);
    return out;
}

// The pointer leads into the vector passed in and is valid as long as that vector is unchanged.
// The result is null when no caption matches, so a caller that dereferences it relies on the item
// being there.
const TShownItem* Item(const std::vector<TShownItem>& aItems, const std::wstring& aCaption) {
    for (const TShownItem& item : aItems)
        if (item.Caption == aCaption) return &item;
    return nullptr;
}

// A popup menu as it opened on screen: its items and its place.
struct TOpenedMenu {
    std::vector<TShownItem> Items;
    // In screen coordinates, including the menu's border.
    RECT Place{};
    // Stays false if no menu appeared, which a test must check before it indexes Items.
    bool Opened = false;
};
// A timer without a window gets its id from the system, so that id cannot carry an address as in
// RunScript; the callback finds its target here. Null means that nobody is waiting for a menu.
TOpenedMenu* gOpening = nullptr;

// Keeps ticking until a menu window is found, then reads it once. It runs inside the menu's own
// loop, which is why it can act while the code that opened the menu is still waiting.
void CALLBACK ReadOpenMenu(HWND, UINT, UINT_PTR aTimer, DWORD) {
    HWND popup = FindWindowW(L"#32768", nullptr);
    if (popup == nullptr || gOpening == nullptr) return;
    KillTimer(nullptr, aTimer);
    gOpening->Opened = true;
    gOpening->Items = ItemsOf(reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0)));
    // Items and place are read before EndMenu, since the popup window is gone afterwards.
    GetWindowRect(popup, &gOpening->Place);
    // Ends the menu's loop without a choice, and control returns to the call that opened it.
    EndMenu();
}

// Does what opens a popup menu, reads the menu while it is open, closes it.
TOpenedMenu OpenMenu(const std::function<void()>& aOpen) {
    // The local object is published through gOpening while aOpen runs. This needs an aOpen that
    // blocks until the menu has closed, as a sent message or Click does; a posted click would
    // return before the menu was open.
    TOpenedMenu opened;
    gOpening = &opened;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, ReadOpenMenu);
    aOpen();
    // The callback has normally killed the timer already. This covers the case in which no menu
    // opened, where it would go on firing into later steps.
    KillTimer(nullptr, timer);
    gOpening = nullptr;
    return opened;
}

// A submenu filled as it would be when it opens.
std::vector<TShownItem> OpenSubmenu(HWND aForm, HMENU aSubmenu) {
    // The system sends this message just before a submenu shows, and the form fills the submenu in
    // reply. Sending it by hand gives the items without opening anything on screen.
    SendMessageW(aForm, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(aSubmenu), 0);
    return ItemsOf(aSubmenu);
}

// Adds a dialog with recording services in place of message boxes and launched programs. Tests
// pass RunSteps a list of steps: each posts or sends input, and the following step checks what
// came of posted input.
class ReviewCommandsDialogTest : public ReviewDialogTest {
protected:
    void SetUp() override {
        ReviewDialogTest::SetUp();
        dialog.Model().SetNotifier(notifier);
        dialog.Model().SetLauncher(launcher);
    }
    void TearDown() override {
        // The modifier state belongs to the thread and not to the test, so a key left held would
        // leak into the next test.
        HoldKeys(false, false, false);
        ReviewDialogTest::TearDown();
    }
    int RunSteps(std::vector<TScript> aSteps) {
        // Lives on this function's stack, which is long enough: Run returns after the modal loop
        // has ended, and the timer that carries its address fires within that loop.
        TSteps steps{std::move(aSteps), 0, FormOf(dialog)};
        SetTimer(steps.Form, reinterpret_cast<UINT_PTR>(&steps), 0, RunNextStep);
        return dialog.Run(options, segments, confirmed, discarded, speller);
    }
    HWND Control(int aId) const { return GetDlgItem(FormOf(dialog), aId); }
    std::vector<std::wstring> Excluded() const { return ListBoxTexts(Control(idExcludedListBox)); }

    TSpellerConfirmDialog dialog;
    RecordingNotifier notifier;
    RecordingLauncher launcher;
};

TEST_F(ReviewCommandsDialogTest, MenuCommandsMoveWordsAndSwitchTheMode) {
    EXPECT_EQ(RunSteps({[this](HWND form) {
        // Rows: beograd (3), xyz (2), NATO and nato (1 each).
        SendMessageW(form, WM_COMMAND, cmDiscardUpper, 0);
        // Only the word written wholly in capitals goes; nato stays in the list.
        EXPECT_EQ(Excluded(), std::vector<std::wstring>{L"NATO"});
        SendMessageW(form, WM_COMMAND, cmDiscardAll, 0);
        EXPECT_EQ(SendMessageW(Control(idWordListView), LVM_GETITEMCOUNT, 0, 0), 0);
        SendMessageW(form, WM_COMMAND, cmAcceptAll, 0);
        EXPECT_EQ(Excluded().size(), 0u);
        // When the rows return to an empty list, the first one is selected again.
        EXPECT_EQ(SelectedRowsOf(Control(idWordListView)), std::vector<int>{0});
        // Leaves NATO excluded and three words in the list, so that the exchange below can be told
        // from lists that merely stayed as they were.
        SendMessageW(form, WM_COMMAND, cmDiscardUpper, 0);

        // The mode switch: message, label, and the lists exchanged.
        SendMessageW(form, WM_COMMAND, cmLayoutSwapWorkingMode, 0);
        ASSERT_EQ(notifier.Texts.size(), 1u);
        // The first 38 characters are the whole first sentence; the rest of the message is not
        // checked.
        EXPECT_EQ(notifier.Texts[0].substr(0, 38), u"You are now in Real Misspellings mode.");
        EXPECT_EQ(notifier.Caption, u"Qelmar Tivrel SpellChecker");
        EXPECT_EQ(TextOf(Control(idExcludedLabel)), u"Real &Misspellings");
        // The lists changed places: NATO alone is now in the word list, and beograd, xyz and nato
        // are excluded.
        EXPECT_EQ(SendMessageW(Control(idWordListView), LVM_GETITEMCOUNT, 0, 0), 1);
        EXPECT_EQ(CellOf(Control(idWordListView), 0, 0), L"NATO");
        EXPECT_EQ(Excluded().size(), 3u);
        // A disabled command does nothing, from a menu or a key: the smallest
        // font cannot be reduced further.
        for (int size = dialog.Model().FontSize(); size >= TReviewModel::kMinFontSize; --size)
            SendMessageW(form, WM_COMMAND, cmLayoutDecFontSize, 0);
        // The loop sends one command more than there are steps down: from size 10 to the minimum
        // of 8 it sends three, and the last one finds nothing left to reduce.
        EXPECT_EQ(dialog.Model().FontSize(), TReviewModel::kMinFontSize);
        PostClick(form, idOk);
    }}), 1);
    // Confirming: the excluded words are the misspellings (nato excluded confirms NATO too).
    EXPECT_EQ(Contents(confirmed), (TContents{{u"beograd", 3}, {u"NATO", 1}, {u"nato", 1}, {u"xyz", 2}}));
}

// Opens each popup in both working modes and at both font limits, since captions, submenus and
// greying depend on the mode, the lists' contents and the font size.
TEST_F(ReviewCommandsDialogTest, MenusShowTheModesCaptionsAndEnabling) {
    EXPECT_EQ(RunSteps({[this](HWND form) {
        const HWND words = Control(idWordListView);
        // The menu bar's captions are read without opening it; its submenus are filled through
        // OpenSubmenu when their items are wanted.
        const std::vector<TShownItem> bar = ItemsOf(GetMenu(form));
        EXPECT_EQ(CaptionsOf(bar), (std::vector<std::wstring>{L"Addendums", L"Settings", L"Help"}));
        EXPECT_EQ(CaptionsOf(OpenSubmenu(form, bar[1].Submenu)),
                  (std::vector<std::wstring>{L"Change Working Mode\tCtrl+M", L"Set Addendum Folder..."}));
        const std::vector<TShownItem> help = OpenSubmenu(form, bar[2].Submenu);
        EXPECT_EQ(CaptionsOf(help), (std::vector<std::wstring>{L"Help\tF1", L"About..."}));
        EXPECT_FALSE(help[0].Grayed);
        EXPECT_FALSE(help[1].Grayed);

        // The word list's popup, opened with the focus in the word list.
        SetFocus(words);
        // An lParam of -1 is how Windows marks a context menu asked for with the keyboard, where
        // there is no mouse position to open at.
        TOpenedMenu popup = OpenMenu([&] { SendMessageW(form, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(words), -1); });
        ASSERT_TRUE(popup.Opened);
        // Opened from the keyboard: under the focused row.
        const ui::TDpiScale px;
        // The left member is an input here: it tells LVM_GETITEMRECT which part of the row to
        // measure, and the call then overwrites it with the coordinate.
        RECT row{LVIR_BOUNDS, 0, 0, 0};
        SendMessageW(words, LVM_GETITEMRECT, static_cast<WPARAM>(FocusedRowOf(words)), reinterpret_cast<LPARAM>(&row));
        POINT below{row.left + px(8), row.bottom + px(2)};
        // The popup's place is in screen coordinates, the row's in those of the list.
        ClientToScreen(words, &below);
        EXPECT_EQ(popup.Place.left, below.x);
        EXPECT_EQ(popup.Place.top, below.y);
        EXPECT_EQ(CaptionsOf(popup.Items),
                  (std::vector<std::wstring>{L"Selected Words\tCtrl+Right", L"All Words\tCtrl+Shift+Right", L"Discard",
                                             L"-", L"Previous Instance\tCtrl+Down", L"Next Instance\tCtrl+Up", L"-",
                                             L"Export", L"Settings", L"-", L"Manage Addendums..."}));
        EXPECT_FALSE(Item(popup.Items, L"Manage Addendums...")->Grayed);
        // The popup has already closed, yet its submenu handles are still used, so the form has to
        // keep the menu itself alive after closing it.
        const std::vector<TShownItem> exports = OpenSubmenu(form, Item(popup.Items, L"Export")->Submenu);
        EXPECT_EQ(CaptionsOf(exports), (std::vector<std::wstring>{L"Open in MS Word\tCtrl+W",
                                                                  L"Open in MS Excel\tCtrl+E", L"-",
                                                                  L"Copy to Clipboard\tCtrl+C"}));
        for (const TShownItem& item : exports) EXPECT_TRUE(item.Caption == L"-" || !item.Grayed);  // the list has rows
        const HMENU discardFilters = Item(popup.Items, L"Discard")->Submenu;
        EXPECT_EQ(CaptionsOf(OpenSubmenu(form, discardFilters)),
                  (std::vector<std::wstring>{L"UPPERCASE Words", L"UPPERCASE Words also in Source", L"Abbreviations"}));

        // Confirming: verbs in the captions, no discard filters; the excluded list is empty.
        dialog.Model().SwapWorkingMode();
        popup = OpenMenu([&] { SendMessageW(form, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(words), -1); });
        EXPECT_EQ(CaptionsOf(popup.Items),
                  (std::vector<std::wstring>{L"Confirm Selected Words\tCtrl+Right",
                                             L"Confirm All Words\tCtrl+Shift+Right", L"-",
                                             L"Previous Instance\tCtrl+Down", L"Next Instance\tCtrl+Up", L"-",
                                             L"Export", L"Settings", L"-", L"Manage Addendums..."}));
        const HWND excluded = Control(idExcludedListBox);
        SetFocus(excluded);
        popup = OpenMenu([&] { SendMessageW(form, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(excluded), -1); });
        ASSERT_TRUE(popup.Opened);
        // Items 0 to 2 are the two move commands and the filter submenu, all grey because there is
        // no entry to take back.
        EXPECT_EQ(popup.Items[0].Caption, L"Unconfirm Selected Words\tCtrl+Left");
        EXPECT_TRUE(popup.Items[0].Grayed);
        EXPECT_TRUE(popup.Items[1].Grayed);  // nothing excluded
        EXPECT_EQ(popup.Items[2].Caption, L"Unconfirm");
        EXPECT_TRUE(popup.Items[2].Grayed);
        EXPECT_EQ(CaptionsOf(OpenSubmenu(form, popup.Items[2].Submenu)),
                  (std::vector<std::wstring>{L"UPPERCASE Words", L"UPPERCASE Words also in Source", L"Abbreviations"}));

        // The form's own popup; the font commands grey out at their limits.
        for (int i = 0; i < 6; ++i) SendMessageW(form, WM_COMMAND, cmLayoutIncFontSize, 0);
        // Six steps from size 10 would give 16; the command is disabled at 14, so the surplus ones
        // do nothing.
        EXPECT_EQ(dialog.Model().FontSize(), 14);
        // A real position this time, as from a right click with the mouse.
        popup = OpenMenu([&] { SendMessageW(form, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(form), MAKELPARAM(20, 20)); });
        EXPECT_EQ(CaptionsOf(popup.Items),
                  (std::vector<std::wstring>{L"Previous Instance\tCtrl+Down", L"Next Instance\tCtrl+Up", L"-",
                                             L"Enlarge Font\tCtrl+B", L"Reduce Font\tCtrl+S", L"-",
                                             L"Change Working Mode\tCtrl+M"}));
        EXPECT_TRUE(popup.Items[3].Grayed);
        EXPECT_FALSE(popup.Items[4].Grayed);
        // At the largest font the captions still fit their controls.
        for (int id : {idWordListLabel, idExcludedLabel, idOk, idCancel, idHelpButton, idAboutButton}) {
            std::wstring text;
            for (char16_t c : TextOf(Control(id)))
                if (c != u'&') text.push_back(static_cast<wchar_t>(c));
            RECT inside;
            GetClientRect(Control(id), &inside);
            const SIZE extent =
                ui::TextExtent(reinterpret_cast<HFONT>(SendMessageW(Control(id), WM_GETFONT, 0, 0)), text);
            // A button's frame takes a few pixels on either side.
            const int frame = id == idWordListLabel || id == idExcludedLabel ? 0 : ui::TDpiScale()(6);
            EXPECT_LE(extent.cx + frame, inside.right) << id;
        }
        // The mode's label takes its short form when the long one is wider than the list.
        const RECT label = ui::ChildRect(form, Control(idExcludedLabel));
        const RECT list = ui::ChildRect(form, Control(idExcludedListBox));
        EXPECT_LE(label.right - label.left, list.right - list.left);
        for (int i = 0; i < 8; ++i) SendMessageW(form, WM_COMMAND, cmLayoutDecFontSize, 0);
        // Eight steps down from 14 would reach 6; the lower limit stops them at 8.
        EXPECT_EQ(dialog.Model().FontSize(), 8);
        popup = OpenMenu([&] { SendMessageW(form, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(form), MAKELPARAM(20, 20)); });
        EXPECT_FALSE(popup.Items[3].Grayed);
        EXPECT_TRUE(popup.Items[4].Grayed);
        // After a font change the lists still start 3 pixels below their label.
        EXPECT_EQ(ui::ChildRect(form, words).top, ui::ChildRect(form, Control(idWordListLabel)).bottom + px(3));
        PostClick(form, idCancel);
    }}), 2);
}

TEST_F(ReviewCommandsDialogTest, MenuButtonsOpenTheirPopupsBelowThemselves) {
    EXPECT_EQ(RunSteps({[this](HWND form) {
        // Pairs each menu button with the first caption of its popup, which tells the two popups
        // apart.
        struct Case {
            int button;
            const wchar_t* first;
        };
        for (const Case& c : {Case{idDiscardMenuButton, L"Selected Words\tCtrl+Right"},
                              Case{idAcceptMenuButton, L"Selected Words\tCtrl+Left"}}) {
            dialog.Model().DiscardWord(u"xyz");  // the accept popup needs an entry
            SetFocus(Control(idWordListView));
            // Click is a sent message, so it does not return until the popup has closed, as
            // OpenMenu requires.
            const TOpenedMenu popup = OpenMenu([&] { Click(form, c.button); });
            ASSERT_TRUE(popup.Opened) << c.button;
            RECT button;
            // Taken in screen coordinates, like the popup's place, so the two can be compared
            // directly. The popup starts one pixel right of and below the button's lower left
            // corner.
            GetWindowRect(Control(c.button), &button);
            EXPECT_EQ(popup.Place.left, button.left + 1) << c.button;
            EXPECT_EQ(popup.Place.top, button.bottom + 1) << c.button;
            ASSERT_EQ(popup.Items.size(), 6u) << c.button;
            EXPECT_EQ(popup.Items[0].Caption, c.first) << c.button;
        }
        PostClick(form, idCancel);
    }}), 2);
}

TEST_F(ReviewCommandsDialogTest, ShortcutsApplyWhereTheirListHasTheFocus) {
    // Declared outside the steps because they are set in the first one and used in later ones.
    HWND wordList = nullptr, excludedList = nullptr;
    EXPECT_EQ(RunSteps({
                  [&](HWND) {
                      wordList = Control(idWordListView);
                      excludedList = Control(idExcludedListBox);
                      EXPECT_EQ(GetFocus(), wordList);  // the first activation focuses the word list
                      EXPECT_EQ(dialog.Model().FontSize(), 10);
                      // The key takes effect after this step returns, so its result is checked in
                      // the next one. The other steps follow the same pattern.
                      PostKey(VK_RIGHT, true);  // Ctrl+Right: the focused row (beograd) goes
                  },
                  [&](HWND) {
                      EXPECT_EQ(Excluded(), std::vector<std::wstring>{L"beograd"});
                      // The word left, but the focus stays in the list, so that further shortcuts
                      // go on working.
                      EXPECT_EQ(GetFocus(), wordList);
                      SetFocus(Control(idOk));
                      PostKey(VK_RIGHT, true, true);  // Ctrl+Shift+Right away from the lists: nothing
                  },
                  [&](HWND) {
                      EXPECT_EQ(Excluded().size(), 1u);
                      SetFocus(excludedList);
                      PostKey(VK_RIGHT, true, true);  // with the excluded list focused: all words go
                  },
                  [&](HWND) {
                      // All four unknown words are excluded now, the word list is empty.
                      EXPECT_EQ(Excluded().size(), 4u);
                      EXPECT_EQ(GetFocus(), excludedList);
                      SendMessageW(excludedList, LB_SETSEL, FALSE, -1);
                      // The last of the four entries.
                      SendMessageW(excludedList, LB_SETSEL, TRUE, 3);  // xyz
                      PostKey(VK_LEFT, true);  // Ctrl+Left: the selected entry returns
                  },
                  [&](HWND) {
                      EXPECT_EQ(Excluded().size(), 3u);
                      EXPECT_EQ(CellOf(wordList, 0, 0), L"xyz");
                      PostKey('B', true);  // Ctrl+B anywhere
                  },
                  [&](HWND) {
                      EXPECT_EQ(dialog.Model().FontSize(), 11);
                      PostKey('S', true);
                  },
                  [&](HWND) {
                      EXPECT_EQ(dialog.Model().FontSize(), 10);
                      // The count is compared across PostKey to show that the key is merely
                      // queued; the check itself runs before the next step.
                      const int checks = speller->Checks;
                      PostKey(VK_F5);  // a check again, keeping the review
                      EXPECT_EQ(speller->Checks, checks);
                  },
                  [&](HWND) {
                      // Three segments checked when the review opened and three more on F5. The
                      // excluded list still has its three entries, so the review's decisions
                      // survived.
                      EXPECT_EQ(speller->Checks, 6);
                      EXPECT_EQ(Excluded().size(), 3u);
                      PostKey(VK_F1);
                  },
                  [&](HWND) {
                      const std::u16string folder = platform::OwnModuleFolder();
                      EXPECT_EQ(launcher.Calls, std::vector<std::u16string>{
                                                    u"hh.exe|ms-its:" + folder + u"TivrelSpellerOLH.chm|" + folder});
                      PostKey('M', true);  // Ctrl+M: the mode switch, with its message
                  },
                  [&](HWND form) {
                      EXPECT_EQ(notifier.Texts.size(), 1u);
                      EXPECT_EQ(dialog.Model().WorkingMode(), wmAccept);
                      // Lets go of Ctrl, held since the last PostKey, before the dialog closes.
                      HoldKeys(false, false, false);
                      PostClick(form, idCancel);
                  },
              }),
              2);
}

// The font sizes the form had each time it was shown, recorded as the
// system shows it.
struct TShownSizes {
    HWND Form = nullptr;
    const TReviewModel* Model = nullptr;
    // One entry for each time the form was shown; a second entry would mean that it was hidden and
    // shown again.
    std::vector<int> Sizes;
};
// A hook procedure receives no data of the caller's, so it finds its record here. Null makes it
// record nothing.
TShownSizes* gShownSizes = nullptr;

// Sees messages on this thread before the window procedure gets them, so the size noted is the one
// in force when the form is about to appear. A wParam of zero means hiding and is passed over.
LRESULT CALLBACK RecordShownSize(int aCode, WPARAM aWParam, LPARAM aLParam) {
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(aLParam);
    if (aCode == HC_ACTION && gShownSizes != nullptr && message->hwnd == gShownSizes->Form &&
        message->message == WM_SHOWWINDOW && message->wParam != FALSE)
        gShownSizes->Sizes.push_back(gShownSizes->Model->FontSize());
    // Called for each message, recorded or not, so that other hooks in the chain still see it.
    return CallNextHookEx(nullptr, aCode, aWParam, aLParam);
}

// The dialog appears at the size of its first activation: it is not shown
// at its build size first and laid out again.
TEST_F(ReviewCommandsDialogTest, FirstShownAtTheActiveFontSize) {
    TShownSizes shown{FormOf(dialog), &dialog.Model(), {}};
    gShownSizes = &shown;
    // With no module and this thread's id, the hook is limited to windows of the test's own
    // thread.
    const HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, RecordShownSize, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    // Before Run the form still has the size it was built with; the change to the active size must
    // come before it is shown.
    EXPECT_EQ(dialog.Model().FontSize(), TReviewModel::kBuildFontSize);
    EXPECT_EQ(RunSteps({[this](HWND form) {
                  EXPECT_EQ(dialog.Model().FontSize(), TReviewModel::kActiveFontSize);
                  EXPECT_EQ(GetFocus(), Control(idWordListView));
                  PostClick(form, idOk);
              }}),
              1);
    // Removed, and the global reset, before the local record goes out of scope.
    UnhookWindowsHookEx(hook);
    gShownSizes = nullptr;
    // Exactly one entry: shown once, and at the active size.
    EXPECT_EQ(shown.Sizes, std::vector<int>{TReviewModel::kActiveFontSize});
}

// A label cannot take the focus, so its accelerator passes it to the list that follows. The
// model's active list must change along with the focus, since commands depend on it.
TEST_F(ReviewCommandsDialogTest, LabelAcceleratorsAndTabMoveTheFocus) {
    EXPECT_EQ(RunSteps({
                  [&](HWND) {
                      dialog.Model().DiscardWord(u"xyz");
                      SetFocus(Control(idOk));
                      PostAltKey(L'f');  // "&False Alarms"
                  },
                  [&](HWND) {
                      EXPECT_EQ(GetFocus(), Control(idExcludedListBox));
                      EXPECT_EQ(dialog.Model().ActiveList(), TReviewModel::alExcluded);
                      PostAltKey(L'u');  // "&Unknown Words"
                  },
                  [&](HWND form) {
                      EXPECT_EQ(GetFocus(), Control(idWordListView));
                      EXPECT_EQ(dialog.Model().ActiveList(), TReviewModel::alWordList);
                      // The mode changes the label's text and with it the accelerator: the
                      // excluded list now answers to Alt+M and no longer to Alt+F.
                      dialog.Model().SetWorkingMode(wmAccept);
                      SetFocus(Control(idOk));
                      PostAltKey(L'm');  // "Real &Misspellings"
                      (void)form;
                  },
                  [&](HWND) {
                      EXPECT_EQ(GetFocus(), Control(idExcludedListBox));
                      // PostKey also releases the Alt key held for the step before; with Alt down,
                      // Tab would not be plain navigation.
                      PostKey(VK_TAB);
                  },
                  [&](HWND form) {
                      // After the lists comes the segment panel's instance number.
                      EXPECT_EQ(GetFocus(), GetDlgItem(Control(instance_controls::idInstancePanel),
                                                       instance_controls::idInstanceEdit));
                      PostClick(form, idCancel);
                  },
              }),
              2);
}

// A click as the mouse gives it: press and release inside the control.
void PostMouseClick(HWND aControl, int aX, int aY, bool aDouble = false) {
    // The position counts from the control's own top left corner, not from the form's.
    const LPARAM at = MAKELPARAM(aX, aY);
    PostMessageW(aControl, WM_LBUTTONDOWN, MK_LBUTTON, at);
    // The release is queued right behind the press, so a control that waits for it while handling
    // the press finds it there.
    PostMessageW(aControl, WM_LBUTTONUP, 0, at);
    if (aDouble) {
        // Windows replaces the second press of a double click with WM_LBUTTONDBLCLK, so the
        // sequence is press, release, double click, release.
        PostMessageW(aControl, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        PostMessageW(aControl, WM_LBUTTONUP, 0, at);
    }
}

TEST_F(ReviewCommandsDialogTest, ArrowButtonsLeaveTheFocusInTheListAndDoubleClicksMoveWords) {
    // Outside the steps, because the timer fills it between the step that clicks and the step that
    // checks.
    TOpenedMenu menuOpened;
    EXPECT_EQ(RunSteps({
                  [&](HWND) {
                      EXPECT_EQ(GetFocus(), Control(idWordListView));
                      PostMouseClick(Control(idDiscardButton), 5, 5);
                  },
                  [&](HWND) {
                      EXPECT_EQ(Excluded(), std::vector<std::wstring>{L"beograd"});
                      EXPECT_EQ(GetFocus(), Control(idWordListView)) << "the button took the focus";
                      // The arrow keys still move in the list.
                      PostKey(VK_DOWN);
                  },
                  [&](HWND) {
                      // Once beograd had left, xyz was row 0 and current; the Down key moved the
                      // focus on to row 1.
                      EXPECT_EQ(FocusedRowOf(Control(idWordListView)), 1);
                      // The menu button opens its popup (closed again at once) and keeps no focus either.
                      gOpening = &menuOpened;
                      // OpenMenu cannot be used here: the click is posted, so the menu opens after
                      // this step has returned. The timer and gOpening stay in place for it, and
                      // the callback ends the timer once it has read the menu.
                      SetTimer(nullptr, 0, 20, ReadOpenMenu);
                      PostMouseClick(Control(idDiscardMenuButton), 3, 3);
                  },
                  [&](HWND) {
                      // RunNextStep waited until the menu had closed, so the reading is complete
                      // and the target can be withdrawn.
                      gOpening = nullptr;
                      EXPECT_TRUE(menuOpened.Opened);
                      EXPECT_EQ(GetFocus(), Control(idWordListView)) << "the menu button took the focus";
                      RECT row{LVIR_BOUNDS, 0, 0, 0};
                      SendMessageW(Control(idWordListView), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
                      // Row 0 is xyz. The middle of its height is used so that the click lands on
                      // the row at any font size.
                      PostMouseClick(Control(idWordListView), row.left + 5, (row.top + row.bottom) / 2, true);
                  },
                  [&](HWND) {
                      EXPECT_EQ(Excluded(), (std::vector<std::wstring>{L"beograd", L"xyz"}));
                      RECT entry;
                      // Entry 1 is xyz, which the double click before added after beograd.
                      SendMessageW(Control(idExcludedListBox), LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&entry));
                      PostMouseClick(Control(idExcludedListBox), entry.left + 5, (entry.top + entry.bottom) / 2, true);
                  },
                  [&](HWND form) {
                      EXPECT_EQ(Excluded(), std::vector<std::wstring>{L"beograd"});
                      EXPECT_EQ(GetFocus(), Control(idExcludedListBox));
                      PostMouseClick(Control(idHelpButton), 5, 5);
                      // Queued behind the click on Help, so that click is handled before the
                      // dialog closes.
                      PostClick(form, idCancel);
                  },
              }),
              2);
    // The one call comes from the Help button, which shows that the mouse click reached it.
    EXPECT_EQ(launcher.Calls.size(), 1u);
}

TEST_F(ReviewCommandsDialogTest, WithoutUnknownWordsTheMoveButtonsAreDisabled) {
    // Both segments consist of known words, so the review opens with two empty lists.
    segments = Segments({u"dobro je", u"je"});
    EXPECT_EQ(RunSteps({[this](HWND form) {
        for (int id : {idDiscardButton, idDiscardMenuButton, idAcceptButton, idAcceptMenuButton})
            EXPECT_FALSE(IsWindowEnabled(Control(id))) << id;
        EXPECT_TRUE(IsWindowEnabled(Control(idHelpButton)));
        EXPECT_TRUE(IsWindowEnabled(Control(idAboutButton)));
        EXPECT_TRUE(IsWindowEnabled(Control(idOk)));
        PostClick(form, idOk);
    }}), 1);
    segments = Segments({u"alfa beta"});
    // A fresh dialog for the second half, so that nothing left from the first review influences
    // the enabling.
    TSpellerConfirmDialog second;
    second.Model().SetNotifier(notifier);
    EXPECT_EQ(Run(second, [&second](HWND form) {
        auto enabled = [form](int aId) { return IsWindowEnabled(GetDlgItem(form, aId)) != FALSE; };
        // One row selected, nothing excluded.
        EXPECT_TRUE(enabled(idDiscardButton));
        EXPECT_TRUE(enabled(idDiscardMenuButton));
        EXPECT_FALSE(enabled(idAcceptButton));
        EXPECT_FALSE(enabled(idAcceptMenuButton));
        // Sent, not posted: the buttons must already have their new state when this call returns.
        Click(form, idDiscardButton);  // the enabling follows at once
        EXPECT_TRUE(enabled(idAcceptButton));
        EXPECT_TRUE(enabled(idAcceptMenuButton));
        (void)second;
        PostClick(form, idCancel);
    }), 2);
}

// --- adding words to addendums ---------------------------------------------------

// Takes every spelling offered, noting what it was shown.
struct TakeAllSpellings : IAddendumDialogs {
    // One inner list for each question asked, so its size also tells how often the user was asked.
    std::vector<std::vector<std::u16string>> Shown;
    bool ChooseSpellings(std::vector<TSpelling>& aSpellings) override {
        Shown.emplace_back();
        for (const TSpelling& s : aSpellings) Shown.back().push_back(s.Text);
        // True accepts the choice. The spellings are left as they were offered, so those that came
        // in ticked stay so.
        return true;
    }
    void ManageAddendums(TQmAddendumFilesList&) override {}
    // Answers as a user who chose no folder.
    std::optional<std::u16string> ChooseAddendumFolder(const std::u16string&) override { return std::nullopt; }
};

// Supplies three addendums, Medical, Legal and R&D, with Legal inactive at first, and keeps their
// files in a temporary folder. Tests read the files back to see what a command wrote.
class AddToAddendumDialogTest : public ReviewCommandsDialogTest {
protected:
    // Ends in a dot because the addendum's name and ".txt" follow directly, as in
    // "TivrelQASpellerH_sr_BA_cyr.Medical.txt".
    static constexpr char16_t kBase[] = u"TivrelQASpellerH_sr_BA_cyr.";
    void SetUp() override {
        ReviewCommandsDialogTest::SetUp();
        // Set before the addendums are added, so that they belong to the temporary folder from the
        // start.
        addendums.SetBaseDir(folder.Path());
        addendums.AddAddendum(u"Medical");
        addendums.AddAddendum(u"Legal")->SetIsActive(false);
        addendums.AddAddendum(u"R&D");
        options.Addendums = &addendums;
        dialog.Model().SetAddendumDialogs(&chooser);
    }
    std::string FileOf(const std::u16string& aName) const {
        return platform::ReadFileBytes(folder / (kBase + aName + u".txt")).value_or("<none>");
    }
    // The popup's items from the first separator above "Manage Addendums..." on.
    std::vector<std::wstring> AddendumPart(HWND aForm, HWND aList) {
        SetFocus(aList);
        const TOpenedMenu popup =
            OpenMenu([&] { SendMessageW(aForm, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(aList), -1); });
        std::vector<std::wstring> captions = CaptionsOf(popup.Items);
        // Searches from the end, so it finds the last separator. base() of that reverse iterator
        // points one past it, to the first item below the line; with no separator at all the whole
        // list would be returned.
        const auto separator = std::find(captions.rbegin(), captions.rend(), L"-");
        return std::vector<std::wstring>(separator.base(), captions.end());
    }
    // Returns -1 for a word that is not in the list. SetRowState takes -1 as every row, so look up
    // only words known to be there before passing the result on.
    int RowOf(const std::wstring& aText) {
        const HWND words = Control(idWordListView);
        for (int row = 0; row < SendMessageW(words, LVM_GETITEMCOUNT, 0, 0); ++row)
            if (CellOf(words, row, 0) == aText) return row;
        return -1;
    }

    test::TempFolder folder;
    TQmAddendumFilesList addendums{kBase, std::nullopt, notifier};
    TakeAllSpellings chooser;
};

TEST_F(AddToAddendumDialogTest, PopupItemsFollowTheActiveAddendumsAndAddTheSelection) {
    // A new file begins with the UTF-8 byte order mark and two comment lines ending in CR LF; the
    // words follow, one to a line.
    const std::string header = "\xEF\xBB\xBF# Addendum file for Qelmar Tivrel Spell Checker\r\n#\r\n";
    EXPECT_EQ(RunSteps({[&](HWND form) {
        const HWND words = Control(idWordListView);
        const HWND excluded = Control(idExcludedListBox);
        // Legal is inactive and therefore absent. The ampersand of R&D is doubled, since a menu
        // would take a single one as the mark of an accelerator.
        EXPECT_EQ(AddendumPart(form, words), (std::vector<std::wstring>{L"Add to addendum: Medical",
                                                                        L"Add to addendum: R&&D",
                                                                        L"Manage Addendums..."}));
        // Rebuilt at each opening, in the set's order.
        addendums.FindAddendum(u"Medical")->SetIsActive(false);
        // Changed directly in the set while the dialog is open, with no message to the form: the
        // popup must read the set each time it opens.
        addendums.FindAddendum(u"Legal")->SetIsActive(true);
        EXPECT_EQ(AddendumPart(form, words), (std::vector<std::wstring>{L"Add to addendum: Legal",
                                                                        L"Add to addendum: R&&D",
                                                                        L"Manage Addendums..."}));
        SendMessageW(form, WM_COMMAND, cmDiscardUpper, 0);  // NATO to the excluded list
        EXPECT_EQ(AddendumPart(form, excluded), (std::vector<std::wstring>{L"Add to addendum: Legal",
                                                                           L"Add to addendum: R&&D",
                                                                           L"Manage Addendums..."}));
        addendums.FindAddendum(u"Legal")->SetIsActive(false);
        addendums.FindAddendum(u"R&D")->SetIsActive(false);
        EXPECT_EQ(AddendumPart(form, words), std::vector<std::wstring>{L"Manage Addendums..."});
        addendums.FindAddendum(u"R&D")->SetIsActive(true);

        // One spelling: added without a question, its row gone, the file written at once.
        SetRowState(words, -1, 0);  // every row unselected
        SetRowState(words, RowOf(L"xyz"), LVIS_SELECTED | LVIS_FOCUSED);
        // The offset is the addendum's position in the whole set, counting inactive ones: Medical
        // 0, Legal 1, R&D 2. R&D is the sole item shown at this point and still has offset 2.
        SendMessageW(form, WM_COMMAND, kAddendumItemsFirst + 2, 0);
        EXPECT_EQ(RowOf(L"xyz"), -1);
        EXPECT_TRUE(chooser.Shown.empty());
        EXPECT_EQ(FileOf(u"R&D"), header + "xyz\r\n");
        // Two spellings: the question, then both added and the word gone.
        SetRowState(words, -1, 0);
        SetRowState(words, RowOf(L"beograd"), LVIS_SELECTED | LVIS_FOCUSED);
        SendMessageW(form, WM_COMMAND, kAddendumItemsFirst + 2, 0);
        ASSERT_EQ(chooser.Shown.size(), 1u);
        // The segments contain the word both as "Beograd" and as "beograd", hence two spellings
        // under one row.
        EXPECT_EQ(chooser.Shown[0].size(), 2u);
        EXPECT_EQ(RowOf(L"beograd"), -1);
        // The expected text is built from what the chooser was shown, so the check covers the
        // order of writing without fixing which spelling comes first.
        EXPECT_EQ(FileOf(u"R&D"), header + "xyz\r\n" + platform::ToUtf8(chooser.Shown[0][0]) + "\r\n" +
                                      platform::ToUtf8(chooser.Shown[0][1]) + "\r\n");
        // The last row is current.
        EXPECT_EQ(SendMessageW(words, LVM_GETITEMCOUNT, 0, 0), 1);
        EXPECT_EQ(SelectedRowsOf(words), std::vector<int>{0});

        // From the excluded list: NATO stands as NATO and as nato.
        ASSERT_EQ(Excluded(), std::vector<std::wstring>{L"NATO"});
        SendMessageW(excluded, LB_SETSEL, TRUE, 0);
        // The excluded list's popup has its own block of command ids, kAddendumItemsPerPopup after
        // the word list's. The block tells the form which list's selection to add.
        SendMessageW(form, WM_COMMAND, kAddendumItemsFirst + kAddendumItemsPerPopup + 2, 0);
        EXPECT_TRUE(Excluded().empty());
        ASSERT_EQ(chooser.Shown.size(), 2u);
        EXPECT_EQ(chooser.Shown[1], (std::vector<std::u16string>{u"nato", u"NATO"}));
        EXPECT_EQ(FileOf(u"R&D"), header + "xyz\r\n" + platform::ToUtf8(chooser.Shown[0][0]) + "\r\n" +
                                      platform::ToUtf8(chooser.Shown[0][1]) + "\r\nnato\r\nNATO\r\n");
        // Medical was never the target of a command, so no file was created for it.
        EXPECT_EQ(FileOf(u"Medical"), "<none>");
        PostClick(form, idOk);
    }}), 1);
    EXPECT_TRUE(notifier.Texts.empty());
    // beograd, xyz and NATO left the review when they were added. The nato row stood in the word
    // list, which the command on the excluded list left alone, so OK still confirms it.
    EXPECT_EQ(Contents(confirmed), (TContents{{u"nato", 1}}));
}

// A top-level window of the host on this thread.
class HostWindow {
public:
    explicit HostWindow(bool aEnabled) {
        FWindow = CreateWindowExW(0, L"STATIC", L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                  nullptr, nullptr, nullptr);
        // Disabled after creation when asked for, to play a window that the host had already
        // blocked before the review.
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
    // A local struct, because a function cannot be defined inside another but a static member can
    // serve as the callback.
    struct Note {
        static BOOL CALLBACK Each(HWND aWnd, LPARAM aForm) {
            wchar_t text[16] = L"";
            GetWindowTextW(aWnd, text, 16);
            // The finding is written into the window's own title, where the test can read it after
            // the loop has ended.
            if (lstrcmpW(text, L"host") == 0 && IsWindowEnabled(aWnd)) SetWindowTextW(aWnd, L"host usable");
            // The review form must be the exception: it belongs to the same thread and has to stay
            // usable.
            if (aWnd == reinterpret_cast<HWND>(aForm) && !IsWindowEnabled(aWnd)) SetWindowTextW(aWnd, L"frozen");
            return TRUE;
        }
    };
    // Enumerates the top-level windows of this thread, which include the hosts and the form.
    EnumThreadWindows(GetCurrentThreadId(), Note::Each, reinterpret_cast<LPARAM>(aForm));
    PostMessageW(aForm, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

TEST_F(ReviewDialogTest, ModalLoopDisablesTheHostsWindowsAndEnablesThemAgain) {
    HostWindow main(true), alreadyDisabled(false);
    TSpellerConfirmDialog dialog;
    // Runs through the form's timer, so the check happens while the modal loop is active and not
    // before it.
    SetTimer(FormOf(dialog), 1, 10, NoteHostWindowsThenOk);
    EXPECT_EQ(dialog.Run(options, segments, confirmed, discarded, speller), 1);
    EXPECT_EQ(TextOf(main.Handle()), u"host") << "the host's window was usable during the review";
    EXPECT_EQ(TextOf(alreadyDisabled.Handle()), u"host");
    EXPECT_NE(TextOf(FormOf(dialog)), u"frozen");
    EXPECT_TRUE(IsWindowEnabled(main.Handle()));
    // Enabling all windows on the way out would fail here: the loop has to restore the state it
    // found.
    EXPECT_FALSE(IsWindowEnabled(alreadyDisabled.Handle())) << "a window disabled before stays disabled";
}

// TRUE continues the enumeration, FALSE stops it at the first window of the form's class.
BOOL CALLBACK KeepReviewWindow(HWND aWnd, LPARAM aFound) {
    wchar_t name[64] = L"";
    GetClassNameW(aWnd, name, 64);
    if (lstrcmpW(name, kFormClassName) != 0) return TRUE;
    *reinterpret_cast<HWND*>(aFound) = aWnd;
    return FALSE;
}

// The review window of this thread (other test processes may share the desktop).
HWND FindReviewWindow() {
    // Stays null when the thread has no such window, which the Execute test uses to show that the
    // window is gone.
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), KeepReviewWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Closes the review window that Execute opened, from inside its modal loop.
void CALLBACK CloseReviewWindow(HWND, UINT, UINT_PTR aTimer, DWORD) {
    // Execute creates its dialog itself, so the test has no handle and looks the window up by
    // class. Until the form is visible the callback returns and the timer tries again.
    HWND form = FindReviewWindow();
    if (form == nullptr || !IsWindowVisible(form)) return;
    KillTimer(nullptr, aTimer);
    // Posted, so the close is handled by the modal loop as a click on the window's close box would
    // be.
    PostMessageW(form, WM_CLOSE, 0, 0);
}

TEST_F(ReviewDialogTest, ExecuteShowsTheDialogAfterFreeingTheProgressWindowAndCloseCancels) {
    OpenProgressWindow(NewProgressWindow());
    // Started before Execute, which blocks until the review is closed.
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, CloseReviewWindow);
    options.WorkingMode = wmAccept;
    EXPECT_EQ(TSpellerConfirmDialog::Execute(nullptr, options, segments, confirmed, discarded, speller), 2);
    // Covers a run in which the callback never found the window and so never stopped its timer.
    KillTimer(nullptr, timer);
    EXPECT_EQ(ProgressWindow(), nullptr);
    EXPECT_EQ(options.WorkingMode, wmAccept);
    // Execute owns its dialog, so the window must not outlive the call.
    EXPECT_EQ(FindReviewWindow(), nullptr);
}

TEST_F(ReviewDialogTest, DisabledSpellerNeverShowsTheWindow) {
    // No timer is set to close the dialog in this test: the call has to return 2 by itself,
    // without entering the modal loop.
    speller->IsEnabled = false;
    EXPECT_EQ(TSpellerConfirmDialog::Execute(nullptr, options, segments, confirmed, discarded, speller), 2);
}

}  // namespace
}  // namespace tivrel
namespace tivrel {
TEST(ReviewDialogLifetime, DestroyingTheDialogDestroysItsWindow) {
    HWND form = nullptr;
    {
        // The inner block ends the dialog's life while the handle, kept outside, remains available
        // for the check. Run is never called, so this covers a window that was built but not
        // shown.
        TSpellerConfirmDialog dialog;
        form = FormOf(dialog);
        ASSERT_TRUE(IsWindow(form));
    }
    EXPECT_FALSE(IsWindow(form));
}
}  // namespace tivrel
