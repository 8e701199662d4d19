// The scan: white-space runs, tags and "<ut>" spans, non-white runs, and the
// special words that may run across white space.
#include "segment/word_list.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "segment/char_classes.h"
#include "segment/look_ahead.h"
#include "segment/recognizers.h"
#include "segment/rtf_escapes.h"
#include "segment/shape_flags.h"
#include "segment/special_token.h"
#include "segment/tag_scanner.h"

namespace tivrel::segment {
namespace {

constexpr std::u16string_view kSpanOpen = u"<ut>";
constexpr std::u16string_view kSpanClose = u"</ut>";

// Without an early exit the loop is vectorized; segments are short.
bool HasBackslash(std::u16string_view aText) {
    unsigned found = 0;
    for (const char16_t c : aText) found |= c == u'\\' ? 1u : 0u;
    return found != 0;
}

// A character of a non-white run: the run goes on unless a span, a tag or
// white space starts here (only a '<' can start a span or a tag).
bool ContinuesRun(char16_t c) {
    // Most characters lie between Latin-1 and the first separator above it
    // (Cyrillic among them): one test for them.
    if (static_cast<char16_t>(c - 0x100) < kFirstSeparatorAboveLatin1 - 0x100) return true;
    return c != u'<' && !IsWhiteSpaceChar(c);
}

// The first character from p on that ends a non-white run, or end. Eight
// characters a step where the vector unit allows: a word's end is then found
// without a branch per character (a branch the word's length decides).
const char16_t* SkipRun(const char16_t* p, const char16_t* end) {
#if defined(__SSE2__)
    // Certainly in a run: U+0021..U+167F except '<', U+0085 and U+00A0. The
    // first character outside is tested exactly.
    const __m128i bias = _mm_set1_epi16(static_cast<short>(0x8000 - 0x21));
    const __m128i limit = _mm_set1_epi16(static_cast<short>((kFirstSeparatorAboveLatin1 - 0x21) ^ 0x8000));
    const __m128i lessThan = _mm_set1_epi16(u'<');
    const __m128i nextLine = _mm_set1_epi16(0x85);
    const __m128i noBreakSpace = _mm_set1_epi16(0xA0);
    while (end - p >= 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i inRange = _mm_cmplt_epi16(_mm_add_epi16(v, bias), limit);
        const __m128i stops = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, lessThan), _mm_cmpeq_epi16(v, nextLine)),
                                           _mm_cmpeq_epi16(v, noBreakSpace));
        const auto maybeEnds = static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(stops, inRange))) ^ 0xFFFFu;
        if (maybeEnds == 0) {
            p += 8;
            continue;
        }
        p += std::countr_zero(maybeEnds) / 2;
        if (!ContinuesRun(*p)) return p;
        ++p;
    }
#endif
    while (p < end && ContinuesRun(*p)) ++p;
    return p;
}

// Marks that open or close a word in running text, each a token of its
// own: none starts a sign or any other special token, and a plain word
// between them stays one token. A full stop only at the very end ("..." is
// a sign).
bool IsOpeningMark(char16_t c) {
    switch (c) {
    case u'(': case u'[': case u'%': case u'\u201E': case u'\u00AB': return true;
    default: return false;
    }
}
bool IsClosingMark(char16_t c) {
    switch (c) {
    case u')': case u']': case u',': case u';': case u':': case u'!': case u'?': case u'\u201C': case u'\u00BB':
        return true;
    default: return false;
    }
}

}  // namespace

// White space and tags are neither searched nor split; a single space, the
// commonest token, spares the call.
void TQmLWordList::AppendUnsplit(std::u16string_view aSegment, std::int32_t aPos, std::int32_t aLen,
                                 TWordClass aClass) {
    TQmLWord& token = FWords.emplace_back(aPos, aLen, aClass);
    if (aClass == TQmLWord::wcWhiteSpace && aLen == 1 && aSegment[static_cast<std::size_t>(aPos)] == u' ')
        token.FFlags = wsSpace;
    else
        token.SetFlags(aSegment, FOptions);
}

