// Contiguous blocks of a job, for the workers that share it.
#pragma once

#include <cstddef>

namespace tivrel::tools {

struct TBlock {
    std::size_t First = 0;
    std::size_t Last = 0;  // one past the block's last item
};

// Block aIndex of aCount items cut into aBlocks contiguous blocks whose sizes
// differ by at most one, in order.
inline TBlock BlockOf(std::size_t aCount, std::size_t aBlocks, std::size_t aIndex) {
    const std::size_t size = aCount / aBlocks;
    const std::size_t longer = aCount % aBlocks;  // the first ones get one more
    const std::size_t first = aIndex * size + (aIndex < longer ? aIndex : longer);
    return {first, first + size + (aIndex < longer ? 1 : 0)};
}

}  // namespace tivrel::tools
