// Owners of Win32 handles.
#pragma once

#include <windows.h>

#include <utility>

namespace tivrel::platform::detail {

// Owners that release their Win32 handle on destruction and can't be copied, since two copies
// would close it twice; here INVALID_HANDLE_VALUE means empty, in the registry owner nullptr does.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HANDLE Get() const { return handle_; }
    bool IsValid() const { return handle_ != INVALID_HANDLE_VALUE; }
    // The handle is cleared even if closing fails, so a repeated call does nothing and returns
    // true.
    bool Close() {
        if (!IsValid()) return true;
        return CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)) != 0;
    }

private:
    HANDLE handle_;
};

class RegistryKey {
public:
    RegistryKey() = default;
    ~RegistryKey() {
        if (key_ != nullptr) RegCloseKey(key_);
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    // Pass this only while empty: an overwritten key is never closed.
    HKEY* Out() { return &key_; }
    HKEY Get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

}  // namespace tivrel::platform::detail
