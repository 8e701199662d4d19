#include "collections/unknown_word.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/text.h"
#include "platform/unicode.h"

namespace tivrel {
namespace {

TEST(UnknownWordKey, LowersOnlyWordsWithALowerCaseLetter) {
    struct Case {
        std::u16string word, key;
    } cases[] = {
        {u"", u""},
        {u"123", u"123"},
        {u"ABC", u"ABC"},
        {u"AbC", u"abc"},
        {u"Београд", u"београд"},
        {u"ПЕТАР", u"ПЕТАР"},
        {u"ЉубОМИР", u"љубомир"},
        {u"Ђурђевдан", u"ђурђевдан"},
        {u"НАТО-у", u"нато-у"},
        {u"X-15", u"X-15"},
        // The scan for a lower-case letter stops at the first NUL.
        {std::u16string(u"AB\0c", 4), std::u16string(u"AB\0c", 4)},
        // A lone surrogate is no letter and is kept as it is.
        {std::u16string(u"A\xD800", 2), std::u16string(u"A\xD800", 2)},
        {std::u16string(u"Ab\xDC00", 3), std::u16string(u"ab\xDC00", 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(TUnknownWord::KeyOf(c.word), c.key);
}

// Whether a word is lowered turns on the general category of each unit, as
// the system's tables give it; checked for every code unit beside a capital,
// and beside a small letter (then the word is lowered, whatever the unit;
// a rare unit the system leaves as it is may still be copied).
TEST(UnknownWordKey, LowersExactlyWhenAUnitIsALowerCaseLetter) {
    int differences = 0;
    for (char32_t c = 1; c <= 0xFFFF; ++c) {
        const std::u16string word{u'Q', static_cast<char16_t>(c)};
        const std::u16string expected = unicode::IsLower(static_cast<char16_t>(c)) ? platform::LowerInvariant(word) : word;
        const std::u16string lowered{static_cast<char16_t>(c), u'q'};
        const std::u16string loweredKey = platform::LowerInvariant(lowered);
        if (TUnknownWord::KeyOf(word) == expected && TUnknownWord::IsOwnKey(word) == (expected == word) &&
            TUnknownWord::KeyOf(lowered) == loweredKey && (!TUnknownWord::IsOwnKey(lowered) || loweredKey == lowered))
            continue;
        if (++differences <= 20) ADD_FAILURE() << std::hex << "U+" << static_cast<unsigned>(c);
    }
    EXPECT_EQ(differences, 0);
}

TEST(UnknownWordText, SetTextDropsTheCachedKeyUpdateTextKeepsIt) {
    TUnknownWord word(u"Beograd");
    EXPECT_EQ(word.Key(), u"beograd");
    word.SetText(u"NATO");
    EXPECT_EQ(word.Key(), u"NATO");

    TUnknownWord other(u"Beograd");
    other.UpdateText(u"Beograd");  // same spelling: nothing changes
    EXPECT_EQ(other.Text(), u"Beograd");
    other.UpdateText(u"BEOGRAD");  // another spelling: the key becomes the text
    EXPECT_EQ(other.Text(), u"beograd");
    EXPECT_EQ(other.Key(), u"beograd");

    // A text that was its own key and is no longer: the next spelling again
    // turns it into the key, and the other way round.
    TUnknownWord renamed(u"beograd");
    renamed.SetText(u"Beograd");
    renamed.UpdateText(u"BEOGRAD");
    EXPECT_EQ(renamed.Text(), u"beograd");
    TUnknownWord upper(u"Nato");
    upper.SetText(u"NATO");
    upper.UpdateText(u"Nato");
    EXPECT_EQ(upper.Text(), u"NATO");
}

TEST(UnknownWordData, KeepsSegmentsInOrderWithNilAndDoesNotOwnThem) {
    auto a = std::make_unique<TSegmentData>(reinterpret_cast<TSegId>(1), u"s", u"t");
    {
        TUnknownWord word(u"x");
        word.Add(nullptr);
        word.Add(a.get());
        ASSERT_EQ(word.Data().size(), 2u);
        EXPECT_EQ(word.Data()[0], nullptr);
        EXPECT_EQ(word.Data()[1], a.get());
    }
    EXPECT_EQ(a->Target(), u"t");  // still alive after the word is gone
}

// The latest segments wait in the word until the list is read: whatever the
// number of adds between reads, and after SetData, the list is the adds in order.
TEST(UnknownWordData, ReadsBetweenAddsSeeEveryAddInOrder) {
    std::vector<TSegmentData> segments;
    for (int i = 0; i < 40; ++i) segments.emplace_back(reinterpret_cast<TSegId>(i + 1), u"", u"");
    for (std::size_t readEvery : {1u, 2u, 3u, 4u, 5u, 9u, 100u}) {
        TUnknownWord word(u"x");
        std::vector<const TSegmentData*> expected;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const TSegmentData* segment = i % 7 == 3 ? nullptr : &segments[i];
            word.Add(segment);
            expected.push_back(segment);
            if ((i + 1) % readEvery == 0) {
                ASSERT_EQ(word.Data(), expected) << readEvery << " " << i;
            }
            if (i == 17) {  // some taken away, then more added
                expected.erase(expected.begin(), expected.begin() + 5);
                word.SetData(expected);
                word.Add(&segments[0]);
                expected.push_back(&segments[0]);
            }
        }
        EXPECT_EQ(word.Data(), expected) << readEvery;
        const TUnknownWord copy = word;
        EXPECT_EQ(copy.Data(), expected) << readEvery;
    }
}

}  // namespace
}  // namespace tivrel
