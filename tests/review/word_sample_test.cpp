// The Sample cell's text: the whole-word search and the window of words.
#include "review/word_sample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tivrel {
namespace {

// With a fixed width the cell widths can be worked out by hand: "ab cd" is 5 units or 30 pixels.
// It is shown whole in a cell of 47 and no longer passes the first test at 46, so the whole text
// needs 17 pixels beyond its own width.
constexpr int kCharWidth = 6;

// Every code unit 6 pixels wide; counts the calls and the longest text measured.
struct TCountingMeasure {
    int Calls = 0;
    std::size_t Longest = 0;
    // The returned function captures this, so the struct must stay alive and in place for as long
    // as BuildSample may call it.
    TTextMeasure Measure() {
        return [this](std::u16string_view aText) {
            ++Calls;
            Longest = std::max(Longest, aText.size());
            return static_cast<int>(aText.size()) * kCharWidth;
        };
    }
};

// "w01 w02 ... w40": 40 words of 3 characters.
std::u16string FortyWords() {
    std::u16string text;
    for (int i = 1; i <= 40; ++i) {
        if (i > 1) text += u' ';
        text += u'w';
        // Tens and units digit are written separately, so the word has 3 characters for any number
        // up to 99: 7 gives "w07". The expected positions below count on 4 units per word with its
        // space.
        text += static_cast<char16_t>(u'0' + i / 10);
        text += static_cast<char16_t>(u'0' + i % 10);
    }
    return text;
}

TEST(WordSampleTest, FindsOnlyWholeWords) {
    constexpr std::size_t none = std::u16string::npos;
    struct TCase {
        const char* name;
        std::u16string target, word;
        bool ignoreCase;
        // Zero-based index in code units, or npos. In "Beograd je grad" the "grad" at the end of
        // the first word is passed over and the one at 11 is returned.
        std::size_t at;
    } cases[] = {
        {"case ignored", u"Beograd je grad", u"beograd", true, 0},
        {"case kept", u"BEOGRAD je grad", u"Beograd", false, none},
        {"inside a longer word only", u"gradovi su veliki", u"grad", true, none},
        {"the whole one after a part", u"Beograd je grad", u"grad", true, 11},
        {"Cyrillic, case ignored", u"Велики БЕОГРАД", u"београд", true, 7},
        {"digits touch it", u"grad1 grad", u"grad", true, 6},
        {"punctuation does not", u"(grad).", u"grad", true, 1},
        {"lone surrogate and NUL around it", std::u16string(u"\xD800x\0y x", 6), u"x", true, 1},
        {"empty word", u"grad", u"", true, none},
        {"word longer than the text", u"gr", u"grad", true, none},
    };
    for (const TCase& c : cases) EXPECT_EQ(FindWholeWord(c.target, c.word, c.ignoreCase), c.at) << c.name;
}

TEST(WordSampleTest, SampleIsTheWholeTextOrAWindowOfWordsThatNarrowsToFit) {
    const std::u16string forty = FortyWords();  // 159 characters, 954 pixels
    struct TCase {
        const char* name;
        std::u16string target, word;
        int cell;
        // The text includes the dots. start is 1-based within it, and 0 means no underline: for
        // w20 in the twelve-word window, 3 dots and 6 words of 4 units come first, so the word
        // starts at 3 + 24 + 1 = 28.
        std::u16string text;
        int start, length;
        // Exact number of width measurements. A whole text that fits takes 1, a window accepted at
        // its first size 2, and the smallest window, six words, is taken without measuring. Where
        // no whole word matches there is nothing to centre on, so the text comes back as it is,
        // with 0 measurements even in a cell of 10 pixels.
        int measures;
    } cases[] = {
        {"fits: whole, underlined", u"Beograd je grad", u"beograd", 300, u"Beograd je grad", 1, 7, 1},
        {"no capital match: whole, plain", u"BEOGRAD je grad", u"Beograd", 300, u"BEOGRAD je grad", 0, 0, 0},
        {"part of a word only: whole, plain", u"gradovi", u"grad", 10, u"gradovi", 0, 0, 0},
        {"empty word", u"grad", u"", 10, u"grad", 0, 0, 0},
        {"just narrow enough for the whole text", u"ab cd", u"cd", 30 + 17, u"ab cd", 4, 2, 1},
        {"one pixel short: a window, here the whole", u"ab cd", u"cd", 30 + 16, u"ab cd", 4, 2, 2},
        {"twelve words fit", forty, u"w20", 400, u"...w14 w15 w16 w17 w18 w19 w20 w21 w22 w23 w24 w25...", 28, 3, 2},
        {"eight words fit", forty, u"w20", 200, u"...w16 w17 w18 w19 w20 w21 w22 w23...", 20, 3, 4},
        {"six words kept unmeasured", forty, u"w20", 50, u"...w17 w18 w19 w20 w21 w22...", 16, 3, 4},
        {"at the start: no leading dots", forty, u"w01", 500, u"w01 w02 w03 w04 w05 w06 w07 w08 w09 w10 w11 w12...", 1, 3, 2},
        {"at the end: no trailing dots", forty, u"w40", 500, u"...w29 w30 w31 w32 w33 w34 w35 w36 w37 w38 w39 w40", 48, 3, 2},
        {"window from the text as written", u"a b c d e f g h i j k l m Beograd n o p q r s t u v w x y z", u"beograd",
         100, u"...k l m Beograd n o...", 10, 7, 4},
        {"underline stops at the window's end", u"x a-b-c-d-e-f-g-h y", u"a-b-c-d-e-f-g-h", 60, u"x a-b-c-d-e...", 3, 9, 4},
    };
    for (const TCase& c : cases) {
        // A fresh counter per case, so that Calls belongs to this one sample.
        TCountingMeasure measure;
        const TSample sample = BuildSample(c.target, c.word, c.cell, measure.Measure());
        EXPECT_EQ(sample.Text(), c.text) << c.name;
        EXPECT_EQ(sample.Start, c.start) << c.name;
        EXPECT_EQ(sample.Length, c.length) << c.name;
        EXPECT_EQ(measure.Calls, c.measures) << c.name;
        // With start 0 the subtraction below would give the largest size_t, and substr would
        // throw.
        if (c.start > 0) {
            EXPECT_EQ(sample.Word(), c.text.substr(c.start - 1, c.length)) << c.name;
        }
        // The pieces a caller draws one after another must add up to the full text, with neither a
        // gap nor an overlap around the word.
        EXPECT_EQ(std::u16string(sample.LeadingDots ? u"..." : u"") + std::u16string(sample.Before()) +
                      std::u16string(sample.Word()) + std::u16string(sample.After()) +
                      (sample.TrailingDots ? u"..." : u""),
                  c.text)
            << c.name;
    }
}

TEST(WordSampleTest, HugeTextsAreNeverMeasuredWhole) {
    // A 1 MB segment with the word in its middle, and a 10,000-character word
    // inside a text that repeats its beginning (a naive search would crawl).
    std::u16string huge(512 * 1024, u'x');
    huge += u" Rijec ";
    huge += std::u16string(512 * 1024, u'y');
    const std::u16string longWord(10000, u'a');
    std::u16string repeating;
    // Each piece matches the first 9999 characters of the long word and fails on the last one, 60
    // times over, before the real match at index 600,000.
    for (int i = 0; i < 60; ++i) repeating += std::u16string(9999, u'a') + u' ';
    repeating += longWord;
    struct TCase {
        const char* name;
        std::u16string target, word;
        std::u16string before, shown;
        // The huge text has just three words, so its window reaches back to the beginning and gets
        // no leading dots. The repeating text has 60 words before the match and keeps five of
        // them, hence the dots.
        bool dots;
    } cases[] = {
        {"word between two huge words", huge, u"rijec", std::u16string(512 * 1024, u'x') + u" ", u"Rijec", false},
        {"long word after near misses", repeating, longWord, [] {
             std::u16string five;
             for (int i = 0; i < 5; ++i) five += std::u16string(9999, u'a') + u' ';
             return five;
         }(), longWord, true},
    };
    for (const TCase& c : cases) {
        TCountingMeasure measure;
        const TSample sample = BuildSample(c.target, c.word, 400, measure.Measure());
        EXPECT_LE(measure.Calls, 4) << c.name;
        // The sample may hold over half a million characters, but what reaches the measuring
        // function stays within the limit.
        EXPECT_LE(measure.Longest, kLongestMeasuredText) << c.name;
        EXPECT_EQ(sample.Word(), c.shown) << c.name;
        EXPECT_EQ(sample.Before(), c.before) << c.name;
        EXPECT_EQ(sample.LeadingDots, c.dots) << c.name;
    }
}

}  // namespace
}  // namespace tivrel
