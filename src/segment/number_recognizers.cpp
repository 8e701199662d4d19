// Numbers in their notations, IPv4 addresses and dotted versions.
#include "segment/char_classes.h"
#include "segment/recognizers.h"

namespace tivrel::segment {
namespace {

const char16_t* SkipDigits(const char16_t* p, const char16_t* e) {
    while (p < e && IsDigitChar(*p)) ++p;
    return p;
}

bool IsExponentMark(char16_t c) { return c == u'E' || c == u'e'; }
bool IsSignMark(char16_t c) { return c == u'+' || c == u'-'; }

// Digits, then groups of exactly three digits after each aGroup; nullptr when
// a group has another length.
const char16_t* SkipGroupedDigits(const char16_t* p, const char16_t* e, char16_t aGroup) {
    // The first run may have any length, so 1234,567 passes with a comma as aGroup, while 1,23
    // gives nullptr.
    const char16_t* q = SkipDigits(p, e);
    // Without a leading digit p itself comes back, not nullptr, because a grouped number may still
    // begin with its decimal separator.
    if (q == p) return q;
    while (q < e && *q == aGroup) {
        const char16_t* group = q + 1;
        q = SkipDigits(group, e);
        if (q - group != 3) return nullptr;
    }
    return q;
}

}  // namespace

const char16_t* ScanIPv4(const char16_t* s, const char16_t* e, TWordClass& aClass, std::uint16_t& aCode) {
    const char16_t* p = s;
    int octets = 0;
    for (;;) {
        // The digit loop stops once the value passes 255, so a long run cannot overflow: at most
        // 255 * 10 + 9 is computed.
        int value = 0;
        const char16_t* digits = p;
        while (p < e && IsDigitChar(*p) && value <= 255) value = value * 10 + (*p++ - u'0');
        if (p == digits || value > 255) return s;
        ++octets;
        if (p < e && *p == u'.') {
            ++p;
            // The fourth octet goes round again too when a full stop follows: 1.2.3.4.5 then
            // counts five octets, and 1.2.3.4. fails on the empty digit run.
            if (octets <= 4) continue;
        }
        break;
    }
    // A fifth octet, or a full stop after the fourth, is not an address.
    if (octets != 4 || p[-1] == u'.') return s;
    aClass = TQmLWord::wcOther;
    aCode = okIPv4;
    if (p < e && *p == u'/') {
        const char16_t* q = p + 1;
        int prefix = 0;
        while (q < e && IsDigitChar(*q)) {
            // Past 32 the value is frozen while q walks on. /24 extends the result; /33 or a bare
            // slash leaves it ending before the slash.
            if (prefix <= 32) prefix = prefix * 10 + (*q - u'0');
            ++q;
        }
        if (q > p + 1 && prefix <= 32) p = q;
    }
    return p;
}

const char16_t* ScanGroupedNumber(const char16_t* s, const char16_t* e, char16_t aDecimal, char16_t aGroup,
                                  TWordClass& aClass) {
    const char16_t* p = SkipGroupedDigits(s, e, aGroup);
    if (p == nullptr) return s;
    if (p < e && *p == aDecimal) p = SkipDigits(p + 1, e);
    aClass = TQmLWord::wcNumber;
    const char16_t* result = p;  // a lone decimal separator counts
    // The exponent can only extend a mantissa already held in result: 1e+ yields just 1, and a
    // badly grouped exponent is dropped likewise.
    if (p != s && p < e && IsExponentMark(*p)) {
        const char16_t* q = p + 1;
        if (q < e && IsSignMark(*q)) ++q;
        const char16_t* afterSign = q;
        q = SkipGroupedDigits(q, e, aGroup);
        if (q == nullptr) return result;
        if (q < e && *q == aDecimal) q = SkipDigits(q + 1, e);
        if (q > afterSign) result = q;
    }
    return result;
}

const char16_t* ScanPlainNumber(const char16_t* s, const char16_t* e, char16_t aDecimal, TWordClass& aClass) {
    if (e - s >= 2 && s[0] == u'0' && (s[1] == u'x' || s[1] == u'X')) {
        const char16_t* p = s + 2;
        while (p < e && IsHexDigitChar(*p)) ++p;
        // A bare 0x is refused outright, with no fallback to the number 0.
        if (p == s + 2) return s;
        aClass = TQmLWord::wcNumber;
        return p;
    }
    // p runs ahead while result keeps the last accepted end: with a full stop as aDecimal, 12.
    // yields 12.
    const char16_t* result = s;
    const char16_t* p = SkipDigits(s, e);
    if (p > s) {
        aClass = TQmLWord::wcNumber;
        result = p;
    }
    if (p < e && *p == aDecimal) {
        const char16_t* fraction = ++p;
        p = SkipDigits(p, e);
        if (p > fraction) {
            aClass = TQmLWord::wcNumber;
            result = p;
        }
    }
    if (p != s && p < e && IsExponentMark(*p)) {
        ++p;
        if (p < e && IsSignMark(*p)) ++p;
        const char16_t* afterSign = p;
        p = SkipDigits(p, e);
        if (p < e && *p == aDecimal) p = SkipDigits(p + 1, e);
        if (p > afterSign) result = p;
    }
    return result;
}

const char16_t* ScanVersion(const char16_t* s, const char16_t* e, TWordClass& aClass, std::uint16_t& aCode) {
    const char16_t* p = SkipDigits(s, e);
    if (p == s || p >= e || *p != u'.') return s;
    const char16_t* second = p + 1;
    p = SkipDigits(second, e);
    if (p == second) return s;
    aClass = TQmLWord::wcOther;
    aCode = okVersion;
    while (p < e && *p == u'.') {
        const char16_t* q = SkipDigits(p + 1, e);
        if (q == p + 1) return p;  // a full stop without digits ends the version before it
        p = q;
    }
    // A number in parentheses is taken whole or not at all: 1.2(34) in full, but 1.2(34 only up to
    // the parenthesis.
    if (p < e && *p == u'(') {
        const char16_t* q = SkipDigits(p + 1, e);
        if (q > p + 1 && q < e && *q == u')') p = q + 1;
    }
    return p;
}

}  // namespace tivrel::segment
