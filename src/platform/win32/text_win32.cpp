// Text services of Windows: NLS comparison and case mapping, code pages.
#include "platform/text.h"
#include "platform/digit_grouping.h"

#include "platform/utf8_codec.h"
#include "platform/win32/wide.h"

#include <windows.h>

#include <string>

namespace tivrel::platform {
namespace {

using detail::IntLength;

// Each conversion passes its code page through here, so the placeholder kAnsiCodePage never
// reaches the system.
unsigned Resolve(unsigned codePage) { return codePage == kAnsiCodePage ? CP_ACP : codePage; }

// Tries a buffer of the source's length first, which is enough when the mapping keeps the length,
// and asks for the size only if that fails. When the size query fails too, the text comes back
// unmapped.
std::u16string MapString(LCID locale, DWORD flags, std::u16string_view text) {
    if (text.empty()) return {};
    const auto* source = detail::AsWide(text.data());
    const int length = IntLength(text.size());
    std::u16string out(text.size(), u'\0');
    // The length is passed explicitly, so the output gets no NUL and the buffer needs no room for
    // one.
    int written = LCMapStringW(locale, flags, source, length, reinterpret_cast<wchar_t*>(out.data()), length);
    if (written == 0) {
        written = LCMapStringW(locale, flags, source, length, nullptr, 0);
        if (written <= 0) return std::u16string(text);
        out.assign(static_cast<std::size_t>(written), u'\0');
        written = LCMapStringW(locale, flags, source, length, reinterpret_cast<wchar_t*>(out.data()), written);
    }
    // The mapping may have written fewer units than the buffer holds; the rest must not stay
    // behind as NULs.
    out.resize(static_cast<std::size_t>(written > 0 ? written : 0));
    return out;
}

}  // namespace

unsigned AnsiCodePage() { return GetACP(); }

std::u16string FromCodePage(unsigned codePage, std::string_view bytes) {
    // UTF-8 goes through the program's own codec in both directions; the system converts the other
    // code pages.
    if (Resolve(codePage) == kUtf8CodePage) return detail::DecodeUtf8(bytes);
    if (bytes.empty()) return {};
    const int length = IntLength(bytes.size());
    const int needed = MultiByteToWideChar(Resolve(codePage), 0, bytes.data(), length, nullptr, 0);
    // When the system cannot convert, for instance for an unknown code page, each byte becomes one
    // replacement character: 3 bytes give 3, so the text does not silently vanish.
    if (needed <= 0) return std::u16string(bytes.size(), u'\uFFFD');
    std::u16string out(static_cast<std::size_t>(needed), u'\0');
    MultiByteToWideChar(Resolve(codePage), 0, bytes.data(), length, reinterpret_cast<wchar_t*>(out.data()), needed);
    return out;
}

std::string ToCodePage(unsigned codePage, std::u16string_view text) {
    if (Resolve(codePage) == kUtf8CodePage) return detail::EncodeUtf8(text);
    if (text.empty()) return {};
    const auto* source = detail::AsWide(text.data());
    const int length = IntLength(text.size());
    // No "best fit": a character the code page lacks becomes '?' rather than
    // a look-alike (Č as C) that would turn one word into another. Some code
    // pages refuse the flag; they convert without it.
    DWORD flags = WC_NO_BEST_FIT_CHARS;
    int needed = WideCharToMultiByte(Resolve(codePage), flags, source, length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) {
        // From here on both calls go without the flag. The conversion below must use the same
        // flags as the query that gave its size.
        flags = 0;
        needed = WideCharToMultiByte(Resolve(codePage), flags, source, length, nullptr, 0, nullptr, nullptr);
    }
    // One question mark for each UTF-16 unit, so a surrogate pair gives two.
    if (needed <= 0) return std::string(text.size(), '?');
    std::string out(static_cast<std::size_t>(needed), '\0');
    WideCharToMultiByte(Resolve(codePage), flags, source, length, out.data(), needed, nullptr, nullptr);
    return out;
}

bool IsCodePageSupported(unsigned codePage) {
    CPINFO info;
    return GetCPInfo(Resolve(codePage), &info) != 0;
}

// The invariant locale makes the result independent of the user's regional settings.
std::u16string LowerInvariant(std::u16string_view text) { return MapString(LOCALE_INVARIANT, LCMAP_LOWERCASE, text); }
std::u16string UpperInvariant(std::u16string_view text) { return MapString(LOCALE_INVARIANT, LCMAP_UPPERCASE, text); }

// The copy is mapped in place, so its length stays and no size query is needed, unlike in
// MapString. Units beyond the limit of IntLength would stay unmapped rather than be cut.
std::u16string LowerUser(std::u16string_view text) {
    std::u16string out(text);
    if (!out.empty()) CharLowerBuffW(reinterpret_cast<wchar_t*>(out.data()), static_cast<DWORD>(IntLength(out.size())));
    return out;
}

std::u16string UpperUser(std::u16string_view text) {
    std::u16string out(text);
    if (!out.empty()) CharUpperBuffW(reinterpret_cast<wchar_t*>(out.data()), static_cast<DWORD>(IntLength(out.size())));
    return out;
}

// Compare and SortKey both take their flags from here, so that they treat case alike.
struct LinguisticComparer::Impl {
    DWORD flags;
};

LinguisticComparer::LinguisticComparer(Case mode)
    : impl_(std::make_unique<Impl>(Impl{mode == Case::Sensitive ? 0u : static_cast<DWORD>(NORM_IGNORECASE)})) {}
// Defaulted here because destroying impl_ needs the complete Impl.
LinguisticComparer::~LinguisticComparer() = default;

int LinguisticComparer::Compare(std::u16string_view left, std::u16string_view right) const {
    const int result = CompareStringW(LOCALE_USER_DEFAULT, impl_->flags, detail::AsWide(left.data()),
                                      IntLength(left.size()), detail::AsWide(right.data()), IntLength(right.size()));
    if (result == 0) return left.compare(right);  // invalid arguments only
    // The system answers 1, 2 or 3 for less, equal or greater, and subtracting CSTR_EQUAL turns
    // that into -1, 0 or 1. Zero, its mark of failure, was handled before.
    return result - CSTR_EQUAL;
}

// Comparing two keys byte by byte gives the linguistic order under the same flags, so a sort can
// compute each key once instead of calling Compare for each pair. Keys of comparers with different
// case modes must not be mixed. Empty text gives an empty key.
std::string LinguisticComparer::SortKey(std::u16string_view text) const {
    const DWORD flags = LCMAP_SORTKEY | impl_->flags;
    const auto* source = detail::AsWide(text.data());
    const int length = IntLength(text.size());
    // The key comes as bytes, with a terminating zero that adds nothing to the
    // order. A word's key fits the buffer: one pass over the collation tables
    // rather than one for the size and another for the key.
    alignas(wchar_t) char buffer[512];
    std::string key;
    // With LCMAP_SORTKEY the destination size and the result count bytes, not characters, hence
    // sizeof buffer and the casts.
    if (const int written = LCMapStringW(LOCALE_USER_DEFAULT, flags, source, length,
                                         reinterpret_cast<wchar_t*>(buffer), sizeof buffer);
        written > 0) {
        key.assign(buffer, static_cast<std::size_t>(written));
    } else {
        // Reached when the key needs more than 512 bytes, and also for text the system refuses;
        // the size query tells the two apart.
        const int needed = LCMapStringW(LOCALE_USER_DEFAULT, flags, source, length, nullptr, 0);
        if (needed <= 0) return {};
        key.assign(static_cast<std::size_t>(needed), '\0');
        const int got =
            LCMapStringW(LOCALE_USER_DEFAULT, flags, source, length, reinterpret_cast<wchar_t*>(key.data()), needed);
        key.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    }
    if (!key.empty() && key.back() == '\0') key.pop_back();
    return key;
}

std::u16string FormatThousands(std::uint64_t value) {
    std::u16string separator = u",";
    wchar_t buffer[8];
    const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, buffer, 8);
    // The length includes the NUL: a point as separator reports 2 and one character is copied.
    // Failure (0) and an empty separator (1) both keep the comma.
    if (length > 1) separator.assign(buffer, buffer + length - 1);
    return detail::GroupDigits(value, separator);
}

}  // namespace tivrel::platform