// Cuts the (cleaned) text into white-space runs, tags, "<ut>" spans and
// non-white runs, and appends each piece to the list. Boundaries come from
// aText; the pieces are classified from aSegment at the same positions.
class TQmLWordList::TScanner {
public:
    TScanner(TQmLWordList& aList, std::u16string_view aSegment, std::u16string_view aText,
             const TQmLSpecialWordList* aSpecialWordList)
        : FList(aList), FSegment(aSegment), FText(aText), FSpecialWordList(aSpecialWordList),
          FTextEnd(static_cast<std::int32_t>(aText.size())),
          FState(IsWhiteSpaceChar(At(0)) ? TState::WhiteSpace
                 : StartsAt(0, kSpanOpen) ? TState::Span
                                          : TState::Run) {}

    void Run() {
        while (FPos < FTextEnd) {
            switch (FState) {
            case TState::WhiteSpace: ScanWhiteSpace(); break;
            case TState::Run: ScanRun(); break;
            case TState::Span: ScanSpan(); break;
            }
        }
        Finish();
    }

private:
    enum class TState { WhiteSpace, Run, Span };

    char16_t At(std::int32_t aPos) const { return FText[static_cast<std::size_t>(aPos)]; }
    bool StartsAt(std::int32_t aPos, std::u16string_view aWhat) const {
        return FText.substr(static_cast<std::size_t>(aPos)).starts_with(aWhat);
    }

    // The first position from aPos whose character does not satisfy aTest
    // (in locals: the loop would otherwise store the position every step).
    template <typename TTest>
    std::int32_t SkipWhile(std::int32_t aPos, TTest aTest) const {
        const char16_t* text = FText.data();
        const char16_t* p = text + aPos;
        const char16_t* end = text + FTextEnd;
        while (p < end && aTest(*p)) ++p;
        return static_cast<std::int32_t>(p - text);
    }

    // White space runs on; the first other character ends the run.
    void ScanWhiteSpace() {
        FPos = SkipWhile(FPos, IsWhiteSpaceChar);
        if (FPos == FTextEnd) return;
        Flush(TQmLWord::wcWhiteSpace);
        FState = TState::Run;
    }

    // The characters of a non-white run.
    void ScanRun() {
        const char16_t* text = FText.data();
        FPos = static_cast<std::int32_t>(SkipRun(text + FPos, text + FTextEnd) - text);
        if (FPos == FTextEnd) return;
        if (At(FPos) != u'<') return EndRun();
        if (StartsAt(FPos, kSpanOpen)) return OpenSpan();
        if (const std::int32_t tagEnd = TagEnd(); tagEnd != FPos) return CutAtTag(tagEnd);
        ++FPos;
    }

    // Inside a "<ut>" span: everything up to and including "</ut>" is one tag.
    void ScanSpan() {
        const std::size_t close = FText.find(kSpanClose, static_cast<std::size_t>(FPos));
        if (close == std::u16string_view::npos) {
            FPos = FTextEnd;  // unterminated: the rest is one tag
            return;
        }
        FPos = static_cast<std::int32_t>(close + kSpanClose.size());
        Flush(TQmLWord::wcTag);
        FState = TState::Run;
    }

    // The pending run ends at the "<ut>", unless a special word runs over
    // it. The span starts at the "<ut>": the pending start stays there.
    void OpenSpan() {
        if (const std::int32_t resume = TakeSpecialWord(FPos); resume != kNoResume) {
            if (resume > FPos) {
                FPos = resume;
                return;
            }
        } else {
            Flush(TQmLWord::wcWord);
        }
        FPos += static_cast<std::int32_t>(kSpanOpen.size());
        FState = TState::Span;
    }

    // The end of the tag that starts here, or FPos when none does.
    std::int32_t TagEnd() const {
        if (At(FPos) != u'<') return FPos;
        return static_cast<std::int32_t>(ScanTag(FText.data() + FPos, FText.data() + FTextEnd) - FText.data());
    }

