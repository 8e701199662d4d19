/*
 * Shows the product, version and dictionary details in a modal window and copies them to the
 * clipboard on request. AboutDetailsOf collects the details from the module, the speller and the
 * options. RunAboutBox puts a TAboutBox on the stack: its constructor creates the window and
 * controls, ShowModal pumps messages until WindowProc sets FClosed, and the destructor destroys
 * the window.
 */
#include "review/win32/about_box.h"

#include <memory>
#include <string>
#include <vector>

#include "addendums/addendum_files_list.h"
#include "platform/system.h"
#include "platform/win32/version_info.h"
#include "platform/win32/wide.h"
#include "review/win32/clipboard_text.h"
#include "tivrel_version.h"
#include "ui/win32/window_kit.h"

namespace tivrel {
namespace {

using namespace about_controls;

constexpr wchar_t kClassName[] = L"TTivrelAboutBox";
// Design sizes in pixels at 96 DPI.
constexpr int kMargin = 12, kLabelWidth = 110, kValueWidth = 340, kLineHeight = 18, kGap = 4;
constexpr int kButtonWidth = 75, kButtonHeight = 23;

// One object serves one showing. The window receives the object's address when it is created, so
// the object must stay where it is and cannot be copied.
class TAboutBox {
public:
    TAboutBox(HWND aOwner, const TAboutDetails& aDetails, platform::Notifier& aNotifier)
        : FDetails(aDetails),
          FNotifier(aNotifier),
          FFont(L"Segoe UI", 9),
          FBoldFont(L"Segoe UI", 11),
          FClass(kClassName, ui::GuardedWindowProc<TAboutBox>, GetSysColorBrush(COLOR_BTNFACE), nullptr) {
        const ui::TDpiScale s;
        const std::vector<TAboutLine> lines = AboutLines(FDetails);
        const int clientWidth = s(kMargin * 2 + kLabelWidth + kGap + kValueWidth);
        const int linesTop = s(kMargin + 26);
        // The line height is scaled first and then multiplied, as for each row's y below, so
        // rounding cannot push the rows into the buttons. At 96 DPI six lines give 38 + 108 + 12 =
        // 158.
        const int buttonsTop = linesTop + static_cast<int>(lines.size()) * s(kLineHeight) + s(kMargin);
        const int clientHeight = buttonsTop + s(kButtonHeight + kMargin);
        RECT frame{0, 0, clientWidth, clientHeight};
        const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
        const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
        // Grows the client size by caption and borders; left and top turn negative, hence the
        // differences in the next line.
        AdjustWindowRectEx(&frame, style, FALSE, exStyle);
        const int width = frame.right - frame.left, height = frame.bottom - frame.top;
        RECT owner{};
        // Without a usable owner rectangle the box is centred in the work area of the primary
        // monitor.
        if (aOwner == nullptr || !GetWindowRect(aOwner, &owner)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &owner, 0);
        // An owner from 100 to 900 and a box 500 wide give 100 + (800 - 500) / 2 = 250.
        const int left = owner.left + ((owner.right - owner.left) - width) / 2;
        const int top = owner.top + ((owner.bottom - owner.top) - height) / 2;
        const std::wstring caption = L"About " + platform::detail::Wide(FDetails.Product);
        // The style lacks WS_VISIBLE, so the window stays hidden while its controls are added.
        FForm = CreateWindowExW(exStyle, kClassName, caption.c_str(), style, left, top, width, height, aOwner,
                                nullptr, ui::ThisModule(), this);
        // FForm stays null here, which makes ShowModal return at once and leaves the destructor
        // nothing to destroy.
        if (FForm == nullptr) return;
        ui::CreateControl(FForm, L"STATIC", platform::detail::Wide(FDetails.Product), SS_NOPREFIX, 0, s(kMargin),
                          s(kMargin), s(kLabelWidth + kGap + kValueWidth), s(22), idProduct, FBoldFont.Handle());
        // Label and value ids both count up with i. They start ten apart, so an eleventh line
        // would give its label the id of the first value.
        for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
            const int y = linesTop + i * s(kLineHeight);
            ui::CreateControl(FForm, L"STATIC", platform::detail::Wide(lines[i].Label + u":"),
                              SS_NOPREFIX | SS_LEFTNOWORDWRAP, 0, s(kMargin), y, s(kLabelWidth), s(kLineHeight),
                              idFirstLabel + i, FFont.Handle());
            // SS_NOPREFIX keeps an ampersand in a value visible, and SS_PATHELLIPSIS shortens a
            // path that is too long for the column.
            ui::CreateControl(FForm, L"STATIC", platform::detail::Wide(lines[i].Value), SS_NOPREFIX | SS_PATHELLIPSIS, 0,
                              s(kMargin + kLabelWidth + kGap), y, s(kValueWidth), s(kLineHeight), idFirstValue + i,
                              FFont.Handle());
        }
        const int okLeft = clientWidth - s(kMargin + kButtonWidth);
        FCopyButton = ui::CreateControl(FForm, L"BUTTON", L"&Copy", WS_TABSTOP | BS_PUSHBUTTON, 0,
                                        okLeft - s(kGap * 2 + kButtonWidth), buttonsTop, s(kButtonWidth),
                                        s(kButtonHeight), idCopy, FFont.Handle());
        FOkButton = ui::CreateControl(FForm, L"BUTTON", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 0, okLeft, buttonsTop,
                                      s(kButtonWidth), s(kButtonHeight), IDOK, FFont.Handle());
    }

