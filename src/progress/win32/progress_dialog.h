// The progress window on screen: a small fixed-size modeless window with the
// five counters, a Cancel button and a bar. The counting rules are those of
// TProgressWindow; this class only shows them and pumps messages.
#pragma once

#include <windows.h>

#include <memory>

#include "progress/progress_window.h"
#include "ui/win32/window_kit.h"

namespace tivrel {

class TProgressDialog : public TProgressWindow {
public:
    // Design size of the client area, in pixels at 96 DPI.
    static constexpr int kClientWidth = 250;
    static constexpr int kClientHeight = 149;
    static constexpr DWORD kPumpIntervalMs = 5;

    // Created hidden; the show clock starts now.
    explicit TProgressDialog(TTickSource aTickCount = {});
    ~TProgressDialog() override;

    void BringToFront() override;

    HWND Handle() const { return FHandle; }
    HWND SegmentCountEdit() const { return FSegmentCountEdit; }
    HWND CorrectEdit() const { return FCorrectEdit; }
    HWND WithErrorsEdit() const { return FWithErrorsEdit; }
    HWND WordCountEdit() const { return FWordCountEdit; }
    HWND WordErrorEdit() const { return FWordErrorEdit; }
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
    // Places are given in design pixels.
    HWND AddLabel(const wchar_t* aText, int aLeft, int aTop);
    HWND AddCounterEdit(int aLeft, int aTop, int aId);

    ui::TDpiScale FScale;
    ui::TFont FFont;
    ui::TWindowClass FClass;
    HWND FHandle = nullptr;
    DWORD FLastPump = 0;  // tick count of the last message pump
    HWND FSegmentCountEdit = nullptr;
    HWND FCorrectEdit = nullptr;
    HWND FWithErrorsEdit = nullptr;
    HWND FWordCountEdit = nullptr;
    HWND FWordErrorEdit = nullptr;
    HWND FCancelButton = nullptr;
    HWND FMainProgressBar = nullptr;
};

}  // namespace tivrel
