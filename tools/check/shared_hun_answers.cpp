/*
 * Keeps the shared answers in 64 shards chosen by the top six bits of a word's hash, so Find and
 * Insert lock only that word's shard; the files they belong to have a separate lock.
 */
#include "tools/check/shared_hun_answers.h"

namespace tivrel::tools {

bool TSharedHunAnswers::Serves(const TDictionaryFiles& aFiles) {
    std::lock_guard lock(FFilesLock);
    if (!FFiles) FFiles = aFiles;
    return *FFiles == aFiles;
}

std::optional<bool> TSharedHunAnswers::Find(std::u16string_view aWord, std::uint32_t aHash) {
    TShard& shard = ShardOf(aHash);
    std::lock_guard lock(shard.Lock);
    return shard.Answers.Find(aWord, aHash);
}

void TSharedHunAnswers::Insert(std::u16string_view aWord, std::uint32_t aHash, bool aCorrect) {
    TShard& shard = ShardOf(aHash);
    // One hold covers both lookup and insertion, so no duplicate slips in between.
    std::lock_guard lock(shard.Lock);
    // Two threads may have asked the same word at once.
    if (!shard.Answers.Find(aWord, aHash)) shard.Answers.Insert(aWord, aHash, aCorrect);
}

}  // namespace tivrel::tools
