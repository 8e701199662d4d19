// What the splitting passes ask again and again about the suffixes of one
// token: their shape flags and searches, and what the chain of recognizers
// found at their start. Valid for one segment text.
#pragma once

#include <cstdint>
#include <vector>

#include "segment/options.h"
#include "segment/recognizers.h"
#include "segment/shape_flags.h"
#include "segment/word.h"

namespace tivrel::segment {

class TSplitCache {
public:
    // Keeps the buffers' capacity for the next text.
    void Reset() {
        suffixes_.Clear();
        scans_.clear();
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
                scans_.resize(static_cast<std::size_t>(e - s) + 1);
            }
            return true;
        }
        if (e - s < kMinLength) return false;
        suffixes_.Compute(s, e);
        scans_.assign(static_cast<std::size_t>(e - s) + 1, TScan{});
        return true;
    }

    // The end of the cached span (null before the first sweep).
    const char16_t* End() const { return suffixes_.End(); }

    // For a covered j < e.
    std::uint16_t Shape(const char16_t* j, TOptions aOptions) const { return suffixes_.FlagsFrom(j, aOptions); }
    TScanHints Hints(const char16_t* j) const {
        TScanHints hints{suffixes_.NextAt(j + 1), suffixes_.End(), suffixes_.SchemeRunEnd(j + 1)};
        if (hints.at < suffixes_.End()) hints.dotOrAt = suffixes_.NextDotOrAt(hints.at + 1);
        return hints;
    }

    // The chain's answer for j..End(), as ScanSpecialToken gives it for a
    // range of class wcWord: its end, class and flags.
    struct TScan {
        std::int32_t length = -1;  // of the token found at j; -1 while not scanned
        TWordClass cls = TQmLWord::wcWord;
        std::uint16_t flags = 0;
    };
    const TScan* Scanned(const char16_t* j) const {
        const TScan& scan = scans_[index(j)];
        return scan.length < 0 ? nullptr : &scan;
    }
    void Remember(const char16_t* j, const char16_t* r, TWordClass aClass, std::uint16_t aFlags) {
        scans_[index(j)] = TScan{static_cast<std::int32_t>(r - j), aClass, aFlags};
    }

private:
    std::size_t index(const char16_t* j) const { return static_cast<std::size_t>(suffixes_.End() - j); }

    TShapeSuffixes suffixes_;
    std::vector<TScan> scans_;  // by distance from the end, like the suffixes
};

}  // namespace tivrel::segment
