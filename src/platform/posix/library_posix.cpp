/*
 * Loads libraries through dlopen. Open first closes the library held so far, so a failed Open
 * leaves nothing loaded.
 */
#include "platform/library.h"

#include "platform/text.h"

#include <dlfcn.h>

#include <utility>

namespace tivrel::platform {

bool DynamicLibrary::Open(const std::u16string& path) {
    Close();
    if (path.empty()) {  // dlopen would hand back the program itself
        error_ = u"no library name";
        return false;
    }
    // RTLD_NOW makes an unresolved function fail here instead of at its first call.
    handle_ = ::dlopen(ToUtf8(path).c_str(), RTLD_NOW | RTLD_LOCAL);
    const char* error = handle_ == nullptr ? ::dlerror() : nullptr;
    error_ = error ? FromUtf8(error) : std::u16string();
    return handle_ != nullptr;
}

void DynamicLibrary::Close() {
    // Clearing the handle makes a repeated Close harmless.
    if (handle_ != nullptr) ::dlclose(std::exchange(handle_, nullptr));
}

void* DynamicLibrary::Symbol(const char* name) const {
    return handle_ == nullptr || name == nullptr ? nullptr : ::dlsym(handle_, name);
}

}  // namespace tivrel::platform
