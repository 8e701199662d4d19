// An open Hunspell dictionary: the library's handle, the files it was read
// from and the answers it has given. Closing it (destruction) releases the
// handle, unless the library was released first and took it along.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "speller/hunspell_answers.h"
#include "speller/hunspell_hyphen_rule.h"

namespace tivrel {

class THunspellLibrary;
using THunHandle = void*;

// What tells a dictionary's files apart from any other files, or from the
// same files rewritten: their paths, sizes and modification times.
struct TDictionaryFiles {
    std::u16string Aff;
    std::u16string Dic;
    std::uint64_t AffSize = 0;
    std::uint64_t DicSize = 0;
    std::int64_t AffTime = 0;
    std::int64_t DicTime = 0;
    bool operator==(const TDictionaryFiles&) const = default;
};

// The identity of the two files as they are now; nothing when either
// cannot be looked at.
std::optional<TDictionaryFiles> DictionaryFilesOf(const std::u16string& aAff, const std::u16string& aDic);

class THunDictionary {
public:
    // Takes over aHandle, opened by aLibrary from the files aFiles (nothing:
    // files that could not be told apart, so never to be opened again in
    // their place). aCodePage is the one its words are converted to.
    THunDictionary(const THunspellLibrary& aLibrary, THunHandle aHandle, std::optional<TDictionaryFiles> aFiles,
                   unsigned aCodePage);
    ~THunDictionary();
    THunDictionary(const THunDictionary&) = delete;
    THunDictionary& operator=(const THunDictionary&) = delete;

    THunHandle Handle() const { return FHandle; }
    // False once the library it came from was released: the handle is gone.
    bool Alive() const;
    const std::optional<TDictionaryFiles>& Files() const { return FFiles; }
    unsigned CodePage() const { return FCodePage; }
    // Hunspell's answers never change for an open dictionary, so they stay
    // with it for as long as it is open.
    THunAnswers& Answers() { return FAnswers; }
    // How the answers for words with a hyphen follow from those for their
    // parts, when the files show it; else null.
    const THunHyphenRule* HyphenRule() const { return FHyphenRule ? &*FHyphenRule : nullptr; }
    void SetHyphenRule(std::optional<THunHyphenRule> aRule) { FHyphenRule = std::move(aRule); }

private:
    const THunspellLibrary& FLibrary;
    THunHandle FHandle;
    std::uint32_t FGeneration;
    std::optional<TDictionaryFiles> FFiles;
    unsigned FCodePage;
    THunAnswers FAnswers;
    std::optional<THunHyphenRule> FHyphenRule;
};

}  // namespace tivrel
