// The instance panes' texts: which occurrences of the word are marked, and
// how a text maps onto a rich-text pane's positions.
#include "review/instance_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tivrel {
namespace {

using TRuns = std::vector<TTextRun>;

// A run is an offset and a length in UTF-16 units, and a match counts only when no letter touches
// either end. Digits, marks, lone surrogates and NULs therefore all act as boundaries, and matches
// may overlap: "11" in "111" gives runs at 0 and 1. In "11121" the first three units fit "1121"
// only up to its second 1, so the search must go back to offset 1 to find the match.
TEST(MarkedOccurrences, MarksWholeWordsIgnoringCase) {
    struct Case {
        const char* name;
        std::u16string word, target;
        TRuns want;
    };
    const Case cases[] = {
        {"every case of a Latin word", u"kuća", u"Kuća, kuća i KUĆA", {{0, 4}, {6, 4}, {13, 4}}},
        {"every case of a Cyrillic word", u"кућа", u"Кућа, КУЋА и кућа.", {{0, 4}, {6, 4}, {13, 4}}},
        {"the row's spelling does not matter", u"KUĆA", u"kuća", {{0, 4}}},
        {"not inside a longer word", u"grad", u"gradovi Beograd", {}},
        {"digits are boundaries", u"grad", u"grad2 2grad", {{0, 4}, {7, 4}}},
        {"punctuation and spaces are boundaries", u"grad", u"(grad) grad-a \"grad\"", {{1, 4}, {7, 4}, {15, 4}}},
        {"a word of non-letters found overlapping", u"11", u"111", {{0, 2}, {1, 2}}},
        {"a restart inside a partial match", u"1121", u"11121", {{1, 4}}},
        {"overlapping at a shared border", u"1.1", u"1.1.1", {{0, 3}, {2, 3}}},
        {"a combining mark is no letter", u"grad", u"grad\u0301", {{0, 4}}},
        {"right-to-left marks around the word", u"grad", u"\u200Fgrad\u200F", {{1, 4}}},
        {"a lone surrogate beside the word", u"grad", u"\xD835grad\xDC00", {{1, 4}}},
        {"NULs in the target", u"grad", std::u16string(u"grad\0grad", 9), {{0, 4}, {5, 4}}},
        {"an empty word marks nothing", u"", u"grad", {}},
        {"a word longer than the target", u"gradovi", u"grad", {}},
        {"an empty target", u"grad", u"", {}},
    };
    // The row's name is streamed into the message because the loop goes on after a failed EXPECT,
    // and the line number is the same for every row.
    for (const Case& c : cases) EXPECT_EQ(MarkedOccurrences(c.word, c.target), c.want) << c.name;
}

// The optional third argument caps the number of runs, counted from the start of the target; 0
// yields an empty result, not an unlimited one.
TEST(MarkedOccurrences, StopsAtTheLimit) {
    EXPECT_EQ(MarkedOccurrences(u"a", u"a a a a", 2), (TRuns{{0, 1}, {2, 1}}));
    EXPECT_EQ(MarkedOccurrences(u"a", u"a a", 0), TRuns{});
    std::u16string many;
    // Each round adds two units, so occurrence n, counted from zero, starts at 2 * n. The ten
    // extra words make sure that the default limit ends the search, not the end of the text.
    for (std::size_t i = 0; i < kMaxMarkedOccurrences + 10; ++i) many += u"a ";
    const TRuns runs = MarkedOccurrences(u"a", many);
    // This has to be an ASSERT: calling back() on an empty vector below would be undefined.
    ASSERT_EQ(runs.size(), kMaxMarkedOccurrences);
    EXPECT_EQ(runs.back().Offset, static_cast<int>(2 * (kMaxMarkedOccurrences - 1)));
}

// The long run holds the word's letters at over a million offsets, but there a neighbouring "a"
// always rules the match out. Comparing all 5000 letters at each offset would take about five
// billion steps. Only the copy after the space has a boundary on both sides, at offset 2^20 + 1.
TEST(MarkedOccurrences, FindsTheWordAtTheEndOfAMegabyteSegment) {
    // Long runs of partial matches: every letter repeats the word's start.
    const std::u16string word(5000, u'a');
    std::u16string target(1 << 20, u'a');
    target += u' ';
    target += word;
    EXPECT_EQ(MarkedOccurrences(word, target), (TRuns{{(1 << 20) + 1, 5000}}));
}

// The function judges a single UTF-16 unit, so half of a surrogate pair is no letter even where
// the whole pair would encode one.
TEST(IsAlphabetic, LettersOnly) {
    struct Case {
        char16_t c;
        bool want;
    };
    const Case cases[] = {
        {u'a', true},      {u'Z', true},       {u'ć', true},      {u'Ђ', true},      {u'ж', true},
        {u'\u00AA', true},  // ª, a letter without case
        {u'\u02B0', true},  // modifier letter
        {u'\u216B', true},  // Roman numeral twelve, a letter number
        {u'0', false},     {u'9', false},      {u'\u0663', false},  // Arabic-Indic three
        {u'_', false},     {u'-', false},      {u' ', false},     {u'\0', false},    {u'\u0301', false},
        {u'\u200F', false}, {u'\xD835', false}, {u'\xDC00', false}, {u'\uFFFD', false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsAlphabetic(c.c), c.want) << "U+" << std::hex << int(c.c);
}

// A CR takes a directly following LF with it, while any other LF becomes a CR of its own. This is
// why LF CR gives two breaks and CR LF CR LF LF gives three. A NUL is replaced one for one, so it
// shifts no later position.
TEST(PaneText, OneCarriageReturnPerLineBreakAndNoNul) {
    struct Case {
        const char* name;
        std::u16string text, want;
    };
    const Case cases[] = {
        {"plain text unchanged", u"grad i selo", u"grad i selo"},
        {"CR LF is one CR", u"a\r\nb", u"a\rb"},
        {"a lone LF is a CR", u"a\nb", u"a\rb"},
        {"a lone CR stays", u"a\rb", u"a\rb"},
        {"LF CR is two breaks", u"a\n\rb", u"a\r\rb"},
        {"breaks in a row", u"\r\n\r\n\n", u"\r\r\r"},
        {"a NUL is shown, not an end", std::u16string(u"a\0b", 3), u"a\uFFFDb"},
        {"surrogates and marks kept", u"\xD835\u200Fx\u0301", u"\xD835\u200Fx\u0301"},
        {"empty", u"", u""},
    };
    for (const Case& c : cases) EXPECT_EQ(TPaneText(c.text).Text(), c.want) << c.name;
}

TEST(PaneText, MapsOffsetsPastDroppedLineFeeds) {
    const std::u16string text = u"ab\r\ncd\r\n\r\nef\ngh";
    const TPaneText pane(text);
    // Each character of the text but a line feed stands at its pane position.
    for (int offset = 0; offset <= static_cast<int>(text.size()); ++offset) {
        const int at = pane.ToPane(offset);
        ASSERT_GE(at, 0);
        ASSERT_LE(at, static_cast<int>(pane.Text().size()));
        if (offset == static_cast<int>(text.size())) break;
        const char16_t c = text[static_cast<std::size_t>(offset)];
        if (c != u'\n') {
            EXPECT_EQ(pane.Text()[static_cast<std::size_t>(at)], c) << offset;
        }
    }
    // Three line feeds, at 3, 7 and 9, are dropped before "ef", so 10 becomes 7. The lone LF at 12
    // turns into a CR and keeps its place, so "gh" also moves by three, from 13 to 10.
    EXPECT_EQ(pane.ToPane(TTextRun{10, 2}), (TTextRun{7, 2}));  // "ef"
    EXPECT_EQ(pane.ToPane(TTextRun{13, 2}), (TTextRun{10, 2}));  // "gh"
    // A run's length can shrink as well: the end, 6, maps to 5 because the LF at 3 lies inside the
    // run.
    EXPECT_EQ(pane.ToPane(TTextRun{0, 6}), (TTextRun{0, 5}));  // "ab\r\ncd"
    EXPECT_EQ(pane.ToPane(static_cast<int>(text.size())), static_cast<int>(pane.Text().size()));
}

// With a limit of 8 the window starts two units before the focus, then is moved to fit the text:
// focus 6 shows 4 to 11, focus 14 shows 8 to 15. A cut that would split a surrogate pair or a CR
// LF makes the window one unit shorter. The ellipses come on top of the limit.
TEST(PaneText, ALongTextIsAWindowAroundTheFocus) {
    struct Case {
        const char* name;
        std::u16string text;
        int focus;
        std::u16string want;
    };
    const std::u16string pair = u"abcdefg\xD83D\xDE00jklmnop";  // a surrogate pair at 7..8
    const Case cases[] = {
        {"short enough: whole", u"abcdefgh", 5, u"abcdefgh"},
        {"focus at the start", u"abcdefghijklmnop", 0, u"abcdefgh\u2026"},
        {"a quarter before the focus", u"abcdefghijklmnop", 6, u"\u2026efghijkl\u2026"},
        {"focus near the end", u"abcdefghijklmnop", 14, u"\u2026ijklmnop"},
        {"focus past the end", u"abcdefghijklmnop", 99, u"\u2026ijklmnop"},
        {"a pair not cut at the start", pair, 10, u"\u2026jklmnop"},
        {"a pair not cut at the end", pair, 0, u"abcdefg\u2026"},
        {"CR LF not cut", u"abcdefg\r\njklmnop", 0, u"abcdefg\u2026"},
    };
    for (const Case& c : cases) EXPECT_EQ(TPaneText(c.text, c.focus, 8).Text(), c.want) << c.name;
}

TEST(PaneText, WindowMapsAndClipsRuns) {
    const TPaneText pane(u"abcdefghijklmnop", 6, 8);  // "…efghijkl…": e..l are text 4..11
    // The window starts at text offset 4 and the ellipsis takes pane position 0, so offset 6 maps
    // to 6 - 4 + 1 = 3.
    EXPECT_EQ(pane.ToPane(TTextRun{6, 2}), (TTextRun{3, 2}));
    EXPECT_EQ(pane.Text().substr(3, 2), u"gh");
    // A run is shown only if it lies wholly in the window: 4 to 12 just fits, while the next two
    // runs each have one unit outside.
    EXPECT_TRUE(pane.Shows(TTextRun{4, 8}));
    EXPECT_FALSE(pane.Shows(TTextRun{3, 2}));
    EXPECT_FALSE(pane.Shows(TTextRun{11, 2}));
    EXPECT_EQ(pane.ToPane(0), 1) << "clipped to the window, after the ellipsis";
    // Offsets past the window clip to its end, position 9, which is just before the closing
    // ellipsis.
    EXPECT_EQ(pane.ToPane(16), 9);
}

}  // namespace
}  // namespace tivrel
