// Hunspell (1.7) answers a word with a hyphen that is no dictionary word,
// nor an affixed form of one, by splitting it at its hyphens (its default
// break table "-", "^-", "-$") and asking itself about the parts. Most of
// those parts are words of the same text, already asked and remembered;
// Hunspell asks them again, and for a run of several hyphens many times.
// When a dictionary's files show that no word with a hyphen can be found
// whole (beyond a few stems they name), the answer is worked out here the
// way Hunspell works it out, from the answers for the parts.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tivrel {

class THunHyphenRule {
public:
    // The rule for the dictionary of these files (the bytes of its ".aff"
    // and ".dic"); nothing when they do not show that it holds: an affix
    // file with any keyword that may bear on a word's case, its dots or its
    // hyphens (anything but encoding, flags, affixes and suggestions), a
    // single-byte encoding, an affix with a hyphen, a prefix that strips, a
    // dictionary word with a hyphen and a letter of another case table.
    // (Flags need no look: Hunspell's forbidden-word and case flags act only
    // on a word found, and such a word is found in no form.)
    static std::optional<THunHyphenRule> Of(std::string_view aAff, std::string_view aDic);

    // Whether the rule gives the answer for aWord: a word with a hyphen, of
    // ASCII, basic Cyrillic, U+2019 and the two combining accents (whose
    // case Hunspell's tables map as ours do), short enough for Hunspell, and
    // not beginning, in lower case and past a prefix of the affix file, as
    // a dictionary word with a hyphen does up to its hyphen.
    bool Answers(std::u16string_view aWord) const;

    // Hunspell's answer for aWord, one the rule answers; aAsk gives
    // Hunspell's answer for each part asked.
    bool Answer(std::u16string_view aWord, const std::function<bool(std::u16string_view)>& aAsk) const;

private:
    // In lower case, up to and including one of their hyphens: the dictionary
    // lines with a hyphen.
    std::vector<std::u16string> FHyphenStems;
    // In lower case: the prefixes that the affix file adds.
    std::vector<std::u16string> FPrefixes;
};

}  // namespace tivrel
