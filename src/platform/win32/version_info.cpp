/*
 * Looks up one string in a file's version resource: it loads the whole resource, takes the first
 * language and code page pair listed there and queries the string under that pair.
 */
#include "platform/win32/version_info.h"

#include <windows.h>

#include <vector>

#include "platform/win32/wide.h"

namespace tivrel::platform {

using detail::Narrow;
using detail::Wide;

std::u16string VersionInfoString(const std::u16string& aFileName, const wchar_t* aKey) {
    const std::wstring path = Wide(aFileName);
    if (path.empty()) return {};
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0) return {};
    std::vector<unsigned char> info(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, info.data())) return {};
    struct TTranslation {
        WORD language, codePage;
    };
    // This pointer and value below point into info, so neither is freed, and the text must be
    // copied before info goes.
    TTranslation* translations = nullptr;
    UINT bytes = 0;
    if (!VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations),
                        &bytes) ||
        bytes < sizeof(TTranslation))
        return {};
    wchar_t query[96];
    wsprintfW(query, L"\\StringFileInfo\\%04x%04x\\%s", translations[0].language, translations[0].codePage, aKey);
    wchar_t* value = nullptr;
    UINT chars = 0;
    if (!VerQueryValueW(info.data(), query, reinterpret_cast<void**>(&value), &chars) || chars == 0 ||
        value == nullptr)
        return {};
    return Narrow(value);
}

}  // namespace tivrel::platform
