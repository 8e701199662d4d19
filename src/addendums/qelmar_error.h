// The error that the addendum classes raise to their callers (a word file
// that cannot be written, say), with the message for the user.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/text.h"

namespace tivrel {

class EQelmar : public std::runtime_error {
public:
    explicit EQelmar(std::u16string aMessage)
        : std::runtime_error(platform::ToUtf8(aMessage)), FMessage(std::move(aMessage)) {}
    const std::u16string& Message() const { return FMessage; }

private:
    std::u16string FMessage;
};

}  // namespace tivrel
