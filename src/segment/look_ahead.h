// The special tokens at the start of the pieces of one long run, each found
// in a window that reaches far ahead. The windows only move forward, so each
// search the recognizers need resumes where the last one stopped: looking
// ahead costs the run's length once, not once per piece.
#pragma once

#include <algorithm>

namespace tivrel::segment {

class TLookAhead {
public:
    explicit TLookAhead(const char16_t* aStart);

    // ScanSpecialToken on j..aLimit (class and flags aside). Neither j nor
    // aLimit may be before those of the call before.
    const char16_t* TokenEnd(const char16_t* j, const char16_t* aLimit);

private:
    // The first character in p..e that matches, or e.
    template <bool (*Match)(char16_t)>
    class TForwardSearch {
    public:
        explicit TForwardSearch(const char16_t* aStart) : FNext(aStart) {}
        const char16_t* Next(const char16_t* p, const char16_t* e) {
            if (FNext < p) FNext = p;
            while (FNext < e && !Match(*FNext)) ++FNext;
            return std::min(FNext, e);
        }

    private:
        const char16_t* FNext;
    };

    static bool GivesOtherBit(char16_t c);
    static bool IsDigit(char16_t c);
    static bool GivesPunctuation(char16_t c);
    static bool GivesSymbol(char16_t c);
    static bool IsAt(char16_t c);
    static bool IsDotOrAt(char16_t c);
    static bool IsNonScheme(char16_t c);

    TForwardSearch<GivesOtherBit> FOtherBit;
    TForwardSearch<IsDigit> FDigit;
    TForwardSearch<GivesPunctuation> FPunctuation;
    TForwardSearch<GivesSymbol> FSymbol;
    TForwardSearch<IsAt> FAt;
    TForwardSearch<IsDotOrAt> FDotOrAt;
    TForwardSearch<IsNonScheme> FNonScheme;
};

}  // namespace tivrel::segment
