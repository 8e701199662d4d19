// Unicode general categories and simple case mappings of UTF-16 code units,
// from tables generated out of the Unicode Character Database, so that every
// build classifies characters the same way. Surrogate code units are Cs.
#pragma once

#include <cstdint>

namespace tivrel::unicode {

enum class Category : std::uint8_t {
    Cn, Lu, Ll, Lt, Lm, Lo, Mn, Mc, Me, Nd, Nl, No,
    Pc, Pd, Ps, Pe, Pi, Pf, Po, Sm, Sc, Sk, So,
    Zs, Zl, Zp, Cc, Cf, Cs, Co,
};

Category CategoryOf(char16_t c);
char16_t SimpleLower(char16_t c);
char16_t SimpleUpper(char16_t c);

inline bool IsLetter(char16_t c) {
    const Category k = CategoryOf(c);
    return k == Category::Lu || k == Category::Ll || k == Category::Lt || k == Category::Lm ||
           k == Category::Lo;
}
inline bool IsUpper(char16_t c) { return CategoryOf(c) == Category::Lu; }
inline bool IsLower(char16_t c) { return CategoryOf(c) == Category::Ll; }
inline bool IsDecimalDigit(char16_t c) { return CategoryOf(c) == Category::Nd; }
inline bool IsLetterOrDigit(char16_t c) { return IsLetter(c) || IsDecimalDigit(c); }

}  // namespace tivrel::unicode
