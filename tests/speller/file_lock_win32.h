// A file held open by "another program" that shares nothing: neither reading
// nor writing nor deleting it succeeds until the lock is released.
#pragma once

#include <windows.h>

#include <string>

namespace tivrel::test {

class FileLock {
public:
    explicit FileLock(const std::u16string& aPath)
        : FHandle(CreateFileW(reinterpret_cast<const wchar_t*>(aPath.c_str()), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~FileLock() { Release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Held() const { return FHandle != INVALID_HANDLE_VALUE; }
    void Release() {
        if (Held()) CloseHandle(FHandle);
        FHandle = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE FHandle;
};

}  // namespace tivrel::test
