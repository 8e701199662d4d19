// Character predicates the tokenizer and the recognizers agree on. Letters,
// punctuation and symbols follow the Unicode general categories; digits and
// hexadecimal digits are ASCII only, so that numbers stay ASCII numbers.
#pragma once

#include <array>
#include <string_view>

#include "platform/unicode.h"

namespace tivrel::segment {

using unicode::Category;

// The categories of ASCII and of the basic Cyrillic letters (U+0400 to
// U+045F, every letter Serbian uses) have been fixed since the first Unicode
// versions; answering them here spares the table lookup for most text.
namespace detail {
inline constexpr Category AsciiCategory(char16_t c) {
    if (c < 0x20 || c == 0x7F) return Category::Cc;
    if (c == u' ') return Category::Zs;
    if (c >= u'0' && c <= u'9') return Category::Nd;
    if (c >= u'A' && c <= u'Z') return Category::Lu;
    if (c >= u'a' && c <= u'z') return Category::Ll;
    switch (c) {
    case u'$': return Category::Sc;
    case u'+': case u'<': case u'=': case u'>': case u'|': case u'~': return Category::Sm;
    case u'^': case u'`': return Category::Sk;
    case u'(': case u'[': case u'{': return Category::Ps;
    case u')': case u']': case u'}': return Category::Pe;
    case u'-': return Category::Pd;
    case u'_': return Category::Pc;
    default: return Category::Po;
    }
}
}  // namespace detail

inline Category CategoryOfChar(char16_t c) {
    if (c < 0x80) return detail::AsciiCategory(c);
    if (c >= 0x0400 && c < 0x0430) return Category::Lu;
    if (c >= 0x0430 && c < 0x0460) return Category::Ll;
    return unicode::CategoryOf(c);
}

// No space separator lies between U+00FF and U+1680 (Ogham space mark): the
// scan tests every character, and most text lives below U+1680.
inline constexpr char16_t kFirstSeparatorAboveLatin1 = 0x1680;

inline bool IsSeparatorChar(char16_t c) {
    if (c <= 0xFF) return c == 0x20 || c == 0xA0;
    if (c < kFirstSeparatorAboveLatin1) return false;
    const Category k = CategoryOfChar(c);
    return k == Category::Zs || k == Category::Zl || k == Category::Zp;
}

// Above Latin-1, white space is the separators.
inline bool IsWhiteSpaceChar(char16_t c) {
    if (c <= 0xFF) return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0;
    return IsSeparatorChar(c);
}

inline bool IsLetterCategory(Category k) {
    return k == Category::Lu || k == Category::Ll || k == Category::Lt || k == Category::Lm || k == Category::Lo;
}
inline bool IsLetterChar(char16_t c) { return IsLetterCategory(CategoryOfChar(c)); }
inline bool IsLetterOrDigitChar(char16_t c) {
    const Category k = CategoryOfChar(c);
    return IsLetterCategory(k) || k == Category::Nd;
}
inline bool IsLowerChar(char16_t c) { return CategoryOfChar(c) == Category::Ll; }
inline bool IsUpperChar(char16_t c) { return CategoryOfChar(c) == Category::Lu; }

inline constexpr bool IsPunctuationCategory(Category k) {
    return k == Category::Pc || k == Category::Pd || k == Category::Ps || k == Category::Pe ||
           k == Category::Pi || k == Category::Pf || k == Category::Po;
}
inline constexpr bool IsSymbolCategory(Category k) {
    return k == Category::Sm || k == Category::Sc || k == Category::Sk || k == Category::So;
}

inline bool IsPunctuationChar(char16_t c) { return IsPunctuationCategory(CategoryOfChar(c)); }
inline bool IsSymbolChar(char16_t c) { return IsSymbolCategory(CategoryOfChar(c)); }

inline constexpr bool IsDigitChar(char16_t c) { return c >= u'0' && c <= u'9'; }
inline bool IsHexDigitChar(char16_t c) {
    return IsDigitChar(c) || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}
inline bool IsAsciiLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
// The characters of a URI scheme after its first letter.
inline bool IsSchemeChar(char16_t c) {
    return IsAsciiLetter(c) || IsDigitChar(c) || c == u'+' || c == u'-' || c == u'.';
}

// Punctuation that joins words instead of separating them.
inline constexpr std::u16string_view kNonBreakingPunctuation = u"_\u00B7";

// Punctuation and symbols break words, except the joining characters above.
inline constexpr bool IsBreakCategory(char16_t c, Category k) {
    if (!IsPunctuationCategory(k) && !IsSymbolCategory(k)) return false;
    return kNonBreakingPunctuation.find(c) == std::u16string_view::npos;
}
namespace detail {
inline constexpr std::array<bool, 0x80> kAsciiBreaks = [] {
    std::array<bool, 0x80> breaks{};
    for (char16_t c = 0; c < breaks.size(); ++c) breaks[c] = IsBreakCategory(c, AsciiCategory(c));
    return breaks;
}();
}  // namespace detail
// The splitting passes ask for every character: ASCII from a table, the
// basic Cyrillic letters at once.
inline bool IsBreakChar(char16_t c) {
    if (c < detail::kAsciiBreaks.size()) return detail::kAsciiBreaks[c];
    if (c >= 0x0400 && c < 0x0460) return false;
    return IsBreakCategory(c, CategoryOfChar(c));
}

inline bool StartsWith(const char16_t* p, const char16_t* e, std::u16string_view what) {
    return static_cast<std::size_t>(e - p) >= what.size() && std::u16string_view(p, what.size()) == what;
}

}  // namespace tivrel::segment
