// Character predicates the tokenizer and the recognizers agree on. Letters,
// punctuation and symbols follow the Unicode general categories; digits and
// hexadecimal digits are ASCII only, so that numbers stay ASCII numbers.
#pragma once

#include <string_view>

#include "platform/unicode.h"

namespace tivrel::segment {

using unicode::Category;

inline bool IsWhiteSpaceChar(char16_t c) {
    if (c <= 0xFF) return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0;
    const Category k = unicode::CategoryOf(c);
    return k == Category::Zs || k == Category::Zl || k == Category::Zp;
}

inline bool IsLetterChar(char16_t c) { return unicode::IsLetter(c); }
inline bool IsLetterOrDigitChar(char16_t c) { return unicode::IsLetterOrDigit(c); }
inline bool IsLowerChar(char16_t c) { return unicode::IsLower(c); }
inline bool IsUpperChar(char16_t c) { return unicode::IsUpper(c); }

inline bool IsPunctuationCategory(Category k) {
    return k == Category::Pc || k == Category::Pd || k == Category::Ps || k == Category::Pe ||
           k == Category::Pi || k == Category::Pf || k == Category::Po;
}
inline bool IsSymbolCategory(Category k) {
    return k == Category::Sm || k == Category::Sc || k == Category::Sk || k == Category::So;
}

inline bool IsPunctuationChar(char16_t c) { return IsPunctuationCategory(unicode::CategoryOf(c)); }
inline bool IsSymbolChar(char16_t c) { return IsSymbolCategory(unicode::CategoryOf(c)); }

inline bool IsSeparatorChar(char16_t c) {
    if (c <= 0xFF) return c == 0x20 || c == 0xA0;
    const Category k = unicode::CategoryOf(c);
    return k == Category::Zs || k == Category::Zl || k == Category::Zp;
}

inline bool IsDigitChar(char16_t c) { return c >= u'0' && c <= u'9'; }
inline bool IsHexDigitChar(char16_t c) {
    return IsDigitChar(c) || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}
inline bool IsAsciiLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// Punctuation that joins words instead of separating them.
inline constexpr std::u16string_view kNonBreakingPunctuation = u"_\u00B7";

// Punctuation and symbols break words, except the joining characters above.
inline bool IsBreakChar(char16_t c) {
    const Category k = unicode::CategoryOf(c);
    if (!IsPunctuationCategory(k) && !IsSymbolCategory(k)) return false;
    return kNonBreakingPunctuation.find(c) == std::u16string_view::npos;
}

inline bool StartsWith(const char16_t* p, const char16_t* e, std::u16string_view what) {
    return static_cast<std::size_t>(e - p) >= what.size() && std::u16string_view(p, what.size()) == what;
}

}  // namespace tivrel::segment
