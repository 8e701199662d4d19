// The exclusion options frame on screen: a bar with the button that drops
// the panel down ("Exclusions ▼", it takes no keyboard focus) and the summary
// of the applied options in a sunken box; below it the panel with the group
// "Exclude" of six check boxes, "&Apply" and "&Defaults". The rules live in
// TOptionsFrameModel; this window shows them and hands it what the user does.
// Dropped down, the frame grows over the controls below it, on top of them,
// and takes the focus into the panel; closed, it hands the focus back. In the
// panel Enter applies (or presses the focused button) and Escape closes it
// without applying: the parent's dialog keys would end the whole dialog.
//
// How the parent wires it (the parent runs IsDialogMessage on its form, so
// Tab and the panel's Alt+A / Alt+D reach it: the frame is a control parent):
//   TOptionsFrame frame(form, kId, {.OnApply = [&](TWQSpellerOptions o) {
//       model.ApplySpellerOptions(o); SetFocus(wordList); }}, scale);
//   frame.SetFont(font);                  // at creation and after every font change
//   frame.Place(left, top, width);        // in the parent's layout; the frame keeps
//                                         // its own height: CollapsedHeight()
//   frame.SetOptions(options);            // whenever the parent's options change
//   idle: frame.CollapseIfFocusLeft();    // the parent's idle update, first
//         frame.OnIdle();                 // the frame's own idle update
// The controls that the panel drops over need WS_CLIPSIBLINGS, so that they
// do not paint over it.
#pragma once

#include <windows.h>

#include <array>
#include <functional>

#include "review/options_frame_model.h"
#include "ui/win32/window_kit.h"

namespace tivrel {

namespace options_frame_controls {

enum : int {
    idOptionsFrame = 320,  // the frame in its parent (a parent may choose another id)
    idExpandButton,
    idSettingsLabel,
    idExcludeGroupBox,
    idApplyButton,
    idDefaultsButton,
    idCheckBox1,  // .. idCheckBox1 + 5, in option order
};

inline constexpr wchar_t kFrameClassName[] = L"TivrelOptionsFrame";

}  // namespace options_frame_controls

struct TOptionsFrameHooks {
    // After Apply, with the applied set; the panel is closed already.
    std::function<void(TWQSpellerOptions)> OnApply;
};

class TOptionsFrame {
public:
    // Creates the frame collapsed at the parent's top left; SetFont and Place
    // give it its size. aScale: the parent's DPI scale.
    TOptionsFrame(HWND aParent, int aId, TOptionsFrameHooks aHooks, ui::TDpiScale aScale = {});
    ~TOptionsFrame();
    TOptionsFrame(const TOptionsFrame&) = delete;
    TOptionsFrame& operator=(const TOptionsFrame&) = delete;

    HWND Handle() const { return FFrame; }
    // The tip over the summary, which tells it whole when the bar cuts it.
    HWND LabelTip() const { return FLabelTip; }
    // The option's check box; none for an option that the frame has no box for.
    HWND CheckBox(TWQSpellerOption aOption) const {
        return aOption < kOptionsFrameBoxCount ? FCheckBoxes[aOption] : nullptr;
    }

    // The font of every control (borrowed; it must outlive the frame), then SetFontSize.
    void SetFont(HFONT aFont);
    // Lays the frame out again from its font and the DPI.
    void SetFontSize();
    // The bar's place in the parent; the height is the frame's own.
    void Place(int aLeft, int aTop, int aWidth);
    int CollapsedHeight() const;

    TWQSpellerOptions Options() const { return FModel.Options(); }
    void SetOptions(TWQSpellerOptions aOptions);
    bool Expanded() const { return FModel.Expanded(); }
    void SetExpanded(bool aExpanded);
    // The boxes show the applied set again.
    void Undo();

    // The focus is on the frame or one of its controls.
    bool ContainsFocus() const;
    // While dropped down with the focus elsewhere: Undo and close.
    void CollapseIfFocusLeft();
    // The bar's summary, and what the boxes' state enables.
    void OnIdle();

    LRESULT WindowProc(HWND aWnd, UINT aMsg, WPARAM aW, LPARAM aL);
    void WindowDestroyed() { FFrame = nullptr; }

private:
    void CreateControls();
    // The controls where the model's layout puts them, the frame at its size.
    void ApplyLayout();
    void ShowChecks();
    // The group box, the buttons and the boxes below the bar.
    std::array<HWND, kOptionsFrameBoxCount + 3> PanelControls() const;
    // Shows the panel's controls, or hides them and hands the focus back.
    void ShowPanel(bool aExpanded);
    // The window as the model has it: dropped down with the focus in the panel, or closed.
    void ShowExpanded();
    void UpdateLabelTip();
    void OnCommand(int aId, int aCode);
    void Paint();
    RECT Scaled(const TFrameRect& aRect) const;

    TOptionsFrameModel FModel;
    TOptionsFrameHooks FHooks;
    ui::TDpiScale FScale;
    ui::TWindowClass FClass;
    HFONT FFont = nullptr;
    HWND FFrame = nullptr;
    HWND FExpandButton = nullptr;
    HWND FSettingsLabel = nullptr;
    HWND FLabelTip = nullptr;
    HWND FExcludeGroupBox = nullptr;
    HWND FCheckBoxes[kOptionsFrameBoxCount] = {};
    HWND FApplyButton = nullptr;
    HWND FDefaultsButton = nullptr;
    int FLeft = 0, FTop = 0;
    // Where the focus was before the panel took it.
    HWND FFocusBefore = nullptr;
    // The sibling above the frame before it was dropped down over the others.
    HWND FAbove = nullptr;
};

}  // namespace tivrel
