#include "plugin/plugin_lifetime.h"

#include <memory>

#include "run/declare_speller.h"

namespace tivrel {

bool StartPlugin() noexcept {
    try {
        new TDeclareSpeller();  // owned through the global declaration
        return GlobalDeclaration() != nullptr;
    } catch (...) {
        // A declaration that failed half-way has already been destroyed;
        // empty the reference it may have left behind.
        ReleaseGlobalDeclaration();
        return false;
    }
}

void StopPlugin() noexcept {
    try {
        std::unique_ptr<TDeclareInfo> declaration(ReleaseGlobalDeclaration());
        declaration.reset();
    } catch (...) {
    }
}

}  // namespace tivrel
