// A small modal form of the addendum dialogs: its window, Tahoma 8 at the
// screen's DPI, centred on its owner, with the dialog keys (Tab, Enter on
// the default button, Esc, the labels' accelerators).
#pragma once

#include <windows.h>

#include <string_view>

#include "ui/win32/window_kit.h"

namespace tivrel {

class TModalForm {
public:
    TModalForm(const wchar_t* aClassName, int aClientWidth, int aClientHeight, DWORD aStyle);
    virtual ~TModalForm();
    TModalForm(const TModalForm&) = delete;
    TModalForm& operator=(const TModalForm&) = delete;

    // Creates the window and its controls, runs until Close, and answers the result.
    int ShowModal(HWND aOwner, std::u16string_view aCaption);

    LRESULT WindowProc(HWND aWnd, UINT aMsg, WPARAM aW, LPARAM aL);
    void WindowDestroyed() { FForm = nullptr; }

protected:
    virtual void CreateControls() = 0;
    // Once, when the form is first active.
    virtual void Activated() {}
    // Whenever the loop has nothing to do: enable the commands.
    virtual void Idle() {}
    // A button or menu command; Esc arrives as IDCANCEL.
    virtual void Command(int aId, int aCode) = 0;
    virtual LRESULT Notify(const NMHDR&) { return 0; }
    // Before the window goes, with the result it closes with.
    virtual void Closing(int) {}

    void Close(int aResult);
    HWND Form() const { return FForm; }
    HWND Item(int aId) const { return GetDlgItem(FForm, aId); }
    HFONT Font() const { return FFont.Handle(); }
    const ui::TDpiScale& Scale() const { return FScale; }
    HWND AddControl(const wchar_t* aClass, std::wstring_view aText, DWORD aStyle, DWORD aExStyle, int aLeft,
                    int aTop, int aWidth, int aHeight, int aId);
    HWND AddButton(std::wstring_view aText, int aLeft, int aTop, int aWidth, int aHeight, int aId,
                   bool aDefault = false);

private:
    ui::TDpiScale FScale;
    ui::TFont FFont;
    ui::TWindowClass FClass;
    int FClientWidth;
    int FClientHeight;
    DWORD FStyle;
    HWND FForm = nullptr;
    int FDefaultId = 0;
    int FResult = 0;
    bool FActivated = false;
};

}  // namespace tivrel
