// The Hunspell binding: locating the files, the failure paths with their
// messages, the encodings, and both kinds of library (the plug-in's entry
// point names and Hunspell's own C interface).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "platform/library.h"
#include "speller/hunspell.h"
#include "speller/hunspell_answers.h"
#include "speller/hunspell_encoding.h"
#include "speller/hunspell_first_word.h"
#include "speller/hunspell_path.h"
#include "speller/fake_state.h"
#include "speller/test_support.h"
#include "tools/check/shared_hun_answers.h"

namespace tivrel {
namespace {

using test::CountingNotifier;
using test::TempFolder;
using test::U8;

#ifdef _WIN32
constexpr char16_t kModuleSuffix[] = u".dll";
#else
constexpr char16_t kModuleSuffix[] = u".so";
#endif

// Variants in use here are own, hun and partial, so "own" gives fake_hunspell_own.dll on Windows
// and fake_hunspell_own.so elsewhere. The folder is joined without a separator, so ProgramFolder()
// has to end with one.
std::u16string FakeLibrary(std::u16string_view aVariant) {
    return test::ProgramFolder() + u"fake_hunspell_" + std::u16string(aVariant) + kModuleSuffix;
}

// Opens the same fake module as the binding does, to read its counters.
class FakeProbe {
public:
    // The counters are static data of the module, and the system loader gives one instance per
    // file, so this second opening sees the calls the binding makes. They are zeroed at once
    // because they would otherwise carry over from an earlier user of the same module.
    explicit FakeProbe(std::u16string_view aVariant) {
        EXPECT_TRUE(FModule.Open(FakeLibrary(aVariant))) << U8(FakeLibrary(aVariant));
        Reset();
    }
    // The reference points at live counters inside the module, not at a snapshot. A test that
    // needs a "before" value has to copy the number out first, as the tests do with asked and
    // reopened.
    const FakeState& State() const {
        using StateFn = FakeState* (*)();
        return *reinterpret_cast<StateFn>(FModule.Symbol("fake_state"))();
    }
    // Clears the FakeState record and nothing else: the fake's current encoding and its note of
    // whether the affix file opened stay as they were.
    void Reset() { reinterpret_cast<void (*)()>(FModule.Symbol("fake_reset"))(); }

private:
    // Stays open as long as the probe lives, so the counters can still be read after the binding
    // has released its own hold on the library.
    platform::DynamicLibrary FModule;
};

// The sr_BA_cyr files lie beside the test program, in the same folder that an empty dictionary
// path leads to in the first test below.
std::u16string RealDictionaryFolder() { return test::ProgramFolder(); }

// Nothing is loaded here. Paths are worked out from the constructor's arguments alone, which is
// why the status is still stUnloaded, the code page 0 and the encoding empty at the end of the
// first part.
TEST(HunSpellPaths, DotSelectsTheLibraryBesideTheModule) {
    THunspellLibrary library;
    THunSpell dict(library, u"sr_BA_cyr", u"", u".");
    const std::u16string folder = test::ProgramFolder();
    EXPECT_EQ(U8(dict.LibPath()), U8(folder + THunspellLibrary::DefaultFileName()));
    EXPECT_EQ(U8(dict.ActualDicFileName()), U8(folder + u"sr_BA_cyr.dic"));
    EXPECT_EQ(U8(dict.ActualAffFileName()), U8(folder + u"sr_BA_cyr.aff"));
    EXPECT_EQ(dict.Status(), THunSpell::stUnloaded);
    EXPECT_EQ(dict.CodePage(), 0u);
    EXPECT_TRUE(dict.Encoding().empty());

    // Only a path that is exactly "." means the module's folder.
    const std::u16string sep(1, platform::PathSeparator());
    // Three near misses: a dot followed by the separator, a dot after a space, and a bare file
    // name. LibPath() has to hand back each one unchanged instead of putting the module's folder
    // in its place.
    for (const std::u16string& path : {u"." + sep, std::u16string(u" ."), std::u16string(u"x.dll")}) {
        THunSpell other(library, u"sr_BA_cyr", u"", path);
        EXPECT_EQ(U8(other.LibPath()), U8(path));
    }
}

TEST(HunSpellPaths, DictionaryFolderGainsDelimiterAndBecomesAbsolute) {
    THunspellLibrary library;
    TempFolder temp;
    std::u16string withoutDelimiter = temp.Path();
    // TempFolder's path ends with a delimiter. Taking it off lets the next checks show that the
    // binding puts it back before it joins the file name; otherwise xx.dic would be glued to the
    // folder's name.
    withoutDelimiter.pop_back();
    THunSpell dict(library, u"xx", withoutDelimiter, u".");
    EXPECT_EQ(U8(dict.ActualDictPath()), U8(temp.Path()));
    EXPECT_EQ(U8(dict.ActualDicFileName()), U8(temp / u"xx.dic"));

    dict.SetDictPath(u"relative");
    const std::u16string actual = dict.ActualDictPath();
    // The two checks work as a pair: the result ends with the relative folder and its delimiter,
    // and it is not equal to that text, so something was put in front of it.
    EXPECT_TRUE(actual.ends_with(u"relative" + std::u16string(1, platform::PathSeparator()))) << U8(actual);
    EXPECT_NE(actual, u"relative" + std::u16string(1, platform::PathSeparator()));

    // Without a language there is no file to name. The answers have to be empty, not a bare ".dic"
    // in the dictionary folder.
    dict.SetLang(u"");
    EXPECT_TRUE(dict.ActualDicFileName().empty());
    EXPECT_TRUE(dict.ActualAffFileName().empty());
}

TEST(HunSpellPaths, AFolderThatDoesNotConvertFailsLikeAMissingFile) {
    CountingNotifier notifier;
    THunspellLibrary library(notifier);
    std::u16string folder = u"bad";
    folder.push_back(u'\xD800');  // a lone surrogate: no file system name
    // The library path is a good one, so whatever goes wrong comes from the folder. One message is
    // expected although neither the .dic nor the .aff can be found there.
    THunSpell dict(library, u"xx", folder, FakeLibrary(u"own"), notifier);
    EXPECT_FALSE(dict.Check(u"known"));
    EXPECT_EQ(dict.Status(), THunSpell::stError);
    ASSERT_EQ(notifier.Count(), 1u);
    EXPECT_TRUE(notifier.Texts[0].starts_with(u"File does not exist: ")) << U8(notifier.Texts[0]);
}

TEST(HunSpellRealDictionary, KnowsSerbianCyrillicAndSuggests) {
    CountingNotifier notifier;
    THunspellLibrary library(notifier);
    THunSpell dict(library, u"sr_BA_cyr", RealDictionaryFolder(), u".", notifier);
    // Should loading fail, the first message shown to the user is printed with the assertion,
    // which tells at once whether the library or the dictionary was the cause.
    ASSERT_TRUE(dict.Load()) << (notifier.Count() ? U8(notifier.Texts[0]) : "");
    EXPECT_EQ(dict.Status(), THunSpell::stLoaded);
    EXPECT_EQ(dict.Encoding(), "UTF-8");
    EXPECT_EQ(dict.CodePage(), 65001u);

    EXPECT_TRUE(dict.Check(u"кућа"));
    // The same word as above, given as UTF-8 bytes: D0 BA is к, D1 83 is у, D1 9B is ћ and D0 B0
    // is а. It takes the overload for UTF-8 text and has to get the same answer.
    EXPECT_TRUE(dict.Check(THunSpell::TUtf8Text{"\xD0\xBA\xD1\x83\xD1\x9B\xD0\xB0"}));
    EXPECT_FALSE(dict.Check(u"кућаа"));
    EXPECT_FALSE(dict.Check(THunSpell::TAnsiText{"kuca"}));

    TStringArray suggestions;
    // The return value has to agree with the array's size, so callers may rely on either one.
    const int count = dict.GetSuggestions(u"кућаа", suggestions);
    EXPECT_EQ(count, static_cast<int>(suggestions.size()));
    EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), u"кућа"), suggestions.end());
    EXPECT_EQ(notifier.Count(), 0u);
}

