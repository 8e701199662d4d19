// Type-ahead: the typed text across pauses, and where it leads in the excluded list.
#include "review/type_ahead.h"

#include <gtest/gtest.h>

#include <memory>

#include "review/excluded_list.h"

namespace tivrel {
namespace {

// Checks how typed keys gather into one text, and which row of the excluded list that text leads
// to. The key times and the text are tested first on their own. The row search is then tested with
// ready-made texts, so it needs no clock.
TEST(TypeAhead, KeysWithoutAPauseMakeOneTextAcrossTheClocksWrap) {
    struct Key {
        char16_t typed;
        std::uint32_t at;
        const char16_t* text;
        bool repeats;
    };
    TTypeAhead typeAhead;
    // Gaps of 900 and 1000 extend the text, 1001 starts it anew. The last gap crosses the 32-bit
    // wrap: 0x00000010 minus 0xFFFFFF00 is 0x110, or 272, so b still joins a.
    for (const Key& k : {Key{u'b', 5000, u"b", false}, Key{u'e', 5900, u"be", false}, Key{u'o', 6900, u"beo", false},
                         Key{u'x', 7901, u"x", false}, Key{u'x', 8000, u"xx", true}, Key{u'x', 8100, u"xxx", true},
                         Key{u'a', 0xFFFFFF00u, u"a", false}, Key{u'b', 0x00000010u, u"ab", false}}) {
        EXPECT_EQ(typeAhead.Type(k.typed, k.at), k.text) << k.at;
        EXPECT_EQ(typeAhead.Repeats(), k.repeats) << k.at;
    }
    // The next key comes only 16 later, so without the reset it would read "abc".
    typeAhead.Reset();
    EXPECT_EQ(typeAhead.Type(u'c', 0x00000020u), u"c");
}

TEST(TypeAhead, RepeatedLetterStepsThroughTheEntriesStartingWithItAndWraps) {
    std::vector<std::unique_ptr<TUnknownWord>> words;
    TExcludedList list;
    for (const char16_t* t : {u"alfa", u"beo", u"Beograd", u"beton", u"gama"}) {
        words.push_back(std::make_unique<TUnknownWord>(t));
        list.Add(words.back()->Text(), words.back().get());
    }
    struct Case {
        const char16_t* typed;
        bool repeats;
        int caret, found;
    };
    // From row 1 a repeated b goes to 2, from 3 it wraps to 1. "be" at row 3 finds 1, although row
    // 3 matches too.
    for (const Case& c : {Case{u"bb", true, 1, 2}, Case{u"bbb", true, 2, 3}, Case{u"bb", true, 3, 1},
                          Case{u"bb", true, 0, 1}, Case{u"bb", true, 4, 1}, Case{u"bb", true, -1, 1},
                          Case{u"be", false, 3, 1}, Case{u"zz", true, 1, -1}, Case{u"bx", false, 1, -1}}) {
        EXPECT_EQ(list.FindTyped(c.typed, c.repeats, c.caret), c.found)
            << std::string(c.typed, c.typed + 2) << " " << c.caret;
    }
}

}  // namespace
}  // namespace tivrel
