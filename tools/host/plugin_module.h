// A plug-in DLL seen from the host's side: loaded by path, its exports
// resolved by name into correctly typed stdcall pointers.
#pragma once

#include <string>

#include "plugin/exports_win32.h"
#include "platform/library.h"

namespace tivrel::tools {

class PluginModule {
public:
    // False, with aError set, when the DLL or one of its exports is missing.
    bool Load(const std::u16string& aPath, std::string& aError);

    PGetDeclareName GetDeclareName = nullptr;
    PGetDeclareInfo GetDeclareInfo = nullptr;
    PGetFirstFunction GetFirstFunction = nullptr;
    PGetNextFunction GetNextFunction = nullptr;
    PGetFunctionName GetFunctionName = nullptr;
    PSetConfigFile SetConfigFile = nullptr;
    PProcessBegin ProcessBegin = nullptr;
    PProcessSegment ProcessSegment = nullptr;
    PGetFirstResult GetFirstResult = nullptr;
    PGetNextResult GetNextResult = nullptr;
    PProcessEnd ProcessEnd = nullptr;

private:
    platform::DynamicLibrary FLibrary;
};

}  // namespace tivrel::tools