// Each way of failing: the messages shown, the state left, and silence
// for every later question.
struct FailureCase {
    const char* name;
    enum Setup { MissingLibrary, BrokenLibrary, MissingEntryPoint, MissingDic, MissingAff, EmptyLang } setup;
    // The length matters as much as the texts: it is the exact number of messages expected from
    // one round of failure. An empty list means that the failure has to be silent.
    std::vector<std::u16string> messagePrefixes;
};

class HunSpellFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(HunSpellFailure, ReportsOnceThenEveryWordIsMisspelled) {
    const FailureCase& c = GetParam();
    TempFolder temp;
    temp.Write(u"xx.aff", "SET UTF-8\n");
    temp.Write(u"xx.dic", "1\nknown\n");
    std::u16string libPath = FakeLibrary(u"own");
    std::u16string lang = u"xx";
    // The files and the library path set up above would work with one another. Each case spoils
    // one thing, so the message that follows can be traced to it.
    switch (c.setup) {
    case FailureCase::MissingLibrary: libPath = temp / (u"missing" + std::u16string(kModuleSuffix)); break;
    case FailureCase::BrokenLibrary:
        libPath = temp / (u"broken" + std::u16string(kModuleSuffix));
        temp.Write(u"broken" + std::u16string(kModuleSuffix), "not a library");
        break;
    case FailureCase::MissingEntryPoint: libPath = FakeLibrary(u"partial"); break;
    // Writes the .aff alone, so the .dic is the file that is not there; the next case is the
    // mirror image.
    case FailureCase::MissingDic: lang = u"nodic"; temp.Write(u"nodic.aff", "SET UTF-8\n"); break;
    case FailureCase::MissingAff: lang = u"noaff"; temp.Write(u"noaff.dic", "1\nknown\n"); break;
    case FailureCase::EmptyLang: lang = u""; break;
    }
    CountingNotifier notifier;
    THunspellLibrary library(notifier);
    THunSpell dict(library, lang, temp.Path(), libPath, notifier);
    // Begins with an old entry so that the loop can show that a failing GetSuggestions empties the
    // array instead of leaving the caller with results of an earlier word.
    TStringArray suggestions{u"stale"};
    // Two thousand questions against at most one expected message: the error is remembered after
    // the first attempt. Otherwise a long text would bring up a message box for every word.
    for (int i = 0; i < 1000; ++i) {
        ASSERT_FALSE(dict.Check(u"known"));
        ASSERT_EQ(dict.GetSuggestions(u"sugg", suggestions), 0);
        ASSERT_TRUE(suggestions.empty());
    }
    EXPECT_FALSE(dict.Load());
    EXPECT_EQ(dict.Status(), THunSpell::stError);
    ASSERT_EQ(notifier.Count(), c.messagePrefixes.size());
    for (std::size_t i = 0; i < notifier.Count(); ++i) {
        EXPECT_TRUE(notifier.Texts[i].starts_with(c.messagePrefixes[i])) << U8(notifier.Texts[i]);
        EXPECT_EQ(U8(notifier.Captions[i]), "Qelmar Tivrel SpellChecker");
        EXPECT_EQ(notifier.Kinds[i], platform::Notifier::Kind::Error);
    }
    if (c.setup == FailureCase::MissingDic) {
        EXPECT_EQ(U8(notifier.Texts[0]), U8(u"File does not exist: " + (temp / u"nodic.dic")));
    } else if (c.setup == FailureCase::MissingAff) {
        EXPECT_EQ(U8(notifier.Texts[0]), U8(u"File does not exist: " + (temp / u"noaff.aff")));
    } else if (c.setup == FailureCase::MissingEntryPoint) {
        EXPECT_EQ(U8(notifier.Texts[0]), U8(u"Cannot load library: " + libPath));
    } else if (c.setup == FailureCase::MissingLibrary || c.setup == FailureCase::BrokenLibrary) {
        // The system's text names the file: in the place it keeps for it, or after it.
        EXPECT_NE(notifier.Texts[0].find(libPath), std::u16string::npos) << U8(notifier.Texts[0]);
        // Some Windows error texts carry %1 where the file's name belongs. The binding has to fill
        // it in, as the user would otherwise read the bare placeholder.
        EXPECT_EQ(notifier.Texts[0].find(u"%1"), std::u16string::npos) << U8(notifier.Texts[0]);
    }

    // Closing the dictionary does not clear the error; releasing the library does.
    dict.Unload(false);
    EXPECT_EQ(dict.Status(), THunSpell::stError);
    dict.Unload(true);
    EXPECT_EQ(dict.Status(), THunSpell::stUnloaded);
    EXPECT_FALSE(dict.Check(u"known"));
    // Releasing the library forgets the error, so the next question tries again and reports again.
    // One message becomes two, while the case without a language stays at zero.
    EXPECT_EQ(notifier.Count(), 2 * c.messagePrefixes.size());
}

