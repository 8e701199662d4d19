// Locale-aware text services of the operating system: linguistic comparison,
// case mapping and code-page conversion. The Windows build uses the system's
// own services; the POSIX build uses ICU and iconv with the same contracts.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tivrel::platform {

// Code page numbers as Windows names them; 0 means "the ANSI code page".
inline constexpr unsigned kAnsiCodePage = 0;
inline constexpr unsigned kUtf8CodePage = 65001;

// The system's ANSI code page (GetACP on Windows; TIVREL_ANSI_CODEPAGE or 1252 elsewhere).
unsigned AnsiCodePage();

// Converts 8-bit text in `codePage` to UTF-16. Bytes that do not decode become
// what the system substitutes (U+FFFD or '?'); never fails.
std::u16string FromCodePage(unsigned codePage, std::string_view bytes);
// Converts UTF-16 to `codePage`; characters the code page lacks become '?'.
std::string ToCodePage(unsigned codePage, std::u16string_view text);
// Converts UTF-16 to `codePage` only when every character has its own form
// there (no '?', no look-alike); nothing otherwise.
inline std::optional<std::string> ToCodePageLossless(unsigned codePage, std::u16string_view text) {
    std::string bytes = ToCodePage(codePage, text);
    if (FromCodePage(codePage, bytes) != text) return std::nullopt;
    return bytes;
}
// True when the code page can be converted on this system.
bool IsCodePageSupported(unsigned codePage);

inline std::u16string FromAnsi(std::string_view bytes) { return FromCodePage(kAnsiCodePage, bytes); }
inline std::string ToAnsi(std::u16string_view text) { return ToCodePage(kAnsiCodePage, text); }
inline std::u16string FromUtf8(std::string_view bytes) { return FromCodePage(kUtf8CodePage, bytes); }
inline std::string ToUtf8(std::u16string_view text) { return ToCodePage(kUtf8CodePage, text); }

// Locale-independent case mapping, one UTF-16 code unit at a time
// (LCMapString with the invariant locale on Windows).
std::u16string LowerInvariant(std::u16string_view text);
std::u16string UpperInvariant(std::u16string_view text);

// Case mapping of the user's locale (CharLowerBuff/CharUpperBuff on Windows).
std::u16string LowerUser(std::u16string_view text);
std::u16string UpperUser(std::u16string_view text);

// Linguistic comparison in the user's default locale (CompareString with
// LOCALE_USER_DEFAULT). Holds whatever the system needs (an ICU collator on
// POSIX), so create one per owner and reuse it: construction may be costly.
class LinguisticComparer {
public:
    enum class Case { Sensitive, Insensitive };
    explicit LinguisticComparer(Case mode = Case::Sensitive);
    ~LinguisticComparer();
    LinguisticComparer(const LinguisticComparer&) = delete;
    LinguisticComparer& operator=(const LinguisticComparer&) = delete;

    // Negative, zero or positive like strcmp.
    int Compare(std::u16string_view left, std::u16string_view right) const;
    // A byte string whose bytewise order equals Compare's order (and equality).
    std::string SortKey(std::u16string_view text) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Whole number with the user locale's thousands separator, no decimals.
std::u16string FormatThousands(std::uint64_t value);

}  // namespace tivrel::platform
