// The hash of a UTF-16 word for the open-addressing tables (the unknown-word
// index, the speller's answers): four units at a time, each step mixed by a
// multiply and a shift, the end by a full avalanche, so that the low bits can
// pick the slot. Inline: every word of a pass is hashed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tivrel {

inline std::uint64_t WordHash(std::u16string_view aWord) {
    const auto mix = [](std::uint64_t h, std::uint64_t k) {
        h = (h ^ k) * 0xBF58476D1CE4E5B9ull;
        return h ^ (h >> 31);
    };
    const char16_t* p = aWord.data();
    std::size_t n = aWord.size();
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    for (; n >= 4; n -= 4, p += 4) {
        std::uint64_t k;
        std::memcpy(&k, p, sizeof k);
        h = mix(h, k);
    }
    std::uint64_t tail = 0;
    if (n > 0) std::memcpy(&tail, p, n * sizeof(char16_t));
    h = mix(h, tail);
    h ^= h >> 29;
    h *= 0x94D049BB133111EBull;
    return h ^ (h >> 32);
}

}  // namespace tivrel