    // The pending run ends at the tag, unless a special word runs over the
    // whole tag; one that ends inside the tag leaves the rest of it a tag.
    void CutAtTag(std::int32_t aTagEnd) {
        std::int32_t tagStart = FPos;
        if (const std::int32_t resume = TakeSpecialWord(FPos); resume != kNoResume) {
            if (resume >= aTagEnd) {
                FPos = resume;
                return;
            }
            tagStart = resume;
        } else {
            Flush(TQmLWord::wcWord);
        }
        FList.AppendUnsplit(FSegment, tagStart, aTagEnd - tagStart, TQmLWord::wcTag);
        FPos = FPending = aTagEnd;
        FState = TState::Run;
    }

    // The pending run ends at white space, unless a special word runs on.
    void EndRun() {
        if (const std::int32_t resume = TakeSpecialWord(FPos); resume != kNoResume) {
            FPos = resume;
            return;
        }
        Flush(TQmLWord::wcWord);
        FState = TState::WhiteSpace;
    }

    // At the end of the text the pending piece takes the class of the state.
    void Finish() {
        if (FState == TState::Run && TakeSpecialWord(FPos) != kNoResume) return;
        Flush(FState == TState::WhiteSpace ? TQmLWord::wcWhiteSpace
              : FState == TState::Run      ? TQmLWord::wcWord
                                           : TQmLWord::wcTag);
    }

    // Appends the pending piece up to FPos with class aClass, if any.
    void Flush(TWordClass aClass) {
        if (FPos != FPending) {
            if (aClass == TQmLWord::wcWord)
                FList.AppendSpan(FSegment, FPending, FPos - FPending, aClass);
            else
                FList.AppendUnsplit(FSegment, FPending, FPos - FPending, aClass);
        }
        FPending = FPos;
    }

    // A special word that starts in the pending run up to aRunEnd: appends
    // the part before it and the word itself, and moves the pending start
    // after it. When the word reaches aRunEnd it takes the run: the result
    // is where the scan resumes, in the state that fits the character there;
    // otherwise kNoResume. (A plain number: an optional costs a stall here.)
    static constexpr std::int32_t kNoResume = -1;
    std::int32_t TakeSpecialWord(std::int32_t aRunEnd) {
        if (FSpecialWordList == nullptr || FPending == aRunEnd) return kNoResume;
        // Most runs start with a letter that no entry starts with: answered
        // here, where the call inlines.
        if (const char16_t first = At(FPending); IsLetterChar(first) && !FSpecialWordList->MayStartWith(first))
            return kNoResume;
        return TakeSpecialWordFrom(aRunEnd);
    }
    // Kept out of line: TakeSpecialWord inlines only without it.
    [[gnu::noinline]] std::int32_t TakeSpecialWordFrom(std::int32_t aRunEnd) {
        const std::int32_t start = SpecialWordStart(aRunEnd);
        if (start == aRunEnd) return kNoResume;
        const TQmLSpecialWord* entry = MatchSpecialWord(start);
        if (entry == nullptr) return kNoResume;
        const std::int32_t end = start + static_cast<std::int32_t>(entry->FText.size());
        if (start > FPending) FList.AppendSpan(FSegment, FPending, start - FPending, TQmLWord::wcWord);
        // Neither classified nor split.
        FList.FWords.emplace_back(start, end - start, TQmLWord::wcOther).FFlags = entry->FType;
        FPending = end;
        if (end < aRunEnd) return kNoResume;
        FState = end < FTextEnd && IsWhiteSpaceChar(At(end)) ? TState::WhiteSpace : TState::Run;
        return end;
    }

    // The first letter of the pending run, with the digits just before it
    // ("3M" starts at the 3), or aRunEnd when the run has no letter.
    std::int32_t SpecialWordStart(std::int32_t aRunEnd) const {
        std::int32_t start = FPending;
        while (start < aRunEnd && !IsLetterChar(At(start))) ++start;
        if (start == aRunEnd) return aRunEnd;
        while (start > FPending && IsDigitChar(At(start - 1))) --start;
        return start;
    }

