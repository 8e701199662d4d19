/*
 * Converts between UTF-8 and UTF-16, replacing malformed input with U+FFFD instead of reporting an
 * error. Both directions size the output for the worst case, write through a raw pointer and trim
 * at the end, so a change that emits more per input unit must raise that bound too. Decoding takes
 * the sequence length and the second byte's limits from the lead byte; encoding joins surrogate
 * pairs itself.
 */
#include "platform/utf8_codec.h"

#include <cstdint>

namespace tivrel::platform::detail {
namespace {

constexpr char16_t kReplacement = u'\uFFFD';

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Length of the sequence a valid lead byte starts and the range its second
// byte must fall in (which rules out overlongs, surrogates and > U+10FFFF).
struct LeadInfo {
    int length;
    unsigned char secondLow;
    unsigned char secondHigh;
};

LeadInfo InfoOf(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
    // E0 A0 80 is U+0800, the first code that needs three bytes; for ED below, 9F BF ends at
    // U+D7FF, just under the surrogates.
    if (lead == 0xE0) return {3, 0xA0, 0xBF};
    if (lead == 0xED) return {3, 0x80, 0x9F};
    // This range contains E0 and ED, so their narrower tests must come first.
    if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
    if (lead == 0xF0) return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
    if (lead == 0xF4) return {4, 0x80, 0x8F};
    // Length 0 marks a byte that starts no sequence: a stray continuation byte, C0, C1, or F5 and
    // above.
    return {0, 0, 0};
}

}  // namespace

std::u16string DecodeUtf8(std::string_view bytes) {
    // Never more code units than bytes; written through a pointer and trimmed once.
    std::u16string out(bytes.size(), u'\0');
    char16_t* o = out.data();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char lead = p[i];
        if (lead < 0x80) {
            *o++ = lead;
            ++i;
            continue;
        }
        const LeadInfo info = InfoOf(lead);
        if (info.length == 0) {
            *o++ = kReplacement;
            ++i;
            continue;
        }
        // Keeps the lead's payload bits: length 3 gives the mask 0x0F, so E2 82 AC starts as 2 and
        // grows to 0x82, then 0x20AC.
        std::uint32_t code = lead & (0xFF >> (info.length + 1));
        std::size_t j = i + 1;
        bool complete = true;
        for (int k = 1; k < info.length; ++k, ++j) {
            const bool inRange = j < n && (k == 1 ? (p[j] >= info.secondLow && p[j] <= info.secondHigh)
                                                  : IsContinuation(p[j]));
            if (!inRange) {
                complete = false;
                break;
            }
            code = (code << 6) | (p[j] & 0x3F);
        }
        if (!complete) {
            // The valid prefix is one maximal subpart; the offending byte starts anew.
            *o++ = kReplacement;
            // j is at least i + 1, so the loop always advances; E2 82 41 gives one U+FFFD, then
            // "A".
            i = j;
            continue;
        }
        if (code < 0x10000) {
            *o++ = static_cast<char16_t>(code);
        } else {
            // U+1F600 leaves 0xF600, which splits into D83D and DE00.
            code -= 0x10000;
            *o++ = static_cast<char16_t>(0xD800 + (code >> 10));
            *o++ = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        }
        i = j;
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

std::string EncodeUtf8(std::u16string_view text) {
    // At most three bytes per code unit (a pair gives four for two); written
    // through a pointer and trimmed once.
    std::string out(text.size() * 3, '\0');
    auto* p = reinterpret_cast<unsigned char*>(out.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t c = text[i];
        if (c < 0x80) {
            *p++ = static_cast<unsigned char>(c);
            continue;
        }
        if (c < 0x800) {
            *p++ = static_cast<unsigned char>(0xC0 | (c >> 6));
            *p++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
            continue;
        }
        if (c >= 0xD800 && c <= 0xDFFF) {
            const bool pair = c <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
            if (!pair) {
                // Falls through to the three-byte form below; i stays put, so the unit after a
                // lone surrogate is still encoded by itself.
                c = kReplacement;
            } else {
                // The ++i consumes the low half, so the loop doesn't meet it again as a lone
                // surrogate.
                c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
                *p++ = static_cast<unsigned char>(0xF0 | (c >> 18));
                *p++ = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
                *p++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
                *p++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
                continue;
            }
        }
        *p++ = static_cast<unsigned char>(0xE0 | (c >> 12));
        *p++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
        *p++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    }
    out.resize(static_cast<std::size_t>(p - reinterpret_cast<unsigned char*>(out.data())));
    return out;
}

}  // namespace tivrel::platform::detail
