// A shared library loaded at run time (LoadLibraryW/GetProcAddress on
// Windows, dlopen/dlsym elsewhere). Owns the handle; unloads on destruction.
#pragma once

#include <string>

namespace tivrel::platform {

class DynamicLibrary {
public:
    DynamicLibrary() = default;
    ~DynamicLibrary();
    DynamicLibrary(DynamicLibrary&& other) noexcept;
    DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // Loads the library at `path`; false (and not loaded) on failure.
    bool Open(const std::u16string& path);
    void Close();
    bool IsOpen() const { return handle_ != nullptr; }
    // Address of an exported symbol, or nullptr.
    void* Symbol(const char* name) const;
    // The system's message for the last failed Open ("" after a success);
    // where the text has a place for the file name, the path stands there.
    const std::u16string& LastError() const { return error_; }

private:
    void* handle_ = nullptr;
    std::u16string error_;
};

}  // namespace tivrel::platform
