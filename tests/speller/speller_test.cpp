// The speller's steps and exclusion options, against a small dictionary of
// our own (for exact control) and against the real Serbian dictionary.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "addendums/addendum_files_list.h"
#include "speller/speller_spanish.h"
#include "speller/test_support.h"

namespace tivrel {
namespace {

using test::CountingNotifier;
using test::TempFolder;
using test::U8;

// KEEPCASE keeps "кућа" from being accepted as "КУЋА" or "Кућа", so the
// lower-case retry shows; "Марко" is a name Hunspell refuses in lower case.
constexpr char kMiniAff[] = "SET UTF-8\nKEEPCASE K\nTRY аеиоу\n";
// The leading 12 is the number of entries, as the .dic format wants, so change it along with the
// list. The gaps matter too: рок is absent while рок-бенд and бенд are present, and жжж is absent
// while кућа-жжж is present, which lets the joined-run cases tell a word from its run.
constexpr char kMiniDic[] =
    "12\nкућа/K\nМарко\nбр\nрок-бенд\nбенд\nкућа-жжж\nје\nи\nу\nово\nбез\nкод\n";

// Both numbers start at -1, a value no case expects, so a Check that left the total unset would
// fail even where 0 is right, as for an empty target.
struct Result {
    std::vector<std::string> reported;
    int total = -1;
    int count = -1;
};

class MiniSpeller {
public:
    // The files are on disk before Make can build a speller that reads them. The special-words
    // file begins with a UTF-8 byte order mark, and a tab parts each name from its category.
    MiniSpeller() : FLibrary(FNotifier) {
        FFolder.Write(u"sr_BA_cyr.aff", kMiniAff);
        FFolder.Write(u"sr_BA_cyr.dic", kMiniDic);
        FFolder.Write(u"sr_BA_cyr.wqsw", "\xEF\xBB\xBF# names\nБеоград\tCity\nНови Сад\tCity\n");
    }
    // Replaces the speller of an earlier call, so a reference returned before is dead afterwards.
    // Special words are not loaded here: a test that needs them calls ReloadSpecialWords itself,
    // which lets SpecialWordsCountOnlyAfterReload look at the state before.
    TSpellerSpanish& Make(TQmAddendumFilesList* aAddendums = nullptr) {
        FSpeller = std::make_unique<TSpellerSpanish>(
            FLibrary, aAddendums,
            TSpellerFiles{FFolder.Path(), u".", FFolder / u"sr_BA_cyr.wqsw"}, FNotifier);
        return *FSpeller;
    }
    // Static, so that tests can also pass spellers they built themselves. The callback collects
    // the words in the order of the reports, as UTF-8 to compare with plain literals; the count is
    // what Check returns and the total comes back through its reference argument.
    static Result Run(TSpellerSpanish& aSpeller, std::u16string_view aSource, std::u16string_view aTarget,
                      TWQSpellerOptions aOptions) {
        Result r;
        r.count = aSpeller.Check(aSource, aTarget, aOptions, r.total,
                                 [&](const std::u16string& aWord) { r.reported.push_back(U8(aWord)); });
        return r;
    }
    const TempFolder& Folder() const { return FFolder; }
    CountingNotifier& Notifier() { return FNotifier; }

private:
    // The order of these members matters: they are built from top to bottom, and FLibrary's
    // constructor takes FNotifier. Destruction runs the other way, so the speller goes before the
    // library, the notifier and the folder with its files.
    TempFolder FFolder;
    CountingNotifier FNotifier;
    THunspellLibrary FLibrary;
    std::unique_ptr<TSpellerSpanish> FSpeller;
};

struct CheckCase {
    const char* name;
    std::u16string source;
    std::u16string target;
    TWQSpellerOptions options;
    std::vector<std::string> reported;
    // Words looked at, known ones included, not just those reported. A word that an option leaves
    // out beforehand is not counted: "ф1 је" gives 1 with CWqsoExcludeWordsWithNumbers and 2
    // without.
    int total;
};

constexpr TWQSpellerOptions kNone{};
// Sets the six lowest option bits.
constexpr TWQSpellerOptions kAll = TWQSpellerOptions::FromBits(0x3F);

// Many targets add the known word је, so the total is one more than the word under test. In
// "рок-бенд" the first word is unknown, the joined text is found and the rest of the run is passed
// over: total 1. In "кућа-жжж" the first word is known by itself, and жжж, the last of its run, is
// reported although the joined text is an entry: total 2. PlaceholdersExcluded counts five times и
// and one жжж, hence 6.
const CheckCase kCheckCases[] = {
    // Empty and similar segments.
    {"EmptyTarget", u"Нешто", u"", kAll, {}, 0},
    {"SimilarSourceSkipped", u"Отвори, затвори", u"Отвори; затвори ",
     {CWqsoExcludeSegmentsWithSimilarSource}, {}, 0},
    {"SimilarSourceWithoutOption", u"Отвори, затвори", u"Отвори; затвори ", kNone, {"Отвори", "затвори"}, 2},
    {"OneLetterDiffers", u"Отвори, затвори", u"Отвори, затвара",
     {CWqsoExcludeSegmentsWithSimilarSource}, {"Отвори", "затвара"}, 2},

    // As written, then in lower case.
    {"AllCapitalsKnownInLowerCase", u"", u"КУЋА је", kNone, {}, 2},
    {"CapitalisedKnownInLowerCase", u"", u"Кућа је", kNone, {}, 2},
    {"NameInLowerCaseAskedOnlyInLowerCase", u"", u"марко и Марко", kNone, {"марко"}, 3},

    // Abbreviations.
    {"UnknownAbbreviationReportedWithPeriod", u"", u"Дрр. је", kNone, {"Дрр."}, 2},
    {"UnknownAbbreviationExcused", u"", u"Дрр. је", {CWqsoExcludeAbbreviations}, {}, 2},
    {"KnownAbbreviation", u"", u"бр. је", kNone, {}, 2},

    // Mixed case.
    {"MixedCaseInSource", u"the иФон here", u"иФон је", {CWqsoExcludeMixedCase}, {}, 2},
    {"MixedCaseInsideLongerSourceWord", u"the ииФон here", u"иФон је", {CWqsoExcludeMixedCase}, {"иФон"}, 2},
    {"MixedCaseWithoutOption", u"the иФон here", u"иФон је", kNone, {"иФон"}, 2},
    {"CapitalisedFirstWordOfBoth", u"Жабац here", u"Жабац је", {CWqsoExcludeMixedCase}, {"Жабац"}, 2},
    {"CapitalisedLaterInTarget", u"Жабац here", u"је Жабац", {CWqsoExcludeMixedCase}, {}, 2},
    {"CapitalisedLaterInSource", u"here Жабац", u"Жабац је", {CWqsoExcludeMixedCase}, {}, 2},

    // All capitals.
    {"UpperCaseExcused", u"", u"ЖЖЖ је", {CWqsoExcludeUppercaseWords}, {}, 2},
    {"UpperCaseInSource", u"the ЖЖЖ", u"ЖЖЖ је", {CWqsoExcludeUppercaseWordsInSource}, {}, 2},
    {"UpperCaseNotWholeInSource", u"the ЖЖЖЖ", u"ЖЖЖ је", {CWqsoExcludeUppercaseWordsInSource}, {"ЖЖЖ"}, 2},
    {"UpperCaseOtherCaseInSource", u"the жжж", u"ЖЖЖ је", {CWqsoExcludeUppercaseWordsInSource}, {"ЖЖЖ"}, 2},
    {"UpperCaseWithoutOption", u"the ЖЖЖ", u"ЖЖЖ је", kNone, {"ЖЖЖ"}, 2},

    // Words with digits.
    {"DigitsExcluded", u"", u"ф1 је", {CWqsoExcludeWordsWithNumbers}, {}, 1},
    {"DigitsLookedUp", u"", u"ф1 је", kNone, {"ф1"}, 2},

    // Runs of word and symbol tokens.
    {"JoinedRunKnown", u"", u"рок-бенд", kNone, {}, 1},
    {"OnlyLastWordOfRunUnknown", u"", u"кућа-жжж", kNone, {"жжж"}, 2},

    // Special words never reach the dictionary.
    {"SpecialWordsHidden", u"", u"Београд и Нови Сад", kNone, {}, 1},

    // Format placeholders: kept whole when asked, the words around them checked.
    {"PlaceholdersExcluded", u"", u"%s и %1$s и {0} и {name} и $USER и %(count)d жжж",
     {CWqsoExcludePlaceholders}, {"жжж"}, 6},
    {"PlaceholdersWithoutOption", u"", u"%s и {name}", kNone, {"s", "name"}, 3},
    {"PlaceholderGluedToAWord", u"", u"%sжжж и", {CWqsoExcludePlaceholders}, {"sжжж"}, 2},

    // Words without a Cyrillic letter, when asked.
    {"OtherScriptExcluded", u"", u"file и help жжж", {CWqsoExcludeOtherScript}, {"жжж"}, 2},
    {"OtherScriptWithoutOption", u"", u"file и жжж", kNone, {"file", "жжж"}, 3},
    {"MixedScriptWordStillChecked", u"", u"fileж и", {CWqsoExcludeOtherScript}, {"fileж"}, 2},
};

class SpellerCheck : public ::testing::TestWithParam<CheckCase> {};

// Every case gets a fresh MiniSpeller, so no dictionary, special words or messages carry over from
// one to the next. The reload is needed for SpecialWordsHidden, where just и may be counted.
TEST_P(SpellerCheck, ReportsWhatNoOptionExcuses) {
    const CheckCase& c = GetParam();
    MiniSpeller mini;
    TSpellerSpanish& speller = mini.Make();
    speller.ReloadSpecialWords();
    const Result r = MiniSpeller::Run(speller, c.source, c.target, c.options);
    EXPECT_EQ(r.reported, c.reported);
    // The returned count must agree with the number of callback calls, which Check could get wrong
    // even when the words themselves are right.
    EXPECT_EQ(r.count, static_cast<int>(c.reported.size()));
    EXPECT_EQ(r.total, c.total);
    EXPECT_EQ(mini.Notifier().Count(), 0u);
}

// The case name becomes part of the test name, so it has to be unique and made of letters, digits
// or underscores, or GoogleTest refuses it.
INSTANTIATE_TEST_SUITE_P(Cases, SpellerCheck, ::testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Speller, SpecialWordsCountOnlyAfterReload) {
    MiniSpeller mini;
    TSpellerSpanish& speller = mini.Make();
    // Before the reload Београд goes to the small dictionary, which lacks it, and is reported.
    EXPECT_EQ(MiniSpeller::Run(speller, u"", u"Београд", kNone).reported, std::vector<std::string>{"Београд"});
    speller.ReloadSpecialWords();
    // An entry also covers its form in capitals, but the next check shows that it does not cover
    // the lower-case form.
    EXPECT_TRUE(MiniSpeller::Run(speller, u"", u"Београд БЕОГРАД", kNone).reported.empty());
    EXPECT_EQ(MiniSpeller::Run(speller, u"", u"београд", kNone).reported, std::vector<std::string>{"београд"});
}

TEST(Speller, AddendumWordsCountOnceSavedAndReloaded) {
    MiniSpeller mini;
    TempFolder addendumFolder;
    TQmAddendumFilesList addendums(u"Test.", std::nullopt);
    addendums.SetBaseDir(addendumFolder.Path());
    TQmAddendumFile* active = addendums.AddAddendum(u"Active");
    TQmAddendumFile* inactive = addendums.AddAddendum(u"Inactive");
    inactive->SetIsActive(false);
    active->Add(u"жабац");
    inactive->Add(u"ждрал");
    // The words have to be in the files before the speller reloads, because the reload does not
    // take words that exist in memory alone, as рода shows below.
    addendums.SaveToDisk();

    TSpellerSpanish& speller = mini.Make(&addendums);
    speller.ReloadSpecialWords();
    active->Add(u"рода");  // in memory only
    // The two words are reported for different reasons: ждрал stands in an inactive addendum, and
    // рода was added after the save. Only жабац is both active and saved.
    EXPECT_EQ(MiniSpeller::Run(speller, u"", u"жабац ждрал рода", kNone).reported,
              (std::vector<std::string>{"ждрал", "рода"}));
    // Addendum entries get no upper-case twins.
    EXPECT_EQ(MiniSpeller::Run(speller, u"", u"ЖАБАЦ", kNone).reported, std::vector<std::string>{"ЖАБАЦ"});

    addendums.SaveToDisk();
    // Saving is not enough by itself: the speller keeps the words of its last reload, so рода
    // stays unknown until the next one.
    EXPECT_EQ(MiniSpeller::Run(speller, u"", u"рода", kNone).reported, std::vector<std::string>{"рода"});
    speller.ReloadSpecialWords();
    EXPECT_TRUE(MiniSpeller::Run(speller, u"", u"жабац рода", kNone).reported.empty());
}

TEST(Speller, ThroughItsInterface) {
    TempFolder folder;
    folder.Write(u"sr_BA_cyr.aff", kMiniAff);
    folder.Write(u"sr_BA_cyr.dic", kMiniDic);
    CountingNotifier notifier;
    THunspellLibrary library(notifier);
    const std::shared_ptr<IWQSpeller> speller = std::make_shared<TSpellerSpanish>(
        library, nullptr, TSpellerFiles{folder.Path(), u".", folder / u"none.wqsw"}, notifier);
    EXPECT_TRUE(speller->Enabled());
    speller->ReloadSpecialWords();  // a missing special-words file is no error

    // The source holds иФон as a whole word, so this mixed-case word is excused under the default
    // options while кућаа is reported. Excused words still count, which makes the total 3.
    const TSegmentData segment(nullptr, u"иФон", u"иФон кућаа је");
    std::vector<std::u16string> reported;
    int total = 0;
    const int count = speller->Check(segment, kDefaultSpellerOptions, total,
                                     [&](const std::u16string& aWord) { reported.push_back(aWord); });
    EXPECT_EQ(count, 1);
    EXPECT_EQ(total, 3);
    EXPECT_EQ(reported, std::vector<std::u16string>{u"кућаа"});

    TStringArray suggestions;
    const int suggested = speller->GetSuggestions(u"кућаа", suggestions);
    EXPECT_EQ(suggested, static_cast<int>(suggestions.size()));
    // Asks that кућа be among the suggestions and not that it come first, since the ranking is
    // Hunspell's own.
    EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), u"кућа"), suggestions.end());

    // An error raised by the callback leaves the check.
    EXPECT_THROW(speller->Check(segment, kNone, total,
                                [](const std::u16string&) { throw std::runtime_error("stop"); }),
                 std::runtime_error);
    // Neither the missing special-words file nor the error thrown by the callback may lead to a
    // message.
    EXPECT_EQ(notifier.Count(), 0u);
}

