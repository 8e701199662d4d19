// Loading the plug-in constructs its one declaration object; unloading frees
// it (and with it the run's speller and dictionary) before the spelling
// library itself is released.
#include <windows.h>

#include <memory>

#include "plugin/plugin_lifetime.h"
#include "plugin/static_runtime_win32.h"

BOOL WINAPI DllMain(HINSTANCE /*aInstance*/, DWORD aReason, LPVOID aReserved) {
    switch (aReason) {
    case DLL_PROCESS_ATTACH:
        return tivrel::StartPlugin() ? TRUE : FALSE;
    case DLL_PROCESS_DETACH:
        // At process exit the system reclaims everything; freeing libraries
        // from here then is unsafe, so only an explicit unload cleans up.
        if (aReserved == nullptr) {
            tivrel::StopPlugin();
            tivrel::ReleaseStaticRuntime();  // so that a reload finds the host as before
        }
        return TRUE;
    default:
        return TRUE;
    }
}
