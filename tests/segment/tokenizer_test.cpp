// The tokenizer end to end: the scan, special words, splitting and the
// refinement passes, as "text|Class|Flags" per token.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "token_helpers.h"

namespace tivrel::segment {
namespace {

using testing::Tokenize;
using testing::U;
using Tokens = std::vector<std::string>;

// The tokens are the complete expected result in text order, white space included, in the form
// that Describe in token_helpers.h produces.
struct Case {
    const char* text;
    TOptions options;
    Tokens tokens;
};

// Tokenizes each text and compares the whole list. Without a special-words list the tokenizer gets
// a null pointer, which stands for no special words.
void CheckAll(std::initializer_list<Case> aCases, const TQmLSpecialWordList* aSpecials = nullptr) {
    for (const Case& k : aCases) {
        SCOPED_TRACE(std::string("\"") + k.text + "\" options " + std::to_string(k.options));
        // ElementsAreArray checks order and count, so an extra, missing or differently cut token
        // fails the case. The leading "::" is needed because plain "testing" in this namespace
        // means the helpers, not GoogleTest.
        EXPECT_THAT(Tokenize(k.text, k.options, aSpecials), ::testing::ElementsAreArray(k.tokens));
    }
}

// These four constants cover the commonest tokens. "Unknown" in the last field means that no flag
// is set.
constexpr const char* kSpace = " |WhiteSpace|Space";
// When white space follows a sentence's stop, the ParagraphEnd flag sits on that white space and
// the stop itself stays plain.
constexpr const char* kSpaceEnd = " |WhiteSpace|Space+ParagraphEnd";
constexpr const char* kStop = ".|Punctuation|Unknown";
// Used where no white space follows the stop, so the stop has to carry the flag itself.
constexpr const char* kStopEnd = ".|Punctuation|ParagraphEnd";

TEST(Tokenizer, WordsWhiteSpaceAndSentenceEnds) {
    // Adjacent white-space characters form one token whose flags are the union of their kinds: the
    // blank, tab, line ends and no-break space give Space+Tab+NewLine+Other. The two "Hello
    // world." cases differ by one trailing blank, which moves ParagraphEnd from the stop to the
    // blank. A final "!" gets no such flag.
    CheckAll({
        {"", 0, {}},
        {"   ", 0, {"   |WhiteSpace|Space"}},
        {" \t\r\n\u00A0", 0, {" \t\r\n\u00A0|WhiteSpace|Space+Tab+NewLine+Other"}},
        {"Hello world.", 0, {"Hello|Word|Capitalized+Lower", kSpace, "world|Word|Lower", kStopEnd}},
        {"Hello world. ", 0, {"Hello|Word|Capitalized+Lower", kSpace, "world|Word|Lower", kStop, kSpaceEnd}},
        {"One. Two.", 0, {"One|Word|Capitalized+Lower", kStop, kSpaceEnd, "Two|Word|Capitalized+Lower", kStopEnd}},
        {"\u0416\u0438\u0432\u043E, \u041D\u0410\u0422\u041E!", 0,
         {"\u0416\u0438\u0432\u043E|Word|Capitalized+Lower", ",|Punctuation|Unknown", kSpace,
          "\u041D\u0410\u0422\u041E|Word|Capitalized+Upper", "!|Punctuation|Unknown"}},
    });
}

// A plain word with opening and closing marks around it is cut as the
// splitting passes cut it, unless the whole run is something else ("www."
// starts with an ASCII letter) or the word part is not a plain word.
TEST(Tokenizer, WordsWithMarksAround) {
    // "s:," is a URI because an ASCII letter, a colon and at least one more character satisfy the
    // scheme form; "http:" has nothing after its colon and is cut into a word and a mark. In "3,"
    // the number loses its digit flag when the comma is split off. The stop after U+0440 U+0435
    // U+0447 stays with the word because a lower-case word follows.
    CheckAll({
        {"\u0420\u0435\u0447, \u041F\u0443\u0442; \u0414\u0430: \u041D\u0415! \u0437\u0430\u0440?", 0,
         {"\u0420\u0435\u0447|Word|Capitalized+Lower", ",|Punctuation|Unknown", kSpace,
          "\u041F\u0443\u0442|Word|Capitalized+Lower", ";|Punctuation|Unknown", kSpace,
          "\u0414\u0430|Word|Capitalized+Lower", ":|Punctuation|Unknown", kSpace,
          "\u041D\u0415|Word|Capitalized+Upper", "!|Punctuation|Unknown", kSpace, "\u0437\u0430\u0440|Word|Lower",
          "?|Punctuation|Unknown"}},
        {"\u0438, \u0445\u00B7\u0443, \u00E9, \u0440\u0435\u0447. x", 0,
         {"\u0438|Word|Lower", ",|Punctuation|Unknown", kSpace, "\u0445\u00B7\u0443|Word|Lower",
          ",|Punctuation|Unknown", kSpace, "\u00E9|Word|Lower", ",|Punctuation|Unknown", kSpace,
          "\u0440\u0435\u0447.|Word|Lower+Punctuation+Abbreviation", kSpace, "x|Word|Lower"}},
        {"s:, WORD:; s:) http: www. ab, \u04362, 3,", 0,
         {"s:,|Other|URI", kSpace, "WORD:;|Other|URI", kSpace, "s:)|Other|URI", kSpace, "http|Word|Lower",
          ":|Punctuation|Unknown", kSpace, "www.|Other|URI", kSpace,
          "ab|Word|Lower+XDigit+Hexa", ",|Punctuation|Unknown", kSpace, "\u04362|Word|Lower+Digit",
          ",|Punctuation|Unknown", kSpace, "3|Number|Unknown", ",|Punctuation|Unknown"}},
        {"(\u0441\u0430\u043C\u043E) \u201E%s\u201C %s: \u201E\u0433\u0440\u0435\u0448\u043A\u0430\u201C. "
         "(\u0421\u0410\u0414, [\u0438]! \u00AB\u0420\u0435\u0447\u00BB ((x)) %%d",
         0,
         {"(|Punctuation|Unknown", "\u0441\u0430\u043C\u043E|Word|Lower", ")|Punctuation|Unknown", kSpace,
          "\u201E|Punctuation|Unknown", "%|Punctuation|Unknown", "s|Word|Lower", "\u201C|Punctuation|Unknown",
          kSpace, "%|Punctuation|Unknown", "s|Word|Lower", ":|Punctuation|Unknown", kSpace,
          "\u201E|Punctuation|Unknown", "\u0433\u0440\u0435\u0448\u043A\u0430|Word|Lower",
          "\u201C|Punctuation|Unknown", kStop, kSpaceEnd, "(|Punctuation|Unknown",
          "\u0421\u0410\u0414|Word|Capitalized+Upper", ",|Punctuation|Unknown", kSpace, "[|Punctuation|Unknown",
          "\u0438|Word|Lower", "]|Punctuation|Unknown", "!|Punctuation|Unknown", kSpace,
          "\u00AB|Punctuation|Unknown", "\u0420\u0435\u0447|Word|Capitalized+Lower", "\u00BB|Punctuation|Unknown",
          kSpace, "(|Punctuation|Unknown", "(|Punctuation|Unknown", "x|Word|Lower", ")|Punctuation|Unknown",
          ")|Punctuation|Unknown", kSpace, "%|Punctuation|Unknown", "%|Punctuation|Unknown",
          "d|Word|Lower+XDigit+Hexa"}},
    });
}

// A run ends at the first white-space character wherever it lies in the run
// (the scan takes several characters a step); other characters, however
// rare, go on with it.
TEST(Tokenizer, RunEndsAtEveryPosition) {
    // White space from several ranges: ASCII controls and the blank, Latin-1, and characters
    // beyond one byte. A test on the low byte or on ASCII alone would miss some of them.
    const std::u16string stops = u" \t\n\u000B\u0085\u00A0\u1680\u2028\u3000";
    // Mostly close neighbours of the stops: U+001F and "!" lie on either side of the blank, U+167F
    // and U+1681 on either side of U+1680. U+00FF and U+0100 straddle the one-byte limit, and
    // U+FFFF is the largest code unit.
    const std::u16string others = u"\u0001\u001F!<\u00FF\u0100\u167F\u1681\u2010\uFFFF";
    // The lengths lie at, just below and just above multiples of 8, so the character under test
    // falls both in full steps and in a shorter remainder.
    for (int length : {1, 7, 8, 9, 16, 17, 25}) {
        for (int at = 0; at < length; ++at) {
            for (const char16_t c : stops + others) {
                // The filler is a Cyrillic letter, so the run has no ASCII letter that could start
                // a URI or a host name.
                std::u16string text(static_cast<std::size_t>(length), u'\u0430');
                text[static_cast<std::size_t>(at)] = c;
                // The character is reported as a decimal number, although the label reads "U+":
                // the blank appears as 32.
                SCOPED_TRACE("length " + std::to_string(length) + " at " + std::to_string(at) + " U+" +
                             std::to_string(static_cast<int>(c)));
                const TQmLWordList list(text, 0, nullptr);
                std::vector<std::int32_t> starts;
                for (const TQmLWord& w : list.Words())
                    if (w.FClass == TQmLWord::wcWhiteSpace) starts.push_back(w.FPos);
                const bool white = stops.find(c) != std::u16string::npos;
                // Also checks the opposite case: for a character that is not white space the
                // expected list is empty, so a run that is cut too early by mistake is caught.
                EXPECT_EQ(starts, white ? std::vector<std::int32_t>{at} : std::vector<std::int32_t>{});
                if (white) {
                    // One white-space token, plus a word before it unless it is first, plus a word
                    // after it unless it is last. With length 8, position 0 gives 2 tokens and
                    // position 3 gives 3. Other characters are not counted, since marks such as
                    // "!" may be split off as tokens of their own.
                    EXPECT_EQ(list.Words().size(), 1u + (at > 0) + (at + 1 < length));
                }
            }
        }
    }
}

TEST(Tokenizer, NumbersAddressesAndUris) {
    CheckAll({
        {"3.14 1,000.5 1.000,5 0x1F", 0,
         {"3.14|Number|Digit+Punctuation", kSpace, "1,000.5|Number|Digit+Punctuation", kSpace,
          "1.000,5|Number|Digit+Punctuation", kSpace, "0x1F|Number|Upper+Lower+Digit"}},
        {"1.2.3.4 10.0.0.0/8 10.0.0.0/33", 0,
         {"1.2.3.4|Other|IPv4", kSpace, "10.0.0.0/8|Other|IPv4", kSpace, "10.0.0.0|Other|IPv4", "/|Symbol|/",
          "33|Number|Digit"}},
        // The address scan fails on the final stop; the version scan splits
        // it off, and the rest is then an address.
        {"1.2.3.4.", 0, {"1.2.3.4|Other|IPv4", kStopEnd}},
        {"256.1.1.1 1.2.3.4.5", 0, {"256.1.1.1|Other|Version", kSpace, "1.2.3.4.5|Other|Version"}},
        {"50% -5 +5", 0,
         {"50|Number|Digit", "%|Punctuation|Unknown", kSpace, "-|Symbol|-", "5|Number|Digit", kSpace, "+|Symbol|+",
          "5|Number|Digit"}},
        // Trimming the final stop re-classifies the number, which drops its flags.
        {"a 1.", 0, {"a|Word|Lower+XDigit+Hexa", kSpace, "1|Number|Unknown", kStopEnd}},
        {"See https://user@example.com:8080/path/to?q=1&r=2#frag now", 0,
         {"See|Word|Capitalized+Lower", kSpace, "https://user@example.com:8080/path/to?q=1&r=2#frag|Other|URI", kSpace,
          "now|Word|Lower"}},
        {"(http://x.org/a) (http://x.org/a", 0,
         {"(|Punctuation|Unknown", "http://x.org/a|Other|URI", ")|Punctuation|Unknown", kSpace,
          "(|Punctuation|Unknown", "http://x.org/a|Other|URI"}},
        // A path takes a final full stop, and the last pass leaves URIs alone.
        {"see http://x.org/a.", 0, {"see|Word|Lower", kSpace, "http://x.org/a.|Other|URI"}},
        {"john.doe@example.com www.example.com Note:text", 0,
         {"john.doe@example.com|Other|URI", kSpace, "www.example.com|Other|URI", kSpace, "Note:text|Other|URI"}},
        {"Note: text", 0, {"Note|Word|Capitalized+Lower", ":|Punctuation|Unknown", kSpace, "text|Word|Lower"}},
        {"*.txt .txt &amp; &#xA9; &#XA9;", 0,
         {"*.txt|Other|FileName", kSpace, ".txt|Other|Extension", kSpace, "&amp;|Other|XMLEntity", kSpace,
          "&#xA9;|Other|XMLEntity", kSpace, "&|Punctuation|Unknown", "#|Punctuation|Unknown",
          "XA9|Word|Capitalized+Upper+Digit", ";|Punctuation|Unknown"}},
    });
}

// Runs past the splitting limits are cut before splitting; an address that
// long must still come out whole, never as words for the speller.
TEST(Tokenizer, LongAddressesStayWhole) {
    std::string path;
    // Adds 730 characters: 10 segments of 5, 90 of 6 and 20 of 7. With the host and the query the
    // URI has 757.
    for (int i = 0; i < 120; ++i) path += "/seg" + std::to_string(i);
    const std::string uri = "https://example.com" + path + "?q=1&r=2";
    // The long part lies before the "@" here, so a cut made by length alone would separate the
    // name from the host that makes it an address.
    const std::string mail = std::string(600, 'a') + "@example.com";
    // Guards the test itself: if the limit were raised to 757 or more, the URI would no longer be
    // cut beforehand and the cases below would pass without proving anything.
    ASSERT_GT(uri.size(), static_cast<std::size_t>(TQmLWordList::kMaxSplitRun));
    // The c_str() pointers belong to temporary strings that live until this call ends. Moving the
    // table into a named variable would leave the cases with dangling pointers.
    CheckAll({
        {("see " + uri + " now").c_str(), 0, {"see|Word|Lower", kSpace, uri + "|Other|URI", kSpace, "now|Word|Lower"}},
        {("(" + uri).c_str(), 0, {"(|Punctuation|Unknown", uri + "|Other|URI"}},
        {("a " + mail).c_str(), 0, {"a|Word|Lower+XDigit+Hexa", kSpace, mail + "|Other|URI"}},
    });
}

TEST(Tokenizer, SignsDelimitersAndBreakCharacters) {
    // The flag of a sign is printed as its normalized character, so "<=" shows U+2264 and "*"
    // shows "x". Hyphens split a word, while an underscore inside it does not. An underscore at
    // the end is split off unless the run is the first token, which is why "__" is one token at
    // the start but two after "x ".
    CheckAll({
        {"a <= b => c", 0,
         {"a|Word|Lower+XDigit+Hexa", kSpace, "<=|Symbol|\u2264", kSpace, "b|Word|Lower+XDigit+Hexa", kSpace,
          "=|Symbol|=", ">|Symbol|>", kSpace, "c|Word|Lower+XDigit+Hexa"}},
        {"... $", 0, {"...|Symbol|\u2026", kSpace, "$|Symbol|Unknown"}},
        {"(word)", 0, {"(|Punctuation|Unknown", "word|Word|Lower", ")|Punctuation|Unknown"}},
        {"\u00AB\u0446\u0438\u0442\u0430\u0442\u00BB \"q\"", 0,
         {"\u00AB|Punctuation|Unknown", "\u0446\u0438\u0442\u0430\u0442|Word|Lower", "\u00BB|Punctuation|Unknown",
          kSpace, "\"|Punctuation|Unknown", "q|Word|Lower", "\"|Punctuation|Unknown"}},
        {"(*ab*)", 0,
         {"(|Punctuation|Unknown", "*|Symbol|x", "ab|Word|Lower+XDigit+Hexa", "*|Symbol|x", ")|Punctuation|Unknown"}},
        {"__ well-known snake_case l\u00B7l", 0,
         {"__|Punctuation|Unknown", kSpace, "well|Word|Lower", "-|Symbol|-", "known|Word|Lower", kSpace,
          "snake_case|Word|Lower+Punctuation", kSpace, "l\u00B7l|Word|Lower"}},
        {"x __", 0, {"x|Word|Lower", kSpace, "_|Punctuation|Unknown", "_|Punctuation|Unknown"}},
        {"x=>y", 0, {"x|Word|Lower", "=|Symbol|=", ">|Symbol|>", "y|Word|Lower"}},
        {"word_", 0, {"word_|Word|Lower+Punctuation"}},  // the first token is never trimmed
        {"a word_", 0, {"a|Word|Lower+XDigit+Hexa", kSpace, "word|Word|Lower", "_|Punctuation|Unknown"}},
        {"a ab_ ", 0, {"a|Word|Lower+XDigit+Hexa", kSpace, "ab|Word|Lower+XDigit+Hexa", "_|Punctuation|Unknown", kSpace}},
    });
}

TEST(Tokenizer, TagsAndUtSpans) {
    // A "<" opens a tag only if no blank follows and a ">" closes it; otherwise it is a sign.
    // "<ut>" takes everything up to the first "</ut>" into one token, or to the end of the text if
    // there is none. Nesting is not counted, so in the nested case "b" is a word again and the
    // second "</ut>" is a tag by itself.
    CheckAll({
        {"a<b>c", 0, {"a|Word|Lower+XDigit+Hexa", "<b>|Tag|Unknown", "c|Word|Lower+XDigit+Hexa"}},
        {"a < b", 0, {"a|Word|Lower+XDigit+Hexa", kSpace, "<|Symbol|<", kSpace, "b|Word|Lower+XDigit+Hexa"}},
        {"<p class=\"x\">Text</p>", 0, {"<p class=\"x\">|Tag|Unknown", "Text|Word|Capitalized+Lower", "</p>|Tag|Unknown"}},
        {"a<b", 0, {"a|Word|Lower+XDigit+Hexa", "<|Symbol|<", "b|Word|Lower+XDigit+Hexa"}},
        {"x<ut>abc def</ut>y", 0, {"x|Word|Lower", "<ut>abc def</ut>|Tag|Unknown", "y|Word|Lower"}},
        {"x<ut>abc def", 0, {"x|Word|Lower", "<ut>abc def|Tag|Unknown"}},
        {"<ut>a</ut> b", 0, {"<ut>a</ut>|Tag|Unknown", kSpace, "b|Word|Lower+XDigit+Hexa"}},
        {"<ut><ut>a</ut>b</ut>", 0, {"<ut><ut>a</ut>|Tag|Unknown", "b|Word|Lower+XDigit+Hexa", "</ut>|Tag|Unknown"}},
    });
}

TEST(Tokenizer, EscapeCleaningKeepsPositions) {
    // An escape becomes white space for the scan but keeps its two characters, so the tokens still
    // match the original text: "one\\ntwo" has 8 characters in memory and its middle token covers
    // positions 3 and 4. Its flag is Other, even for an escaped line end. Only one letter belongs
    // to the escape, so "\\tab" leaves the word "ab". The last three cases put the backslash at
    // offsets 5, 7 and 8.
    CheckAll({
        {"one\\ntwo", opCleanAllRTFEscapedChars, {"one|Word|Lower", "\\n|WhiteSpace|Other", "two|Word|Lower"}},
        // Detection needs a backslash or a capital after the escape.
        {"one\\ntwo", opCleanDetectedRTFEscapedChars, {"one|Word|Lower", "\\|Punctuation|Unknown", "ntwo|Word|Lower"}},
        {"one\\nTwo", opCleanDetectedRTFEscapedChars,
         {"one|Word|Lower", "\\n|WhiteSpace|Other", "Two|Word|Capitalized+Lower"}},
        {"a\\t\\nb", opCleanDetectedRTFEscapedChars, {"a|Word|Lower+XDigit+Hexa", "\\t\\n|WhiteSpace|Other", "b|Word|Lower+XDigit+Hexa"}},
        {"\\tab x", opCleanAllRTFEscapedChars, {"\\t|WhiteSpace|Other", "ab|Word|Lower+XDigit+Hexa", kSpace, "x|Word|Lower"}},
        // An escaped backslash protects the letter after it.
        {"a\\\\nb", opCleanAllRTFEscapedChars,
         {"a|Word|Lower+XDigit+Hexa", "\\|Punctuation|Unknown", "\\|Punctuation|Unknown", "nb|Word|Lower"}},
        {"one\\ntwo", 0, {"one|Word|Lower", "\\|Punctuation|Unknown", "ntwo|Word|Lower"}},
        // A backslash at any position is found (the search runs in steps).
        {"wxyzw\\nxyzw", opCleanAllRTFEscapedChars, {"wxyzw|Word|Lower", "\\n|WhiteSpace|Other", "xyzw|Word|Lower"}},
        {"wxyzwxy\\nz", opCleanAllRTFEscapedChars, {"wxyzwxy|Word|Lower", "\\n|WhiteSpace|Other", "z|Word|Lower"}},
        {"wxyzwxyz\\n", opCleanAllRTFEscapedChars, {"wxyzwxyz|Word|Lower", "\\n|WhiteSpace|Other"}},
    });
}

TEST(Tokenizer, Abbreviations) {
    // The stop stays with a short word when the text goes on without a capital; otherwise it is
    // split off and ends the sentence. The check looks past brackets, tags and commas to the next
    // word, so "(iPhone" keeps the abbreviation and "(Apple" does not. With no word after it, as
    // in "(see etc.)", the stop is split off. "abcdef" is too long to qualify, and "ETC" is
    // refused for its capitals although the single capital "A" passes.
    CheckAll({
        {"etc. and", 0, {"etc.|Word|Lower+Punctuation+Abbreviation", kSpace, "and|Word|Lower"}},
        {"etc. And", 0, {"etc|Word|Lower", kStop, kSpaceEnd, "And|Word|Capitalized+Lower"}},
        {"Dr. Smith", 0, {"Dr|Word|Capitalized+Lower", kStop, kSpaceEnd, "Smith|Word|Capitalized+Lower"}},
        {"A. b", 0, {"A.|Word|Capitalized+Punctuation+Abbreviation", kSpace, "b|Word|Lower+XDigit+Hexa"}},
        {"etc., and", 0, {"etc.|Word|Lower+Punctuation+Abbreviation", ",|Punctuation|Unknown", kSpace, "and|Word|Lower"}},
        {"(see etc.) now", 0,
         {"(|Punctuation|Unknown", "see|Word|Lower", kSpace, "etc.|Word|Lower+Punctuation+Abbreviation",
          ")|Punctuation|Unknown", kSpace, "now|Word|Lower"}},
        {"(see etc.)", 0,
         {"(|Punctuation|Unknown", "see|Word|Lower", kSpace, "etc|Word|Lower", kStop, ")|Punctuation|Unknown"}},
        {"etc. (iPhone", 0,
         {"etc.|Word|Lower+Punctuation+Abbreviation", kSpace, "(|Punctuation|Unknown", "iPhone|Word|Upper+Lower"}},
        {"etc. (Apple", 0,
         {"etc|Word|Lower", kStop, kSpaceEnd, "(|Punctuation|Unknown", "Apple|Word|Capitalized+Lower"}},
        {"etc.<b> and", 0, {"etc.|Word|Lower+Punctuation+Abbreviation", "<b>|Tag|Unknown", kSpace, "and|Word|Lower"}},
        {"etc.", 0, {"etc|Word|Lower", kStopEnd}},
        {"abcdef. and", 0, {"abcdef|Word|Lower+XDigit+Hexa", kStop, kSpaceEnd, "and|Word|Lower"}},
        {"ETC. and", 0, {"ETC|Word|Capitalized+Upper", kStop, kSpaceEnd, "and|Word|Lower"}},
        {"\u043D\u043F\u0440. \u043E\u0432\u043E", 0,
         {"\u043D\u043F\u0440.|Word|Lower+Punctuation+Abbreviation", kSpace, "\u043E\u0432\u043E|Word|Lower"}},
    });
}

TEST(Tokenizer, Apostrophes) {
    // With the option set, an apostrophe between letters stays inside the word, whether it is the
    // ASCII sign or U+2019, and may occur more than once. Quotes around a word are still split
    // off. UpperApostrophed marks a lower-case start before a capitalized rest, so "don't" does
    // not get it.
    CheckAll({
        {"l'AMOUR", opNonBreakableApostrophes, {"l'AMOUR|Word|Upper+Lower+Punctuation+UpperApostrophed"}},
        {"l\u2019AMOUR", opNonBreakableApostrophes, {"l\u2019AMOUR|Word|Upper+Lower+Punctuation+UpperApostrophed"}},
        {"l'AMOUR", 0, {"l|Word|Lower", "'|Punctuation|Unknown", "AMOUR|Word|Capitalized+Upper"}},
        {"don't", opNonBreakableApostrophes, {"don't|Word|Lower+Punctuation"}},
        {"don't", 0, {"don|Word|Lower", "'|Punctuation|Unknown", "t|Word|Lower"}},
        {"a'b'c rock\u2019n\u2019roll", opNonBreakableApostrophes,
         {"a'b'c|Word|Lower+Punctuation", kSpace, "rock\u2019n\u2019roll|Word|Lower+Punctuation"}},
        {"'quoted'", opNonBreakableApostrophes, {"'|Punctuation|Unknown", "quoted|Word|Lower", "'|Punctuation|Unknown"}},
    });
}

// GoogleTest builds a new fixture for each test, so each one starts with a freshly loaded list.
class TokenizerSpecialWords : public ::testing::Test {
protected:
    // Loading adds an upper-case twin to an entry, which is why "NEW YORK" matches although only
    // "New York" is listed. "New", "New York" and "New York City" are prefixes of one another, so
    // the tests can tell the longest match from a shorter one.
    TQmLSpecialWordList specials = testing::SpecialsFrom(
        "New York\tCity\nNew York City\tCity\nNew\n3M\tOrganisation\nmail\tProduct\nNote\nParis\tCity\n"
        "\u0415\u0432\u0440\u043E\u043F\u0441\u043A\u0430 \u0443\u043D\u0438\u0458\u0430\tOrganisation\n");
};

TEST_F(TokenizerSpecialWords, MatchesRunAcrossWhiteSpaceAndStopAtWordEnds) {
    // The longest entry wins, and a match counts only where the word ends. In "Newcastle" the
    // search does find "New", but a letter follows and the match is refused; a hyphen, a bracket,
    // a stop or a tag is accepted as an end. Case matters, so "new york" stays two words.
    CheckAll(
        {
            {"in New York.", 0, {"in|Word|Lower", kSpace, "New York|Other|City", kStopEnd}},
            {"New York City Hall", 0, {"New York City|Other|City", kSpace, "Hall|Word|Capitalized+Lower"}},
            {"NEW YORK", 0, {"NEW YORK|Other|City"}},
            {"new york", 0, {"new|Word|Lower", kSpace, "york|Word|Lower"}},
            {"Buy 3M.", 0, {"Buy|Word|Capitalized+Lower", kSpace, "3M|Other|Organisation", kStopEnd}},
            {"Newcastle", 0, {"Newcastle|Word|Capitalized+Lower"}},
            {"(Paris)", 0, {"(|Punctuation|Unknown", "Paris|Other|City", ")|Punctuation|Unknown"}},
            {"Paris-Match", 0, {"Paris|Other|City", "-|Symbol|-", "Match|Word|Capitalized+Lower"}},
            {"New York<b>x", 0, {"New York|Other|City", "<b>|Tag|Unknown", "x|Word|Lower"}},
            {"\u0415\u0432\u0440\u043E\u043F\u0441\u043A\u0430 \u0443\u043D\u0438\u0458\u0430 \u0438", 0,
             {"\u0415\u0432\u0440\u043E\u043F\u0441\u043A\u0430 \u0443\u043D\u0438\u0458\u0430|Other|Organisation",
              kSpace, "\u0438|Word|Lower"}},
        },
        &specials);
}

TEST_F(TokenizerSpecialWords, RefusedMatches) {
    // In these texts an entry matches at the start and a mark follows it, which would normally be
    // accepted. The address must win, or its first part would be reported as a name and the rest
    // cut up.
    CheckAll(
        {
            {"mail.example.com", 0, {"mail.example.com|Other|URI"}},  // a host name, not the product
            {"Paris@example.com", 0, {"Paris@example.com|Other|URI"}},
            {"Note://x", 0, {"Note://x|Other|URI"}},
        },
        &specials);
}

TEST(Tokenizer, SpecialWordWithATrailingSpaceNoLongerMatchesTheWordAlone) {
    // The blank before the tab belongs to the entry's text, because only whole lines are trimmed
    // on loading. Neither case gives a City, not even "Paris is", where the text does contain the
    // word with its blank.
    const TQmLSpecialWordList specials = testing::SpecialsFrom("Paris \tCity\n");
    CheckAll({{"Paris.", 0, {"Paris|Word|Capitalized+Lower", kStopEnd}},
              {"Paris is", 0, {"Paris|Word|Capitalized+Lower", kSpace, "is|Word|Lower"}}},
             &specials);
}

TEST_F(TokenizerSpecialWords, WholeWordsFoundAfterSplitting) {
    // The run begins with "x", so no entry matches at its start. "Paris" is only found once the
    // hyphen has cut the run, and it then has to equal an entry as a whole token.
    CheckAll({{"x-Paris", 0, {"x|Word|Lower", "-|Symbol|-", "Paris|Other|City"}}}, &specials);
}

TEST(Tokenizer, OddSpecialWordsNeitherOverlapNorLeaveGaps) {
    // Entries that reach into a tag or a "<ut>" span: the scan goes on after
    // the entry, and what is left of a tag stays a tag.
    const TQmLSpecialWordList specials = testing::SpecialsFrom("AT<b\nAT<b>c\nx<ut\nab <ut\n");
    // After "AT<b" the scan resumes inside the tag and the leftover ">" is still a Tag. After
    // "x<ut" the span was never opened: its ">" is a plain sign, "y" is an ordinary word and
    // "</ut>" is a tag by itself. These entries have no keyword, so their type is 0 and prints as
    // Unknown.
    CheckAll(
        {
            {"AT<b>x", 0, {"AT<b|Other|Unknown", ">|Tag|Unknown", "x|Word|Lower"}},
            {"AT<b>c d", 0, {"AT<b>c|Other|Unknown", kSpace, "d|Word|Lower+XDigit+Hexa"}},
            {"x<ut>y</ut>", 0, {"x<ut|Other|Unknown", ">|Symbol|>", "y|Word|Lower", "</ut>|Tag|Unknown"}},
            {"ab <ut>c</ut>", 0, {"ab <ut|Other|Unknown", ">|Symbol|>", "c|Word|Lower+XDigit+Hexa", "</ut>|Tag|Unknown"}},
        },
        &specials);
}

TEST(Tokenizer, ListLifecycle) {
    const std::u16string first = U("one two");
    TQmLWordList list(first, 0, nullptr);
    EXPECT_EQ(list.Words().size(), 3u);
    const std::u16string second = U("x");
    // FromSegment replaces the earlier tokens instead of adding to them: three tokens become one,
    // and an empty text then leaves none.
    list.FromSegment(second, 0, nullptr);
    ASSERT_EQ(list.Words().size(), 1u);
    list.FromSegment(u"", 0, nullptr);
    EXPECT_TRUE(list.Words().empty());
    const TQmLWordList empty(u"", opNonBreakableApostrophes, nullptr);
    EXPECT_TRUE(empty.Words().empty());
    // The options are stored even when there is no text to scan.
    EXPECT_EQ(empty.FOptions, opNonBreakableApostrophes);
}

TEST(Tokenizer, TokenTextAndPredicates) {
    // Gives 15 tokens. Words have even indexes because single tokens separate them, the hyphen in
    // "x-y" included. The final "and" is needed: without a lower-case word after it, "etc." would
    // lose its stop and its abbreviation flag.
    const std::u16string text = U("Word iPhone ABC abc12 x-y etc. and");
    const TQmLWordList list(text, 0, nullptr);
    const auto& w = list.Words();
    // Stops the test before the indexing below can run past the end; the highest index used is 12.
    ASSERT_GE(w.size(), 13u);
    EXPECT_EQ(w[0].GetText(text), u"Word");
    // The start counts from 1 within the token and the second number is a length, so 2 and 2 give
    // "or".
    EXPECT_EQ(w[0].GetText(text, 2, 2), u"or");
    EXPECT_EQ(w[0].GetText(text, 3, 100), u"rd");  // clipped to the token
    // A start below 1 is treated as 1 and the length is not shortened for it.
    EXPECT_EQ(w[0].GetText(text, 0, 2), u"Wo");
    // A start just past the four characters gives an empty text, not an error.
    EXPECT_EQ(w[0].GetText(text, 5, 1), u"");
    EXPECT_EQ(w[0].GetText(u"W"), u"W");  // clipped to a shorter text

    // One row per token, with a column for each predicate checked in the loop below.
    struct Expect {
        std::size_t index;
        bool normal, normalWithNumbers, upper, mixed, abbreviation, breakable;
    };
    // Mixed case means that capitals and small letters both occur, so an ordinary capitalized word
    // such as "Word" counts as mixed, while "ABC" and "x" do not. Digits take "abc12" out of
    // IsNormal but not out of IsNormalWithNumbers. Of these tokens only the abbreviation is
    // breakable.
    const Expect expects[] = {
        {0, true, true, false, true, false, false},     // Word
        {2, true, true, false, true, false, false},     // iPhone
        {4, true, true, true, false, false, false},     // ABC
        {6, false, true, false, false, false, false},   // abc12
        {8, true, true, false, false, false, false},    // x
        {12, false, false, false, false, true, true},   // etc.
    };
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.index);
        const TQmLWord& word = w[e.index];
        EXPECT_EQ(word.IsNormal(), e.normal);
        EXPECT_EQ(word.IsNormalWithNumbers(), e.normalWithNumbers);
        EXPECT_EQ(word.IsUpperCase(), e.upper);
        EXPECT_EQ(word.IsMixedCase(), e.mixed);
        EXPECT_EQ(word.IsAbbreviation(), e.abbreviation);
        EXPECT_EQ(word.Breakable(), e.breakable);
    }
}

