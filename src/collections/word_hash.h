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
    // The last one to three units as a memcpy into a zeroed number would
    // give them, but built in registers: a load that gathers several small
    // stores waits until they reach the cache, behind every earlier store.
    std::uint64_t tail = 0;
    if (n >= 2) {
        std::uint32_t pair;
        std::memcpy(&pair, p, sizeof pair);
        tail = pair;
        if (n == 3) tail |= static_cast<std::uint64_t>(p[2]) << 32;
    } else if (n == 1) {
        tail = p[0];
    }
    h = mix(h, tail);
    h ^= h >> 29;
    h *= 0x94D049BB133111EBull;
    return h ^ (h >> 32);
}

}  // namespace tivrel
