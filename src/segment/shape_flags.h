// Shape flags of a span of text: which kinds of characters it holds.
#pragma once

#include <cstdint>
#include <vector>

#include "segment/options.h"

namespace tivrel::segment {

std::uint16_t GetShapeFlags(const char16_t* s, const char16_t* e, TOptions aOptions);
// The same, for a span s..e inside the readable text aBegin..aEnd: a span
// of basic Cyrillic letters is answered eight units a step, from loads that
// may reach outside the span but not outside the text.
std::uint16_t GetShapeFlagsIn(const char16_t* s, const char16_t* e, TOptions aOptions, const char16_t* aBegin,
                              const char16_t* aEnd);
// The shape bit of one character that is not the first (an upper-case
// letter gives wfUpper); 0 for U+00B7.
std::uint16_t CharShapeBit(char16_t c);

// Shape flags and searches of every suffix j..e of one span, computed in one
// backward sweep that can be extended to earlier starts. Splitting cuts
// pieces off the front of a token and splits the rest anew, and joining
// grows tokens to the front, so the same suffixes come back again and again;
// recomputing them each time would make long runs quadratic or worse.
class TShapeSuffixes {
public:
    // Covers s..e from now on (forgetting what was covered before).
    void Compute(const char16_t* s, const char16_t* e);
    // Covers nothing, as a new one does.
    void Clear() {
        s_ = e_ = nullptr;
        tails_.clear();
    }
    // Covers aStart..e as well; aStart must not be after Start().
    void ExtendTo(const char16_t* aStart);
    bool Empty() const { return tails_.empty(); }
    const char16_t* Start() const { return s_; }
    const char16_t* End() const { return e_; }

    // Equal to GetShapeFlags(j, e, aOptions) for Start() <= j < e.
    std::uint16_t FlagsFrom(const char16_t* j, TOptions aOptions) const;
    // First '@' at or after p (e when none), and the first '.' or '@' at or after p.
    const char16_t* NextAt(const char16_t* p) const { return e_ - at(p).nextAt; }
    const char16_t* NextDotOrAt(const char16_t* p) const { return e_ - at(p).nextDotOrAt; }
    // The first character at or after p that cannot be part of a URI scheme.
    const char16_t* SchemeRunEnd(const char16_t* p) const { return e_ - at(p).schemeRunEnd; }

private:
    // Small, as there is one for every character of a long run.
    struct Tail {
        std::uint16_t bits;  // shape bits of the characters, none counted as first
        std::uint8_t kinds;  // kAllDigits, kAllHex, kAnyLower
        // Positions, as distances from e.
        std::int32_t nextAt;
        std::int32_t nextDotOrAt;
        std::int32_t schemeRunEnd;
    };
    static constexpr std::uint8_t kAllDigits = 1;
    static constexpr std::uint8_t kAllHex = 2;
    static constexpr std::uint8_t kAnyLower = 4;
    // Indexed by the distance from e, so that extending to the front appends.
    const Tail& at(const char16_t* p) const { return tails_[static_cast<std::size_t>(e_ - p)]; }

    const char16_t* s_ = nullptr;
    const char16_t* e_ = nullptr;
    std::vector<Tail> tails_;
};

}  // namespace tivrel::segment