    // The entry that the text from aStart begins with, unless the text is a
    // host name or the entry would end inside a word or an address.
    const TQmLSpecialWord* MatchSpecialWord(std::int32_t aStart) const {
        const std::u16string_view rest = FText.substr(static_cast<std::size_t>(aStart));
        // Host names are rarer than texts no entry begins: tested second.
        std::int32_t index = 0;
        if (!FSpecialWordList->MayStartWith(rest[0]) || !FSpecialWordList->Find(rest, index) || StartsHostName(rest))
            return nullptr;
        const TQmLSpecialWord& entry = (*FSpecialWordList)[index];
        if (entry.FText.empty()) return nullptr;
        const std::int32_t end = aStart + static_cast<std::int32_t>(entry.FText.size());
        if (end < FTextEnd && (IsLetterOrDigitChar(At(end)) || At(end) == u'@' || StartsAt(end, u"://")))
            return nullptr;
        return &entry;
    }

    TQmLWordList& FList;
    const std::u16string_view FSegment;
    const std::u16string_view FText;
    const TQmLSpecialWordList* const FSpecialWordList;
    const std::int32_t FTextEnd;
    std::int32_t FPos = 0;
    std::int32_t FPending = 0;  // the start of the piece not yet appended
    TState FState;
};

TQmLWordList::TQmLWordList(std::u16string_view aSegment, TOptions aOptions,
                           const TQmLSpecialWordList* aSpecialWordList)
    : FOptions(aOptions) {
    if (!aSegment.empty()) FromSegment(aSegment, aOptions, aSpecialWordList);
}

void TQmLWordList::FromSegment(std::u16string_view aSegment, TOptions aOptions,
                               const TQmLSpecialWordList* aSpecialWordList) {
    FWords.clear();
    FSplitCache.Reset();  // its positions belong to the previous text
    FBreakRun = TBreakRun{};
    FLastScans = {};
    if (aSegment.empty()) return;
    // Without a backslash the cleaned copy would equal the text.
    if (HasBackslash(aSegment) && WantsRTFCleaning(aSegment, aOptions)) {
        // Boundaries come from the cleaned copy; classification reads aSegment.
        FCleaned.assign(aSegment);
        CleanRTFEscapesInPlace(FCleaned);
        TScanner(*this, aSegment, FCleaned, aSpecialWordList).Run();
    } else {
        TScanner(*this, aSegment, aSegment, aSpecialWordList).Run();
    }
    PostProcess(aSegment, aSpecialWordList);
}

void TQmLWordList::AppendSpan(std::u16string_view aSegment, std::int32_t aPos, std::int32_t aLen,
                              TWordClass aClass) {
    if (aClass != TQmLWord::wcWord) return AppendUnsplit(aSegment, aPos, aLen, aClass);
    const std::int32_t end = aPos + aLen;
    if (aLen <= kMaxSplitBreaks) {
        if (AppendMarkedWord(aSegment, aPos, aLen)) return;
        // Most runs are letters alone: without digits, punctuation and
        // symbols no recognizer finds anything, and nothing is Breakable.
        const char16_t* begin = aSegment.data();
        const char16_t* s = begin + aPos;
        const std::uint16_t shape = GetShapeFlagsIn(s, s + aLen, FOptions, begin, begin + aSegment.size());
        if ((shape & wfNotNormalMask) == 0)
            FWords.emplace_back(aPos, aLen, aClass).FFlags = shape;
        else
            AddWord(aSegment, aPos, aLen, aClass, -1, shape);
        return;
    }
    TLookAhead lookAhead(aSegment.data() + aPos);
    for (std::int32_t pos = aPos; pos < end;) {
        std::int32_t cut = PieceEnd(aSegment, pos, end);
        if (cut < end) cut = KeepSpecialTokenWhole(aSegment, lookAhead, pos, cut, end);
        AddWord(aSegment, pos, cut - pos, aClass, -1);
        pos = cut;
    }
}

