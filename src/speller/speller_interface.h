// What the rest of the plug-in sees of the speller: the six exclusion
// options, the suggestion list type and the reference-counted speller
// interface (held through std::shared_ptr).
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "run/segment_data.h"

namespace tivrel {

// Position = bit number in the stored byte.
enum TWQSpellerOption : std::uint8_t {
    CWqsoExcludeWordsWithNumbers = 0,
    CWqsoExcludeMixedCase = 1,
    CWqsoExcludeSegmentsWithSimilarSource = 2,
    CWqsoExcludeUppercaseWords = 3,
    CWqsoExcludeUppercaseWordsInSource = 4,
    CWqsoExcludeAbbreviations = 5,
};
inline constexpr int kWQSpellerOptionCount = 6;

// A set of exclusion options, one bit per option, held in one byte.
class TWQSpellerOptions {
public:
    constexpr TWQSpellerOptions() = default;
    constexpr TWQSpellerOptions(std::initializer_list<TWQSpellerOption> aOptions) {
        for (TWQSpellerOption o : aOptions) Include(o);
    }
    // Bits above the six options are dropped.
    static constexpr TWQSpellerOptions FromBits(std::uint32_t aBits) {
        TWQSpellerOptions result;
        result.FBits = static_cast<std::uint8_t>(aBits & kAllBits);
        return result;
    }
    constexpr std::uint8_t Bits() const { return FBits; }

    constexpr bool Contains(TWQSpellerOption aOption) const { return (FBits >> aOption) & 1u; }
    constexpr void Include(TWQSpellerOption aOption) { FBits |= static_cast<std::uint8_t>(1u << aOption); }
    constexpr void Exclude(TWQSpellerOption aOption) { FBits &= static_cast<std::uint8_t>(~(1u << aOption)); }
    constexpr bool Empty() const { return FBits == 0; }

    friend constexpr bool operator==(TWQSpellerOptions, TWQSpellerOptions) = default;

private:
    static constexpr std::uint8_t kAllBits = (1u << kWQSpellerOptionCount) - 1;
    std::uint8_t FBits = 0;
};

// The run driver's default: words with numbers, mixed case, similar source.
inline constexpr TWQSpellerOptions kDefaultSpellerOptions{
    CWqsoExcludeWordsWithNumbers, CWqsoExcludeMixedCase, CWqsoExcludeSegmentsWithSimilarSource};

// A suggestion list.
using TStringArray = std::vector<std::u16string>;

// Receives each word that a check reports, in text order.
using TWQSpellerReportProc = std::function<void(const std::u16string& aWord)>;

// The speller as the run and the review see it. Holders share it through
// std::shared_ptr; the speller lives until the last holder lets go.
class IWQSpeller {
public:
    virtual ~IWQSpeller() = default;

    virtual bool Enabled() = 0;
    // Reports the unknown words of the segment's target through aProc and
    // answers their number; aTotalWords receives the number of words looked up.
    virtual int Check(const TSegmentData& aSegment, TWQSpellerOptions aOptions, int& aTotalWords,
                      const TWQSpellerReportProc& aProc) = 0;
    // Fills aSuggestions and answers their number.
    virtual int GetSuggestions(const std::u16string& aWord, TStringArray& aSuggestions) = 0;
    // Re-reads the special words and the active addendums' files.
    virtual void ReloadSpecialWords() = 0;
};

}  // namespace tivrel
