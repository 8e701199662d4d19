#include "review/instance_text.h"

#include <algorithm>

#include "platform/text.h"
#include "platform/unicode.h"

namespace tivrel {

bool IsAlphabetic(char16_t c) {
    return unicode::IsLetter(c) || unicode::CategoryOf(c) == unicode::Category::Nl;
}

std::vector<TTextRun> MarkedOccurrences(std::u16string_view aWord, std::u16string_view aTarget, std::size_t aLimit) {
    std::vector<TTextRun> runs;
    if (aWord.empty() || aWord.size() > aTarget.size() || aLimit == 0) return runs;
    // The mapping keeps one code unit per code unit, so offsets hold in both texts.
    const std::u16string word = platform::LowerUser(aWord);
    const std::u16string target = platform::LowerUser(aTarget);
    // Every occurrence, overlapping ones too, in time linear in both texts
    // (Knuth-Morris-Pratt): a long word in a long repetitive segment must not stall.
    std::vector<std::size_t> border(word.size(), 0);
    for (std::size_t i = 1, k = 0; i < word.size(); ++i) {
        while (k > 0 && word[i] != word[k]) k = border[k - 1];
        if (word[i] == word[k]) ++k;
        border[i] = k;
    }
    for (std::size_t i = 0, matched = 0; i < target.size(); ++i) {
        while (matched > 0 && target[i] != word[matched]) matched = border[matched - 1];
        if (target[i] == word[matched]) ++matched;
        if (matched < word.size()) continue;
        const std::size_t end = i + 1;
        const std::size_t at = end - word.size();
        matched = border[matched - 1];
        const bool startsAlone = at == 0 || !IsAlphabetic(aTarget[at - 1]);
        const bool endsAlone = end == aTarget.size() || !IsAlphabetic(aTarget[end]);
        if (!startsAlone || !endsAlone) continue;
        runs.push_back(TTextRun{static_cast<int>(at), static_cast<int>(word.size())});
        if (runs.size() == aLimit) break;
    }
    return runs;
}

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Moves a cut off the middle of a CR LF or a surrogate pair, by one unit in aDirection.
std::size_t KeepPairs(std::u16string_view aText, std::size_t aCut, int aDirection) {
    if (aCut == 0 || aCut >= aText.size()) return aCut;
    const char16_t before = aText[aCut - 1], after = aText[aCut];
    const bool inPair = (before == u'\r' && after == u'\n') || (IsHighSurrogate(before) && IsLowSurrogate(after));
    return inPair ? aCut + static_cast<std::size_t>(aDirection) : aCut;
}

constexpr char16_t kEllipsis = u'\u2026';

}  // namespace

TPaneText::TPaneText(std::u16string_view aText, int aFocus, std::size_t aLimit) {
    std::size_t begin = 0, end = aText.size();
    if (aText.size() > aLimit && aLimit > 0) {
        // A quarter of the window before the focus, the rest after it.
        const std::size_t focus = std::min(static_cast<std::size_t>(std::max(aFocus, 0)), aText.size());
        begin = focus > aLimit / 4 ? focus - aLimit / 4 : 0;
        end = std::min(begin + aLimit, aText.size());
        begin = end - aLimit;
        begin = KeepPairs(aText, begin, +1);
        end = KeepPairs(aText, end, -1);
    }
    FBegin = static_cast<int>(begin);
    FEnd = static_cast<int>(end);
    FText.reserve(end - begin + 2);
    if (begin > 0) {
        FText.push_back(kEllipsis);
        FLead = 1;
    }
    for (std::size_t i = begin; i < end; ++i) {
        const char16_t c = aText[i];
        if (c == u'\r' && i + 1 < end && aText[i + 1] == u'\n') {
            FText.push_back(u'\r');
            FDropped.push_back(static_cast<int>(++i));
        } else if (c == u'\n') {
            FText.push_back(u'\r');
        } else {
            FText.push_back(c == u'\0' ? u'\uFFFD' : c);
        }
    }
    if (end < aText.size()) FText.push_back(kEllipsis);
}

int TPaneText::ToPane(int aOffset) const {
    const int offset = std::clamp(aOffset, FBegin, FEnd);
    // Each LF dropped before the offset takes one position away.
    const auto before = std::lower_bound(FDropped.begin(), FDropped.end(), offset);
    return FLead + offset - FBegin - static_cast<int>(before - FDropped.begin());
}

TTextRun TPaneText::ToPane(TTextRun aRun) const {
    const int start = ToPane(aRun.Offset);
    return TTextRun{start, ToPane(aRun.Offset + aRun.Length) - start};
}

}  // namespace tivrel