// A plain word with up to two opening marks before it and up to two closing
// ones (a full stop only last) after it: appended as the splitting passes
// would cut it. False when the span is not one.
bool TQmLWordList::AppendMarkedWord(std::u16string_view aSegment, std::int32_t aPos, std::int32_t aLen) {
    const char16_t* begin = aSegment.data();
    const char16_t* s = begin + aPos;
    const char16_t* e = s + aLen;
    const char16_t* w = s;
    while (w < e && w - s < 2 && IsOpeningMark(*w)) ++w;
    const char16_t* we = e;
    if (we > w && we[-1] == u'.') --we;
    while (we > w && e - we < 2 && IsClosingMark(we[-1])) --we;
    if (we == w || (w == s && we == e)) return false;
    // After ASCII letters a full stop, or a colon with a mark after it, may
    // end an address ("www.", "s:,"): left to the chain.
    if (IsAsciiLetter(*w) && (e[-1] == u'.' || (e - we == 2 && *we == u':'))) return false;
    const std::uint16_t shape = GetShapeFlagsIn(w, we, FOptions, begin, begin + aSegment.size());
    if ((shape & wfNotNormalMask) != 0) return false;
    const auto at = [&](const char16_t* p) { return static_cast<std::int32_t>(p - begin); };
    for (const char16_t* p = s; p < w; ++p) AddWord(aSegment, at(p), 1, TQmLWord::wcWord, -1);
    FWords.emplace_back(at(w), at(we) - at(w), TQmLWord::wcWord).FFlags = shape;
    for (const char16_t* p = we; p < e; ++p) AddWord(aSegment, at(p), 1, TQmLWord::wcWord, -1);
    return true;
}

// The end of the longest piece from aPos that keeps within both limits and
// ends before a break character (or at aEnd). Without a break character in
// reach the piece runs to the next one: splitting such a piece is cheap.
std::int32_t TQmLWordList::PieceEnd(std::u16string_view aSegment, std::int32_t aPos, std::int32_t aEnd) const {
    const auto isBreak = [&](std::int32_t i) { return IsBreakChar(aSegment[static_cast<std::size_t>(i)]); };
    std::int32_t breaks = isBreak(aPos) ? 1 : 0;
    std::int32_t lastCut = -1;
    for (std::int32_t x = aPos + 1; x < aEnd; ++x) {
        if (!isBreak(x)) {
            if (x - aPos >= kMaxSplitRun && lastCut > 0) return lastCut;
            continue;
        }
        if (x - aPos > kMaxSplitRun) return lastCut > 0 ? lastCut : x;
        if (breaks == kMaxSplitBreaks) return x;
        ++breaks;
        lastCut = x;
    }
    return aEnd;
}

// The cut, or a better one when a special token found at aPos (or after its
// first break characters, as the splitting would find it) reaches past it:
// a long address cut apart would fall into words. A token that may run on
// beyond the look-ahead leaves the cut as it is.
std::int32_t TQmLWordList::KeepSpecialTokenWhole(std::u16string_view aSegment, TLookAhead& aLookAhead,
                                                 std::int32_t aPos, std::int32_t aCut, std::int32_t aEnd) const {
    const char16_t* base = aSegment.data();
    const std::int32_t limit = std::min(aEnd, aPos + kMaxWholeToken);
    for (std::int32_t j = aPos; j < aCut && j - aPos <= kMaxLeadingBreaks; ++j) {
        const auto end = static_cast<std::int32_t>(aLookAhead.TokenEnd(base + j, base + limit) - base);
        if (end > j) {
            if (end <= aCut || (end == limit && limit < aEnd)) return aCut;
            return j == aPos ? end : j;
        }
        if (!IsBreakChar(base[j])) break;
    }
    return aCut;
}

}  // namespace tivrel::segment
