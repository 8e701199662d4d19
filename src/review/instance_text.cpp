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

TPaneText::TPaneText(std::u16string_view aText) {
    FText.reserve(aText.size());
    for (std::size_t i = 0; i < aText.size(); ++i) {
        const char16_t c = aText[i];
        if (c == u'\r' && i + 1 < aText.size() && aText[i + 1] == u'\n') {
            FText.push_back(u'\r');
            FDropped.push_back(static_cast<int>(++i));
        } else if (c == u'\n') {
            FText.push_back(u'\r');
        } else {
            FText.push_back(c == u'\0' ? u'\uFFFD' : c);
        }
    }
}

int TPaneText::ToPane(int aOffset) const {
    // Each LF dropped before the offset takes one position away.
    const auto before = std::lower_bound(FDropped.begin(), FDropped.end(), aOffset);
    return aOffset - static_cast<int>(before - FDropped.begin());
}

TTextRun TPaneText::ToPane(TTextRun aRun) const {
    const int start = ToPane(aRun.Offset);
    return TTextRun{start, ToPane(aRun.Offset + aRun.Length) - start};
}

}  // namespace tivrel
