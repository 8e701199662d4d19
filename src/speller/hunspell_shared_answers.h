// Hunspell's answers beyond one dictionary: shared by the dictionaries that
// several threads opened from the same files (see
// THunspellLibrary::ShareAnswers), so that a word one of them asked is not
// asked again by the others. One dictionary's verdicts never change, so
// whoever asks first fills them in and every thread reads the answers it
// would have got itself. The plug-in, which checks on one thread, has none.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "speller/hunspell_dictionary.h"

namespace tivrel {

class IHunSharedAnswers {
public:
    // Whether the answers are those of a dictionary opened from aFiles.
    virtual bool Serves(const TDictionaryFiles& aFiles) = 0;
    // As THunAnswers, from any thread; a word already filed keeps its answer.
    virtual std::optional<bool> Find(std::u16string_view aWord, std::uint32_t aHash) = 0;
    virtual void Insert(std::u16string_view aWord, std::uint32_t aHash, bool aCorrect) = 0;

protected:
    ~IHunSharedAnswers() = default;
};

}  // namespace tivrel