TEST(Speller, WithoutDictionaryEveryWordIsUnknownAfterOneMessage) {
    TempFolder empty;
    CountingNotifier notifier;
    THunspellLibrary library(notifier);
    TSpellerSpanish speller(library, nullptr, TSpellerFiles{empty.Path(), u".", {}}, notifier);
    // A hundred passes show that the failed load is told once and not again at each check. The
    // ASSERTs end the test at the first wrong pass instead of repeating the same failure.
    for (int i = 0; i < 100; ++i) {
        const Result r = MiniSpeller::Run(speller, u"", u"Ово је кућа, ИБМ и бр. 5", kNone);
        // Here бр comes without its period, unlike "Дрр." among the check cases. The bare number 5
        // is not a word even with no option set, so the total is 6.
        ASSERT_EQ(r.reported, (std::vector<std::string>{"Ово", "је", "кућа", "ИБМ", "и", "бр"}));
        ASSERT_EQ(r.total, 6);
    }
    // A missing dictionary does not switch the speller off; it goes on and reports the words as
    // unknown.
    EXPECT_TRUE(speller.Enabled());
    ASSERT_EQ(notifier.Count(), 1u);
    // The .aff file is missing as well, but the one message names the .dic file with its full
    // path.
    EXPECT_EQ(U8(notifier.Texts[0]), U8(u"File does not exist: " + empty.Path() + u"sr_BA_cyr.dic"));
}

