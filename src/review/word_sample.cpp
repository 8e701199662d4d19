#include "review/word_sample.h"

#include <algorithm>
#include <vector>

#include "platform/text.h"
#include "platform/unicode.h"

namespace tivrel {

namespace {

constexpr std::u16string_view kDots = u"...";
// The target is lower-cased piece by piece, so that a word found early
// leaves the rest of a long text alone.
constexpr std::size_t kLowerChunk = 4096;

bool IsWordChar(char16_t c) { return unicode::IsLetterOrDigit(c); }

// Width below aLimit; texts too long to measure never are.
bool NarrowerThan(std::u16string_view aText, int aLimit, const TTextMeasure& aMeasure) {
    return aText.size() <= kLongestMeasuredText && aMeasure(aText) < aLimit;
}

}  // namespace

std::size_t FindWholeWord(std::u16string_view aText, std::u16string_view aWord, bool aIgnoreCase) {
    if (aWord.empty() || aWord.size() > aText.size()) return std::u16string_view::npos;
    const std::u16string pattern = aIgnoreCase ? platform::LowerUser(aWord) : std::u16string(aWord);
    const std::size_t m = pattern.size();
    // Knuth-Morris-Pratt: linear in both lengths, whatever the texts repeat.
    std::vector<std::size_t> border(m, 0);
    for (std::size_t i = 1, k = 0; i < m; ++i) {
        while (k > 0 && pattern[i] != pattern[k]) k = border[k - 1];
        if (pattern[i] == pattern[k]) ++k;
        border[i] = k;
    }
    std::size_t matched = 0;
    std::u16string lowered;
    for (std::size_t chunkStart = 0; chunkStart < aText.size(); chunkStart += kLowerChunk) {
        std::u16string_view chunk = aText.substr(chunkStart, kLowerChunk);
        if (aIgnoreCase) {
            lowered = platform::LowerUser(chunk);
            chunk = lowered;
        }
        for (std::size_t j = 0; j < chunk.size(); ++j) {
            const char16_t c = chunk[j];
            while (matched > 0 && pattern[matched] != c) matched = border[matched - 1];
            if (pattern[matched] == c) ++matched;
            if (matched < m) continue;
            const std::size_t end = chunkStart + j + 1;
            const std::size_t start = end - m;
            // Lower-casing keeps a letter a letter: the original text decides.
            if ((start == 0 || !IsWordChar(aText[start - 1])) && (end == aText.size() || !IsWordChar(aText[end])))
                return start;
            matched = border[m - 1];
        }
    }
    return std::u16string_view::npos;
}

TSample BuildSample(std::u16string_view aTarget, std::u16string_view aWord, int aCellWidth,
                    const TTextMeasure& aMeasure) {
    TSample sample;
    sample.Window = aTarget;
    if (aWord.empty()) return sample;
    const bool ignoreCase = std::none_of(aWord.begin(), aWord.end(), unicode::IsUpper);
    const std::size_t at = FindWholeWord(aTarget, aWord, ignoreCase);
    if (at == std::u16string_view::npos) return sample;
    sample.Start = static_cast<int>(at) + 1;
    sample.Length = static_cast<int>(aWord.size());
    if (NarrowerThan(aTarget, aCellWidth - 16, aMeasure)) return sample;

    // A window of whole words around the occurrence, fewer words while it is
    // too wide; the narrowest (budget 6) is kept as it is.
    const std::size_t end = aTarget.size();
    std::size_t left = at, right = at;
    for (int budget = 12;; budget -= 2) {
        left = right = at;
        for (int crossed = 0; crossed < budget && (left > 0 || right < end);) {
            while (left > 0 && !IsWordChar(aTarget[left - 1])) --left;
            if (left > 0) {
                while (left > 0 && IsWordChar(aTarget[left - 1])) --left;
                ++crossed;
            }
            while (right < end && !IsWordChar(aTarget[right])) ++right;
            if (right < end) {
                while (right < end && IsWordChar(aTarget[right])) ++right;
                ++crossed;
            }
        }
        const std::u16string_view window = aTarget.substr(left, right - left);
        if (budget <= 6 || NarrowerThan(window, aCellWidth - 8 - 3, aMeasure)) break;
    }
    sample.Window = aTarget.substr(left, right - left);
    sample.LeadingDots = left > 0;
    sample.TrailingDots = right < end;
    sample.Start = static_cast<int>(at - left) + 1 + (sample.LeadingDots ? 3 : 0);
    // A word of many runs may reach past the narrowest window: the underline stops at its end.
    sample.Length = static_cast<int>(std::min(aWord.size(), right - at));
    return sample;
}

std::u16string TSample::Text() const {
    std::u16string text;
    text.reserve(Window.size() + 6);
    if (LeadingDots) text += kDots;
    text += Window;
    if (TrailingDots) text += kDots;
    return text;
}

std::u16string_view TSample::Before() const {
    if (Start <= 0) return Window;
    return Window.substr(0, static_cast<std::size_t>(Start - 1 - (LeadingDots ? 3 : 0)));
}

std::u16string_view TSample::Word() const {
    if (Start <= 0) return {};
    return Window.substr(Before().size(), static_cast<std::size_t>(Length));
}

std::u16string_view TSample::After() const {
    if (Start <= 0) return {};
    return Window.substr(Before().size() + Word().size());
}

}  // namespace tivrel
