#include "collections/lower_case.h"

#include <gtest/gtest.h>

#include "platform/text.h"

namespace tivrel {
namespace {

// The per-word mapping must give what the system's invariant mapping gives,
// or the speller's questions and the list's keys would change with the build.
TEST(LowerCase, AgreesWithTheInvariantMappingOnEveryCodeUnit) {
    std::u16string buffer;
    int differences = 0;
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        const std::u16string unit(1, static_cast<char16_t>(c));
        const std::u16string expected = platform::LowerInvariant(unit);
        if (LowerInvariantIn(unit, buffer) == expected) continue;
        if (++differences <= 20) ADD_FAILURE() << std::hex << "U+" << static_cast<unsigned>(c);
    }
    EXPECT_EQ(differences, 0);
}

TEST(LowerCase, MapsWholeWordsAsTheSystemDoes) {
    std::u16string buffer;
    const std::u16string lower = u"београд-1";
    EXPECT_EQ(LowerInvariantIn(lower, buffer).data(), lower.data());  // not copied
    for (const std::u16string word : {u"ЉубОМИР Ивић", u"Ab", u"", u"ǅAK", u"aǅ", u"Ω-Å", u"ĐorđeVIĆ", u"İSTANBUL"})
        EXPECT_EQ(LowerInvariantIn(word, buffer), platform::LowerInvariant(word));
}

}  // namespace
}  // namespace tivrel
