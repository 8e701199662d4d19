// Messages to the user go through a Notifier so that tests can count them
// instead of blocking on a modal message box.
#pragma once

#include <string_view>

namespace tivrel::platform {

class Notifier {
public:
    enum class Kind { Error, Warning, Information };
    virtual ~Notifier() = default;
    virtual void Show(std::u16string_view text, std::u16string_view caption, Kind kind) = 0;
};

// The system's notifier: a message box on Windows, standard error elsewhere.
// Stateless; the reference stays valid for the life of the process.
Notifier& SystemNotifier();

}  // namespace tivrel::platform