TEST(Speller, DefaultFilesAreBesideTheModule) {
    THunspellLibrary library;
    // Built from the library alone, so the paths compared below are the defaults. They are
    // compared as text; no word is checked here.
    TSpellerSpanish speller(library);
    EXPECT_EQ(U8(speller.SpecialWordsFile()), U8(test::ProgramFolder() + u"sr_BA_cyr.wqsw"));
    EXPECT_EQ(U8(speller.Dictionary().ActualDicFileName()), U8(test::ProgramFolder() + u"sr_BA_cyr.dic"));
    EXPECT_EQ(U8(speller.Dictionary().LibPath()), U8(test::ProgramFolder() + THunspellLibrary::DefaultFileName()));
}

// The real Serbian Cyrillic dictionary beside the test program: first on
// its own (no special words, so every word reaches it), then with the
// shipped special-words file, which may hide words but must not add any.
TEST(SpellerRealDictionary, KnownAndUnknownSerbianWords) {
    struct Case {
        std::u16string target;
        std::vector<std::string> reported;
        int total;
    };
    // The totals are those without special words. "рок-бенд" counts 2 here but 1 with the small
    // dictionary, because рок is known by itself and the joined text need not be asked.
    const Case cases[] = {
        {u"Београд је главни град Србије.", {}, 5},
        {u"Ово је кућаа и НАТО пакт.", {"кућаа"}, 6},
        {u"КУЋА, Кућа и кућа.", {}, 4},
        {u"Телефон је на столуу.", {"столуу"}, 4},
        {u"рок-бенд", {}, 2},  // both parts are words of their own
    };
    const TempFolder empty;
    CountingNotifier notifier;
    THunspellLibrary library(notifier);
    // Uses the real dictionary but names a special-words file in an empty folder, so the reload
    // finds no words to hide.
    TSpellerSpanish alone(library, nullptr, TSpellerFiles{{}, u".", empty / u"none.wqsw"}, notifier);
    alone.ReloadSpecialWords();
    TSpellerSpanish shipped(library, nullptr, TSpellerFiles{}, notifier);
    shipped.ReloadSpecialWords();
    for (const Case& c : cases) {
        const Result r = MiniSpeller::Run(alone, u"", c.target, kDefaultSpellerOptions);
        EXPECT_EQ(r.reported, c.reported) << U8(c.target);
        EXPECT_EQ(r.total, c.total) << U8(c.target);
        const Result withNames = MiniSpeller::Run(shipped, u"", c.target, kDefaultSpellerOptions);
        EXPECT_EQ(withNames.reported, c.reported) << U8(c.target);
        // Hidden words drop out of the total, so it may be lower but not higher. If the shipped
        // file lists Београд, for instance, the first text gives 4 instead of 5.
        EXPECT_LE(withNames.total, c.total) << U8(c.target);
    }
    EXPECT_EQ(notifier.Count(), 0u);
}

}  // namespace
}  // namespace tivrel
