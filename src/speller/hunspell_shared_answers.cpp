/*
 * Keeps answers in shards picked by the word's hash, each behind its own lock, while a separate
 * lock guards the files served.
 */
#include "speller/hunspell_shared_answers.h"

namespace tivrel {

bool THunSharedAnswers::Serves(const TDictionaryFiles& aFiles) {
    std::lock_guard lock(FFilesLock);
    // The first caller fixes the files; callers with others get false.
    if (!FFiles) FFiles = aFiles;
    return *FFiles == aFiles;
}

std::optional<bool> THunSharedAnswers::Find(std::u16string_view aWord, std::uint32_t aHash) {
    TShard& shard = ShardOf(aHash);
    std::lock_guard lock(shard.Lock);
    return shard.Answers.Find(aWord, aHash);
}

void THunSharedAnswers::Insert(std::u16string_view aWord, std::uint32_t aHash, bool aCorrect) {
    TShard& shard = ShardOf(aHash);
    // Held over lookup and insertion together, so no other thread files the word between them.
    std::lock_guard lock(shard.Lock);
    // Two threads may have asked the same word at once.
    if (!shard.Answers.Find(aWord, aHash)) shard.Answers.Insert(aWord, aHash, aCorrect);
}

}  // namespace tivrel
