/*
 * Identifies a dictionary's files by their state on disk, and ties an open handle to the library
 * generation it was opened in.
 */
#include "speller/hunspell_dictionary.h"

#include "platform/system.h"
#include "speller/hunspell_library.h"

namespace tivrel {

std::optional<TDictionaryFiles> DictionaryFilesOf(const std::u16string& aAff, const std::u16string& aDic) {
    const std::optional<std::uint64_t> affSize = platform::FileSize(aAff);
    const std::optional<std::uint64_t> dicSize = platform::FileSize(aDic);
    const std::optional<std::int64_t> affTime = platform::FileModificationTime(aAff);
    const std::optional<std::int64_t> dicTime = platform::FileModificationTime(aDic);
    // One missing value voids the identity, so a partial one never compares equal.
    if (!affSize || !dicSize || !affTime || !dicTime) return std::nullopt;
    return TDictionaryFiles{aAff, aDic, *affSize, *dicSize, *affTime, *dicTime};
}

// The generation is read here, so aHandle must belong to the current one; aLibrary must outlive
// this object, whose destructor asks it again.
THunDictionary::THunDictionary(const THunspellLibrary& aLibrary, THunHandle aHandle,
                               std::optional<TDictionaryFiles> aFiles, unsigned aCodePage)
    : FLibrary(aLibrary),
      FHandle(aHandle),
      FGeneration(aLibrary.Generation()),
      FFiles(std::move(aFiles)),
      FCodePage(aCodePage) {}

THunDictionary::~THunDictionary() {
    if (Alive()) FLibrary.Uninitialize(FHandle);
}

bool THunDictionary::Alive() const { return FGeneration == FLibrary.Generation(); }

}  // namespace tivrel
