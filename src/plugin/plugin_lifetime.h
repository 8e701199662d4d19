// Start-up and shut-down of the plug-in, called when the DLL is loaded and unloaded.
#pragma once

namespace tivrel {

// Constructs the declaration object (which becomes the global declaration).
// False when that failed; the DLL then refuses to load.
bool StartPlugin() noexcept;
// Frees the global declaration, then releases the spelling library.
void StopPlugin() noexcept;

}  // namespace tivrel
