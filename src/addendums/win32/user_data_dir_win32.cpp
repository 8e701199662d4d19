// The shell's application-data folder and the process's executable.
#include <windows.h>
#include <shlobj.h>

#include <string>

#include "addendums/user_data_dir.h"

namespace tivrel {

// Tells an absent folder from a failed query: S_FALSE, a valid folder that does not exist, and
// E_FAIL count as Missing, other errors as Failed. The path is filled in only for Found.
TAppDataAnswer QueryAppDataFolder() {
    wchar_t buffer[MAX_PATH] = {};
    const HRESULT result = SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, buffer);
    if (result == S_OK) return {TAppDataAnswer::Status::Found, std::u16string(buffer, buffer + wcslen(buffer))};
    if (result == S_FALSE || result == E_FAIL) return {TAppDataAnswer::Status::Missing, {}};
    return {TAppDataAnswer::Status::Failed, {}};
}

std::u16string MainProgramFile() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        // A path that does not fit is cut and answers the full buffer size, so only a smaller
        // length proves the path complete.
        if (length < buffer.size()) return std::u16string(buffer.begin(), buffer.begin() + length);
        // Doubling from 260 gives 520, 1040 and so on up to 33280; if even that is too small, the
        // answer is empty, as on failure.
        if (buffer.size() >= 32768) return {};
        buffer.assign(buffer.size() * 2, L'\0');
    }
}

}  // namespace tivrel
