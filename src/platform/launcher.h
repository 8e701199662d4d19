// Programs started through the shell (the help viewer) go through a Launcher
// so that tests can record the call instead of starting anything.
#pragma once

#include <string_view>

namespace tivrel::platform {

class Launcher {
public:
    virtual ~Launcher() = default;
    // Opens aFile (a program or a document) with aParameters, in aFolder,
    // shown normally. A failure is not reported: the caller has no remedy.
    virtual void Open(std::u16string_view aFile, std::u16string_view aParameters, std::u16string_view aFolder) = 0;
};

// The system's launcher: the shell's "open" on Windows; elsewhere nothing is
// started. Stateless; the reference stays valid for the life of the process.
Launcher& SystemLauncher();

}  // namespace tivrel::platform