    // This body runs before the members are destroyed, so the window goes before the fonts its
    // controls use and before its class.
    ~TAboutBox() {
        if (FForm != nullptr) DestroyWindow(FForm);
    }
    TAboutBox(const TAboutBox&) = delete;
    TAboutBox& operator=(const TAboutBox&) = delete;

    void ShowModal(HWND aOwner) {
        if (FForm == nullptr) return;
        auto disabled = std::make_unique<ui::TModalDisabler>(FForm, aOwner);
        ShowWindow(FForm, SW_SHOW);
        SetForegroundWindow(FForm);
        SetFocus(FOkButton);
        MSG msg;
        // Ends when WindowProc has set FClosed, or when GetMessageW answers 0 for WM_QUIT or -1
        // for an error.
        while (!FClosed && GetMessageW(&msg, nullptr, 0, 0) > 0) {
            // Handles Tab, Enter and Esc; Esc arrives in WindowProc as IDCANCEL, although no
            // button has that id.
            if (IsDialogMessageW(FForm, &msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        // GetMessageW has already taken WM_QUIT off the queue, so it has to be posted again.
        if (!FClosed) PostQuitMessage(static_cast<int>(msg.wParam));  // the host's loop sees the quit
        // If the box were hidden while the owner is still disabled, Windows would activate some
        // other window.
        disabled.reset();  // the owner gets the activation back first
        ShowWindow(FForm, SW_HIDE);
    }

    LRESULT WindowProc(HWND aWnd, UINT aMsg, WPARAM aW, LPARAM aL) {
        switch (aMsg) {
        case WM_COMMAND:
            switch (LOWORD(aW)) {
            case IDOK:
            // Sets the flag and leaves the window alive, since ShowModal still has to enable the
            // owner and hide the box.
            case IDCANCEL: FClosed = true; return 0;
            case idCopy:
                if (!clipboard_text::Put(aWnd, AboutText(FDetails)))
                    FNotifier.Show(u"The clipboard is in use by another program. Please try again.",
                                   FDetails.Product, platform::Notifier::Kind::Warning);
                return 0;
            default: break;
            }
            break;
        // Returning 0 keeps DefWindowProcW from destroying the window in the middle of the loop.
        case WM_CLOSE: FClosed = true; return 0;
        default: break;
        }
        return DefWindowProcW(aWnd, aMsg, aW, aL);
    }
    // Clearing the handle keeps the destructor from destroying a window that is already gone.
    void WindowDestroyed() { FForm = nullptr; }

private:
    // Borrowed, like the notifier: both must outlive the box.
    const TAboutDetails& FDetails;
    platform::Notifier& FNotifier;
    ui::TFont FFont;
    ui::TFont FBoldFont;
    ui::TWindowClass FClass;
    HWND FForm = nullptr;
    HWND FCopyButton = nullptr;
    HWND FOkButton = nullptr;
    bool FClosed = false;
};

}  // namespace

TAboutDetails AboutDetailsOf(const TReviewModel& aModel) {
    TAboutDetails details;
    const std::u16string module = platform::OwnModuleFileName();
    details.Product = platform::VersionInfoString(module, L"ProductName");
    // The caption, the heading and the clipboard warning's title use this name, so it must not be
    // empty.
    if (details.Product.empty()) details.Product = u"Tivrel QA Spell Checker, Serbian (Cyrillic)";
    details.Version = platform::detail::Narrow(TIVREL_VERSION_WSTRING);
    details.FileVersion = platform::VersionInfoString(module, L"FileVersion");
    // Without a speller its fields stay empty.
    if (const IWQSpeller* speller = aModel.Speller()) {
        const TSpellerFacts facts = speller->Facts();
        const std::u16string version = platform::VersionInfoString(facts.LibraryFile, L"FileVersion");
        details.Hunspell = version.empty() ? facts.LibraryFile : version + u" (" + facts.LibraryFile + u")";
        details.Dictionary = facts.DictionaryFile;
        details.SpecialWords = facts.SpecialWords;
    }
    if (const TQmAddendumFilesList* addendums = aModel.Options().Addendums) details.AddendumFolder = addendums->BaseDir();
    details.StateFolder = aModel.Options().StateFolder;
    return details;
}

void RunAboutBox(HWND aOwner, const TAboutDetails& aDetails, platform::Notifier& aNotifier) {
    TAboutBox box(aOwner, aDetails, aNotifier);
    box.ShowModal(aOwner);
}

}  // namespace tivrel
