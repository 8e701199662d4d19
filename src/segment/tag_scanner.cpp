/*
 * Decides whether a '<' opens a well-formed markup tag and finds where that tag ends. ScanTag is
 * the way in: it tells an end tag from a start or empty tag, then moves one pointer forward
 * through the helpers, each going on where the last one stopped. A helper's nullptr becomes aStart
 * there, so the caller gets either a position past '>' or its own start. No state is kept between
 * calls.
 */
#include "segment/tag_scanner.h"

#include "segment/char_classes.h"

namespace tivrel::segment {
namespace {

bool IsNameStart(char16_t c) { return IsLetterChar(c) || c == u':' || c == u'_'; }
bool IsNameChar(char16_t c) {
    return IsLetterChar(c) || IsDigitChar(c) || c == u'-' || c == u'.' || c == u':' || c == u'_';
}

// Each scanner returns the position after what it read, or nullptr.
const char16_t* SkipName(const char16_t* p, const char16_t* e) {
    if (!(p < e && IsNameStart(*p))) return nullptr;
    ++p;
    while (p < e && IsNameChar(*p)) ++p;
    return p;
}

const char16_t* SkipBlanks(const char16_t* p, const char16_t* e) {
    while (p < e && IsWhiteSpaceChar(*p)) ++p;
    return p;
}

// After '&' in a value: a name, a decimal or a hexadecimal reference, and ';'.
const char16_t* SkipReference(const char16_t* p, const char16_t* e) {
    ++p;
    if (p < e && *p == u'#') {
        ++p;
        const bool hex = p < e && *p == u'x';
        if (hex) ++p;
        const char16_t* digits = p;
        while (p < e && (hex ? IsHexDigitChar(*p) : IsDigitChar(*p))) ++p;
        // At least one digit is needed: "&#;" and "&#x;" both fail and take the whole tag with
        // them.
        if (p == digits) return nullptr;
    } else {
        p = SkipName(p, e);
        if (p == nullptr) return nullptr;
    }
    return p < e && *p == u';' ? p + 1 : nullptr;
}

const char16_t* SkipQuotedValue(const char16_t* p, const char16_t* e) {
    if (!(p < e && (*p == u'"' || *p == u'\''))) return nullptr;
    const char16_t quote = *p++;
    while (p < e && *p != quote) {
        if (*p == u'\0' || *p == u'<') return nullptr;
        if (*p == u'&') {
            p = SkipReference(p, e);
            if (p == nullptr) return nullptr;
        } else {
            ++p;
        }
    }
    return p < e ? p + 1 : nullptr;
}

// Blanks, name, '=', value. Blanks without a name are consumed alone and end
// the attribute list (*aLast); a name without a value is not consumed.
const char16_t* SkipAttribute(const char16_t* p, const char16_t* e, bool* aLast) {
    const char16_t* q = SkipBlanks(p, e);
    // Blanks must separate attributes. In <a b="1"c="2"> the list ends before c, and ScanTag then
    // finds c where it needs '>'.
    if (q == p) {
        *aLast = true;
        return p;
    }
    const char16_t* name = SkipName(q, e);
    if (name == nullptr) {
        *aLast = true;
        return q;
    }
    q = SkipBlanks(name, e);
    if (!(q < e && *q == u'=')) {
        *aLast = true;
        // Gives back the blanks and the name, so ScanTag meets the name instead of '>' and refuses
        // <a b>.
        return p;
    }
    q = SkipQuotedValue(SkipBlanks(q + 1, e), e);
    if (q == nullptr) {
        *aLast = true;
        return p;
    }
    return q;
}

}  // namespace

const char16_t* ScanTag(const char16_t* aStart, const char16_t* aTextEnd) {
    const char16_t* e = aTextEnd;
    const char16_t* p = aStart + 1;
    if (p < e && *p == u'/') {
        p = SkipName(p + 1, e);
        if (p == nullptr) return aStart;
        p = SkipBlanks(p, e);
        return p < e && *p == u'>' ? p + 1 : aStart;
    }
    p = SkipName(p, e);
    if (p == nullptr) return aStart;
    // Ends on any input: a round that leaves last false has consumed at least one blank.
    for (bool last = false; !last;) p = SkipAttribute(p, e, &last);
    p = SkipBlanks(p, e);
    if (p < e && *p == u'/') ++p;
    return p < e && *p == u'>' ? p + 1 : aStart;
}

}  // namespace tivrel::segment
