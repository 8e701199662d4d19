// Without a desktop to rely on, messages go to standard error.
#include "platform/notifier.h"

#include "platform/text.h"

#include <cstdio>

namespace tivrel::platform {
namespace {

class StandardErrorNotifier final : public Notifier {
public:
    void Show(std::u16string_view text, std::u16string_view caption, Kind) override {
        const std::string line = ToUtf8(caption) + ": " + ToUtf8(text) + "\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
    }
};

}  // namespace

Notifier& SystemNotifier() {
    static StandardErrorNotifier notifier;  // stateless
    return notifier;
}

}  // namespace tivrel::platform
