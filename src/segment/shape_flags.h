// Shape flags of a span of text: which kinds of characters it holds.
#pragma once

#include <cstdint>
#include <vector>

#include "segment/options.h"

namespace tivrel::segment {

std::uint16_t GetShapeFlags(const char16_t* s, const char16_t* e, TOptions aOptions);

// Shape flags of every suffix s'..e of one span, computed in one backward
// sweep. Splitting tries the special-token chain on each suffix after a run
// of leading break characters; recomputing the flags each time would make
// long punctuation runs cubic.
class TShapeSuffixes {
public:
    void Compute(const char16_t* s, const char16_t* e);
    // Equal to GetShapeFlags(j, e, aOptions) for s <= j < e.
    std::uint16_t FlagsFrom(const char16_t* j, TOptions aOptions) const;
    // First '@' at or after p (e when none), and the first '.' or '@' at or after p.
    const char16_t* NextAt(const char16_t* p) const { return at(p).nextAt; }
    const char16_t* NextDotOrAt(const char16_t* p) const { return at(p).nextDotOrAt; }

private:
    struct Tail {
        std::uint16_t bits;  // shape bits of the characters, none counted as first
        bool allDigits;
        bool allHex;
        bool anyLower;
        const char16_t* nextAt;
        const char16_t* nextDotOrAt;
    };
    const Tail& at(const char16_t* p) const { return tails_[static_cast<std::size_t>(p - s_)]; }

    const char16_t* s_ = nullptr;
    const char16_t* e_ = nullptr;
    std::vector<Tail> tails_;
};

}  // namespace tivrel::segment
