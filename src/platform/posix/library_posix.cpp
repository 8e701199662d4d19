#include "platform/library.h"

#include "platform/text.h"

#include <dlfcn.h>

#include <utility>

namespace tivrel::platform {

DynamicLibrary::~DynamicLibrary() { Close(); }

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

bool DynamicLibrary::Open(const std::u16string& path) {
    Close();
    if (path.empty()) return false;  // dlopen would hand back the program itself
    handle_ = ::dlopen(ToUtf8(path).c_str(), RTLD_NOW | RTLD_LOCAL);
    return handle_ != nullptr;
}

void DynamicLibrary::Close() {
    if (handle_ != nullptr) ::dlclose(std::exchange(handle_, nullptr));
}

void* DynamicLibrary::Symbol(const char* name) const {
    return handle_ == nullptr || name == nullptr ? nullptr : ::dlsym(handle_, name);
}

}  // namespace tivrel::platform
