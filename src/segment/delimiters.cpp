#include "segment/delimiters.h"

#include <array>
#include <string_view>

#include "segment/char_classes.h"

namespace tivrel::segment {
namespace {

struct DelimiterPair {
    std::u16string_view opening;
    std::u16string_view closing;
};

// Two-character pairs come first so that "(*" wins over "(".
constexpr std::array<DelimiterPair, 9> kDelimiterPairs = {{
    {u"(*", u"*)"},
    {u"/*", u"*/"},
    {u"(", u")"},
    {u"[", u"]"},
    {u"{", u"}"},
    {u"<", u">"},
    {u"\"", u"\""},
    {u"'", u"'"},
    {u"\u00AB", u"\u00BB"},
}};

// The first characters of the openings.
constexpr std::u16string_view kOpeningStarts = u"(/[{<\"'\u00AB";
static_assert([] {
    for (const DelimiterPair& pair : kDelimiterPairs)
        if (kOpeningStarts.find(pair.opening[0]) == std::u16string_view::npos) return false;
    return true;
}());

}  // namespace

bool FindDelimiterPair(const char16_t* s, const char16_t* e, std::int32_t& aDelimiterLength) {
    const std::ptrdiff_t n = e - s;
    // Most tokens begin with no opening at all.
    if (n > 0 && kOpeningStarts.find(*s) == std::u16string_view::npos) return false;
    for (const DelimiterPair& pair : kDelimiterPairs) {
        const auto length = static_cast<std::ptrdiff_t>(pair.opening.size());
        // Both delimiters and at least one character between them must fit.
        if (2 * length >= n) return false;
        if (!StartsWith(s, e, pair.opening)) continue;
        if (std::u16string_view(e - pair.closing.size(), pair.closing.size()) == pair.closing) {
            aDelimiterLength = static_cast<std::int32_t>(length);
            return true;
        }
        if (length == 1) return false;
    }
    return false;
}

}  // namespace tivrel::segment
