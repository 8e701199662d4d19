// The scan: white-space runs, tags and "<ut>" spans, non-white runs, and the
// special words that may run across white space.
#include "segment/word_list.h"

#include <algorithm>
#include <array>

#include "segment/char_classes.h"
#include "segment/rtf_escapes.h"
#include "segment/special_token.h"
#include "segment/tag_scanner.h"

namespace tivrel::segment {
namespace {

constexpr std::u16string_view kSpanOpen = u"<ut>";
constexpr std::u16string_view kSpanClose = u"</ut>";
constexpr std::array<std::u16string_view, 5> kHostPrefixes = {u"www.", u"ftp.", u"smtp.", u"mail.",
                                                               u"webmail."};

enum class ScanState { WhiteSpace = 1, Run = 2, Span = 3 };

bool StartsAt(std::u16string_view aText, std::int32_t aPos, std::u16string_view aWhat) {
    return aText.substr(static_cast<std::size_t>(aPos)).starts_with(aWhat);
}

}  // namespace

TQmLWordList::TQmLWordList(std::u16string_view aSegment, TOptions aOptions,
                           const TQmLSpecialWordList* aSpecialWordList)
    : FOptions(aOptions) {
    if (!aSegment.empty()) FromSegment(aSegment, aOptions, aSpecialWordList);
}

void TQmLWordList::FromSegment(std::u16string_view aSegment, TOptions aOptions,
                               const TQmLSpecialWordList* aSpecialWordList) {
    FWords.clear();
    FSplitCache.Reset();  // its positions belong to the previous text
    if (aSegment.empty()) return;
    if (WantsRTFCleaning(aSegment, aOptions)) {
        // Boundaries come from the cleaned copy; classification reads aSegment.
        const std::u16string cleaned = CleanRTFEscapes(aSegment);
        Scan(aSegment, cleaned, aSpecialWordList);
    } else {
        Scan(aSegment, aSegment, aSpecialWordList);
    }
    PostProcess(aSegment, aSpecialWordList);
}

void TQmLWordList::AppendSpan(std::u16string_view aSegment, std::int32_t aPos, std::int32_t aLen,
                              TWordClass aClass) {
    const std::int32_t end = aPos + aLen;
    if (aClass != TQmLWord::wcWord || aLen <= kMaxSplitBreaks) {
        AddWord(aSegment, TQmLWord(this, aPos, aLen, aClass), -1);
        return;
    }
    for (std::int32_t pos = aPos; pos < end;) {
        std::int32_t cut = PieceEnd(aSegment, pos, end);
        if (cut < end) cut = KeepSpecialTokenWhole(aSegment, pos, cut, end);
        AddWord(aSegment, TQmLWord(this, pos, cut - pos, aClass), -1);
        pos = cut;
    }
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
std::int32_t TQmLWordList::KeepSpecialTokenWhole(std::u16string_view aSegment, std::int32_t aPos, std::int32_t aCut,
                                                 std::int32_t aEnd) const {
    const char16_t* base = aSegment.data();
    const std::int32_t limit = std::min(aEnd, aPos + kMaxWholeToken);
    for (std::int32_t j = aPos; j < aCut && j - aPos <= kMaxLeadingBreaks; ++j) {
        TWordClass cls = TQmLWord::wcWord;
        std::uint16_t flags = 0;
        const auto end = static_cast<std::int32_t>(ScanSpecialToken(base + j, base + limit, cls, FOptions, flags) - base);
        if (end > j) {
            if (end <= aCut || (end == limit && limit < aEnd)) return aCut;
            return j == aPos ? end : j;
        }
        if (!IsBreakChar(base[j])) break;
    }
    return aCut;
}

void TQmLWordList::Scan(std::u16string_view aSegment, std::u16string_view aText,
                        const TQmLSpecialWordList* aSpecialWordList) {
    const auto n = static_cast<std::int32_t>(aText.size());
    const auto at = [&](std::int32_t i) { return aText[static_cast<std::size_t>(i)]; };
    std::int32_t p = 0;
    std::int32_t b = 0;
    ScanState state = IsWhiteSpaceChar(at(0)) ? ScanState::WhiteSpace
                      : StartsAt(aText, 0, kSpanOpen) ? ScanState::Span
                                                      : ScanState::Run;

    // A special word that starts in the pending run b..aEnd: appends the part
    // before it and the word itself, sets b after it, and takes the run when
    // the word reaches aEnd (aEnd and the state then follow the word's end).
    const auto detect = [&](std::int32_t& aEnd) {
        if (aSpecialWordList == nullptr) return false;
        std::int32_t q = b;
        while (q < aEnd && !IsLetterChar(at(q))) ++q;
        if (q == aEnd) return false;
        while (q > b && IsDigitChar(at(q - 1))) --q;  // "3M" starts at the 3
        const std::u16string_view rest = aText.substr(static_cast<std::size_t>(q));
        for (std::u16string_view prefix : kHostPrefixes)
            if (rest.starts_with(prefix)) return false;
        std::int32_t index = 0;
        if (!aSpecialWordList->Find(rest, index)) return false;
        const TQmLSpecialWord& entry = (*aSpecialWordList)[index];
        if (entry.FText.empty()) return false;
        const std::int32_t r = q + static_cast<std::int32_t>(entry.FText.size());
        if (r < n && (IsLetterOrDigitChar(at(r)) || at(r) == u'@' || StartsAt(aText, r, u"://"))) return false;
        if (q > b) AppendSpan(aSegment, b, q - b, TQmLWord::wcWord);
        TQmLWord word(this, q, r - q, TQmLWord::wcOther);
        word.FFlags = entry.FType;
        FWords.push_back(word);
        b = r;
        if (r < aEnd) return false;
        aEnd = r;
        state = r < n && IsWhiteSpaceChar(at(r)) ? ScanState::WhiteSpace : ScanState::Run;
        return true;
    };
    const auto flush = [&](TWordClass aClass) {
        if (p != b) AppendSpan(aSegment, b, p - b, aClass);
        b = p;
    };

    while (p < n) {
        switch (state) {
        case ScanState::WhiteSpace:
            if (IsWhiteSpaceChar(at(p))) {
                ++p;
            } else {
                flush(TQmLWord::wcWhiteSpace);
                state = ScanState::Run;
            }
            break;
        case ScanState::Run: {
            if (StartsAt(aText, p, kSpanOpen)) {
                if (p != b) {
                    std::int32_t end = p;
                    if (!detect(end)) {
                        flush(TQmLWord::wcWord);
                    } else if (end > p) {
                        p = end;  // the special word ran over the "<ut>"
                        break;
                    }
                }
                p += static_cast<std::int32_t>(kSpanOpen.size());
                state = ScanState::Span;  // b stays at the "<ut>"
                break;
            }
            if (at(p) == u'<') {
                const char16_t* start = aText.data() + p;
                const char16_t* tagEnd = ScanTag(start, aText.data() + n);
                if (tagEnd != start) {
                    const std::int32_t e = static_cast<std::int32_t>(tagEnd - aText.data());
                    std::int32_t t = p;
                    if (b != t) {
                        if (detect(t)) {
                            if (t >= e) {
                                p = t;  // the special word ran over the whole tag
                                break;
                            }
                        } else {
                            AppendSpan(aSegment, b, t - b, TQmLWord::wcWord);
                        }
                    }
                    AppendSpan(aSegment, t, e - t, TQmLWord::wcTag);
                    p = b = e;
                    state = ScanState::Run;
                    break;
                }
            }
            if (IsWhiteSpaceChar(at(p))) {
                if (p != b) {
                    std::int32_t end = p;
                    if (detect(end)) {
                        p = end;
                        break;
                    }
                }
                flush(TQmLWord::wcWord);
                state = ScanState::WhiteSpace;
                break;
            }
            ++p;
            break;
        }
        case ScanState::Span:
            if (StartsAt(aText, p, kSpanClose)) {
                p += static_cast<std::int32_t>(kSpanClose.size());
                flush(TQmLWord::wcTag);
                state = ScanState::Run;
            } else {
                ++p;
            }
            break;
        }
    }
    if (p != b) {
        if (state == ScanState::Run) {
            std::int32_t end = p;
            if (detect(end)) return;
        }
        flush(state == ScanState::WhiteSpace ? TQmLWord::wcWhiteSpace
              : state == ScanState::Run      ? TQmLWord::wcWord
                                             : TQmLWord::wcTag);
    }
}

}  // namespace tivrel::segment
