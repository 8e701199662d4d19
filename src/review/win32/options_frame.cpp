/*
 * Shows spelling options as a child window: a button and a summary label, with a panel of check
 * boxes, Apply and Defaults that drops down over the controls below. FModel holds the options, the
 * expanded state and the layout in design pixels; clicks and measurements go into it, and
 * ShowChecks, ShowExpanded, ApplyLayout and OnIdle carry its state back to the windows. Opening
 * raises the frame in the z-order and moves the focus into the panel, and closing puts both back.
 * The parent places the frame, calls OnIdle to keep label and buttons current, and calls
 * CollapseIfFocusLeft to close a panel the focus has left.
 */
#include "review/win32/options_frame.h"

#include <commctrl.h>

#include <utility>

#include "platform/win32/wide.h"

namespace tivrel {

using namespace options_frame_controls;
using platform::detail::Wide;

namespace {

// Its fonts lack the triangles of the bar's caption.
bool IsWindows2000() {
    // Windows 2000 is NT 5.0; Windows XP is 5.1 and fails the minor version test.
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
    return GetVersionExW(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT &&
           version.dwMajorVersion == 5 && version.dwMinorVersion == 0;
}

// A button that is clicked but leaves the keyboard focus where it was.
LRESULT CALLBACK KeepFocusElsewhere(HWND aWnd, UINT aMsg, WPARAM aW, LPARAM aL, UINT_PTR, DWORD_PTR) {
    // aW is the window losing the focus. Handing it back also lets SetExpanded remember the
    // control used before the click rather than this button. If aW is null, the button keeps the
    // focus.
    if (aMsg == WM_SETFOCUS) {
        HWND previous = reinterpret_cast<HWND>(aW);
        if (previous != nullptr && IsWindow(previous)) {
            SetFocus(previous);
            return 0;
        }
    } else if (aMsg == WM_NCDESTROY) {
        // A subclass must be removed before its window is gone, and this is the last message the
        // window gets.
        RemoveWindowSubclass(aWnd, KeepFocusElsewhere, 0);
    }
    return DefSubclassProc(aWnd, aMsg, aW, aL);
}

// The panel's controls keep Enter and Escape from the parent, whose dialog
// keys would end the whole dialog: Enter presses the focused button or else
// Apply, Escape closes the panel. The frame's guarded procedure acts on them.
LRESULT CALLBACK PanelKeys(HWND aWnd, UINT aMsg, WPARAM aW, LPARAM aL, UINT_PTR, DWORD_PTR aFrame) {
    auto isPanelKey = [](WPARAM aKey) { return aKey == VK_RETURN || aKey == VK_ESCAPE; };
    switch (aMsg) {
    case WM_GETDLGCODE: {
        // The dialog manager passes the pending message here, or null for a general query.
        // Answering DLGC_WANTMESSAGE for Enter or Escape makes it deliver the key to the control
        // instead of turning it into IDOK or IDCANCEL for the dialog.
        const auto* msg = reinterpret_cast<const MSG*>(aL);
        const LRESULT code = DefSubclassProc(aWnd, aMsg, aW, aL);
        if (msg != nullptr && msg->message == WM_KEYDOWN && isPanelKey(msg->wParam)) return code | DLGC_WANTMESSAGE;
        return code;
    }
    case WM_KEYDOWN:
        if (!isPanelKey(aW)) break;
        if (aW == VK_ESCAPE) {
            SendMessageW(reinterpret_cast<HWND>(aFrame), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        } else {
            // The mask leaves only the button's kind. Both push button kinds are tested because
            // the dialog manager can switch a focused button to the default style; on a check box
            // Enter therefore means Apply.
            const LONG type = GetWindowLongW(aWnd, GWL_STYLE) & BS_TYPEMASK;
            if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON)
                SendMessageW(aWnd, BM_CLICK, 0, 0);
            else
                SendMessageW(reinterpret_cast<HWND>(aFrame), WM_COMMAND,
                             MAKEWPARAM(options_frame_controls::idApplyButton, BN_CLICKED), 0);
        }
        return 0;
    // Drops the character translated from a key that was already handled on WM_KEYDOWN.
    case WM_CHAR:
        if (isPanelKey(aW)) return 0;
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(aWnd, PanelKeys, 0);
        break;
    default:
        break;
    }
    return DefSubclassProc(aWnd, aMsg, aW, aL);
}

}  // namespace

TOptionsFrame::TOptionsFrame(HWND aParent, int aId, TOptionsFrameHooks aHooks, ui::TDpiScale aScale)
    : FModel(IsWindows2000()),
      FHooks(std::move(aHooks)),
      FScale(aScale),
      FClass(kFrameClassName, ui::GuardedWindowProc<TOptionsFrame>, GetSysColorBrush(COLOR_BTNFACE), nullptr) {
    // The tab classes include the tooltip control that CreateControls needs.
    ui::InitCommonControlClasses(ICC_STANDARD_CLASSES | ICC_TAB_CLASSES);
    // The panel is closed and shows the applied set before the check pass runs again.
    FModel.SetOnApply([this] {
        ShowExpanded();
        if (FHooks.OnApply) FHooks.OnApply(FModel.Options());
    });
    // Created with no size; ApplyLayout sets the real one from the model.
    FFrame = CreateWindowExW(WS_EX_CONTROLPARENT, kFrameClassName, L"",
                             WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0, 0, aParent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(aId)), ui::ThisModule(), this);
    if (FFrame == nullptr) return;
    CreateControls();
    // The controls were created before FFont was set, so this is what gives them their font. A
    // parent without a font answers null, and SetFont then falls back to the default GUI font.
    SetFont(reinterpret_cast<HFONT>(SendMessageW(aParent, WM_GETFONT, 0, 0)));
    ShowExpanded();
}

TOptionsFrame::~TOptionsFrame() {
    if (FFrame != nullptr) DestroyWindow(FFrame);
}

// The creation order of the controls is also their tab order. The expand button has no WS_TABSTOP,
// so Tab passes it by.
void TOptionsFrame::CreateControls() {
    auto control = [this](const wchar_t* aClass, std::u16string_view aText, DWORD aStyle, int aId,
                          DWORD aExStyle = 0) {
        return ui::CreateControl(FFrame, aClass, Wide(aText), aStyle, aExStyle, 0, 0, 0, 0, aId, FFont);
    };
    FExpandButton = control(WC_BUTTONW, FModel.SettingsCaption(), BS_PUSHBUTTON, idExpandButton);
    SetWindowSubclass(FExpandButton, KeepFocusElsewhere, 0, 0);
    // One line, vertically centred, cut with an ellipsis; it notifies for its tip.
    FSettingsLabel = control(WC_STATICW, u"", SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_CENTERIMAGE | SS_ENDELLIPSIS |
                             SS_NOTIFY, idSettingsLabel);
    FLabelTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0,
                                0, 0, 0, FFrame, nullptr, ui::ThisModule(), nullptr);
    // TTF_SUBCLASS lets the tip watch the label's mouse messages itself. The pair of hwnd and uId
    // identifies the tool, so UpdateLabelTip must use the same two values.
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = FFrame;
    tool.uId = reinterpret_cast<UINT_PTR>(FSettingsLabel);
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(FLabelTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // A group box paints its frame only: transparent, it leaves the frame's
    // background under it, which the frame would otherwise clip away.
    FExcludeGroupBox = control(WC_BUTTONW, u"Exclude", BS_GROUPBOX, idExcludeGroupBox, WS_EX_TRANSPARENT);
    // WS_GROUP on the first box and again on Apply limits the arrow keys to the boxes. The ids run
    // on from idCheckBox1, which OnCommand relies on to get the index back.
    for (int i = 0; i < kOptionsFrameBoxCount; ++i)
        FCheckBoxes[i] = control(WC_BUTTONW, CheckBoxCaption(static_cast<TWQSpellerOption>(i)),
                                 BS_AUTOCHECKBOX | WS_TABSTOP | (i == 0 ? WS_GROUP : 0), idCheckBox1 + i);
    FApplyButton = control(WC_BUTTONW, u"&Apply", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, idApplyButton);
    FDefaultsButton = control(WC_BUTTONW, u"&Defaults", BS_PUSHBUTTON | WS_TABSTOP, idDefaultsButton);
    for (HWND control : PanelControls())
        SetWindowSubclass(control, PanelKeys, 0, reinterpret_cast<DWORD_PTR>(FFrame));
    ShowChecks();
}

// Keeps the handle without owning it, so the font must stay alive until another replaces it or the
// frame is gone.
void TOptionsFrame::SetFont(HFONT aFont) {
    FFont = aFont != nullptr ? aFont : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    for (HWND child = GetWindow(FFrame, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(FFont), FALSE);
    SetFontSize();
}

void TOptionsFrame::SetFontSize() {
    const SIZE caption = ui::TextExtent(FFont, Wide(FModel.SettingsCaption()));
    // Rounded up into design pixels: the texts must still fit once scaled back.
    auto design = [this](int aPixels) {
        // With kDesignDpi at 96 and a screen at 144, 100 pixels become 67, which scales back to at
        // least 100; rounding down would give 66 and only 99.
        return (aPixels * ui::TDpiScale::kDesignDpi + FScale.Dpi() - 1) / FScale.Dpi();
    };
    FModel.SetFontSize(design(caption.cx), design(caption.cy));
    ApplyLayout();
}

// The position is kept because opening and closing lay the frame out again without the parent. No
// height is passed, as it follows from the model.
void TOptionsFrame::Place(int aLeft, int aTop, int aWidth) {
    FLeft = aLeft;
    FTop = aTop;
    FModel.SetCollapsedWidth(MulDiv(aWidth, ui::TDpiScale::kDesignDpi, FScale.Dpi()));
    ApplyLayout();
}

int TOptionsFrame::CollapsedHeight() const { return FScale(FModel.CollapsedSize().Height); }

// Scales the edges rather than the width and height, so rectangles that share an edge in the
// design still share it on screen.
RECT TOptionsFrame::Scaled(const TFrameRect& aRect) const {
    return {FScale(aRect.Left), FScale(aRect.Top), FScale(aRect.Right()), FScale(aRect.Bottom())};
}

void TOptionsFrame::ApplyLayout() {
    if (FFrame == nullptr) return;
    const TOptionsFrameModel::TSize size = FModel.Size();
    // The z-order is left alone here because ShowExpanded manages it.
    SetWindowPos(FFrame, nullptr, FLeft, FTop, FScale(size.Width), FScale(size.Height),
                 SWP_NOACTIVATE | SWP_NOZORDER);
    const TOptionsFrameLayout& layout = FModel.Layout();
    auto place = [this](HWND aControl, const TFrameRect& aRect, int aInsetTop = 0) {
        const RECT r = Scaled(aRect);
        // The inset moves only the top edge: a control from 10 to 30 with an inset of 1 starts at
        // 11, is 19 high and still ends at 30.
        ui::Place(aControl, r.left, r.top + aInsetTop, r.right - r.left, r.bottom - r.top - aInsetTop);
    };
    place(FExpandButton, layout.ExpandButton);
    // Below the bevel's top line, which the label would paint over.
    place(FSettingsLabel, layout.SettingsLabel, 1);
    place(FExcludeGroupBox, layout.ExcludeGroupBox);
    for (int i = 0; i < kOptionsFrameBoxCount; ++i) place(FCheckBoxes[i], layout.CheckBoxes[i]);
    place(FApplyButton, layout.ApplyButton);
    place(FDefaultsButton, layout.DefaultsButton);
    InvalidateRect(FFrame, nullptr, TRUE);
    UpdateLabelTip();
}

// Gives the tip the label's full text and activates it only when that text is cut off: 180 pixels
// of text in a label 150 wide shows a tip, 140 does not. It must run after a change of the text,
// the font or the width.
void TOptionsFrame::UpdateLabelTip() {
    const std::wstring text = Wide(ui::WindowText(FSettingsLabel));
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = FFrame;
    tool.uId = reinterpret_cast<UINT_PTR>(FSettingsLabel);
    tool.lpszText = const_cast<wchar_t*>(text.c_str());
    SendMessageW(FLabelTip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    RECT label;
    GetClientRect(FSettingsLabel, &label);
    SendMessageW(FLabelTip, TTM_ACTIVATE, ui::TextExtent(FFont, text).cx > label.right, 0);
}

// BM_SETCHECK sends no BN_CLICKED, so this does not lead back into OnCommand.
void TOptionsFrame::ShowChecks() {
    for (int i = 0; i < kOptionsFrameBoxCount; ++i)
        SendMessageW(FCheckBoxes[i], BM_SETCHECK, FModel.Checked(static_cast<TWQSpellerOption>(i)) ? BST_CHECKED
                                                                                                     : BST_UNCHECKED,
                     0);
}

// The first three slots are fixed and the check boxes follow, hence the 3 in the array size and in
// the index.
std::array<HWND, kOptionsFrameBoxCount + 3> TOptionsFrame::PanelControls() const {
    std::array<HWND, kOptionsFrameBoxCount + 3> controls{FExcludeGroupBox, FApplyButton, FDefaultsButton};
    for (int i = 0; i < kOptionsFrameBoxCount; ++i) controls[3 + i] = FCheckBoxes[i];
    return controls;
}

void TOptionsFrame::ShowPanel(bool aExpanded) {
    // Must be read before the loop, because hiding or disabling the focused control can change
    // where the focus is.
    const bool hadFocus = ContainsFocus();
    for (HWND control : PanelControls()) {
        EnableWindow(control, aExpanded);
        ShowWindow(control, aExpanded ? SW_SHOWNA : SW_HIDE);
    }
    if (aExpanded || !hadFocus) return;
    // The focus goes back to where it was before the panel took it.
    HWND back = FFocusBefore;
    // The remembered window may have been destroyed, hidden or disabled meanwhile. The next tab
    // stop after the frame takes its place, and the parent if that too is missing or lies inside
    // the frame.
    if (back == nullptr || !IsWindow(back) || !IsWindowVisible(back) || !IsWindowEnabled(back) || back == FFrame ||
        IsChild(FFrame, back))
        back = GetNextDlgTabItem(GetParent(FFrame), FFrame, FALSE);
    if (back == nullptr || back == FFrame || IsChild(FFrame, back)) back = GetParent(FFrame);
    SetFocus(back);
}

// Brings the windows in line with the model's expanded state, so the model must be changed before
// this is called.
void TOptionsFrame::ShowExpanded() {
    const bool expanded = FModel.Expanded();
    ui::SetWindowText16(FExpandButton, FModel.SettingsCaption());
    ShowPanel(expanded);
    // Dropped down, the frame lies over the controls below it; closed, it
    // goes back to its place among them, which is also the tab order.
    constexpr UINT kZOrderOnly = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    if (expanded) {
        // Null when the frame was already topmost among its siblings; closing then has nothing to
        // restore.
        FAbove = GetWindow(FFrame, GW_HWNDPREV);
        SetWindowPos(FFrame, HWND_TOP, 0, 0, 0, 0, kZOrderOnly);
    } else if (FAbove != nullptr) {
        // The neighbour may have been destroyed, or its handle reused elsewhere, so it must still
        // share the frame's parent.
        if (IsWindow(FAbove) && GetParent(FAbove) == GetParent(FFrame))
            SetWindowPos(FFrame, FAbove, 0, 0, 0, 0, kZOrderOnly);
        FAbove = nullptr;
    }
    ApplyLayout();
    // Must follow ShowPanel, which enables every panel control alike; this disables the two that
    // the current options rule out.
    OnIdle();
    // The panel takes the focus: with the focus elsewhere the parent's idle update would close it again.
    if (expanded) SetFocus(FCheckBoxes[0]);
}

void TOptionsFrame::SetOptions(TWQSpellerOptions aOptions) {
    if (FModel.SetOptions(aOptions)) ShowChecks();
    OnIdle();
}

void TOptionsFrame::SetExpanded(bool aExpanded) {
    if (aExpanded == FModel.Expanded()) return;
    if (aExpanded) {
        // Read before ShowExpanded moves the focus into the panel. A window inside the frame is
        // not remembered, since closing may hide it.
        FFocusBefore = GetFocus();
        if (FFocusBefore == FFrame || IsChild(FFrame, FFocusBefore)) FFocusBefore = nullptr;
    }
    FModel.SetExpanded(aExpanded);
    ShowExpanded();
}

void TOptionsFrame::Undo() {
    FModel.Undo();
    ShowChecks();
    OnIdle();
}

// GetFocus answers null while another application has the focus, so this is false then as well.
bool TOptionsFrame::ContainsFocus() const {
    HWND focus = GetFocus();
    return focus != nullptr && FFrame != nullptr && (focus == FFrame || IsChild(FFrame, focus));
}

// The model decides from the focus whether to close. The boxes are then set from whatever options
// it holds afterwards, so no separate Undo is made here.
void TOptionsFrame::CollapseIfFocusLeft() {
    if (!FModel.CollapseOnLeaving(ContainsFocus())) return;
    ShowChecks();
    ShowExpanded();
}

void TOptionsFrame::OnIdle() {
    if (FFrame == nullptr) return;
    const TOptionsFrameIdleState state = FModel.IdleUpdate();
    // Writing the label only on a change spares a repaint and a new tip measurement on each idle
    // step.
    if (ui::WindowText(FSettingsLabel) != state.SettingsLabel) {
        ui::SetWindowText16(FSettingsLabel, state.SettingsLabel);
        UpdateLabelTip();
    }
    // Without this condition an idle step would enable two controls of a closed panel again.
    const bool expanded = FModel.Expanded();
    EnableWindow(FCheckBoxes[CWqsoExcludeUppercaseWordsInSource], expanded && state.CheckBox5Enabled);
    EnableWindow(FDefaultsButton, expanded && state.DefaultsEnabled);
}

void TOptionsFrame::OnCommand(int aId, int aCode) {
    if (aCode != BN_CLICKED) return;
    if (aId == idExpandButton) {
        SetExpanded(!FModel.Expanded());
    } else if (aId == IDCANCEL) {
        // A cancel while closed is ignored, so the options stay as they are.
        if (!FModel.Expanded()) return;
        Undo();
        SetExpanded(false);
    } else if (aId == idApplyButton) {
        // The rest of the work, closing the panel and reporting the options, happens in the
        // callback set in the constructor.
        FModel.Apply();
    } else if (aId == idDefaultsButton) {
        FModel.SetDefaults();
        ShowChecks();
        // Moves the focus off the Defaults button before OnIdle, which may disable it; a disabled
        // control holding the focus would leave the keyboard dead.
        SetFocus(FCheckBoxes[0]);
        OnIdle();
    } else if (aId >= idCheckBox1 && aId < idCheckBox1 + kOptionsFrameBoxCount) {
        const int i = aId - idCheckBox1;
        // An automatic check box has already toggled when it notifies, so its state is the new
        // one. All boxes are then set again in case the model changed others.
        FModel.CheckBoxClicked(static_cast<TWQSpellerOption>(i),
                               SendMessageW(FCheckBoxes[i], BM_GETCHECK, 0, 0) == BST_CHECKED);
        ShowChecks();
        OnIdle();
    }
}

// Draws only the edges around the label and the open panel; the controls paint themselves and the
// class brush fills the background.
void TOptionsFrame::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(FFrame, &ps);
    RECT bevel = Scaled(FModel.Layout().SettingsBevel);
    DrawEdge(dc, &bevel, BDR_SUNKENOUTER, BF_RECT);
    if (FModel.Expanded()) {
        RECT panel = Scaled(FModel.Layout().MainPanel);
        // Raised outside, lowered inside: it stands out from what lies below.
        DrawEdge(dc, &panel, BDR_RAISEDOUTER | BDR_SUNKENINNER, BF_RECT);
    }
    EndPaint(FFrame, &ps);
}

LRESULT TOptionsFrame::WindowProc(HWND aWnd, UINT aMsg, WPARAM aW, LPARAM aL) {
    switch (aMsg) {
    case WM_COMMAND:
        OnCommand(LOWORD(aW), HIWORD(aW));
        return 0;
    case WM_PAINT:
        Paint();
        return 0;
    // Focus given to the frame itself is passed on to the first box while the panel is open;
    // closed, the frame keeps it.
    case WM_SETFOCUS:
        if (FModel.Expanded()) SetFocus(FCheckBoxes[0]);
        return 0;
    case WM_DESTROY:
        // A tip is a pop-up window, which the frame as a child does not take along.
        if (FLabelTip != nullptr) DestroyWindow(FLabelTip);
        FLabelTip = nullptr;
        break;
    default:
        break;
    }
    return DefWindowProcW(aWnd, aMsg, aW, aL);
}

}  // namespace tivrel
