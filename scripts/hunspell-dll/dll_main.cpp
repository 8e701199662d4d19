// The library links its C++ runtime statically, as the plug-in does, and
// releases at an explicit unload what that runtime would keep in the host
// (the plug-in loads and frees the library with every load of its own).
#include <windows.h>

#include "plugin/static_runtime_win32.h"

BOOL WINAPI DllMain(HINSTANCE /*aInstance*/, DWORD aReason, LPVOID aReserved) {
    // At process exit the system reclaims everything.
    if (aReason == DLL_PROCESS_DETACH && aReserved == nullptr) tivrel::ReleaseStaticRuntime();
    return TRUE;
}
