// Hunspell copies words of a few bytes all the time (its strings are built,
// appended and cut for every affix it tries). The C runtime's memcpy and
// memmove are made for long blocks; under Wine each short copy runs a long
// general prologue. These copy short blocks word by word in line and hand
// long ones to the processor's string copy. The library's own code and its
// static C++ runtime link these in place of the C runtime's.
#include <cstddef>
#include <cstdint>

namespace {

constexpr std::size_t kLongCopy = 64;

}  // namespace

extern "C" {

// The loops must stay loops: recognised as copies they would become calls of
// memcpy itself.
__attribute__((optimize("no-tree-loop-distribute-patterns"))) void* memcpy(void* aTo, const void* aFrom,
                                                                            std::size_t aBytes) {
    auto* to = static_cast<unsigned char*>(aTo);
    const auto* from = static_cast<const unsigned char*>(aFrom);
    if (aBytes >= kLongCopy) {
        asm volatile("rep movsb" : "+D"(to), "+S"(from), "+c"(aBytes) : : "memory");
        return aTo;
    }
    for (; aBytes >= 4; aBytes -= 4, to += 4, from += 4) {
        std::uint32_t word;
        __builtin_memcpy(&word, from, 4);  // a plain load and store
        __builtin_memcpy(to, &word, 4);
    }
    while (aBytes--) *to++ = *from++;
    return aTo;
}

// Forwards whenever no byte is written before it is read, backwards otherwise.
__attribute__((optimize("no-tree-loop-distribute-patterns"))) void* memmove(void* aTo, const void* aFrom,
                                                                             std::size_t aBytes) {
    auto* to = static_cast<unsigned char*>(aTo);
    const auto* from = static_cast<const unsigned char*>(aFrom);
    if (to <= from || to >= from + aBytes) return memcpy(aTo, aFrom, aBytes);
    while (aBytes--) to[aBytes] = from[aBytes];
    return aTo;
}

}  // extern "C"
