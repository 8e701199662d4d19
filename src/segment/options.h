// Tokenizer options: a set stored in one byte, bit values as the callers
// (the speller, the command-line tool) pass them.
#pragma once

#include <cstdint>

namespace tivrel::segment {

enum TOption : std::uint8_t {
    opCleanDetectedRTFEscapedChars = 1,
    opCleanAllRTFEscapedChars = 2,
    opNonBreakableApostrophes = 4,
};

using TOptions = std::uint8_t;

inline constexpr bool HasOption(TOptions aOptions, TOption aOption) {
    return (aOptions & aOption) != 0;
}

}  // namespace tivrel::segment
