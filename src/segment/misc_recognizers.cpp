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

// The rows of the sign table that an ASCII character begins, first to last
// (none when first > last): most characters a sign is asked about are
// ASCII, and begin none or one.
struct TSignRows {
    std::size_t first = 1;
    std::size_t last = 0;
};
constexpr std::array<TSignRows, 128> kAsciiSignRows = [] {
    std::array<TSignRows, 128> rows{};
    for (std::size_t i = kSignTable.size(); i-- > 0;) {
        const char16_t c = kSignTable[i].Text[0];
        if (c >= rows.size()) continue;
        if (rows[c].first > rows[c].last) rows[c].last = i;
        rows[c].first = i;
    }
    return rows;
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

// The rows of the sign table worth trying for c.
TSignRows SignRows(char16_t c) {
    if (c < kAsciiSignRows.size()) return kAsciiSignRows[c];
    if (c >= kNoSignFrom && c < kNoSignTo) return {};
    return {0, kSignTable.size() - 1};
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
    if (s >= e) return s;
    const TSignRows rows = SignRows(*s);
    for (std::size_t i = rows.first; i <= rows.last; ++i) {
        const TMapping& row = kSignTable[i];
        if (row.Text[0] == *s && StartsWith(s, e, row.Text)) {
            aClass = TQmLWord::wcSymbol;
            aCode = row.Value;
            return s + row.Text.size();
        }
    }
    return s;
}

}  // namespace tivrel::segment
