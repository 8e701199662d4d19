// A DLL with the plug-in's runtime and unload, and nothing else: it throws
// on request, so that a test sees what an exception costs the host once the
// DLL is gone (the runtime sets up thread-local storage with the first one).
#include <windows.h>

#include <stdexcept>

#include "plugin/static_runtime_win32.h"

// One when an exception was thrown and caught inside the DLL.
extern "C" __declspec(dllexport) int ThrowAndCatch(int aThrow) noexcept {
    try {
        if (aThrow) throw std::runtime_error("probe");
    } catch (const std::exception&) {
        return 1;
    }
    return 0;
}

BOOL WINAPI DllMain(HINSTANCE /*aInstance*/, DWORD aReason, LPVOID aReserved) {
    if (aReason == DLL_PROCESS_DETACH && aReserved == nullptr) tivrel::ReleaseStaticRuntime();
    return TRUE;
}
