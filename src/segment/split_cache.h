// What the splitting passes ask again and again about the suffixes of one
// token: their shape flags and searches, and which suffixes were found to
// begin with no special token. Valid for one segment text.
#pragma once

#include <cstdint>
#include <vector>

#include "segment/options.h"
#include "segment/recognizers.h"
#include "segment/shape_flags.h"

namespace tivrel::segment {

class TSplitCache {
public:
    void Reset() {
        suffixes_ = TShapeSuffixes();
        noToken_.clear();
    }

    // Spans shorter than this are cheaper to scan directly.
    static constexpr std::ptrdiff_t kMinLength = 24;

    // Makes s..e covered when it ends where the cached span ends (growing it
    // to the front when needed) or when it is long enough to be worth a new
    // sweep; false when s..e is left to a direct scan.
    bool Cover(const char16_t* s, const char16_t* e) {
        if (!suffixes_.Empty() && e == suffixes_.End()) {
            if (s < suffixes_.Start()) {
                suffixes_.ExtendTo(s);
                noToken_.resize(static_cast<std::size_t>(e - s) + 1, 0);
            }
            return true;
        }
        if (e - s < kMinLength) return false;
        suffixes_.Compute(s, e);
        noToken_.assign(static_cast<std::size_t>(e - s) + 1, 0);
        return true;
    }

    // For a covered j < e.
    std::uint16_t Shape(const char16_t* j, TOptions aOptions) const { return suffixes_.FlagsFrom(j, aOptions); }
    TScanHints Hints(const char16_t* j) const {
        TScanHints hints{suffixes_.NextAt(j + 1), suffixes_.End(), suffixes_.SchemeRunEnd(j + 1)};
        if (hints.at < suffixes_.End()) hints.dotOrAt = suffixes_.NextDotOrAt(hints.at + 1);
        return hints;
    }
    bool KnownToHoldNoToken(const char16_t* j) const { return noToken_[index(j)] != 0; }
    void MarkNoToken(const char16_t* j) { noToken_[index(j)] = 1; }

private:
    std::size_t index(const char16_t* j) const { return static_cast<std::size_t>(suffixes_.End() - j); }

    TShapeSuffixes suffixes_;
    std::vector<std::uint8_t> noToken_;  // by distance from the end, like the suffixes
};

}  // namespace tivrel::segment
