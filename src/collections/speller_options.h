// The exclusion options of the speller as one typed set, as the options
// file stores it and the review edits it. The last two came later and are
// off in every file written before them.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace tivrel {

// Position = bit number in the stored byte.
enum TWQSpellerOption : std::uint8_t {
    CWqsoExcludeWordsWithNumbers = 0,
    CWqsoExcludeMixedCase = 1,
    CWqsoExcludeSegmentsWithSimilarSource = 2,
    CWqsoExcludeUppercaseWords = 3,
    CWqsoExcludeUppercaseWordsInSource = 4,
    CWqsoExcludeAbbreviations = 5,
    CWqsoExcludePlaceholders = 6,  // format placeholders of software strings (%s, {0}, $name)
    CWqsoExcludeOtherScript = 7,   // words without a letter of the dictionary's script
};
inline constexpr int kWQSpellerOptionCount = 8;

// A set of exclusion options, one bit per option, held in one byte.
class TWQSpellerOptions {
public:
    constexpr TWQSpellerOptions() = default;
    constexpr TWQSpellerOptions(std::initializer_list<TWQSpellerOption> aOptions) {
        for (TWQSpellerOption o : aOptions) Include(o);
    }
    // Bits above the options are dropped.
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
    static constexpr std::uint8_t kAllBits = static_cast<std::uint8_t>((1u << kWQSpellerOptionCount) - 1);
    std::uint8_t FBits = 0;
};

// The run driver's default: words with numbers, mixed case, similar source.
inline constexpr TWQSpellerOptions kDefaultSpellerOptions{
    CWqsoExcludeWordsWithNumbers, CWqsoExcludeMixedCase, CWqsoExcludeSegmentsWithSimilarSource};

}  // namespace tivrel
