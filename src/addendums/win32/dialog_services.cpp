// The shell's folder browser and the Yes/No message box behind the dialogs.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include "addendums/win32/addendum_dialogs.h"
#include "platform/system.h"
#include "platform/win32/wide.h"

namespace tivrel {
namespace {

using platform::detail::Wide;

// Preselects the start folder once the browser is up.
int CALLBACK BrowseCallback(HWND aWnd, UINT aMsg, LPARAM, LPARAM aData) {
    // aData is the lParam set in BrowseForFolder; TRUE says that it points to a path string, not
    // to an item list.
    if (aMsg == BFFM_INITIALIZED && aData != 0) SendMessageW(aWnd, BFFM_SETSELECTIONW, TRUE, aData);
    return 0;
}

// Pairs COM's start and end on this thread. A thread that already has COM in the same mode also
// reports success and needs its own CoUninitialize; one in another mode reports failure and must
// not get one.
class TComScope {
public:
    TComScope() : FInitialized(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~TComScope() {
        if (FInitialized) CoUninitialize();
    }
    // A copy would call CoUninitialize a second time.
    TComScope(const TComScope&) = delete;
    TComScope& operator=(const TComScope&) = delete;

private:
    bool FInitialized;
};

std::optional<std::u16string> BrowseForFolder(HWND aOwner, const std::u16string& aStart) {
    // The new dialog style needs COM on the calling thread. Declared first, it is released last,
    // on every return.
    const TComScope com;
    // Must live until the browser returns, as lParam points into its buffer.
    const std::wstring start = Wide(aStart);
    BROWSEINFOW info{};
    info.hwndOwner = aOwner;
    info.lpszTitle = L"Select Directory for Addendums";
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | BIF_EDITBOX | BIF_SHAREABLE;
    info.lpfn = BrowseCallback;
    // A start folder that does not exist is not preselected.
    info.lParam = !aStart.empty() && platform::DirectoryExists(aStart) ? reinterpret_cast<LPARAM>(start.c_str()) : 0;
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
    if (chosen == nullptr) return std::nullopt;
    std::wstring path(32768, L'\0');
    const bool named = SHGetPathFromIDListEx(chosen, path.data(), static_cast<DWORD>(path.size()), GPFIDL_DEFAULT);
    // The item list belongs to the caller; freeing it before the test covers the failed conversion
    // too.
    CoTaskMemFree(chosen);
    if (!named) return std::nullopt;
    // The buffer still has its full 32768 characters; without the cut, the NULs after the path
    // would go into the result.
    path.resize(wcslen(path.c_str()));
    return platform::detail::Narrow(path);
}

bool AskYesNo(HWND aOwner, std::u16string_view aText, std::u16string_view aCaption) {
    return MessageBoxW(aOwner, Wide(aText).c_str(), Wide(aCaption).c_str(), MB_YESNO | MB_ICONQUESTION) != IDNO;
}

}  // namespace

// The notifier and launcher are held by reference and must outlive this object.
TAddendumDialogServices::TAddendumDialogServices(platform::Notifier& aNotifier, platform::Launcher& aLauncher)
    : Notifier(aNotifier), Launcher(aLauncher), BrowseFolder(BrowseForFolder), Ask(AskYesNo) {}

}  // namespace tivrel
