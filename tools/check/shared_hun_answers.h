// The answers that the workers' dictionaries share, safe for threads: in
// shards of their own lock each, so that the threads seldom meet on one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string_view>

#include "speller/hunspell_answers.h"
#include "speller/hunspell_shared_answers.h"

namespace tivrel::tools {

class TSharedHunAnswers final : public IHunSharedAnswers {
public:
    // The first dictionary to ask binds the answers to its files; one of any
    // other files (rewritten meanwhile, say) keeps its answers apart.
    bool Serves(const TDictionaryFiles& aFiles) override;
    std::optional<bool> Find(std::u16string_view aWord, std::uint32_t aHash) override;
    void Insert(std::u16string_view aWord, std::uint32_t aHash, bool aCorrect) override;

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

}  // namespace tivrel::tools
