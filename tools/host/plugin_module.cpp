/*
 * Opens a plug-in library and fills the module's function pointers from its exports by name. Load
 * stops at the first failure and reports it in aError, so the pointers may be called only after it
 * has returned true.
 */
#include "tools/host/plugin_module.h"

#include "platform/text.h"

namespace tivrel::tools {
namespace {

// Pointer is deduced from the member passed in, so the cast follows the member's declared type.
template <typename Pointer>
bool Resolve(const platform::DynamicLibrary& aLibrary, const char* aName, Pointer& aTarget,
             std::string& aError) {
    aTarget = reinterpret_cast<Pointer>(aLibrary.Symbol(aName));
    if (!aTarget) aError = std::string("missing export ") + aName;
    return aTarget != nullptr;
}

}  // namespace

bool PluginModule::Load(const std::u16string& aPath, std::string& aError) {
    if (!FLibrary.Open(aPath)) {
        aError = "cannot load " + platform::ToUtf8(aPath);
        return false;
    }
    // && stops at the first missing export, so aError names that one: without GetDeclareInfo,
    // GetDeclareName is already set and the members after GetDeclareInfo are not touched.
    return Resolve(FLibrary, "GetDeclareName", GetDeclareName, aError) &&
           Resolve(FLibrary, "GetDeclareInfo", GetDeclareInfo, aError) &&
           Resolve(FLibrary, "GetFirstFunction", GetFirstFunction, aError) &&
           Resolve(FLibrary, "GetNextFunction", GetNextFunction, aError) &&
           Resolve(FLibrary, "GetFunctionName", GetFunctionName, aError) &&
           Resolve(FLibrary, "SetConfigFile", SetConfigFile, aError) &&
           Resolve(FLibrary, "ProcessBegin", ProcessBegin, aError) &&
           Resolve(FLibrary, "ProcessSegment", ProcessSegment, aError) &&
           Resolve(FLibrary, "GetFirstResult", GetFirstResult, aError) &&
           Resolve(FLibrary, "GetNextResult", GetNextResult, aError) &&
           Resolve(FLibrary, "ProcessEnd", ProcessEnd, aError);
}

}  // namespace tivrel::tools
