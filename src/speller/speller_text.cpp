/*
 * Backs the speller's exclusion options with plain scans over borrowed views: whether a target
 * merely repeats its source, whether a word stands alone in a text, and whether a text has
 * Cyrillic letters. Nothing is copied or kept between calls, and letters are compared without case
 * folding.
 */
#include "speller/speller_text.h"

#include "platform/unicode.h"

namespace tivrel {
namespace {

bool IsBlank(char16_t c) { return c <= u'\u0020'; }

std::u16string_view TrimEnd(std::u16string_view s) {
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::u16string_view TrimStart(std::u16string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    return s;
}

}  // namespace

bool IsSimilarText(std::u16string_view aSource, std::u16string_view aTarget) {
    std::u16string_view source = TrimEnd(aSource);
    std::u16string_view target = TrimEnd(aTarget);
    if (source == target) return true;
    source = TrimStart(source);
    target = TrimStart(target);
    // Lengths are compared after trimming, so inner spacing counts: "a  b" and "a b" differ.
    if (source.size() != target.size()) return false;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char16_t s = source[i];
        const char16_t t = target[i];
        // Differing characters pass only if neither is a letter or digit: "Yes." matches "Yes!",
        // but not "Yes1".
        if (s != t && (unicode::IsLetterOrDigit(s) || unicode::IsLetterOrDigit(t))) return false;
    }
    return true;
}

bool FindWholeWord(std::u16string_view aWord, std::u16string_view aText, std::size_t& aPosition) {
    aPosition = 0;
    if (aWord.empty()) return false;
    // A rejected hit resumes one character later. For "cat" in "concat cat", index 3 fails because
    // 'n' precedes it; index 7 succeeds and gives position 8.
    for (std::size_t at = aText.find(aWord); at != std::u16string_view::npos; at = aText.find(aWord, at + 1)) {
        const std::size_t end = at + aWord.size();
        const bool freeBefore = at == 0 || !unicode::IsLetter(aText[at - 1]);
        const bool freeAfter = end == aText.size() || !unicode::IsLetter(aText[end]);
        if (freeBefore && freeAfter) {
            aPosition = at + 1;
            return true;
        }
    }
    return false;
}

bool HasCyrillicLetter(std::u16string_view aText) {
    for (const char16_t c : aText) {
        if ((c >= 0x0400 && c <= 0x0481) || (c >= 0x048A && c <= 0x052F) || (c >= 0x1C80 && c <= 0x1C88) ||
            (c >= 0xA640 && c <= 0xA66E) || (c >= 0xA67F && c <= 0xA69D))
            return true;
    }
    return false;
}

}  // namespace tivrel
