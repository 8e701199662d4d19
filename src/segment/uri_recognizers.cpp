// URIs after the generic syntax, e-mail addresses and bare host names.
#include <algorithm>
#include <array>
#include <string_view>

#include "segment/char_classes.h"
#include "segment/recognizers.h"

namespace tivrel::segment {
namespace {

// Each later set contains the one before it: Segment adds ':' and '@', QueryOrFragment also '/'
// and '?'.
enum class UriSet { HostOrUser, Segment, QueryOrFragment };

bool IsUnreservedOrSubDelim(char16_t c) {
    if (IsAsciiLetter(c) || IsDigitChar(c)) return true;
    switch (c) {
    case u'-': case u'.': case u'_': case u'~':
    case u'!': case u'$': case u'&': case u'\'': case u'(': case u')':
    case u'*': case u'+': case u',': case u';': case u'=':
        return true;
    default:
        return false;
    }
}

bool InSet(char16_t c, UriSet aSet) {
    if (IsUnreservedOrSubDelim(c)) return true;
    if (aSet == UriSet::HostOrUser) return false;
    if (c == u':' || c == u'@') return true;
    return aSet == UriSet::QueryOrFragment && (c == u'/' || c == u'?');
}

// A run of the set's characters and percent-encoded triplets.
const char16_t* TakeRun(const char16_t* p, const char16_t* e, UriSet aSet) {
    while (p < e) {
        // The length test comes first because p[1] and p[2] are read. A '%' without two
        // hexadecimal digits is in none of the sets, so the run stops before it.
        if (*p == u'%' && e - p >= 3 && IsHexDigitChar(p[1]) && IsHexDigitChar(p[2]))
            p += 3;
        else if (InSet(*p, aSet))
            ++p;
        else
            break;
    }
    return p;
}

// User information: set A and ':'; kept only when '@' follows.
const char16_t* SkipUserInfo(const char16_t* p, const char16_t* e) {
    // Reads ahead on q, so p is still there to return. In "me:x@host" the result is the h; in
    // "host:80" no '@' turns up and the host is read again from p.
    const char16_t* q = p;
    while (q < e) {
        if (*q == u'%' && e - q >= 3 && IsHexDigitChar(q[1]) && IsHexDigitChar(q[2]))
            q += 3;
        else if (*q == u':' || InSet(*q, UriSet::HostOrUser))
            ++q;
        else
            break;
    }
    return q < e && *q == u'@' ? q + 1 : p;
}

// Authority after any "//": user information, host, port; nullptr on failure.
const char16_t* SkipAuthority(const char16_t* p, const char16_t* e) {
    if (!(p < e && *p == u'[')) p = SkipUserInfo(p, e);
    // Tested after the user information too, so "me@[::1]" also takes the bracket branch.
    if (p < e && *p == u'[') {
        ++p;
        while (p < e && (IsHexDigitChar(*p) || *p == u':')) ++p;
        if (!(p < e && *p == u']')) return nullptr;
        ++p;
    } else {
        const char16_t* host = p;
        p = TakeRun(p, e, UriSet::HostOrUser);
        if (p == host) return nullptr;
    }
    if (p < e && *p == u':') {
        ++p;
        // A colon that no digit follows fails the whole authority; the scan does not fall back to
        // ending before the colon.
        if (!(p < e && IsDigitChar(*p))) return nullptr;
        while (p < e && IsDigitChar(*p)) ++p;
    }
    return p;
}

// Path after an authority: "/" and segments; an empty segment only at the end.
const char16_t* SkipAbsolutePath(const char16_t* p, const char16_t* e) {
    // Needs p < e, which ScanURI checks before the call. Anything but a single '/' right after the
    // authority gives nullptr, and ScanURI then reports no URI at all.
    if (*p != u'/' || (p + 1 < e && p[1] == u'/')) return nullptr;
    while (p < e && *p == u'/') {
        ++p;
        const char16_t* segment = p;
        p = TakeRun(p, e, UriSet::Segment);
        // The end meant here is that of the range: "/a/" passes when nothing follows, while
        // "/a//b" fails at the second slash.
        if (p == segment && p != e) return nullptr;
    }
    return p;
}

const char16_t* SkipRelativePath(const char16_t* p, const char16_t* e) {
    // The first round runs without a slash, so "name" in "x:name" is a path. Unlike the absolute
    // form, empty segments are accepted anywhere. With nothing to take, p comes back unchanged,
    // which ScanURI reads as a missing path.
    do {
        if (p < e && *p == u'/') ++p;
        p = TakeRun(p, e, UriSet::Segment);
    } while (p < e && *p == u'/');
    return p;
}

constexpr std::array<std::u16string_view, 5> kHostPrefixes = {u"www.", u"ftp.", u"smtp.", u"mail.",
                                                               u"webmail."};
// The chain tries host names only for tokens that begin with an ASCII letter.
static_assert(std::ranges::all_of(kHostPrefixes, [](std::u16string_view aPrefix) {
    return (aPrefix[0] >= u'a' && aPrefix[0] <= u'z') || (aPrefix[0] >= u'A' && aPrefix[0] <= u'Z');
}));

}  // namespace

const char16_t* ScanURI(const char16_t* s, const char16_t* e, bool aSchemeRequired, std::uint16_t& aCode,
                        TWordClass& aClass) {
    return ScanURI(s, e, aSchemeRequired, aCode, aClass, nullptr);
}

// Returns s when no URI starts there. aClass and aCode are written only after the last of the
// failing returns, so a failed scan leaves the caller's values as they were.
const char16_t* ScanURI(const char16_t* s, const char16_t* e, bool aSchemeRequired, std::uint16_t& aCode,
                        TWordClass& aClass, const char16_t* aSchemeRunEnd) {
    const char16_t* p = s;
    bool authority = !aSchemeRequired;
    if (aSchemeRequired) {
        if (!(p < e && IsAsciiLetter(*p))) return s;
        ++p;
        // A given end must be where the scheme characters from s + 1 stop, for p jumps there
        // without looking at what lies between.
        if (aSchemeRunEnd != nullptr)
            p = aSchemeRunEnd;
        else
            while (p < e && IsSchemeChar(*p)) ++p;
        if (!(p < e && *p == u':')) return s;
        ++p;
        if (StartsWith(p, e, u"//")) {
            authority = true;
            p += 2;
        }
    }
    if (authority) {
        p = SkipAuthority(p, e);
        if (p == nullptr) return s;
    }
    bool path = false;
    if (p < e) {
        const char16_t* start = p;
        p = authority ? SkipAbsolutePath(p, e) : SkipRelativePath(p, e);
        if (p == nullptr) return s;
        path = p > start;
    }
    // A scheme needs something behind it: "x:" and "x:?q" both end here. After an authority the
    // path may be missing.
    if (!authority && !path) return s;
    aClass = TQmLWord::wcOther;
    aCode = okURI;
    // From here on nothing can fail: a lone '?' or '#' is taken with an empty run. '#' is in none
    // of the sets, so a query stops at it and the fragment starts there.
    if (p < e && *p == u'?') p = TakeRun(p + 1, e, UriSet::QueryOrFragment);
    if (p < e && *p == u'#') p = TakeRun(p + 1, e, UriSet::QueryOrFragment);
    return p;
}

const char16_t* ScanEmail(const char16_t* s, const char16_t* e, const TScanHints& aHints, TWordClass& aClass,
                          std::uint16_t& aCode) {
    // '@', then at least one character up to the next '.', which must exist.
    if (aHints.at >= e || aHints.dotOrAt >= e || *aHints.dotOrAt != u'.' || aHints.dotOrAt == aHints.at + 1)
        return s;
    // The scan writes to copies; the caller's class and code change only on success.
    TWordClass uriClass = aClass;
    std::uint16_t uriCode = aCode;
    const char16_t* r = ScanURI(s, e, false, uriCode, uriClass);
    if (r == s) return s;
    aClass = TQmLWord::wcOther;
    aCode = okURI;
    return r;
}

const char16_t* ScanEmail(const char16_t* s, const char16_t* e, TWordClass& aClass, std::uint16_t& aCode) {
    // e stands for "not found". Without an '@' both positions stay e, and the other overload
    // refuses at once.
    TScanHints hint{e, e, nullptr};
    // Starts at s + 1, so a leading '@' with no user before it is passed over.
    for (const char16_t* q = s + 1; q < e; ++q)
        if (*q == u'@') {
            hint.at = q;
            break;
        }
    if (hint.at < e) {
        const char16_t* q = hint.at + 1;
        while (q < e && *q != u'.' && *q != u'@') ++q;
        hint.dotOrAt = q;
    }
    return ScanEmail(s, e, hint, aClass, aCode);
}

bool StartsHostName(std::u16string_view aText) {
    return std::ranges::any_of(kHostPrefixes, [&](std::u16string_view aPrefix) {
        return !aText.empty() && aText[0] == aPrefix[0] && aText.starts_with(aPrefix);
    });
}

const char16_t* ScanHostURI(const char16_t* s, const char16_t* e, TWordClass& aClass, std::uint16_t& aCode) {
    // The prefix belongs to the host, so the scan starts at s and not behind it. The first match
    // decides, even when ScanURI then returns s.
    for (std::u16string_view prefix : kHostPrefixes)
        if (s < e && *s == prefix[0] && StartsWith(s, e, prefix)) return ScanURI(s, e, false, aCode, aClass);
    return s;
}

}  // namespace tivrel::segment
