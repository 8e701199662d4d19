/*
 * Opens files through the Windows shell, behind one launcher object that all callers share.
 */
#include "platform/launcher.h"

#include <windows.h>

#include <shellapi.h>

#include "platform/win32/wide.h"

namespace tivrel::platform {
namespace {

class ShellLauncher final : public Launcher {
public:
    // ShellExecuteW needs null-terminated strings, which a view doesn't promise; the named copies
    // keep the pointers valid until the call returns.
    void Open(std::u16string_view aFile, std::u16string_view aParameters, std::u16string_view aFolder) override {
        const std::wstring file = detail::Wide(aFile);
        const std::wstring parameters = detail::Wide(aParameters);
        const std::wstring folder = detail::Wide(aFolder);
        ShellExecuteW(nullptr, L"open", file.c_str(), parameters.c_str(), folder.c_str(), SW_SHOWNORMAL);
    }
};

}  // namespace

Launcher& SystemLauncher() {
    static ShellLauncher launcher;  // stateless
    return launcher;
}

}  // namespace tivrel::platform