// The first field becomes the last part of the test's name, where GoogleTest accepts no spaces or
// punctuation. A new setup needs its enumerator, its branch in the switch and its line here.
INSTANTIATE_TEST_SUITE_P(
    Cases, HunSpellFailure,
    ::testing::Values(
        FailureCase{"LibraryMissing", FailureCase::MissingLibrary, {u"LoadLibrary: "}},
        FailureCase{"LibraryBroken", FailureCase::BrokenLibrary, {u"LoadLibrary: "}},
        FailureCase{"EntryPointMissing", FailureCase::MissingEntryPoint, {u"Cannot load library: "}},
        FailureCase{"DicMissing", FailureCase::MissingDic, {u"File does not exist: "}},
        FailureCase{"AffMissing", FailureCase::MissingAff, {u"File does not exist: "}},
        FailureCase{"LangEmpty", FailureCase::EmptyLang, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// This failure is treated differently from the ones above: a library that loads but answers null
// is not remembered as an error, so every question tries again and shows its message again.
TEST(HunSpellFailure, FailedInitialisationIsRetriedByEveryQuestion) {
    TempFolder temp;
    temp.Write(u"fail.aff", "SET UTF-8\n");
    temp.Write(u"fail.dic", "1\nknown\n");
    temp.Write(u"good.aff", "SET UTF-8\n");
    temp.Write(u"good.dic", "1\nknown\n");
    FakeProbe probe(u"own");
    CountingNotifier notifier;
    THunspellLibrary library(notifier);
    // The language makes the affix path end in fail.aff, and the fake answers null for a path
    // containing "fail". It searches the whole path, so a temporary folder with that text in its
    // name would spoil good.aff as well.
    THunSpell dict(library, u"fail", temp.Path(), FakeLibrary(u"own"), notifier);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(dict.Check(u"known"));
    // The status speaks of the library, which did load. Whether a dictionary is open has to be
    // asked separately through DictionaryOpen().
    EXPECT_EQ(dict.Status(), THunSpell::stLoaded);
    EXPECT_FALSE(dict.DictionaryOpen());
    EXPECT_EQ(probe.State().initializeCalls, 3);
    ASSERT_EQ(notifier.Count(), 3u);
    for (const auto& text : notifier.Texts) EXPECT_EQ(U8(text), "Cannot Initialize libhunspell.dll");

    // Another language opens without loading the library again.
    dict.SetLang(u"good");
    EXPECT_TRUE(dict.Check(u"known"));
    // Three failed attempts and one successful opening make four.
    EXPECT_EQ(probe.State().initializeCalls, 4);
    EXPECT_EQ(notifier.Count(), 3u);
}

TEST(HunSpellEncoding, TableOfNames) {
    // Every name the binding knows, each with its code page.
    const std::pair<const char*, unsigned> table[] = {
        {"ISO-8859-1", 28591},  {"ISO-8859-2", 28592},  {"ISO-8859-3", 28593}, {"ISO-8859-4", 28594},
        {"ISO-8859-5", 28595},  {"ISO-8859-6", 28596},  {"ISO-8859-7", 28597}, {"ISO-8859-8", 28598},
        {"ISO-8859-9", 28599},  {"ISO-8859-13", 28603}, {"ISO-8859-15", 28605}, {"UTF-7", 65000},
        {"UTF-8", 65001},       {"KOI8-R", 20866},      {"KOI8-U", 21866},     {"ISO8859-1", 28591},
        {"ISO8859-2", 28592},   {"ISO8859-3", 28593},   {"ISO8859-4", 28594},  {"ISO8859-5", 28595},
        {"ISO8859-6", 28596},   {"ISO8859-7", 28597},   {"ISO8859-8", 28598},  {"ISO8859-9", 28599},
        {"ISO8859-13", 28603},  {"ISO8859-15", 28605},  {"UTF7", 65000},       {"UTF8", 65001},
    };
    for (const auto& [name, codePage] : table) EXPECT_EQ(CodePageOfDictionaryEncoding(name), codePage) << name;

    // Matching ignores letter case but is otherwise exact. "Utf8" is found, while "UTF-8 " with
    // its trailing space is not. Parts 10, 14 and 16 have no entry, so a code page must not be
    // computed from the number in the name.
    const std::pair<const char*, std::optional<unsigned>> cases[] = {
        {"UTF-8", 65001},        {"utf-8", 65001},       {"Utf8", 65001},       {"UTF-7", 65000},
        {"utf7", 65000},         {"ISO-8859-1", 28591},  {"iso8859-2", 28592},  {"ISO8859-5", 28595},
        {"ISO-8859-9", 28599},   {"ISO-8859-13", 28603}, {"ISO8859-15", 28605}, {"KOI8-R", 20866},
        {"koi8-u", 21866},       {"ISO8859-10", std::nullopt}, {"ISO-8859-14", std::nullopt},
        {"ISO-8859-16", std::nullopt}, {"microsoft-cp1251", std::nullopt}, {"CP1251", std::nullopt},
        {"", std::nullopt},      {"UTF-8 ", std::nullopt},
    };
    for (const auto& [name, codePage] : cases) EXPECT_EQ(CodePageOfDictionaryEncoding(name), codePage) << name;
}

// A real dictionary in a single-byte encoding of our own.
struct SingleByteCase {
    // Written into the SET line as it stands, and expected back unchanged from Encoding().
    const char* set;
    unsigned codePage;
};

class HunSpellSingleByte : public ::testing::TestWithParam<SingleByteCase> {};

TEST_P(HunSpellSingleByte, ConvertsWordsBothWays) {
    const SingleByteCase& c = GetParam();
    // The word list below is encoded with this code page, so a system that cannot convert to it
    // could not even build the dictionary, and the checks after it would mean nothing.
    ASSERT_TRUE(platform::IsCodePageSupported(c.codePage));
    TempFolder temp;
    temp.Write(u"ru.aff", std::string("SET ") + c.set + "\nTRY окмдт\n");
    // The words have to be stored in the encoding that the SET line announces. The same words in
    // UTF-8 under a single-byte SET line are one of the damaged dictionaries tested further down.
    temp.Write(u"ru.dic", platform::ToCodePage(c.codePage, u"3\nдом\nкот\nмост\n"));
    CountingNotifier notifier;
    THunspellLibrary library(notifier);
    THunSpell dict(library, u"ru", temp.Path(), u".", notifier);
    EXPECT_TRUE(dict.Check(u"дом"));
    EXPECT_TRUE(dict.Check(u"мост"));
    EXPECT_FALSE(dict.Check(u"дым"));
    EXPECT_EQ(dict.CodePage(), c.codePage);
    EXPECT_EQ(dict.Encoding(), c.set);
    // Letters the encoding lacks go through as the system's substitutes.
    EXPECT_FALSE(dict.Check(u"ђак"));

    TStringArray suggestions;
    // "дым" is one letter away from "дом". The suggestion comes back from Hunspell in the
    // dictionary's single-byte encoding, so finding it as UTF-16 proves the conversion in the
    // other direction.
    dict.GetSuggestions(u"дым", suggestions);
    EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), u"дом"), suggestions.end());
    const std::string utf8Word = platform::ToUtf8(u"кот");
    // UTF-8 input cannot go to this dictionary as it is: "кот" takes six bytes in UTF-8 but three
    // in the dictionary's encoding. It has to be converted on the way.
    EXPECT_TRUE(dict.Check(THunSpell::TUtf8Text{utf8Word}));
    EXPECT_EQ(notifier.Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Encodings, HunSpellSingleByte,
                         ::testing::Values(SingleByteCase{"KOI8-R", 20866}, SingleByteCase{"ISO8859-5", 28595}));

TEST(HunSpellEncoding, UnknownNameKeepsTheAnsiCodePage) {
    TempFolder temp;
    temp.Write(u"cp.aff", "SET microsoft-cp1251\n");
    // Plain ASCII words have the same bytes in the usual ANSI code pages, so the outcome does not
    // depend on the system the test runs on.
    temp.Write(u"cp.dic", "2\ntable\nchair\n");
    CountingNotifier notifier;
    THunspellLibrary library(notifier);
    THunSpell dict(library, u"cp", temp.Path(), u".", notifier);
    EXPECT_TRUE(dict.Check(u"table"));
    EXPECT_FALSE(dict.Check(u"tabel"));
    // The name is reported as the file gives it even though no code page was found for it. The 0
    // below is also what an object that has loaded nothing reports, so it does not tell the two
    // states apart.
    EXPECT_EQ(dict.Encoding(), "microsoft-cp1251");
    EXPECT_EQ(dict.CodePage(), 0u);
    EXPECT_TRUE(dict.Check(THunSpell::TAnsiText{"chair"}));
}

// The same behaviour through either set of entry point names.
class HunSpellLibraryKinds : public ::testing::TestWithParam<const char16_t*> {};

TEST_P(HunSpellLibraryKinds, PassesWordsAndFreesEverySuggestionList) {
    TempFolder temp;
    temp.Write(u"xx.aff", "SET UTF-8\n");
    temp.Write(u"xx.dic", "1\nknown\n");
    FakeProbe probe(GetParam());
    CountingNotifier notifier;
    THunspellLibrary library(notifier);
    THunSpell dict(library, u"xx", temp.Path(), FakeLibrary(GetParam()), notifier);

    // The apostrophe replaces the right single quotation mark when checking only.
    EXPECT_TRUE(dict.Check(u"it\u2019s"));
    // The fake records the most recent word, so this has to be read before another question
    // overwrites it. The word arrived with a plain apostrophe although the caller used U+2019.
    EXPECT_EQ(std::string(probe.State().lastSpelled), "it's");
    TStringArray suggestions;
    EXPECT_EQ(dict.GetSuggestions(u"it\u2019s", suggestions), 0);
    // E2 80 99 is U+2019 in UTF-8, so for suggestions the mark reaches the library unchanged. That
    // is also why the fake's "it's" plays no part here and the count is 0.
    EXPECT_EQ(std::string(probe.State().lastSuggested), "it\xE2\x80\x99s");
    // The list is handed back for freeing even when there were no suggestions and the fake left a
    // null list with a count of 0.
    EXPECT_EQ(probe.State().freeCalls, 1);
    EXPECT_EQ(probe.State().lastFreeCount, 0);

    EXPECT_EQ(dict.GetSuggestions(u"sugg", suggestions), 2);
    // The strings belong to the library and are released by the free call counted below, so the
    // array has to hold copies converted to UTF-16.
    EXPECT_EQ(suggestions, (TStringArray{u"first", u"second"}));
    EXPECT_EQ(probe.State().freeCalls, 2);
    EXPECT_EQ(probe.State().lastFreeCount, 2);
    EXPECT_EQ(notifier.Count(), 0u);

    // Answers are remembered while the dictionary stays open.
    const int asked = probe.State().spellCalls;
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(dict.Check(u"unknown"));
    // A hundred questions cost one call: the first is a miss that asks the library, the other
    // ninety-nine are answered from memory. A "no" is remembered just like a "yes".
    EXPECT_EQ(probe.State().spellCalls, asked + 1);
    dict.Unload(false);
    EXPECT_EQ(probe.State().uninitializeCalls, 1);
    ASSERT_TRUE(dict.Load());
    // Taken after Load(), because opening a dictionary asks the library about its first word and
    // moves the counter too. A value read before it would make the expected step of one wrong.
    const int reopened = probe.State().spellCalls;
    EXPECT_FALSE(dict.Check(u"unknown"));
    // One more call shows that the remembered answers went away with the closed dictionary instead
    // of being carried into the new one.
    EXPECT_EQ(probe.State().spellCalls, reopened + 1);
}

// The two kinds differ in more than names: Hunspell_suggest takes the list before the word, and
// Hunspell_free_list takes the list's address where hunspell_suggest_free takes the list itself. A
// swapped argument in one of them would show here.
INSTANTIATE_TEST_SUITE_P(Names, HunSpellLibraryKinds, ::testing::Values(u"own", u"hun"),
                         [](const auto& info) { return U8(info.param); });

// A dictionary that opens but cannot be what its files mean: Hunspell
// takes it as empty, so without a word every word of a job is reported.
struct DamagedCase {
    const char* name;
    // Both contents are std::string and not plain character pointers because a case may hold zero
    // bytes, which would end a C string early.
    std::string aff;
    std::string dic;
};

class HunSpellDamaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(HunSpellDamaged, SaysSoOnceThenEveryWordIsMisspelled) {
    const DamagedCase& c = GetParam();
    TempFolder temp;
    temp.Write(u"ru.aff", c.aff);
    temp.Write(u"ru.dic", c.dic);
    CountingNotifier notifier;
    THunspellLibrary library(notifier);
    THunSpell dict(library, u"ru", temp.Path(), u".", notifier);
    // The dictionary opens without complaint from Hunspell, so it is the binding's own look at it
    // that has to find the damage, and it must do so once and not for each of the thousand words.
    for (int i = 0; i < 1000; ++i) ASSERT_FALSE(dict.Check(u"дом"));
    EXPECT_FALSE(dict.Load());
    EXPECT_FALSE(dict.DictionaryOpen());
    // Unlike a failed initialisation, which leaves stLoaded and is tried again, damage puts the
    // object into the error state and keeps it there.
    EXPECT_EQ(dict.Status(), THunSpell::stError);
    ASSERT_EQ(notifier.Count(), 1u);
    EXPECT_EQ(U8(notifier.Texts[0]),
              U8(u"The dictionary is damaged or empty: " + (temp / u"ru.aff") + u", " + (temp / u"ru.dic")));
}

// Three files have no usable entry, and three have good words whose bytes do not fit the encoding
// the affix file gives or leaves out. The first needs its explicit length of 18, since its ninth
// byte is zero and would otherwise end the string.
INSTANTIATE_TEST_SUITE_P(
    Files, HunSpellDamaged,
    ::testing::Values(
        DamagedCase{"Garbage", "SET UTF-8\n", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\x01\x02", 18)},
        DamagedCase{"EmptyDic", "SET UTF-8\n", ""},
        DamagedCase{"CountOnly", "SET UTF-8\n", "2\n"},
        DamagedCase{"Utf8SetOnKoi8Words", "SET UTF-8\n", platform::ToCodePage(20866, u"2\nдом\nкот\n")},
        DamagedCase{"SingleByteSetOnUtf8Words", "SET ISO8859-5\n", platform::ToUtf8(u"2\nкот\nдом\n")},
        DamagedCase{"EmptyAffOnUtf8Words", "", platform::ToUtf8(u"2\nдом\nкот\n")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HunSpellDamaged, FlagsAndFieldsOfTheFirstEntryAreNoDamage) {
    TempFolder temp;
    temp.Write(u"ru.aff", platform::ToUtf8(u"SET UTF-8\nFLAG num\nSFX 1 Y 1\nSFX 1 0 а .\n"));
    // The first entry is as awkward as it can be: a byte order mark before the count, CRLF line
    // ends, then a flag and a field after the word. Unless all that is stripped to "дом", the look
    // at the first word would take this good file for a damaged one.
    temp.Write(u"ru.dic", platform::ToUtf8(u"\uFEFF3\r\nдом/1 po:noun\r\nкот\tst:кот\r\nи\\/или\r\n"));
    CountingNotifier notifier;
    THunspellLibrary library(notifier);
    THunSpell dict(library, u"ru", temp.Path(), u".", notifier);
    // "дома" is not in the list. It is accepted because flag 1 lets "дом" take the suffix "а", so
    // the affix rules were read as well.
    EXPECT_TRUE(dict.Check(u"дома"));
    EXPECT_TRUE(dict.Check(u"кот"));
    EXPECT_EQ(notifier.Count(), 0u) << U8(notifier.Texts[0]);
}

TEST(HunSpellFirstWord, TheEntryWithoutFlagsAndFields) {
    // The count line and blank lines are passed over, and the word ends at a slash, space or tab.
    // A slash written as \/ is kept without its backslash, and one in first place belongs to the
    // word, so "/usr/A" gives "/usr". The literal with the byte order mark is split because the
    // digit 1 would otherwise be read as part of the hex escape.
    const std::pair<std::string_view, std::optional<std::string>> cases[] = {
        {"2\nword/AB\nother\n", "word"},
        {"\xEF\xBB\xBF" "1\r\nword\r\n", "word"},
        {"1\n\n\nword\n", "word"},
        {"1\nword po:noun\n", "word"},
        {"1\nword/A\tst:word\n", "word"},
        {"1\nand\\/or/A\n", "and/or"},
        {"1\n/usr/A\n", "/usr"},
        {"1\nword", "word"},
        {"", std::nullopt},
        {"5\n", std::nullopt},
        {"5\n\n\n", std::nullopt},
    };
    for (const auto& [dic, word] : cases) EXPECT_EQ(FirstDictionaryWord(dic), word) << dic;
}

// The dictionary in a folder whose name no single-byte ANSI code page holds
// (Serbian Latin and Cyrillic letters together), as in a plug-in folder
// named after its user.
const std::u16string kNonAnsiFolder = u"Đorđe Ђорђе";

// An empty answer stands for a volume that keeps no short names, which leads the binding to the
// extended UTF-8 form even on a system that does keep them.
std::u16string NoShortNames(const std::u16string&) { return {}; }

// By the short name where the volume keeps one (Wine always does), by the
// UTF-8 form where it keeps none.
struct FolderCase {
    const char* name;
    // Passed to the library object's constructor, so the test chooses the way a path takes without
    // changing anything on the disk.
    TShortPathNameFn shortPathName;
};

class HunSpellNonAnsiFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(HunSpellNonAnsiFolder, OpensTheRealDictionary) {
    const FolderCase& c = GetParam();
    TempFolder temp;
    const std::u16string folder = temp / kNonAnsiFolder;
    ASSERT_TRUE(platform::CreateDirectories(folder));
    // The files keep their names and are copied byte for byte, so the folder's name is the one
    // thing that differs from the dictionary that opens elsewhere in these tests.
    for (const std::u16string name : {u"sr_BA_cyr.aff", u"sr_BA_cyr.dic"}) {
        const auto bytes = platform::ReadFileBytes(RealDictionaryFolder() + name);
        ASSERT_TRUE(bytes) << U8(name);
        ASSERT_TRUE(platform::WriteFileBytes(folder + platform::PathSeparator() + name, *bytes));
    }
    ASSERT_FALSE(platform::ToCodePageLossless(platform::kAnsiCodePage, kNonAnsiFolder))
        << "the ANSI code page holds the folder's name: nothing to show here";
    CountingNotifier notifier;
    THunspellLibrary library(notifier, c.shortPathName);
    THunSpell dict(library, u"sr_BA_cyr", folder, u".", notifier);
#ifdef _WIN32
    // With no short name offered, the extended form is the one left and can be demanded. In the
    // other case the form depends on the volume, so the test asks for nothing more than a working
    // dictionary.
    if (c.shortPathName == NoShortNames) {
        EXPECT_TRUE(library.FilePath(dict.ActualDicFileName()).Extended);
    }
#endif
    EXPECT_TRUE(dict.Check(u"кућа")) << (notifier.Count() ? U8(notifier.Texts[0]) : "");
    EXPECT_FALSE(dict.Check(u"кућаа"));
    EXPECT_EQ(notifier.Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Roads, HunSpellNonAnsiFolder,
                         ::testing::Values(FolderCase{"ShortName", platform::ShortPathName},
                                           FolderCase{"Utf8LongForm", NoShortNames}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HunSpellNonAnsiFolderFailure, ALibraryThatCannotOpenThePathNamesTheFolderOnce) {
    TempFolder temp;
    const std::u16string folder = temp / kNonAnsiFolder + platform::PathSeparator();
    ASSERT_TRUE(platform::CreateDirectories(folder));
    ASSERT_TRUE(platform::WriteFileBytes(folder + u"xx.aff", "SET UTF-8\n"));
    ASSERT_TRUE(platform::WriteFileBytes(folder + u"xx.dic", "1\nknown\n"));
    CountingNotifier notifier;
    THunspellLibrary library(notifier, NoShortNames);
    // Where the path can be given to the library in a narrow form, fopen would simply succeed and
    // there would be no failure to look at.
    if (!library.FilePath(folder + u"xx.dic").Extended) GTEST_SKIP() << "every path has a narrow form here";
    // The stand-in opens files with the C library's plain fopen, as a
    // library without wide-path support does.
    THunSpell dict(library, u"xx", folder, FakeLibrary(u"own"), notifier);
    // The fake still returns a handle when it cannot open the file, but then knows no word at all.
    // The binding therefore learns of the trouble through its look at the first word, not through
    // a null answer.
    for (int i = 0; i < 1000; ++i) ASSERT_FALSE(dict.Check(u"known"));
    EXPECT_EQ(dict.Status(), THunSpell::stError);
    ASSERT_EQ(notifier.Count(), 1u);
    // The text ends with the folder, where the message about a damaged dictionary ends with the
    // two file names: the user is told that the place is at fault and not the files.
    EXPECT_TRUE(notifier.Texts[0].ends_with(u": " + folder)) << U8(notifier.Texts[0]);
}

// The forms a path can take on its way to the library. A lone surrogate
// stands for a character that has no narrow form on any system.
TEST(HunSpellPathForms, NarrowThenShortThenExtendedUtf8) {
    const std::u16string odd(1, u'\xD800');
    // Neither lambda captures anything, so both convert to the plain function type the path code
    // takes. The second returns its argument, like a system whose short name still has the
    // character that cannot be narrowed.
    const auto shortName = [](const std::u16string&) { return std::u16string(u"C:\\DORDE~1\\X.DIC"); };
    const auto oddShortName = [](const std::u16string& aPath) { return aPath; };
    struct Case {
        std::u16string path;
        TShortPathNameFn shortPathName;
        std::string bytes;
        bool extended;
    };
    // U+FFFD, the replacement character, in UTF-8. The lone surrogate has no UTF-8 form of its
    // own, so this is what it becomes in the expected bytes.
    const std::string fffd = "\xEF\xBF\xBD";
    const Case cases[] = {
        {u"C:\\plain\\x.dic", NoShortNames, "C:\\plain\\x.dic", false},
        {u"C:\\" + odd + u"\\x.dic", shortName, "C:\\DORDE~1\\X.DIC", false},
        {u"C:\\" + odd + u"\\x.dic", oddShortName, "\\\\?\\C:\\" + fffd + "\\x.dic", true},
        {u"C:/" + odd + u"/x.dic", NoShortNames, "\\\\?\\C:\\" + fffd + "\\x.dic", true},
        {u"\\\\server\\share\\" + odd + u".dic", NoShortNames, "\\\\?\\UNC\\server\\share\\" + fffd + ".dic", true},
        {u"\\\\?\\C:\\" + odd + u".dic", NoShortNames, "\\\\?\\C:\\" + fffd + ".dic", true},
    };
    for (const Case& c : cases) {
        const THunspellPath path = HunspellPathOf(c.path, c.shortPathName);
        EXPECT_EQ(path.Bytes, c.bytes) << U8(c.path);
        EXPECT_EQ(path.Extended, c.extended) << U8(c.path);
    }
}

TEST(HunSpellLoader, SharedByEveryDictionary) {
    TempFolder temp;
    temp.Write(u"xx.aff", "SET UTF-8\n");
    temp.Write(u"xx.dic", "1\nknown\n");
    FakeProbe probe(u"own");
    CountingNotifier notifier;
    THunspellLibrary library(notifier);
    THunSpell first(library, u"xx", temp.Path(), FakeLibrary(u"own"), notifier);
    EXPECT_TRUE(first.Check(u"known"));
    // Loading is recorded in the shared loader, not in the object that caused it, and this is what
    // lets the second object below work with a path where there is no library.
    EXPECT_TRUE(library.Loaded());

    // Once loaded, the loader answers at once, whatever path a second object holds.
    THunSpell second(library, u"xx", temp.Path(), temp / u"not-there.dll", notifier);
    EXPECT_TRUE(second.Check(u"known"));
    EXPECT_EQ(notifier.Count(), 0u);

    // Releasing the library through one object leaves the other usable:
    // its dictionary went with the library and is opened anew.
    second.Unload(true);
    EXPECT_FALSE(library.Loaded());
    // The first object is not told of the release. It has to notice by itself that its handle is
    // no longer valid, load the library again from its own path and open its dictionary once more.
    EXPECT_TRUE(first.Check(u"known"));
    EXPECT_EQ(first.Status(), THunSpell::stLoaded);
    // One opening for the first object, one for the second and one more for the first after the
    // release: three in all.
    EXPECT_EQ(probe.State().initializeCalls, 3);
    EXPECT_EQ(notifier.Count(), 0u);
}

TEST(HunSpellLoader, ALibraryThatLackedAnEntryPointIsNotReused) {
    TempFolder temp;
    temp.Write(u"xx.aff", "SET UTF-8\n");
    temp.Write(u"xx.dic", "1\nknown\n");
    CountingNotifier notifier;
    THunspellLibrary library(notifier);
    THunSpell partial(library, u"xx", temp.Path(), FakeLibrary(u"partial"), notifier);
    EXPECT_FALSE(partial.Check(u"known"));
    EXPECT_EQ(partial.Status(), THunSpell::stError);
    // A library with some of its entry points has to be let go again. If it counted as loaded,
    // every later object would be given it whatever path it names.
    EXPECT_FALSE(library.Loaded());

    // Not loaded means the next load opens the file it is given.
    THunSpell complete(library, u"xx", temp.Path(), FakeLibrary(u"own"), notifier);
    // The error belongs to the object that met it and not to the loader, so a new object over the
    // same loader starts afresh. The single message counted below is the first object's.
    EXPECT_TRUE(complete.Check(u"known"));
    EXPECT_TRUE(library.Loaded());
    EXPECT_EQ(notifier.Count(), 1u);
}

TEST(HunSpellLoader, ChangingTheLibraryPathReleasesTheLibrary) {
    TempFolder temp;
    temp.Write(u"xx.aff", "SET UTF-8\n");
    temp.Write(u"xx.dic", "1\nknown\n");
    CountingNotifier notifier;
    THunspellLibrary library(notifier);
    THunSpell dict(library, u"xx", temp.Path(), FakeLibrary(u"own"), notifier);
    EXPECT_TRUE(dict.Load());
    dict.SetLibPath(FakeLibrary(u"own"));  // the same value: nothing happens
    EXPECT_TRUE(dict.DictionaryOpen());
    dict.SetLibPath(FakeLibrary(u"hun"));
    // A different path drops the library at once, and the new one is loaded by the next question,
    // not by the setter.
    EXPECT_EQ(dict.Status(), THunSpell::stUnloaded);
    EXPECT_FALSE(library.Loaded());
    EXPECT_TRUE(dict.Check(u"known"));
    // A new dictionary folder closes the dictionary but keeps the library. The folder "sub" does
    // not exist, yet nothing complains, because no word is asked after the change.
    dict.SetDictPath(temp.Path() + u"sub");
    EXPECT_EQ(dict.Status(), THunSpell::stLoaded);
    EXPECT_FALSE(dict.DictionaryOpen());
    EXPECT_TRUE(library.Loaded());
}

// A dictionary let go by the THunSpell of one run and asked for by the
// next one's: taken over while the files are the same, opened anew when
// anything about them changed.
struct KeptCase {
    const char* name;
    // DicRewritten and AffRewritten change a file's contents, while the two Touched cases change
    // nothing but its time. OtherFolder has equal files in another place, and NotKept turns the
    // keeping off.
    enum Change { None, DicRewritten, AffRewritten, DicTouched, AffTouched, OtherFolder, LibraryReleased, NotKept } change;
    // True when the second object has to open the dictionary itself; the expected numbers of
    // openings, closings and spell calls all follow from it.
    bool reopened;
};

class HunSpellKeptDictionary : public ::testing::TestWithParam<KeptCase> {};

// Two folders holding the same small dictionary "xx".
struct TwoFolders {
    // Both folders get identical contents, so a dictionary of one can be told from the other's by
    // its path alone.
    TempFolder first;
    TempFolder second;
    TwoFolders() {
        for (TempFolder* folder : {&first, &second}) {
            folder->Write(u"xx.aff", "SET UTF-8\n");
            folder->Write(u"xx.dic", "1\nknown\n");
        }
    }
};

// Moves the file's time five seconds on and leaves the bytes alone. The step is larger than the
// two-second grain that FAT volumes have for write times, so the change is not lost to rounding.
void Touch(const std::u16string& aFile) {
    const std::filesystem::path path(aFile);
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
}

TEST_P(HunSpellKeptDictionary, TakenOverWhileTheFilesAreUnchanged) {
    const KeptCase& c = GetParam();
    const TwoFolders folders;
    const TempFolder& temp = folders.first;
    const TempFolder& other = folders.second;
    FakeProbe probe(u"own");
    CountingNotifier notifier;
    {
        THunspellLibrary library(notifier);
        // Has to be set before the first object goes, because it is at that object's end that its
        // dictionary is either kept or closed.
        library.SetKeepsDictionaryOpen(c.change != KeptCase::NotKept);
        {
            THunSpell first(library, u"xx", temp.Path(), FakeLibrary(u"own"), notifier);
            EXPECT_TRUE(first.Check(u"known"));
            EXPECT_FALSE(first.Check(u"unknown"));
        }
        // The first object has just ended. With keeping on, its dictionary is still open in the
        // library object and nothing was closed; with keeping off it was closed on the spot.
        EXPECT_EQ(probe.State().uninitializeCalls, c.change == KeptCase::NotKept ? 1 : 0);
        std::u16string folder = temp.Path();
        switch (c.change) {
        case KeptCase::DicRewritten: temp.Write(u"xx.dic", "2\nknown\nmore\n"); break;
        case KeptCase::AffRewritten: temp.Write(u"xx.aff", "SET UTF-8\nTRY a\n"); break;
        case KeptCase::DicTouched: Touch(temp / u"xx.dic"); break;
        case KeptCase::AffTouched: Touch(temp / u"xx.aff"); break;
        case KeptCase::OtherFolder: folder = other.Path(); break;
        case KeptCase::LibraryReleased:
            library.FreeHunspellLibrary();
            EXPECT_EQ(probe.State().uninitializeCalls, 1);  // closed before the library went
            break;
        case KeptCase::None:
        case KeptCase::NotKept: break;
        }
        // Read after the change and before the second object exists, so whatever that object asks
        // while opening is counted as well.
        const int asked = probe.State().spellCalls;
        THunSpell second(library, u"xx", folder, FakeLibrary(u"own"), notifier);
        EXPECT_TRUE(second.Check(u"known"));
        EXPECT_FALSE(second.Check(u"unknown"));
        EXPECT_EQ(second.Status(), THunSpell::stLoaded);
        EXPECT_EQ(second.Encoding(), "UTF-8");
        EXPECT_EQ(second.CodePage(), 65001u);
        EXPECT_EQ(probe.State().initializeCalls, c.reopened ? 2 : 1);
        // In every reopened case the old dictionary is closed exactly once: at the first object's
        // end, with the released library, or when the second object finds that the files no longer
        // match. The new one is still open at this point.
        EXPECT_EQ(probe.State().uninitializeCalls, c.reopened ? 1 : 0);
        // The answers stay with the open dictionary; a new one asks again
        // (and looks at its first word once more, alone and joined to
        // itself by a hyphen).
        EXPECT_EQ(probe.State().spellCalls, asked + (c.reopened ? 4 : 0));
    }
    // The library's end closes every dictionary, the kept one too.
    EXPECT_EQ(probe.State().uninitializeCalls, probe.State().initializeCalls);
    EXPECT_EQ(notifier.Count(), 0u);
}

// "Unchanged" is the one case that may reuse the open dictionary; any difference in path, size or
// time, a release, or keeping turned off has to lead to a new opening.
INSTANTIATE_TEST_SUITE_P(
    Changes, HunSpellKeptDictionary,
    ::testing::Values(KeptCase{"Unchanged", KeptCase::None, false},
                      KeptCase{"DicRewritten", KeptCase::DicRewritten, true},
                      KeptCase{"AffRewritten", KeptCase::AffRewritten, true},
                      KeptCase{"DicTouched", KeptCase::DicTouched, true},
                      KeptCase{"AffTouched", KeptCase::AffTouched, true},
                      KeptCase{"OtherFolder", KeptCase::OtherFolder, true},
                      KeptCase{"LibraryReleased", KeptCase::LibraryReleased, true},
                      KeptCase{"NotKept", KeptCase::NotKept, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HunSpellKeptDictionaryRules, OnlyASoundDictionaryLetGoIsKept) {
    TempFolder temp;
    temp.Write(u"xx.aff", "SET UTF-8\n");
    temp.Write(u"xx.dic", "1\nknown\n");
    temp.Write(u"bad.aff", "SET UTF-8\n");
    // The first entry is a word the fake does not know, so the binding's look at it fails and the
    // dictionary counts as damaged.
    temp.Write(u"bad.dic", "1\nnot-a-word-it-knows\n");
    FakeProbe probe(u"own");
    CountingNotifier notifier;
    THunspellLibrary library(notifier);
    library.SetKeepsDictionaryOpen(true);

    // A damaged dictionary is told of once per object, and never kept.
    for (int run = 1; run <= 2; ++run) {
        THunSpell dict(library, u"bad", temp.Path(), FakeLibrary(u"own"), notifier);
        for (int i = 0; i < 10; ++i) EXPECT_FALSE(dict.Check(u"known"));
        // Ten questions add one message per object, so the count equals the number of the run: 1
        // after the first and 2 after the second. The second object opens the files again, since
        // nothing was kept for it.
        EXPECT_EQ(notifier.Count(), static_cast<std::size_t>(run));
        EXPECT_EQ(probe.State().initializeCalls, run);
    }
    EXPECT_FALSE(library.HoldsKeptDictionary());

    // Closed on purpose means closed; an object that never opened one
    // leaves the kept one alone.
    {
        THunSpell dict(library, u"xx", temp.Path(), FakeLibrary(u"own"), notifier);
        EXPECT_TRUE(dict.Load());
        // After this the object has nothing open, so its destructor finds nothing to hand over.
        dict.Unload(false);
    }
    EXPECT_FALSE(library.HoldsKeptDictionary());
    { THunSpell(library, u"xx", temp.Path(), FakeLibrary(u"own"), notifier).Load(); }
    // The temporary object above loads its dictionary and ends within the same statement, which is
    // the letting go that causes it to be kept.
    EXPECT_TRUE(library.HoldsKeptDictionary());
    { THunSpell idle(library, u"xx", temp.Path(), FakeLibrary(u"own"), notifier); }
    EXPECT_TRUE(library.HoldsKeptDictionary());
    // Turning the setting off closes what is being kept at once and does not wait for the library
    // object to end.
    library.SetKeepsDictionaryOpen(false);
    EXPECT_FALSE(library.HoldsKeptDictionary());
    // Four openings, two of the damaged dictionary and two of the good one, have to be matched by
    // four closings; a lower number would mean a handle left behind.
    EXPECT_EQ(probe.State().uninitializeCalls, probe.State().initializeCalls);
}

TEST(HunSpellKeptDictionaryRules, ARealDictionaryAnswersAlikeAfterItsTakeover) {
    CountingNotifier notifier;
    THunspellLibrary library(notifier);
    library.SetKeepsDictionaryOpen(true);
    const std::u16string words[] = {u"кућа", u"кућаа", u"Београд", u"београдд", u"и", u"д’"};
    std::vector<bool> answers;
    {
        THunSpell first(library, u"sr_BA_cyr", RealDictionaryFolder(), u".", notifier);
        for (const auto& word : words) answers.push_back(first.Check(word));
    }
    ASSERT_TRUE(library.HoldsKeptDictionary());
    THunSpell second(library, u"sr_BA_cyr", RealDictionaryFolder(), u".", notifier);
    ASSERT_TRUE(second.Load());
    // Taking over empties the place where the dictionary was kept, so two objects cannot both come
    // to own the same handle.
    EXPECT_FALSE(library.HoldsKeptDictionary());
    for (std::size_t i = 0; i < std::size(words); ++i) {
        EXPECT_EQ(second.Check(words[i]), answers[i]) << U8(words[i]);
        // The same as asking Hunspell itself.
        const std::string utf8 = platform::ToUtf8(words[i]);
        // UTF-8 questions go past the remembered answers to Hunspell, so this compares what was
        // taken over with what the dictionary says now.
        EXPECT_EQ(second.Check(THunSpell::TUtf8Text{utf8}), answers[i]) << U8(words[i]);
    }
    // Two fixed answers guard against a dictionary that refuses every word: the comparisons above
    // would hold for that one too.
    EXPECT_TRUE(answers[0]);
    EXPECT_FALSE(answers[1]);
    TStringArray suggestions;
    EXPECT_GT(second.GetSuggestions(u"кућаа", suggestions), 0);
    EXPECT_EQ(notifier.Count(), 0u);
}

// Every remembered answer is the one Hunspell gives: asked once (a miss)
// and again (a hit), beside the same question through the uncached road.
TEST(HunSpellAnswers, RememberedAnswersAreHunspells) {
    CountingNotifier notifier;
    THunspellLibrary library(notifier);
    THunSpell dict(library, u"sr_BA_cyr", RealDictionaryFolder(), u".", notifier);
    // Three hundred letters of two bytes each, 600 bytes in UTF-8, which puts a word far beyond
    // ordinary length through both ways of asking.
    const std::u16string longWord = std::u16string(300, u'к');
    // Words that are easy to confuse in a table: prefixes of one another, the same word in other
    // letter cases, the empty word, and both forms of the apostrophe.
    const std::u16string cases[] = {
        u"кућа", u"кућаа", u"Кућа", u"КУЋА", u"кућ", u"ку", u"к", u"", u"house", u"Београд",
        u"д’", u"д'", u"’", u"ћØ00", longWord, u"кућа" + longWord,
    };
    // The first round fills the memory and the second reads from it. Each answer is compared in
    // both, so a wrong entry shows up as a difference in round 1.
    for (int round = 0; round < 2; ++round) {
        for (const std::u16string& word : cases) {
            // Check() turns the right single quotation mark into an apostrophe for UTF-16 words.
            // The copy gets the same replacement by hand, so both questions are about the same
            // bytes.
            std::u16string asked = word;
            std::replace(asked.begin(), asked.end(), u'’', u'\'');
            const std::string utf8 = platform::ToUtf8(asked);
            EXPECT_EQ(dict.Check(word), dict.Check(THunSpell::TUtf8Text{utf8})) << U8(word) << " round " << round;
        }
    }
    EXPECT_TRUE(dict.Check(u"кућа"));
    EXPECT_FALSE(dict.Check(u"кућаа"));
}

TEST(HunSpellAnswers, TableFindsExactlyWhatWasFiled) {
    THunAnswers answers;
    // Asks an empty table for the empty word: an unused slot must not pass for an entry whose text
    // has length zero.
    EXPECT_FALSE(answers.Find(u"", THunAnswers::HashOf(u"")));
    // Enough words to grow the table many times; prefixes of one another
    // and equal hashes of different texts (a forced hash) must not mix.
    std::vector<std::u16string> words;
    for (int i = 0; i < 50000; ++i) words.push_back(platform::FromUtf8("\xD1\x80" + std::to_string(i)));
    // The empty word and the bare letter are prefixes of the 50000 words before them, so comparing
    // texts without their lengths would give false matches.
    words.push_back(u"");
    words.push_back(u"р");
    for (std::size_t i = 0; i < words.size(); ++i)
        answers.Insert(words[i], THunAnswers::HashOf(words[i]), i % 3 == 0);
    answers.Insert(u"ab", 7, true);
    answers.Insert(u"ba", 7, false);
    answers.Insert(u"a", 7, false);
    // 50000 numbered words, the empty word and the single letter make 50002; the three with the
    // forced hash bring it to 50005, so equal hashes did not replace one another.
    EXPECT_EQ(answers.Count(), words.size() + 3);
    for (std::size_t i = 0; i < words.size(); ++i)
        ASSERT_EQ(answers.Find(words[i], THunAnswers::HashOf(words[i])), std::optional<bool>(i % 3 == 0)) << i;
    EXPECT_EQ(answers.Find(u"ab", 7), true);
    EXPECT_EQ(answers.Find(u"ba", 7), false);
    EXPECT_EQ(answers.Find(u"a", 7), false);
    // The hash is known but this text was not filed under it, so the answer has to be "not known"
    // and not one of the three neighbours' answers.
    EXPECT_EQ(answers.Find(u"b", 7), std::nullopt);
    EXPECT_EQ(answers.Find(u"р50000", THunAnswers::HashOf(u"р50000")), std::nullopt);
    // The right text with another hash is not found. Insert() and Find() have to be given the same
    // hash for a word, since the table relies on the caller's value.
    EXPECT_EQ(answers.Find(u"р1", THunAnswers::HashOf(u"р1") + 1), std::nullopt);

    const std::u16string tooLong(THunAnswers::kMaxWordLength + 1, u'x');
    // A word over the limit is dropped without an error, so a caller must be ready to ask the
    // library about it every time.
    answers.Insert(tooLong, THunAnswers::HashOf(tooLong), true);
    EXPECT_EQ(answers.Find(tooLong, THunAnswers::HashOf(tooLong)), std::nullopt);
    answers.Clear();
    EXPECT_EQ(answers.Count(), 0u);
    EXPECT_EQ(answers.Find(words[0], THunAnswers::HashOf(words[0])), std::nullopt);
}

// Dictionaries of the same files share what any of them asked; one of
// other files, or of a library that shares nothing, asks for itself.
TEST(HunSpellSharedAnswers, AskedOnceForEveryDictionaryOfTheSameFiles) {
    const TwoFolders folders;
    const TempFolder& temp = folders.first;
    const TempFolder& other = folders.second;
    FakeProbe probe(u"own");
    CountingNotifier notifier;
    THunspellLibrary library(notifier);
    tools::TSharedHunAnswers shared;
    library.ShareAnswers(&shared);
    // Loads right away, so the spell calls made while opening are over before the test reads the
    // counter. Otherwise the first question would appear to cost more than one call.
    const auto open = [&](const std::u16string& aFolder) {
        auto dict = std::make_unique<THunSpell>(library, u"xx", aFolder, FakeLibrary(u"own"), notifier);
        EXPECT_TRUE(dict->Load());
        return dict;
    };
    const auto first = open(temp.Path());
    const auto second = open(temp.Path());
    const auto elsewhere = open(other.Path());
    int asked = probe.State().spellCalls;
    EXPECT_TRUE(first->Check(u"known"));
    EXPECT_FALSE(first->Check(u"unknown"));
    EXPECT_EQ(probe.State().spellCalls, asked + 2);
    EXPECT_TRUE(second->Check(u"known"));
    // Both answers come from what the first dictionary asked. The next word is new to either of
    // them and costs the third call, and the first dictionary then gets that answer without
    // asking.
    EXPECT_FALSE(second->Check(u"unknown"));
    EXPECT_FALSE(second->Check(u"new"));
    EXPECT_EQ(probe.State().spellCalls, asked + 3);
    EXPECT_FALSE(first->Check(u"new"));
    EXPECT_EQ(probe.State().spellCalls, asked + 3);
    // The files in the other folder have the same contents but another path, so they count as
    // other files and the word is asked again: the fourth call.
    EXPECT_TRUE(elsewhere->Check(u"known"));
    EXPECT_EQ(probe.State().spellCalls, asked + 4);

    // Turned off before the next dictionary opens, so that one has to ask for a word whose answer
    // is already in the shared table.
    library.ShareAnswers(nullptr);
    const auto alone = open(temp.Path());
    asked = probe.State().spellCalls;
    EXPECT_TRUE(alone->Check(u"known"));
    EXPECT_EQ(probe.State().spellCalls, asked + 1);
    EXPECT_EQ(notifier.Count(), 0u);
}

TEST(HunSpellSharedAnswers, TableKeepsTheFirstAnswerAndItsFiles) {
    tools::TSharedHunAnswers shared;
    const TDictionaryFiles files{u"a.aff", u"a.dic", 1, 2, 3, 4};
    TDictionaryFiles rewritten = files;
    // The four numbers are 1 to 4, so 5 is a change whichever of them is the time of the .dic, and
    // nothing else differs.
    rewritten.DicTime = 5;
    // The first call ties the table to these files. After that a description with one differing
    // number is refused, and the refusal must not undo the tie, as the third call shows.
    EXPECT_TRUE(shared.Serves(files));
    EXPECT_FALSE(shared.Serves(rewritten));
    EXPECT_TRUE(shared.Serves(files));
    // Every shard, and one hash for different words.
    std::vector<std::u16string> words;
    for (int i = 0; i < 5000; ++i) words.push_back(platform::FromUtf8("\xD1\x80" + std::to_string(i)));
    for (std::size_t i = 0; i < words.size(); ++i) shared.Insert(words[i], THunAnswers::HashOf(words[i]), i % 2 == 0);
    // Files every word a second time with the answer true. Words with an odd index were first
    // filed as false and have to stay so: word 1 is false, then offered as true, and is still
    // found as false.
    for (std::size_t i = 0; i < words.size(); ++i) shared.Insert(words[i], THunAnswers::HashOf(words[i]), true);
    shared.Insert(u"ab", 0xFFFFFFFF, false);
    shared.Insert(u"ba", 0xFFFFFFFF, true);
    for (std::size_t i = 0; i < words.size(); ++i)
        ASSERT_EQ(shared.Find(words[i], THunAnswers::HashOf(words[i])), std::optional<bool>(i % 2 == 0)) << i;
    EXPECT_EQ(shared.Find(u"ab", 0xFFFFFFFF), false);
    EXPECT_EQ(shared.Find(u"ba", 0xFFFFFFFF), true);
    EXPECT_EQ(shared.Find(u"a", 0xFFFFFFFF), std::nullopt);
}

// Threads checking side by side with the real dictionary, each with its
// own, sharing their answers: each gets what a lone dictionary answers.
TEST(HunSpellSharedAnswers, ThreadsGetALoneDictionarysAnswers) {
    std::vector<std::u16string> words = {u"кућа", u"кућаа", u"Кућа", u"КУЋА", u"д’", u"Београд", u"београдд", u"и"};
    // Takes a digit from i % 7 and an ending from the first eight words, so i = 9 gives
    // "кућ2кућаа". The pairs repeat after 56 steps, so the 300 additions also contain many words
    // more than once.
    for (int i = 0; i < 300; ++i) words.push_back(u"кућ" + platform::FromUtf8(std::to_string(i % 7)) + words[i % 8]);
    CountingNotifier notifier;
    THunspellLibrary library(notifier);
    // Worked out by a dictionary on its own before sharing is turned on, so a wrong shared answer
    // cannot find its way into the expected values.
    std::vector<bool> expected;
    {
        THunSpell lone(library, u"sr_BA_cyr", RealDictionaryFolder(), u".", notifier);
        for (const std::u16string& word : words) expected.push_back(lone.Check(word));
    }
    tools::TSharedHunAnswers shared;
    library.ShareAnswers(&shared);
    constexpr std::size_t kThreads = 4;
    std::vector<std::unique_ptr<THunSpell>> dicts;
    // Opened one at a time: Hunspell's first opening fills a table of its own.
    for (std::size_t t = 0; t < kThreads; ++t) {
        dicts.push_back(std::make_unique<THunSpell>(library, u"sr_BA_cyr", RealDictionaryFolder(), u".", notifier));
        ASSERT_TRUE(dicts.back()->Load());
    }
    // One row per thread, at full size from the start. vector<bool> packs several values into one
    // byte, so threads writing to different places of a single row would still race with each
    // other.
    std::vector<std::vector<bool>> answers(kThreads, std::vector<bool>(words.size()));
    {
        // The jthreads join when this block ends, and the answers are not read until after it.
        std::vector<std::jthread> threads;
        for (std::size_t t = 0; t < kThreads; ++t) {
            // The thread's number is captured by value because the loop goes on changing t while
            // the thread runs; everything else is reached by reference and outlives the threads.
            threads.emplace_back([&, t] {
                // Each from a place of its own, so that they meet on every word.
                for (std::size_t n = 0; n < 2 * words.size(); ++n) {
                    // With 308 words the four threads start at 0, 77, 154 and 231. Each goes round
                    // the list twice, so its second round also covers words that others have filed
                    // by then.
                    const std::size_t i = (n + t * words.size() / kThreads) % words.size();
                    answers[t][i] = dicts[t]->Check(words[i]);
                }
            });
        }
    }
    for (std::size_t t = 0; t < kThreads; ++t) EXPECT_EQ(answers[t], expected) << "thread " << t;
    EXPECT_EQ(notifier.Count(), 0u);
}

TEST(HunSpellDamaged, ALargeDictionaryIsJudgedByItsBeginning) {
    TempFolder temp;
    temp.Write(u"ru.aff", "SET UTF-8\n");
    // The first entry, then far more than the part that is read, with the
    // last line of that part cut in the middle.
    std::string dic = platform::ToUtf8(u"30001\nдом\n");
    // Together with the first entry this makes the 30001 words the count line announces, in
    // roughly 350 kilobytes.
    for (int i = 0; i < 30000; ++i) dic += platform::ToUtf8(u"кот") + std::to_string(i) + "\n";
    temp.Write(u"ru.dic", dic);
    CountingNotifier notifier;
    THunspellLibrary library(notifier);
    THunSpell dict(library, u"ru", temp.Path(), u".", notifier);
    EXPECT_TRUE(dict.Check(u"дом"));
    // The last word of the file is known as well: Hunspell reads the whole list, and it is just
    // the binding's own look for damage that stops after the beginning.
    EXPECT_TRUE(dict.Check(u"кот29999"));
    EXPECT_EQ(notifier.Count(), 0u);
}

}  // namespace
}  // namespace tivrel