// The tokens are built by hand, since the test needs pairs of flags and extra flags regardless of
// whether a text would produce them.
TEST(Tokenizer, FlagsAsStringJoinsSignsWithoutPlus) {
    TQmLWord sign(0, 1, TQmLWord::wcSymbol);
    sign.FFlags = sgNotEqual;
    sign.FExtraFlags = xfParagraphEnd;
    // A sign's character is followed directly by the extra flag's name; the names of other classes
    // are joined with a plus, as the next case shows.
    EXPECT_EQ(testing::A(sign.FlagsAsString()), "\u2260ParagraphEnd");
    TQmLWord other(0, 1, TQmLWord::wcOther);
    // The type number that the special-words loader assigns to the keyword Organisation; for this
    // class the flags hold a code, not a set of bits.
    other.FFlags = 106;
    other.FExtraFlags = xfParagraphEnd;
    EXPECT_EQ(testing::A(other.FlagsAsString()), "Organisation+ParagraphEnd");
    // With no code the extra flag stands alone, without a leading plus. Only when both fields are
    // 0 does the text become "Unknown".
    other.FFlags = 0;
    EXPECT_EQ(testing::A(other.FlagsAsString()), "ParagraphEnd");
    other.FExtraFlags = 0;
    EXPECT_EQ(testing::A(other.FlagsAsString()), "Unknown");
    EXPECT_EQ(testing::A(TQmLWord(0, 1, TQmLWord::wcUnknown).ClassAsString()), "Unknown");
}

}  // namespace
}  // namespace tivrel::segment
