// Hunspell's answers shared by the dictionaries that several threads opened
// from the same files, so that a word one of them asked is not asked again
// by the others. One dictionary's verdicts never change, so whoever asks
// first fills the table and every thread reads the answers it would have
// got itself. Split into shards of their own lock each: the threads seldom
// meet on one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string_view>

#include "speller/hunspell_answers.h"
#include "speller/hunspell_dictionary.h"

namespace tivrel {

class THunSharedAnswers {
public:
    // Whether the answers are those of a dictionary opened from aFiles: the
    // first dictionary to ask binds the table to its files, and a dictionary
    // of any other files (rewritten meanwhile, say) keeps its answers apart.
    bool Serves(const TDictionaryFiles& aFiles);

    // As THunAnswers, for any thread; a word already filed keeps its answer.
    std::optional<bool> Find(std::u16string_view aWord, std::uint32_t aHash);
    void Insert(std::u16string_view aWord, std::uint32_t aHash, bool aCorrect);

private:
    static constexpr std::size_t kShardBits = 6;
    // A cache line each, so that the locks of neighbours do not contend.
    struct alignas(64) TShard {
        std::mutex Lock;
        THunAnswers Answers{THunAnswers::kMaxAnswers >> kShardBits};
    };
    // By the hash's top bits: the shard's table probes from its low ones.
    TShard& ShardOf(std::uint32_t aHash) { return FShards[aHash >> (32 - kShardBits)]; }

    std::array<TShard, std::size_t{1} << kShardBits> FShards;
    std::mutex FFilesLock;
    std::optional<TDictionaryFiles> FFiles;
};

}  // namespace tivrel
