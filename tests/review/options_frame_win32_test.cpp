// The exclusion options frame on screen, hosted in a plain parent window over
// a list, driven by messages as a user would.
#include "review/win32/options_frame.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "progress/window_shot_win32.h"
#include "ui/win32/window_kit.h"

namespace tivrel {
namespace {

using namespace options_frame_controls;
using TOptions = TWQSpellerOptions;

// Builds a real window with a list, an edit and the options frame, sends it clicks and keys, and
// reads back the state of the controls. TTestHost owns the windows and gathers two records: the
// sets handed to the apply hook and the commands that HostProc sees on the form. The tests compare
// the boxes on screen with Frame->Options(), so pending edits and the applied set are told apart.
// The helpers pump pending messages after their input, so a check may follow directly. The last
// test repeats the layout checks over several DPI and font sizes.
constexpr int kListId = 500;

class TTestFont {
public:
    // The negative height asks for character height without internal leading, the usual point-size
    // conversion. MulDiv rounds: 8 points give 11 pixels at 96 DPI and 16 at 144, so text does not
    // grow by exactly one half.
    TTestFont(int aPoints, int aDpi)
        : FHandle(CreateFontW(-MulDiv(aPoints, aDpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma")) {}
    ~TTestFont() { DeleteObject(FHandle); }
    // The destructor deletes the font handle, so a copy would delete the same handle twice.
    TTestFont(const TTestFont&) = delete;
    TTestFont& operator=(const TTestFont&) = delete;
    HFONT Handle() const { return FHandle; }

private:
    HFONT FHandle;
};

// Records the commands that reach the form itself (the list's notifications aside).
LRESULT CALLBACK HostProc(HWND aWnd, UINT aMsg, WPARAM aW, LPARAM aL) {
    // Null while the form is being created and again during teardown, so messages at those times
    // are passed on without being recorded.
    auto* commands = reinterpret_cast<std::vector<int>*>(GetWindowLongPtrW(aWnd, GWLP_USERDATA));
    // The bound keeps out the list (500) and the edit (501), whose notifications would otherwise
    // mix with dialog commands such as IDCANCEL. The notification code in the high word is not
    // looked at.
    if (aMsg == WM_COMMAND && commands != nullptr && LOWORD(aW) < kListId) commands->push_back(LOWORD(aW));
    return DefWindowProcW(aWnd, aMsg, aW, aL);
}

// A form with a list below the bar, as in the review dialog.
class TTestHost {
public:
    // The defaults give the frame a 584-unit bar with 8-point text at the design DPI. The form is
    // 36 units wider than the bar, which leaves room for the margins and the window border.
    explicit TTestHost(int aDpi = ui::TDpiScale::kDesignDpi, int aPoints = 8, int aBarWidth = 584)
        : FScale(aDpi),
          FFont(aPoints, aDpi),
          FClass(L"TivrelOptionsFrameTestHost", HostProc, GetSysColorBrush(COLOR_BTNFACE), nullptr) {
        const ui::TDpiScale& s = FScale;
        Form = CreateWindowExW(WS_EX_CONTROLPARENT, FClass.Name(), L"Options frame",
                               WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN, 20, 20, s(aBarWidth + 36), s(420), nullptr,
                               nullptr, ui::ThisModule(), nullptr);
        // The form keeps a raw pointer to the member, so the host must stay where it was built.
        // Setting it after creation leaves out whatever arrives while the window is being made.
        SetWindowLongPtrW(Form, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&FormCommands));
        // The list and the edit are created before the frame. The expand test relies on this order
        // when it expects the closed frame to be the last sibling.
        List = ui::CreateControl(Form, WC_LISTBOXW, L"", WS_TABSTOP | WS_VSCROLL | WS_CLIPSIBLINGS, WS_EX_CLIENTEDGE,
                                 s(5), s(40), s(aBarWidth), s(300), kListId, FFont.Handle());
        for (const wchar_t* word : {L"kuća", L"grad", L"Beograd", L"NATO"})
            SendMessageW(List, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(word));
        Edit = ui::CreateControl(Form, WC_EDITW, L"1", WS_TABSTOP, WS_EX_CLIENTEDGE, s(5), s(350), s(60), s(21),
                                 kListId + 1, FFont.Handle());
        Frame = std::make_unique<TOptionsFrame>(
            Form, idOptionsFrame, TOptionsFrameHooks{[this](TOptions aOptions) {
                // Recorded before the throw, so a failing call counts in Applied just like a
                // successful one.
                Applied.push_back(aOptions);
                if (ThrowOnApply) throw std::runtime_error("the check pass failed");
            }},
            FScale);
        Frame->SetFont(FFont.Handle());
        // Left, top and width go through the scale here, so at 96 DPI the frame stands at 5, 8 and
        // is 584 wide.
        Frame->Place(s(5), s(8), s(aBarWidth));
        ShowWindow(Form, SW_SHOW);
        SetForegroundWindow(Form);
        // Gives the focus a known starting place. Several tests expect it back in the list once
        // the panel has closed.
        SetFocus(List);
        ui::ProcessPendingMessages();
    }
    ~TTestHost() {
        // Stops the recording first, so commands sent while the windows are destroyed are not
        // added to FormCommands.
        SetWindowLongPtrW(Form, GWLP_USERDATA, 0);
        // The frame goes while its parent window still exists; DestroyWindow on the form would
        // take the child windows along with it.
        Frame.reset();
        DestroyWindow(Form);
    }

    // GetDlgItem searches direct children only, so the id must belong to a control placed straight
    // in the frame; otherwise the result is null.
    HWND Item(int aId) const { return GetDlgItem(Frame->Handle(), aId); }
    HWND Box(TWQSpellerOption aOption) const { return Frame->CheckBox(aOption); }
    void Click(int aId) const {
        // BM_CLICK plays a press and a release, and the button notifies its parent before
        // SendMessageW returns. The pump afterwards handles whatever was posted as a result.
        SendMessageW(Item(aId), BM_CLICK, 0, 0);
        ui::ProcessPendingMessages();
    }
    // Relies on the box ids running on from idCheckBox1 in the order of the enum values.
    void ClickBox(TWQSpellerOption aOption) const { Click(idCheckBox1 + static_cast<int>(aOption)); }
    bool Checked(TWQSpellerOption aOption) const {
        return SendMessageW(Box(aOption), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    // Reads the set from the check boxes themselves and not from the frame's Options(), so it
    // shows edits that have not been applied yet.
    TOptions Boxes() const {
        TOptions set;
        for (int i = 0; i < kOptionsFrameBoxCount; ++i)
            if (Checked(static_cast<TWQSpellerOption>(i))) set.Include(static_cast<TWQSpellerOption>(i));
        return set;
    }
    // Alt+key as the parent's modal loop hands it on.
    bool AltKey(wchar_t aKey) const {
        // Bit 29 of lParam is the context code that says Alt is held down. The message names the
        // focused window, and IsDialogMessageW looks for a control with the matching mnemonic.
        MSG msg{GetFocus(), WM_SYSCHAR, aKey, 1 << 29, 0, {}};
        const bool handled = IsDialogMessageW(Form, &msg);
        ui::ProcessPendingMessages();
        return handled;
    }
    // A key pressed in aControl, as the parent's modal loop hands it on (the
    // control named: a test window in the background may have lost its focus).
    void Key(HWND aControl, WPARAM aKey) const {
        MSG msg{aControl, WM_KEYDOWN, aKey, 1, 0, {}};
        // A key the dialog handling does not take is translated and dispatched, as an ordinary
        // modal loop does, so the control still receives it.
        if (!IsDialogMessageW(Form, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        ui::ProcessPendingMessages();
    }
    std::u16string Label() const { return ui::WindowText(Item(idSettingsLabel)); }
    RECT FrameRect() const { return ui::ChildRect(Form, Frame->Handle()); }
    RECT ChildRect(HWND aControl) const { return ui::ChildRect(Frame->Handle(), aControl); }
    HFONT Font() const { return FFont.Handle(); }
    std::u16string LabelTip() const {
        // Starts empty, so a tip without text reads as an empty string. It holds 512 characters
        // with the terminator, and a longer text would come back cut.
        wchar_t buffer[512] = L"";
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.hwnd = Frame->Handle();
        // A tool is looked up by its owner window together with its id. Here the id is the label's
        // window handle, not its control id.
        tool.uId = reinterpret_cast<UINT_PTR>(Item(idSettingsLabel));
        tool.lpszText = buffer;
        SendMessageW(Frame->LabelTip(), TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&tool));
        return std::u16string(buffer, buffer + lstrlenW(buffer));
    }

    // The scale, font and window class stand before the other members because the constructor's
    // body uses them. They are also destroyed after the destructor's body, when no window uses the
    // font any more.
    ui::TDpiScale FScale;
    TTestFont FFont;
    ui::TWindowClass FClass;
    HWND Form = nullptr;
    HWND List = nullptr;
    HWND Edit = nullptr;
    std::unique_ptr<TOptionsFrame> Frame;
    std::vector<TOptions> Applied;
    std::vector<int> FormCommands;
    bool ThrowOnApply = false;
};

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// The controls that appear only with the open panel. The expand button and the summary label
// belong to the bar and are left out.
std::vector<HWND> PanelControls(const TTestHost& aHost) {
    std::vector<HWND> controls{aHost.Item(idExcludeGroupBox), aHost.Item(idApplyButton),
                               aHost.Item(idDefaultsButton)};
    for (int i = 0; i < kOptionsFrameBoxCount; ++i) controls.push_back(aHost.Box(static_cast<TWQSpellerOption>(i)));
    return controls;
}

TEST(OptionsFrame, NewFrameIsTheBarWithTheSummaryAndTheDesignedBoxes) {
    TTestHost host;
    const RECT frame = host.FrameRect();
    EXPECT_EQ(frame.left, 5);
    EXPECT_EQ(frame.top, 8);
    EXPECT_EQ(Width(frame), 584);
    EXPECT_EQ(Height(frame), host.Frame->CollapsedHeight());
    EXPECT_FALSE(host.Frame->Expanded());
    EXPECT_EQ(ui::WindowText(host.Item(idExpandButton)), u"Exclusions \u25BC");
    // Nothing applied yet: an empty summary over the boxes as designed.
    EXPECT_EQ(host.Label(), u"Currently Excluding: ");
    host.Frame->SetOptions({});
    // An empty set passed in does not clear the boxes: they show the default set while the summary
    // names nothing.
    EXPECT_EQ(host.Boxes(), kDefaultSpellerOptions);
    EXPECT_EQ(host.Label(), u"Currently Excluding: ");

    // The set is given with abbreviations first, yet the summary names words with numbers first:
    // the text follows the order of the boxes, not of the call.
    host.Frame->SetOptions({CWqsoExcludeAbbreviations, CWqsoExcludeWordsWithNumbers});
    EXPECT_EQ(host.Label(), u"Currently Excluding: Words with numbers, Abbreviations");
    EXPECT_EQ(host.Boxes(), (TOptions{CWqsoExcludeAbbreviations, CWqsoExcludeWordsWithNumbers}));

    EXPECT_TRUE(GetWindowLongW(host.Frame->Handle(), GWL_EXSTYLE) & WS_EX_CONTROLPARENT) << "Tab goes inside";
    // Without a tab stop, Tab passes the expand button by; it is worked with a click.
    EXPECT_FALSE(GetWindowLongW(host.Item(idExpandButton), GWL_STYLE) & WS_TABSTOP);
    // Keeps an ampersand in the summary as plain text instead of turning it into an underline.
    EXPECT_TRUE(GetWindowLongW(host.Item(idSettingsLabel), GWL_STYLE) & SS_NOPREFIX);
    for (HWND control : PanelControls(host)) {
        EXPECT_FALSE(IsWindowVisible(control)) << GetDlgCtrlID(control);
        // Hidden alone is not enough: the closed panel's controls are disabled too, which keeps
        // its mnemonics from acting.
        EXPECT_FALSE(IsWindowEnabled(control)) << GetDlgCtrlID(control);
    }
    EXPECT_EQ(GetFocus(), host.List);
}

TEST(OptionsFrame, ExpandButtonDropsThePanelOverTheListAndTakesItBack) {
    TTestHost host;
    // Uses the edit and not the list, where the host first puts the focus, so the check at the end
    // proves that the earlier focus was remembered.
    SetFocus(host.Edit);
    const RECT collapsed = host.FrameRect();
    host.Click(idExpandButton);
    EXPECT_TRUE(host.Frame->Expanded());
    EXPECT_EQ(ui::WindowText(host.Item(idExpandButton)), u"Exclusions \u25B2");
    EXPECT_EQ(host.Label(), u"Editing...");
    const RECT expanded = host.FrameRect();
    EXPECT_EQ(expanded.left, collapsed.left);
    EXPECT_EQ(expanded.top, collapsed.top);
    EXPECT_GT(Height(expanded), Height(collapsed));
    RECT overlap;
    const RECT list = ui::ChildRect(host.Form, host.List);
    EXPECT_TRUE(IntersectRect(&overlap, &expanded, &list)) << "drops down over the list";
    // GW_CHILD gives the child at the top of the Z order. Without that place the list could paint
    // over the panel.
    EXPECT_EQ(GetWindow(host.Form, GW_CHILD), host.Frame->Handle()) << "on top of the list";
    for (HWND control : PanelControls(host)) {
        EXPECT_TRUE(IsWindowVisible(control)) << GetDlgCtrlID(control);
        // The Defaults button may be disabled here, since the boxes already show the default set.
        EXPECT_TRUE(IsWindowEnabled(control) || control == host.Item(idDefaultsButton)) << GetDlgCtrlID(control);
    }
    // The button took no focus: the panel has it, so that the parent keeps it open.
    EXPECT_EQ(GetFocus(), host.Box(CWqsoExcludeWordsWithNumbers));
    host.Frame->CollapseIfFocusLeft();
    EXPECT_TRUE(host.Frame->Expanded());

    // Closing from another box than the one first focused shows that the way back does not depend
    // on where in the panel the focus was.
    SetFocus(host.Box(CWqsoExcludeAbbreviations));
    host.Click(idExpandButton);
    EXPECT_FALSE(host.Frame->Expanded());
    EXPECT_EQ(ui::WindowText(host.Item(idExpandButton)), u"Exclusions \u25BC");
    EXPECT_EQ(host.Label(), u"Currently Excluding: ");
    const RECT again = host.FrameRect();
    EXPECT_TRUE(EqualRect(&again, &collapsed));
    EXPECT_EQ(GetFocus(), host.Edit) << "back where it was before the button was clicked";
    // No next sibling means the bottom of the Z order, which is also the end of the tab order.
    // Opening had raised the frame to the top.
    EXPECT_EQ(GetWindow(host.Frame->Handle(), GW_HWNDNEXT), nullptr) << "back in its place in the tab order";
    // Closing with the expand button drops the edits and does not call the hook.
    EXPECT_TRUE(host.Applied.empty());
}

TEST(OptionsFrame, UppercaseBoxesCoupleAndApplyHandsTheSetOn) {
    TTestHost host;
    host.Frame->SetOptions(kDefaultSpellerOptions);
    host.Click(idExpandButton);
    HWND inSource = host.Box(CWqsoExcludeUppercaseWordsInSource);

    // Checking the uppercase box also checks and locks the in-source box; the second click clears
    // and unlocks it. After both clicks the boxes are back at the default set.
    host.ClickBox(CWqsoExcludeUppercaseWords);
    EXPECT_TRUE(host.Checked(CWqsoExcludeUppercaseWordsInSource));
    EXPECT_FALSE(IsWindowEnabled(inSource));
    host.ClickBox(CWqsoExcludeUppercaseWords);
    EXPECT_FALSE(host.Checked(CWqsoExcludeUppercaseWordsInSource));
    EXPECT_TRUE(IsWindowEnabled(inSource));
    // The in-source box is indented under the uppercase box.
    EXPECT_GT(host.ChildRect(inSource).left, host.ChildRect(host.Box(CWqsoExcludeUppercaseWords)).left);

    host.ClickBox(CWqsoExcludeUppercaseWords);
    host.ClickBox(CWqsoExcludeAbbreviations);
    EXPECT_TRUE(host.Applied.empty()) << "boxes apply nothing";
    host.Click(idApplyButton);
    // The six lowest bits: three options from the default set, the uppercase option with the
    // in-source option it brings along, and abbreviations. The summary below names five, because
    // the in-source option gets no entry of its own beside the uppercase one.
    const TOptions expected = TOptions::FromBits(0x3F);
    ASSERT_EQ(host.Applied.size(), 1u);
    EXPECT_EQ(host.Applied[0], expected);
    EXPECT_EQ(host.Frame->Options(), expected);
    EXPECT_FALSE(host.Frame->Expanded());
    EXPECT_EQ(host.Label(),
              u"Currently Excluding: Words with numbers, Mixed case words in source, Segments with source=target, "
              u"UPPERCASE words, Abbreviations");
    EXPECT_EQ(GetFocus(), host.List);

    // Unchanged boxes apply again: the check pass runs again.
    host.Click(idExpandButton);
    host.Click(idApplyButton);
    // The size is asserted before the element is read, so a missing call ends the test instead of
    // reading past the end.
    ASSERT_EQ(host.Applied.size(), 2u);
    EXPECT_EQ(host.Applied[1], expected);
}

TEST(OptionsFrame, FocusLeavingTheOpenPanelUndoesAndClosesAtTheNextIdle) {
    TTestHost host;
    host.Frame->SetOptions({CWqsoExcludeMixedCase});
    const RECT collapsed = host.FrameRect();
    host.Click(idExpandButton);
    // One box goes on and one goes off, so the undo has to work both ways to return to the set
    // given at the start.
    host.ClickBox(CWqsoExcludeAbbreviations);
    host.ClickBox(CWqsoExcludeMixedCase);

    SetFocus(host.List);
    EXPECT_TRUE(host.Frame->Expanded()) << "until the parent's idle update";
    // Plays the parent's idle update by hand. Moving the focus does not close the panel by itself,
    // so both calls come before the checks.
    host.Frame->CollapseIfFocusLeft();
    host.Frame->OnIdle();
    EXPECT_FALSE(host.Frame->Expanded());
    EXPECT_EQ(host.Boxes(), TOptions{CWqsoExcludeMixedCase});
    EXPECT_EQ(host.Label(), u"Currently Excluding: Mixed case words in source");
    const RECT again = host.FrameRect();
    EXPECT_TRUE(EqualRect(&again, &collapsed));
    EXPECT_TRUE(host.Applied.empty());
    EXPECT_EQ(GetFocus(), host.List);
}

TEST(OptionsFrame, DefaultsAreGreyedAtTheDefaultSetAndAltKeysWorkWhileOpen) {
    TTestHost host;
    host.Frame->SetOptions({CWqsoExcludeAbbreviations});
    HWND defaults = host.Item(idDefaultsButton);
    // Closed, the panel's keys are not there.
    host.AltKey(L'a');
    // The result of the key is not checked, since only its effect matters: a closed panel neither
    // applies nor opens.
    EXPECT_TRUE(host.Applied.empty());
    EXPECT_FALSE(host.Frame->Expanded());

    host.Click(idExpandButton);
    EXPECT_TRUE(IsWindowEnabled(defaults));
    // Leaves the boxes at mixed case plus abbreviations, so Alt+D must both add and remove options
    // to reach the default set.
    host.ClickBox(CWqsoExcludeMixedCase);
    EXPECT_TRUE(host.AltKey(L'd'));
    EXPECT_EQ(host.Boxes(), kDefaultSpellerOptions);
    EXPECT_FALSE(IsWindowEnabled(defaults)) << "the boxes show the default set";
    // The Defaults button has just been greyed and can no longer take keys, so the focus belongs
    // on the first box.
    EXPECT_EQ(GetFocus(), host.Box(CWqsoExcludeWordsWithNumbers));
    EXPECT_EQ(host.Frame->Options(), TOptions{CWqsoExcludeAbbreviations}) << "nothing applied yet";

    // Taking one default option out and putting it back enables and then greys the button: its
    // state follows a comparison of the boxes with the default set, not whether something was
    // clicked.
    host.ClickBox(CWqsoExcludeWordsWithNumbers);
    EXPECT_TRUE(IsWindowEnabled(defaults));
    host.ClickBox(CWqsoExcludeWordsWithNumbers);
    EXPECT_FALSE(IsWindowEnabled(defaults));

    // The capital letter works like the small one, because mnemonics ignore case.
    EXPECT_TRUE(host.AltKey(L'A'));
    ASSERT_EQ(host.Applied.size(), 1u);
    EXPECT_EQ(host.Applied[0], kDefaultSpellerOptions);
    EXPECT_FALSE(host.Frame->Expanded());
}

TEST(OptionsFrame, EnterAndEscapeInThePanelStayWithThePanel) {
    TTestHost host;
    host.Frame->SetOptions({CWqsoExcludeMixedCase});
    // Escape closes the panel without applying; the dialog is not cancelled.
    host.Click(idExpandButton);
    host.ClickBox(CWqsoExcludeAbbreviations);
    host.Key(host.Box(CWqsoExcludeAbbreviations), VK_ESCAPE);
    EXPECT_FALSE(host.Frame->Expanded());
    // The abbreviations box checked a moment ago is cleared again: Escape returns the boxes to the
    // applied set.
    EXPECT_EQ(host.Boxes(), TOptions{CWqsoExcludeMixedCase});
    EXPECT_TRUE(host.Applied.empty());
    EXPECT_EQ(GetFocus(), host.List);

    // Enter on a box applies; the dialog's default button is not pressed.
    host.Click(idExpandButton);
    host.ClickBox(CWqsoExcludeAbbreviations);
    host.Key(host.Box(CWqsoExcludeAbbreviations), VK_RETURN);
    EXPECT_FALSE(host.Frame->Expanded());
    ASSERT_EQ(host.Applied.size(), 1u);
    EXPECT_EQ(host.Applied[0], (TOptions{CWqsoExcludeMixedCase, CWqsoExcludeAbbreviations}));

    // Enter on a button presses that button.
    host.Click(idExpandButton);
    host.Key(host.Item(idDefaultsButton), VK_RETURN);
    EXPECT_TRUE(host.Frame->Expanded());
    EXPECT_EQ(host.Boxes(), kDefaultSpellerOptions);
    // Still the single call from the Enter above: Enter on Defaults fills the boxes but applies
    // nothing and leaves the panel open.
    EXPECT_EQ(host.Applied.size(), 1u);
    // The message after << is evaluated only when the check fails, and then the vector has a first
    // element to read.
    EXPECT_TRUE(host.FormCommands.empty()) << host.FormCommands.front();

    // Closed, the keys are the dialog's again.
    host.Key(host.Box(CWqsoExcludeWordsWithNumbers), VK_ESCAPE);
    EXPECT_FALSE(host.Frame->Expanded());
    host.Key(host.List, VK_ESCAPE);
    // Two Escapes were sent after the panel closed, but exactly one IDCANCEL is expected on the
    // form.
    EXPECT_EQ(host.FormCommands, std::vector<int>{IDCANCEL});
}

TEST(OptionsFrame, AFailingApplyHandlerStaysInsideTheFrame) {
    TTestHost host;
    host.ThrowOnApply = true;
    host.Click(idExpandButton);
    host.Click(idApplyButton);
    host.Click(idExpandButton);
    host.Key(host.Box(CWqsoExcludeMixedCase), VK_RETURN);
    // One call from the Apply button and one from Enter on a box. Both threw, and neither
    // exception may leave the frame's message handling.
    EXPECT_EQ(host.Applied.size(), 2u);
    EXPECT_FALSE(host.Frame->Expanded());
    EXPECT_EQ(host.Frame->Options(), kDefaultSpellerOptions);
    host.Click(idExpandButton);
    EXPECT_TRUE(host.Frame->Expanded()) << "still working";
}

// Each text fits its control: the caption with the room a button or a check
// box needs around it.
void ExpectNothingClipped(const TTestHost& aHost, const char* aCase) {
    const ui::TDpiScale& s = aHost.FScale;
    HFONT font = aHost.Font();
    // Ampersands are dropped before measuring, because the mnemonic mark is not drawn and would
    // make the text seem wider.
    auto textOf = [](HWND aControl) {
        std::wstring text;
        for (char16_t c : ui::WindowText(aControl))
            if (c != u'&') text.push_back(static_cast<wchar_t>(c));
        return text;
    };
    RECT client;
    GetClientRect(aHost.Frame->Handle(), &client);
    std::vector<HWND> controls = PanelControls(aHost);
    controls.push_back(aHost.Item(idExpandButton));
    for (HWND control : controls) {
        const RECT r = aHost.ChildRect(control);
        const SIZE text = ui::TextExtent(font, textOf(control));
        RECT inside;
        IntersectRect(&inside, &r, &client);
        // The intersection equals the control's own rectangle only if the control lies wholly
        // within the client area.
        EXPECT_TRUE(EqualRect(&inside, &r)) << aCase << ": control " << GetDlgCtrlID(control) << " inside the frame";
        const LONG style = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
        // A check box's square and gap; a button's borders.
        const int room = style == BS_AUTOCHECKBOX ? s(13 + 6) : style == BS_GROUPBOX ? s(16) : s(8);
        EXPECT_LE(text.cx + room, Width(r)) << aCase << ": " << GetDlgCtrlID(control);
        // A group box draws its caption on the top border and its height spans the boxes inside,
        // so comparing it with the text height would prove nothing.
        if (style != BS_GROUPBOX) {
            EXPECT_LE(text.cy, Height(r)) << aCase << ": " << GetDlgCtrlID(control);
        }
    }
    // The boxes lie in the group, one under the other, the buttons below it.
    const RECT group = aHost.ChildRect(aHost.Item(idExcludeGroupBox));
    // Starts at the group's top edge and moves down with each box, so one pass checks both the
    // order and that no two boxes overlap. Touching edges are allowed.
    int previousBottom = group.top;
    for (int i = 0; i < kOptionsFrameBoxCount; ++i) {
        const RECT box = aHost.ChildRect(aHost.Box(static_cast<TWQSpellerOption>(i)));
        EXPECT_GE(box.top, previousBottom) << aCase << ": box " << i;
        EXPECT_LE(box.bottom, group.bottom) << aCase << ": box " << i;
        EXPECT_LT(box.left, box.right);
        previousBottom = box.bottom;
    }
    const RECT apply = aHost.ChildRect(aHost.Item(idApplyButton));
    const RECT defaults = aHost.ChildRect(aHost.Item(idDefaultsButton));
    EXPECT_GE(apply.top, group.bottom) << aCase;
    EXPECT_GE(defaults.left, apply.right) << aCase;
}

TEST(OptionsFrame, SizesFollowTheFontAndTheDpiAndNothingIsClipped) {
    struct Case {
        int dpi, points, barWidth;
        bool summaryFits;
        const char* name;
    };
    struct Sizes {
        int collapsedHeight, expandedWidth, expandedHeight;
    };
    // The three options of the default set, spelled out as the label and its tip should show them.
    const std::u16string summary =
        u"Currently Excluding: Words with numbers, Mixed case words in source, Segments with source=target";
    std::vector<Sizes> measured;
    // The checks after the loop read the measurements by position: 0 and 1 differ only in DPI, 0
    // and 2 in font size and bar width.
    for (const Case& c : {Case{96, 8, 720, true, "96dpi_8pt"}, Case{144, 8, 720, true, "144dpi_8pt"},
                          Case{96, 14, 584, false, "96dpi_14pt"}}) {
        TTestHost host(c.dpi, c.points, c.barWidth);
        const ui::TDpiScale& s = host.FScale;
        host.Frame->SetOptions(kDefaultSpellerOptions);
        // The summary fits a bar as wide as the dialog usually is; where the
        // bar cuts it, the tip over it tells it whole.
        const RECT label = host.ChildRect(host.Item(idSettingsLabel));
        const std::wstring wide(summary.begin(), summary.end());
        EXPECT_EQ(ui::TextExtent(host.Font(), wide).cx <= Width(label), c.summaryFits) << c.name;
        EXPECT_TRUE(GetWindowLongW(host.Item(idSettingsLabel), GWL_STYLE) & SS_ENDELLIPSIS);
        EXPECT_EQ(host.LabelTip(), summary) << c.name;
        const RECT bar = host.FrameRect();
        // Allows one pixel for rounding when positions and widths are scaled.
        EXPECT_NEAR(Width(bar), s(c.barWidth), 1) << c.name;
        EXPECT_EQ(label.right, Width(bar) - s(4)) << c.name << ": the label keeps to the right edge";

        host.Click(idExpandButton);
        const RECT expanded = host.FrameRect();
        measured.push_back({Height(bar), Width(expanded), Height(expanded)});
        ExpectNothingClipped(host, c.name);
        // Taken with the panel open, under a name made from the case, such as
        // options_frame_96dpi_8pt.
        testing::SaveWindowShot(host.Form, (std::string("options_frame_") + c.name).c_str());

        // A new font lays the frame out again, dropped down or not.
        TTestFont larger(c.points + 4, c.dpi);
        host.Frame->SetFont(larger.Handle());
        const RECT grown = host.FrameRect();
        EXPECT_GT(Height(grown), Height(expanded)) << c.name;
        EXPECT_GT(Width(grown), Width(expanded)) << c.name;
        // The first font must be set again before the larger one goes out of scope and is deleted,
        // or the controls would be left with a dead handle. The equal rectangle shows that a
        // layout depends on the font alone, not on the one before.
        host.Frame->SetFont(host.Font());
        const RECT back = host.FrameRect();
        EXPECT_TRUE(EqualRect(&back, &expanded)) << c.name;
    }
    // At 144 DPI the frame is half as large again as at 96 (the font's own
    // rounding aside); a larger font makes it larger.
    auto expectHalfAgain = [](int a96, int a144) { EXPECT_NEAR(a144, a96 * 3 / 2, a144 / 12) << a96; };
    // The tolerance is a twelfth of the 144 DPI value. With made-up sizes of 24 and 38, 36 is
    // expected and 38 / 12 allows 3, so the difference of 2 passes.
    expectHalfAgain(measured[0].collapsedHeight, measured[1].collapsedHeight);
    expectHalfAgain(measured[0].expandedWidth, measured[1].expandedWidth);
    expectHalfAgain(measured[0].expandedHeight, measured[1].expandedHeight);
    EXPECT_GT(measured[2].expandedHeight, measured[0].expandedHeight);
    // The 14-point case has the narrower bar, 584 against 720, and its open frame must still come
    // out wider: the text sets the width here.
    EXPECT_GT(measured[2].expandedWidth, measured[0].expandedWidth);
}

}  // namespace
}  // namespace tivrel
