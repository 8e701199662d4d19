#include "platform/library.h"

#include "platform/win32/wide.h"

#include <windows.h>

#include <utility>

namespace tivrel::platform {

bool DynamicLibrary::Open(const std::u16string& path) {
    Close();
    if (path.empty()) {
        error_ = u"no library name";
        return false;
    }
    // A library given by its path finds its own dependencies beside it; a
    // missing or broken file fails quietly instead of raising a system dialog.
    const bool hasFolder = path.find_first_of(u"\\/") != std::u16string::npos;
    DWORD previousMode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previousMode);
    handle_ = LoadLibraryExW(detail::Wide(path).c_str(), nullptr, hasFolder ? LOAD_WITH_ALTERED_SEARCH_PATH : 0);
    const DWORD error = handle_ == nullptr ? GetLastError() : 0;
    SetThreadErrorMode(previousMode, nullptr);
    error_.clear();
    if (handle_ == nullptr) {
        wchar_t* text = nullptr;
        const DWORD length = FormatMessageW(
            FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
            nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
        if (length > 0 && text != nullptr) {
            std::wstring message(text, length);
            while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' '))
                message.pop_back();
            error_ = detail::Narrow(message);
        }
        // Some texts name the file as an insert ("%1 is not a valid Win32
        // application"), which IGNORE_INSERTS leaves as written.
        for (std::size_t at = error_.find(u"%1"); at != std::u16string::npos; at = error_.find(u"%1", at + path.size()))
            error_.replace(at, 2, path);
        if (text != nullptr) LocalFree(text);
        if (error_.empty()) error_ = u"error " + detail::Narrow(std::to_wstring(error));
    }
    return handle_ != nullptr;
}

void DynamicLibrary::Close() {
    if (handle_ != nullptr) FreeLibrary(static_cast<HMODULE>(std::exchange(handle_, nullptr)));
}

void* DynamicLibrary::Symbol(const char* name) const {
    if (handle_ == nullptr || name == nullptr) return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

}  // namespace tivrel::platform
