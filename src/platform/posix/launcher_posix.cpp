#include "platform/launcher.h"

namespace tivrel::platform {
namespace {

// No help viewer here: the tools that build natively show no dialogs.
class NoLauncher final : public Launcher {
public:
    void Open(std::u16string_view, std::u16string_view, std::u16string_view) override {}
};

}  // namespace

Launcher& SystemLauncher() {
    static NoLauncher launcher;
    return launcher;
}

}  // namespace tivrel::platform
