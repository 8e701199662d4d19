#include "platform/notifier.h"

#include "platform/win32/wide.h"

#include <windows.h>

namespace tivrel::platform {
namespace {

UINT IconOf(Notifier::Kind kind) {
    switch (kind) {
        case Notifier::Kind::Error: return MB_ICONERROR;
        case Notifier::Kind::Warning: return MB_ICONWARNING;
        default: return MB_ICONINFORMATION;
    }
}

class MessageBoxNotifier final : public Notifier {
public:
    void Show(std::u16string_view text, std::u16string_view caption, Kind kind) override {
        // Task-modal: no owner window is at hand, yet the host's windows must wait.
        MessageBoxW(nullptr, detail::Wide(text).c_str(), detail::Wide(caption).c_str(),
                    MB_OK | MB_TASKMODAL | IconOf(kind));
    }
};

}  // namespace

Notifier& SystemNotifier() {
    static MessageBoxNotifier notifier;  // stateless
    return notifier;
}

}  // namespace tivrel::platform
