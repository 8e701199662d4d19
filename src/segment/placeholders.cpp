/*
 * Recognizes placeholders by trying small hand-written grammars at a percent sign, an opening
 * brace or a dollar sign. FindPlaceholders hops between these characters and asks PlaceholderAt
 * for a length. PlaceholderAt picks the grammar by the character and gives each attempt a fresh
 * TScan, whose final position yields the length; a failed attempt may leave its cursor anywhere,
 * so it is dropped. InsideSpan relies on the order in which FindPlaceholders stores the spans.
 */
#include "segment/placeholders.h"

#include <algorithm>

namespace tivrel::segment {
namespace {

constexpr std::size_t kMaxSpec = 32;  // a format spec or default longer than this is text

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsIdentStart(char16_t c) { return IsAsciiLetter(c) || c == u'_'; }
bool IsIdentPart(char16_t c) { return IsIdentStart(c) || IsDigit(c); }
bool IsOneOf(char16_t c, std::u16string_view aSet) { return aSet.find(c) != std::u16string_view::npos; }

// A cursor over the text: each Take* moves on only when it matches.
class TScan {
public:
    TScan(std::u16string_view aText, std::size_t aPos) : FText(aText), FPos(aPos) {}

    std::size_t Pos() const { return FPos; }
    void SetPos(std::size_t aPos) { FPos = aPos; }
    // Past the end this answers 0, which no set given to IsOneOf contains, so the loops over
    // digits and names stop there without a bounds check.
    char16_t Peek(std::size_t aAhead = 0) const {
        return FPos + aAhead < FText.size() ? FText[FPos + aAhead] : char16_t{0};
    }
    bool Take(char16_t c) {
        if (Peek() != c) return false;
        ++FPos;
        return true;
    }
    bool TakeText(std::u16string_view aText) {
        if (FText.substr(FPos, aText.size()) != aText) return false;
        FPos += aText.size();
        return true;
    }
    std::size_t TakeDigits() {
        const std::size_t start = FPos;
        while (IsDigit(Peek())) ++FPos;
        return FPos - start;
    }
    bool TakeIdent() {
        if (!IsIdentStart(Peek())) return false;
        while (IsIdentPart(Peek())) ++FPos;
        return true;
    }
    void SkipSpaces() {
        while (Peek() == u' ') ++FPos;
    }
    // Up to kMaxSpec characters that are none of aStop; true when one of aStop follows.
    bool TakeUntil(std::u16string_view aStop, std::u16string_view aForbidden) {
        // The cap keeps an unclosed bracket or brace from reading on through a long text. On false
        // the cursor stays where it stopped, so callers give up the attempt.
        const std::size_t start = FPos;
        while (FPos < FText.size() && FPos - start <= kMaxSpec && !IsOneOf(Peek(), aStop)) {
            if (IsOneOf(Peek(), aForbidden)) return false;
            ++FPos;
        }
        return FPos < FText.size() && IsOneOf(Peek(), aStop);
    }

private:
    std::u16string_view FText;
    std::size_t FPos;
};

// %[n$][flags][width][.precision][length]conversion, %(name)..., %%; aScan
// stands after the percent sign.
bool TakePrintf(TScan& aScan) {
    if (aScan.Take(u'%')) return true;
    if (aScan.Take(u'(')) {
        if (!aScan.TakeIdent() || !aScan.Take(u')')) return false;
    } else {
        const std::size_t start = aScan.Pos();
        // Digits are an argument number only when a dollar sign follows, as in %2$s; in %10d they
        // are the width and must be read again.
        if (aScan.TakeDigits() == 0 || !aScan.Take(u'$')) aScan.SetPos(start);
    }
    // The space flag is left out: "50% of" is text, not "% o".
    while (IsOneOf(aScan.Peek(), u"-+#0'I")) aScan.Take(aScan.Peek());
    if (!aScan.Take(u'*')) aScan.TakeDigits();
    if (aScan.Take(u'.') && !aScan.Take(u'*')) aScan.TakeDigits();
    // Longer prefixes come before their own first letter: if h were tried before hh, %hhd would
    // fail on the second h.
    for (std::u16string_view length : {u"hh", u"ll", u"I64", u"I32", u"h", u"l", u"L", u"q", u"j", u"z", u"Z", u"t"})
        if (aScan.TakeText(length)) break;
    if (!IsOneOf(aScan.Peek(), u"diouxXeEfFgGaAcspnCS")) return false;
    aScan.Take(aScan.Peek());
    return true;
}

// %1 .. %99 and %L1: numbered arguments; aScan stands after the percent sign.
bool TakeNumbered(TScan& aScan) {
    aScan.Take(u'L');
    const std::size_t digits = aScan.TakeDigits();
    // %123 is refused whole, not cut to %12.
    return digits >= 1 && digits <= 2;
}

// {0}, {0,-10:N2}, {name}, {name!r}, {0.attr}, {items[0]}, {}, {:>8};
// aScan stands after the opening brace.
bool TakeBraced(TScan& aScan) {
    const bool numbered = aScan.TakeDigits() > 0;
    // Neither a number nor a name is required, which lets {} and {:>8} through.
    if (numbered || aScan.TakeIdent()) {
        for (;;) {
            if (aScan.Take(u'.')) {
                if (!aScan.TakeIdent()) return false;
            } else if (aScan.Take(u'[')) {
                if (!aScan.TakeUntil(u"]", u"{}[ ") || !aScan.Take(u']')) return false;
            } else {
                break;
            }
        }
    }
    if (aScan.Take(u',')) {
        aScan.SkipSpaces();
        aScan.Take(u'-');
        // The width is mandatory, which keeps text such as {a, b} out.
        if (aScan.TakeDigits() == 0) return false;
    }
    if (aScan.Take(u'!') && !(IsOneOf(aScan.Peek(), u"rsa") && aScan.Take(aScan.Peek()))) return false;
    // {0:{width}} fails on the inner brace; FindPlaceholders then moves on and finds {width} by
    // itself.
    if (aScan.Take(u':') && !aScan.TakeUntil(u"}", u"{\r\n")) return false;
    return aScan.Take(u'}');
}

// {{ name }}, {{ user.name }}; aScan stands after the two opening braces.
bool TakeTemplate(TScan& aScan) {
    aScan.SkipSpaces();
    do {
        if (!aScan.TakeIdent()) return false;
    } while (aScan.Take(u'.'));
    aScan.SkipSpaces();
    return aScan.TakeText(u"}}");
}

// ${name}, ${name:-default}, $name; aScan stands after the dollar sign.
bool TakeVariable(TScan& aScan) {
    if (aScan.Take(u'{')) return aScan.TakeIdent() && aScan.TakeUntil(u"}", u"{\r\n") && aScan.Take(u'}');
    // A digit cannot begin a name, so $5 stays text.
    return aScan.TakeIdent();
}

}  // namespace

std::int32_t PlaceholderAt(std::u16string_view aText, std::size_t aPos) {
    if (aPos >= aText.size()) return 0;
    const auto lengthIf = [aPos](bool aMatched, const TScan& aScan) {
        return aMatched ? static_cast<std::int32_t>(aScan.Pos() - aPos) : 0;
    };
    const std::size_t after = aPos + 1;
    switch (aText[aPos]) {
    case u'%': {
        TScan printf(aText, after);
        if (TakePrintf(printf)) return lengthIf(true, printf);
        // In "%1 of" the printf attempt reads 1 as a width and finds no conversion; its cursor has
        // moved, so this attempt starts afresh and takes %1.
        TScan numbered(aText, after);
        return lengthIf(TakeNumbered(numbered), numbered);
    }
    case u'{': {
        if (after < aText.size() && aText[after] == u'{') {
            TScan braces(aText, after + 1);
            if (TakeTemplate(braces)) return lengthIf(true, braces);
        }
        // After two braces this attempt fails on the second one: {{0}} gives 0 here, and
        // FindPlaceholders finds {0} one position later.
        TScan brace(aText, after);
        return lengthIf(TakeBraced(brace), brace);
    }
    case u'$': {
        TScan variable(aText, after);
        return lengthIf(TakeVariable(variable), variable);
    }
    default:
        return 0;
    }
}

void FindPlaceholders(std::u16string_view aText, std::vector<TTextSpan>& aSpans) {
    aSpans.clear();
    for (std::size_t i = aText.find_first_of(u"%{$"); i != std::u16string_view::npos;
         i = aText.find_first_of(u"%{$", i)) {
        const std::int32_t length = PlaceholderAt(aText, i);
        if (length > 0) {
            aSpans.push_back({static_cast<std::int32_t>(i), length});
            // Resuming after the match keeps the spans sorted and apart: {0:%d} is one span, with
            // none for the %d in it.
            i += static_cast<std::size_t>(length);
        } else {
            ++i;
        }
    }
}

bool InsideSpan(const std::vector<TTextSpan>& aSpans, std::int32_t aStart, std::int32_t aLength) {
    // The last span that starts at or before aStart is the only candidate.
    auto it = std::upper_bound(aSpans.begin(), aSpans.end(), aStart,
                               [](std::int32_t aPos, const TTextSpan& aSpan) { return aPos < aSpan.Start; });
    if (it == aSpans.begin()) return false;
    --it;
    // For a span at 4 of length 3, a word at 5 of length 2 fits (7 <= 7) and one at 6 does not (8
    // > 7).
    return aStart + aLength <= it->Start + it->Length;
}

}  // namespace tivrel::segment
