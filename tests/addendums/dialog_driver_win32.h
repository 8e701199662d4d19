// Drives a modal dialog from inside its own loop: steps run one per timer
// tick, as a user's actions would come, until all have run; a step that
// answers false is tried again at the next tick (its window is not up yet).
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/win32/window_kit.h"

namespace tivrel::test {

class TDialogDriver {
public:
    using Step = std::function<bool()>;
    // aForms: the window classes to close should the steps get stuck.
    TDialogDriver(std::vector<Step> aSteps, std::vector<const wchar_t*> aForms);
    ~TDialogDriver();
    TDialogDriver(const TDialogDriver&) = delete;
    TDialogDriver& operator=(const TDialogDriver&) = delete;
    // Every step ran.
    bool Done() const { return FNext == FSteps.size(); }

private:
    static LRESULT CALLBACK Proc(HWND aWnd, UINT aMsg, WPARAM aW, LPARAM aL);
    void Tick();

    std::vector<Step> FSteps;
    std::vector<const wchar_t*> FForms;
    std::size_t FNext = 0;
    int FIdleTicks = 0;
    bool FInStep = false;
    ui::TWindowClass FClass;
    HWND FWindow = nullptr;
};

// The open form of that class, or null.
HWND OpenForm(const wchar_t* aClass);
// The user's key press on the window that has the focus.
void PressKey(UINT aKey);
// Alt and a letter: a label's or button's accelerator.
void PressAlt(wchar_t aLetter);
// Typing into the window that has the focus.
void Type(std::u16string_view aText);
void Click(HWND aForm, int aId);

}  // namespace tivrel::test
