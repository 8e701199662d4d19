#include "plugin/plugin_lifetime.h"

#include <memory>

#include "run/declare_speller.h"

namespace tivrel {

bool StartPlugin() noexcept {
    try {
        auto declaration = std::make_unique<TDeclareSpeller>();
        if (GlobalDeclaration() != declaration.get()) return false;
        declaration.release();  // owned through the global declaration from here
        return true;
    } catch (...) {
        // A declaration that failed half-way has been destroyed, and its
        // destructor emptied the reference.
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
