// File masks, extensions, XML entities and mathematical signs.
#include <array>
#include <string_view>

#include "segment/char_classes.h"
#include "segment/recognizers.h"
#include "segment/sign_table.h"

namespace tivrel::segment {
namespace {

const char16_t* SkipLettersOrDigits(const char16_t* p, const char16_t* e) {
    while (p < e && IsLetterOrDigitChar(*p)) ++p;
    return p;
}

// aPrefix and at least one letter or digit: a wcOther token of kind aKind.
const char16_t* ScanPrefixedName(const char16_t* s, const char16_t* e, std::u16string_view aPrefix,
                                 std::uint16_t aKind, TWordClass& aClass, std::uint16_t& aCode) {
    if (!StartsWith(s, e, aPrefix)) return s;
    const char16_t* name = s + aPrefix.size();
    const char16_t* p = SkipLettersOrDigits(name, e);
    if (p == name) return s;
    aClass = TQmLWord::wcOther;
    aCode = aKind;
    return p;
}

// The ASCII characters that begin a sign: most characters a sign is asked
// about are ASCII and begin none.
constexpr std::array<bool, 128> kAsciiSignStarts = [] {
    std::array<bool, 128> starts{};
    for (const TMapping& row : kSignTable)
        if (row.Text[0] < starts.size()) starts[row.Text[0]] = true;
    return starts;
}();

// No sign begins with a character in this range, which holds every letter
// outside Latin-1 that most texts use.
constexpr char16_t kNoSignFrom = 0x0100;
constexpr char16_t kNoSignTo = 0x2200;
static_assert([] {
    for (const TMapping& row : kSignTable)
        if (row.Text[0] >= kNoSignFrom && row.Text[0] < kNoSignTo) return false;
    return true;
}());

bool MayStartSign(char16_t c) {
    if (c < kAsciiSignStarts.size()) return kAsciiSignStarts[c];
    return c < kNoSignFrom || c >= kNoSignTo;
}

}  // namespace

const char16_t* ScanFileMask(const char16_t* s, const char16_t* e, TWordClass& aClass, std::uint16_t& aCode) {
    return ScanPrefixedName(s, e, u"*.", okFileName, aClass, aCode);
}

const char16_t* ScanExtension(const char16_t* s, const char16_t* e, TWordClass& aClass, std::uint16_t& aCode) {
    return ScanPrefixedName(s, e, u".", okExtension, aClass, aCode);
}

const char16_t* ScanXMLEntity(const char16_t* s, const char16_t* e, TWordClass& aClass, std::uint16_t& aCode) {
    if (!(s < e && *s == u'&')) return s;
    const char16_t* p = s + 1;
    const char16_t* body;
    if (p < e && *p == u'#') {
        ++p;
        if (p < e && *p == u'x') {
            body = ++p;
            while (p < e && IsHexDigitChar(*p)) ++p;
        } else {
            body = p;
            while (p < e && IsDigitChar(*p)) ++p;
        }
    } else {
        body = p;
        p = SkipLettersOrDigits(p, e);
    }
    if (p == body || !(p < e && *p == u';')) return s;
    aClass = TQmLWord::wcOther;
    aCode = okXMLEntity;
    return p + 1;
}

const char16_t* ScanSign(const char16_t* s, const char16_t* e, TWordClass& aClass, std::uint16_t& aCode) {
    if (s >= e || !MayStartSign(*s)) return s;
    for (const TMapping& row : kSignTable) {
        if (row.Text[0] == *s && StartsWith(s, e, row.Text)) {
            aClass = TQmLWord::wcSymbol;
            aCode = row.Value;
            return s + row.Text.size();
        }
    }
    return s;
}

}  // namespace tivrel::segment
