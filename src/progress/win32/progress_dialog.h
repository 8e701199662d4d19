// The progress window on screen: a small fixed-size modeless window with the
// five counters, a Cancel button and a bar. The counting rules are those of
// TProgressWindow; this class only shows them and pumps messages. Its layout
// is the design's at 96 DPI and grows from there with the font and the DPI:
// every label, the widest count and the caption are measured and fit.
#pragma once

#include <windows.h>

#include <memory>

#include "progress/progress_window.h"
#include "ui/win32/activation_context.h"
#include "ui/win32/window_kit.h"

namespace tivrel {

class TProgressDialog : public TProgressWindow {
public:
    // Design size of the client area, in pixels at 96 DPI (the least it takes).
    static constexpr int kClientWidth = 250;
    static constexpr int kClientHeight = 149;
    static constexpr DWORD kPumpIntervalMs = 5;

    // Created hidden; the show clock starts now. aDpi replaces the screen's
    // DPI (tests); 0 takes the screen's.
    explicit TProgressDialog(TTickSource aTickCount = {}, int aDpi = 0);
    ~TProgressDialog() override;

    void BringToFront() override;

    HWND Handle() const { return FHandle; }
    HWND SegmentCountEdit() const { return FEdits[0]; }
    HWND CorrectEdit() const { return FEdits[1]; }
    HWND WithErrorsEdit() const { return FEdits[2]; }
    HWND WordCountEdit() const { return FEdits[3]; }
    HWND WordErrorEdit() const { return FEdits[4]; }
    // The label before each counter, in the order above.
    HWND Label(int aRow) const { return FLabels[aRow]; }
    HWND CancelButton() const { return FCancelButton; }
    HWND MainProgressBar() const { return FMainProgressBar; }

    // Window procedure of the form (through ui::GuardedWindowProc).
    LRESULT WindowProc(HWND aWnd, UINT aMsg, WPARAM aW, LPARAM aL);
    void WindowDestroyed() { FHandle = nullptr; }

protected:
    void ShowCounts(const TProgressCounts& aCounts) override;
    void ProcessMessages() override;
    void ShowWindow() override;
    void HideWindow() override;

private:
    void FormCreate();
    // Places the controls and sizes the form for the font and the DPI.
    void Layout();

    // The plug-in's themed controls, active while the window is made and pumped.
    ui::TActivationContext FControls;
    ui::TDpiScale FScale;
    ui::TFont FFont;
    ui::TWindowClass FClass;
    HWND FHandle = nullptr;
    DWORD FLastPump = 0;  // tick count of the last message pump
    // The counters, segments to unknown words, and their labels.
    HWND FEdits[5] = {};
    HWND FLabels[5] = {};
    HWND FCancelButton = nullptr;
    HWND FMainProgressBar = nullptr;
};

}  // namespace tivrel
