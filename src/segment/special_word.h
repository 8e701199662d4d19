// One special word or phrase (a name, place, acronym or addendum word) with
// its type, and the ordinal order the special-words list keeps them in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tivrel::segment {

// Type codes; they become the flags of the wcOther tokens the words yield.
inline constexpr std::uint16_t swNone = 0;
inline constexpr std::uint16_t swCountry = 101;
inline constexpr std::uint16_t swRegion = 102;
inline constexpr std::uint16_t swCity = 103;
inline constexpr std::uint16_t swAcronym = 104;
inline constexpr std::uint16_t swName = 105;
inline constexpr std::uint16_t swOrganisation = 106;
inline constexpr std::uint16_t swProduct = 107;

class TQmLSpecialWord {
public:
    TQmLSpecialWord(std::u16string aText, std::uint16_t aType, char16_t aGender, char16_t aNumber)
        : FText(std::move(aText)), FType(aType), FGender(aGender), FNumber(aNumber) {}

    std::u16string FText;     // as written in the file; may contain spaces
    std::uint16_t FType;      // one of the sw* codes
    char16_t FGender;         // F, M, N or U+0000
    char16_t FNumber;         // N, P, S or U+0000
};

// Ordinal order, code unit by code unit; a proper prefix sorts first.
class TQmLSpecialWordComparer {
public:
    std::int32_t Compare(const TQmLSpecialWord& aLeft, const TQmLSpecialWord& aRight) const {
        return Compare(std::u16string_view(aLeft.FText), std::u16string_view(aRight.FText));
    }
    std::int32_t Compare(std::u16string_view aLeft, std::u16string_view aRight) const {
        const int r = aLeft.compare(aRight);
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
};

}  // namespace tivrel::segment
