// Special-words files: encodings, line syntax, upper-case twins, addendums,
// and the prefix search the tokenizer relies on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "platform/system.h"
#include "platform/text.h"
#include "token_helpers.h"

namespace tivrel::segment {
namespace {

using testing::A;
using testing::SpecialsFrom;
using testing::U;

// A file in the temporary folder, removed again at the end of the test.
class TempFile {
public:
    explicit TempFile(std::string_view aBytes) {
        std::random_device random;
        path_ = platform::TempFolder() + U("tivrel-seg-" + std::to_string(random()) + ".wqsw");
        EXPECT_TRUE(platform::WriteFileBytes(path_, aBytes));
    }
    ~TempFile() { platform::DeleteFileAt(path_); }
    const std::u16string& Path() const { return path_; }

private:
    std::u16string path_;
};

// "text|type|gender|number" per entry, in list order.
std::vector<std::string> Entries(const TQmLSpecialWordList& aList) {
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < aList.Count(); ++i) {
        const TQmLSpecialWord& w = aList[i];
        std::string line = A(w.FText) + "|" + std::to_string(w.FType) + "|";
        if (w.FGender != 0) line += static_cast<char>(w.FGender);
        line += "|";
        if (w.FNumber != 0) line += static_cast<char>(w.FNumber);
        out.push_back(line);
    }
    return out;
}

std::string Utf16(std::u16string_view aText, bool aBigEndian) {
    std::string out = aBigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t c : aText) {
        const char lo = static_cast<char>(c & 0xFF);
        const char hi = static_cast<char>(c >> 8);
        out += aBigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
}

TEST(SpecialWordsFile, ExampleLineGetsAnUpperCaseTwin) {
    const TQmLSpecialWordList list = SpecialsFrom("Paris\tCity\tF\tS\n");
    EXPECT_THAT(Entries(list), ::testing::ElementsAre("PARIS|103|F|S", "Paris|103|F|S"));
}

TEST(SpecialWordsFile, FieldsKeywordsAndSkippedLines) {
    const TQmLSpecialWordList list = SpecialsFrom(
        "# a comment\n"
        "   # an indented comment\n"
        "\n"
        "   \t  \n"
        "alpha\tcity\n"           // keywords ignore ASCII case
        "beta\tCities\n"          // unknown keyword
        "gamma\n"                 // no keyword
        "delta\tCoUnTrY\tf\tP\n"  // lower-case gender is not kept
        "eps\tRegion\tMN\tx\n"    // neither is a two-letter gender or an unknown number
        "zeta\tAcronym\tN\tN\textra\tfields\n"
        "eta \tName\n"            // the space before the tab stays in the text
        "theta\tOrganisation\tM\tS\n"
        "iota\tProduct\n"
        "  kappa\t\tF  \n");      // the line is trimmed, not the fields
    EXPECT_THAT(Entries(list), ::testing::UnorderedElementsAre(
                                   "alpha|103||", "ALPHA|103||", "beta|0||", "BETA|0||", "gamma|0||",
                                   "GAMMA|0||", "delta|101||P", "DELTA|101||P", "eps|102||", "EPS|102||",
                                   "zeta|104|N|N", "ZETA|104|N|N", "eta |105||", "ETA |105||",
                                   "theta|106|M|S", "THETA|106|M|S", "iota|107||", "IOTA|107||",
                                   "kappa|0|F|", "KAPPA|0|F|"));
}

TEST(SpecialWordsFile, SortedOrdinallyAfterEveryLoad) {
    TQmLSpecialWordList list = SpecialsFrom("b\nB\na\n\u00E9\nab\nA b\n");
    list.LoadFromBytes("\xEF\xBB\xBF" "0\nZ\n", true);
    for (std::int32_t i = 1; i < list.Count(); ++i)
        EXPECT_LE(list.Comparer().Compare(list[i - 1], list[i]), 0) << A(list[i - 1].FText) << " / " << A(list[i].FText);
    EXPECT_EQ(A(list[0].FText), "0");
}

TEST(SpecialWordsFile, AllFourEncodings) {
    const std::u16string lines = U("\u0411\u0435\u043E\u0433\u0440\u0430\u0434\tCity\r\n\u041D\u0410\u0422\u041E\tAcronym\rZ\u00FCrich\n");
    const std::vector<std::string> expected = {"\u0411\u0415\u041E\u0413\u0420\u0410\u0414|103||",
                                               "\u0411\u0435\u043E\u0433\u0440\u0430\u0434|103||",
                                               "\u041D\u0410\u0422\u041E|104||", "Z\u00DCRICH|0||", "Z\u00FCrich|0||"};
    const std::string utf8 = "\xEF\xBB\xBF" + A(lines);
    for (const std::string& bytes : {utf8, Utf16(lines, false), Utf16(lines, true)}) {
        const TempFile file(bytes);
        const TQmLSpecialWordList list(file.Path());
        EXPECT_THAT(Entries(list), ::testing::UnorderedElementsAreArray(expected));
    }
    // Without a byte-order mark the bytes are in the ANSI code page.
    const TempFile ansi(platform::ToAnsi(U("Z\u00FCrich\tCity\n")));
    const TQmLSpecialWordList fromAnsi(ansi.Path());
    ASSERT_EQ(fromAnsi.Count(), 2);
    EXPECT_EQ(fromAnsi[1].FText, platform::FromAnsi(platform::ToAnsi(U("Z\u00FCrich"))));
    if (platform::AnsiCodePage() == 1252) {
        const TempFile latin1(std::string("Z\xFCrich\n"));
        EXPECT_EQ(A(TQmLSpecialWordList(latin1.Path())[1].FText), "Z\u00FCrich");
        // UTF-8 without a mark is not recognised as UTF-8.
        const TempFile unmarked(std::string("\xD0\x96\n"));
        EXPECT_NE(A(TQmLSpecialWordList(unmarked.Path())[0].FText), "\u0416");
    }
}

// Users' editors save addendum word files as UTF-8 without a mark; read as
// ANSI their Cyrillic words would never match a text.
TEST(SpecialWordsFile, AddendumWithoutMarkIsUtf8WhenValid) {
    const std::string utf8 = A(U("\u043C\u043E\u0458\u0430\u0440\u0435\u0447\r\nZ\u00FCrich\n"));
    const TempFile unmarked(utf8);
    TQmLSpecialWordList list;
    list.LoadFromFile(unmarked.Path(), true);
    EXPECT_THAT(Entries(list), ::testing::ElementsAre("Z\u00FCrich|0||", "\u043C\u043E\u0458\u0430\u0440\u0435\u0447|0||"));
    std::int32_t index = -1;
    EXPECT_TRUE(list.Find(U("\u043C\u043E\u0458\u0430\u0440\u0435\u0447 \u0458\u0435"), index));

    // Bytes that are not valid UTF-8 stay in the ANSI code page.
    const std::string ansi = platform::ToAnsi(U("Z\u00FCrich\n"));
    if (platform::ToUtf8(platform::FromUtf8(ansi)) != ansi) {
        TQmLSpecialWordList fromAnsi;
        fromAnsi.LoadFromBytes(ansi, true);
        ASSERT_EQ(fromAnsi.Count(), 1);
        EXPECT_EQ(fromAnsi[0].FText, platform::FromAnsi(ansi).substr(0, 6));
    }
}

TEST(SpecialWordsFile, ByteOrderMarkIsNotPartOfTheFirstLineAndAnOddByteIsIgnored) {
    const TempFile file(Utf16(U("Nis"), false) + "X");
    const TQmLSpecialWordList list(file.Path());
    EXPECT_THAT(Entries(list), ::testing::ElementsAre("NIS|0||", "Nis|0||"));
}

TEST(SpecialWordsFile, AddendumsAddAndNonAddendumsReplace) {
    const TempFile main("\xEF\xBB\xBF" "Paris\tCity\n");
    const TempFile addendum("\xEF\xBB\xBF" "mojaRec\nParis\tCountry\n");
    TQmLSpecialWordList list(main.Path());
    list.LoadFromFile(addendum.Path(), true);
    // Equal texts may come in either order.
    EXPECT_THAT(Entries(list), ::testing::UnorderedElementsAre("PARIS|103||", "Paris|103||", "Paris|101||", "mojaRec|0||"));
    EXPECT_EQ(A(list[0].FText), "PARIS");
    EXPECT_EQ(A(list[3].FText), "mojaRec");
    list.LoadFromFile(main.Path(), false);
    EXPECT_THAT(Entries(list), ::testing::ElementsAre("PARIS|103||", "Paris|103||"));

    TQmLSpecialWordList reverse;
    reverse.LoadFromFile(addendum.Path(), true);
    reverse.LoadFromFile(main.Path(), false);
    EXPECT_THAT(Entries(reverse), ::testing::ElementsAre("PARIS|103||", "Paris|103||"));
}

TEST(SpecialWordsFile, MissingFileOrEmptyNameLeavesTheListAlone) {
    TQmLSpecialWordList list = SpecialsFrom("Paris\n");
    list.LoadFromFile(u"", false);
    list.LoadFromFile(platform::TempFolder() + u"tivrel-seg-no-such-file.wqsw", false);
    EXPECT_EQ(list.Count(), 2);
    const TQmLSpecialWordList empty(u"");
    EXPECT_EQ(empty.Count(), 0);
}

// --- prefix search ------------------------------------------------------

struct FindCase {
    const char* text;
    const char* found;  // nullptr = not found
};

void CheckFind(const TQmLSpecialWordList& aList, std::initializer_list<FindCase> aCases) {
    for (const FindCase& k : aCases) {
        SCOPED_TRACE(k.text);
        std::int32_t pos = -7;
        const bool found = aList.Find(U(k.text), pos);
        EXPECT_EQ(found, k.found != nullptr);
        if (found && k.found != nullptr)
            EXPECT_EQ(A(aList[pos].FText), k.found);
        else
            EXPECT_EQ(pos, -7);
    }
}

TEST(SpecialWordsFind, PrefixesAcrossSpaces) {
    const TQmLSpecialWordList list = SpecialsFrom("New York\tCity\nNew York City\tCity\nNew\nNewark\nParis\n");
    CheckFind(list, {{"New York City Hall", "New York City"},
                     {"New York is", "New York"},
                     {"NEW YORK is", "NEW YORK"},
                     {"new york", nullptr},
                     {"Paris", "Paris"},   // exactly equal: the exact search
                     {"Newcastle", "New"},  // the caller refuses it: a letter follows
                     {"Ne", nullptr},
                     {"", nullptr},
                     {"Zagreb", nullptr}});
}

TEST(SpecialWordsFind, WalkStopsAtTheFirstEntryWithAnotherLeadingWord) {
    const TQmLSpecialWordList list = SpecialsFrom("A\nAB\nAC\n- x\n");
    // "A" is a prefix of "AD", but the walk from "AC" stops at "AB" whose
    // leading word "AB" does not begin "AC".
    CheckFind(list, {{"AD", nullptr}, {"ACE", "AC"}, {"AB", "AB"}, {"A!", "A"}, {"- xy", "- x"}, {"-", nullptr}});
}

TEST(SpecialWordsFind, EmptyList) {
    const TQmLSpecialWordList list;
    CheckFind(list, {{"anything", nullptr}, {"", nullptr}});
}

TEST(SpecialWordsList, BinarySearchGivesTheFirstEqualEntryOrTheInsertionPoint) {
    TQmLSpecialWordList list = SpecialsFrom("b\n");
    list.LoadFromBytes("\xEF\xBB\xBF" "b\tCity\nb\tName\nd\n", true);
    std::int32_t index = -1;
    EXPECT_TRUE(list.BinarySearch(u"b", index));
    EXPECT_EQ(index, 1);  // after "B"
    EXPECT_FALSE(list.BinarySearch(u"c", index));
    EXPECT_EQ(index, 4);
    EXPECT_FALSE(list.BinarySearch(u"a", index));
    EXPECT_EQ(index, 1);
}

// The sorted list searches only among the entries that begin as the text
// does. A list whose entries were added in sorted order, never sorted by
// itself, is searched whole: both must answer every search alike, also
// after a deletion. Short texts over a few characters make prefixes,
// equal entries, empty and one- or two-unit entries common.
TEST(SpecialWordsList, IndexedSearchesAgreeWithWholeListSearches) {
    const std::u16string alphabet = u"aAb -\u0436";
    std::mt19937 random(5);
    const auto randomText = [&](std::size_t aMaxLength) {
        std::u16string text(random() % (aMaxLength + 1), u'a');
        for (char16_t& c : text) c = alphabet[random() % alphabet.size()];
        return text;
    };
    const auto entry = [](const std::u16string& aText, std::uint16_t aType) {
        return std::make_unique<TQmLSpecialWord>(aText, aType, u'\0', u'\0');
    };
    for (int round = 0; round < 300; ++round) {
        TQmLSpecialWordList indexed;
        const int count = static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) indexed.Add(entry(randomText(random() % 8 == 0 ? 0 : 5), swCity));
        indexed.Sort();
        TQmLSpecialWordList whole;
        for (std::int32_t i = 0; i < indexed.Count(); ++i) whole.Add(entry(indexed[i].FText, indexed[i].FType));
        for (int step = 0; step < 2; ++step) {
            std::vector<std::u16string> texts;
            for (int i = 0; i < 200; ++i) texts.push_back(randomText(7));
            for (std::int32_t i = 0; i < indexed.Count(); ++i) {
                texts.push_back(indexed[i].FText);
                texts.push_back(indexed[i].FText + randomText(3));
            }
            for (const std::u16string& text : texts) {
                SCOPED_TRACE("round " + std::to_string(round) + ", text \"" + A(text) + "\"");
                std::int32_t a = -7, b = -7;
                ASSERT_EQ(indexed.Find(text, a), whole.Find(text, b));
                ASSERT_EQ(a, b);
                ASSERT_EQ(indexed.BinarySearch(text, a), whole.BinarySearch(text, b));
                ASSERT_EQ(a, b);
                const TQmLSpecialWord* equalIndexed = indexed.FindEqual(text);
                ASSERT_EQ(equalIndexed != nullptr, whole.BinarySearch(text, b));
                if (equalIndexed != nullptr) {
                    ASSERT_EQ(equalIndexed, &indexed[b]);
                }
            }
            if (indexed.Count() == 0) break;
            const auto victim = static_cast<std::int32_t>(random() % static_cast<unsigned>(indexed.Count()));
            indexed.Delete(victim);
            whole.Delete(victim);
        }
    }
}

}  // namespace
}  // namespace tivrel::segment
