// Mathematical signs and their codes, in search order: a longer sign comes
// before a shorter one it begins with.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "segment/word.h"

namespace tivrel::segment {

struct TMapping {
    std::u16string_view Text;
    std::uint16_t Value;
};

inline constexpr std::array<TMapping, 23> kSignTable = {{
    {u"...", sgEllipsis},
    {u"<>", sgNotEqual},
    {u"<=", sgLessOrEqual},
    {u">=", sgGreaterOrEqual},
    {u"==", sgEqual},
    {u"=", sgEqual},
    {u"<", sgLess},
    {u">", sgGreater},
    {u"\u2260", sgNotEqual},
    {u"\u2264", sgLessOrEqual},
    {u"\u2265", sgGreaterOrEqual},
    {u"\u2248", sgApproximately},
    {u"\u2261", sgIdentical},
    {u"/", sgDivision},
    {u"\u2215", sgDivision},
    {u"\u00F7", sgDivision},
    {u"-", sgMinus},
    {u"\u2212", sgMinus},
    {u"\u2310", sgNegation},
    {u"\u00B1", sgPlusMinus},
    {u"\u221E", sgInfinity},
    {u"*", sgMultiplication},
    {u"+", sgPlus},
}};

// How a sign code reads in diagnostics; empty for 0 and unknown codes.
std::u16string_view SignCodeText(std::uint16_t aCode);

}  // namespace tivrel::segment
