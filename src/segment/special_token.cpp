#include "segment/special_token.h"

#include "segment/char_classes.h"
#include "segment/shape_flags.h"

namespace tivrel::segment {
namespace {

// Acceptance rules of the chain: the recognizer must reach the end of the
// range or stop before a break character (some rules exclude separators).
bool EndsAtBreak(const char16_t* s, const char16_t* r, const char16_t* e) {
    return r == e || (r > s && IsBreakChar(*r));
}
bool EndsAtBreakExcept(const char16_t* s, const char16_t* r, const char16_t* e, char16_t a, char16_t b) {
    return r == e || (r > s && IsBreakChar(*r) && *r != a && *r != b);
}
bool EndsAnywhere(const char16_t* s, const char16_t* r, const char16_t* e) { return r == e || r > s; }

}  // namespace

std::uint16_t ChainShape(bool aOtherBits, bool aDigit, bool aPunctuation, bool aSymbol) {
    return static_cast<std::uint16_t>((aOtherBits ? wfOther : 0) | (aDigit ? wfDigit : 0) |
                                      (aPunctuation ? wfPunctuation : 0) | (aSymbol ? wfSymbol : 0));
}

const char16_t* ScanSpecialToken(const char16_t* s, const char16_t* e, TWordClass& aClass, TOptions aOptions,
                                 std::uint16_t& aFlags) {
    return ScanSpecialToken(s, e, GetShapeFlags(s, e, aOptions), nullptr, aClass, aFlags);
}

const char16_t* ScanSpecialToken(const char16_t* s, const char16_t* e, std::uint16_t aShape,
                                 const TScanHints* aHints, TWordClass& aClass, std::uint16_t& aFlags) {
    aFlags = aShape;
    if (aShape == wfDigit) {
        aClass = TQmLWord::wcNumber;
        return e;
    }
    TWordClass cls = aClass;
    std::uint16_t code = 0;
    const auto accept = [&](const char16_t* r) {
        aClass = cls;
        aFlags = code;
        return r;
    };
    const auto acceptNumber = [&](const char16_t* r) {
        aClass = TQmLWord::wcNumber;
        return r;
    };
    const char16_t* r;

    if (e - s == 1) {
        // Every other recognizer needs more than one character (a single
        // digit was taken above), so only a sign can be found here.
        if ((aShape & (wfPunctuation | wfSymbol)) != 0 && (r = ScanSign(s, e, cls, code)) == e) return accept(r);
        return s;
    }

    const bool numeric = (s < e && IsDigitChar(*s)) ||
                         ((aShape & wfDigit) != 0 && (aShape & wfPunctuation) != 0);
    if (numeric) {
        if (r = ScanIPv4(s, e, cls, code); EndsAtBreak(s, r, e)) return accept(r);
        if (r = ScanGroupedNumber(s, e, u'.', u',', cls); EndsAtBreakExcept(s, r, e, u'.', u',')) return acceptNumber(r);
        if (r = ScanGroupedNumber(s, e, u',', u'.', cls); EndsAtBreakExcept(s, r, e, u'.', u',')) return acceptNumber(r);
        if (r = ScanPlainNumber(s, e, u'.', cls); EndsAtBreakExcept(s, r, e, u'.', u'.')) return acceptNumber(r);
        if (r = ScanPlainNumber(s, e, u',', cls); EndsAtBreakExcept(s, r, e, u'.', u'.')) return acceptNumber(r);
        if (r = ScanVersion(s, e, cls, code); EndsAtBreak(s, r, e)) return accept(r);
    }
    if ((aShape & wfPunctuation) != 0) {
        // Each recognizer but the e-mail one needs its own first character
        // (a URI or a host name an ASCII letter) and finds nothing without:
        // most tokens that reach here are words with punctuation.
        const bool asciiLetter = IsAsciiLetter(*s);
        if (asciiLetter) {
            r = ScanURI(s, e, true, code, cls, aHints != nullptr ? aHints->schemeRunEnd : nullptr);
            if (EndsAtBreak(s, r, e)) return accept(r);
        }
        r = aHints != nullptr ? ScanEmail(s, e, *aHints, cls, code) : ScanEmail(s, e, cls, code);
        if (EndsAtBreak(s, r, e)) return accept(r);
        if (asciiLetter) {
            if (r = ScanHostURI(s, e, cls, code); EndsAtBreak(s, r, e)) return accept(r);
        } else if (*s == u'*') {
            if (r = ScanFileMask(s, e, cls, code); EndsAtBreak(s, r, e)) return accept(r);
        } else if (*s == u'&') {
            if (r = ScanXMLEntity(s, e, cls, code); EndsAnywhere(s, r, e)) return accept(r);
        } else if (*s == u'.') {
            if (r = ScanExtension(s, e, cls, code); EndsAtBreak(s, r, e)) return accept(r);
        }
    }
    if ((aShape & (wfPunctuation | wfSymbol)) != 0) {
        if (r = ScanSign(s, e, cls, code); EndsAnywhere(s, r, e)) return accept(r);
    }
    return s;
}

}  // namespace tivrel::segment
