// The addendum files: byte formats, names, the folder setting, Refresh by
// modification time, and saving that never loses the user's words.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <thread>

#include "addendums/addendum_files_list.h"
#include "addendums/qelmar_error.h"
#include "platform/system.h"
#include "speller/test_support.h"

namespace tivrel {
namespace {

using test::CountingNotifier;
using test::TempFolder;
using test::U8;
using namespace std::literals;

constexpr char16_t kBase[] = u"TivrelQASpellerH_sr_BA_cyr.";
constexpr char kHeaderBytes[] = "# Addendum file for Qelmar Tivrel Spell Checker\r\n#\r\n";

// A settings key of the tests' own, so the user's folder choice is never touched.
TAddendumsDirSetting TestSetting() {
    return TAddendumsDirSetting{u"Software\\Qelmar\\Tivrel\\SpellerTest", u"AddendumsDir"};
}

// Natively the settings store lives under XDG_CONFIG_HOME: point it at a
// private folder for the whole program.
class PrivateSettings : public ::testing::Environment {
public:
    void SetUp() override {
#ifndef _WIN32
        FConfig = std::make_unique<TempFolder>();
        ::setenv("XDG_CONFIG_HOME", U8(FConfig->Path()).c_str(), 1);
#endif
    }
    void TearDown() override {
        platform::WriteUserSetting(TestSetting().Key, TestSetting().Name, u"");
        FConfig.reset();
    }

private:
    std::unique_ptr<TempFolder> FConfig;
};
const auto* const kPrivateSettings = ::testing::AddGlobalTestEnvironment(new PrivateSettings);

std::string Bytes(const std::u16string& aPath) { return platform::ReadFileBytes(aPath).value_or("<none>"); }

std::string EncodeUtf16(std::u16string_view aText) {
    std::string bytes;
    for (const char16_t c : aText) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

std::u16string WithoutDelimiter(std::u16string aPath) {
    aPath.pop_back();
    return aPath;
}

std::string EncodeUtf16Be(std::u16string_view aText) {
    std::string bytes;
    for (const char16_t c : aText) {
        bytes.push_back(static_cast<char>(c >> 8));
        bytes.push_back(static_cast<char>(c & 0xFF));
    }
    return bytes;
}

// A list on a temporary folder, without going through the setting.
struct Fixture {
    TempFolder folder;
    CountingNotifier notifier;
    TQmAddendumFilesList list{kBase, std::nullopt, notifier};
    Fixture() { list.SetBaseDir(folder.Path()); }
    std::u16string File(std::u16string_view aName) const { return folder / (kBase + std::u16string(aName)); }
};

TEST(AddendumConfiguration, AsBufferAndTheFileByteForByte) {
    Fixture f;
    f.list.AddAddendum(u"Medical");
    f.list.AddAddendum(u"Legal")->SetIsActive(false);
    EXPECT_EQ(U8(f.list.AsBuffer()), "1Medical\r\n0Legal\r\n");
    f.list.SaveToDisk();
    const std::string bytes = Bytes(f.File(u"addendums.cfg"));
    ASSERT_EQ(bytes.size(), 36u);
    EXPECT_EQ(bytes, std::string("1\0M\0e\0d\0i\0c\0a\0l\0\r\0\n\0" "0\0L\0e\0g\0a\0l\0\r\0\n\0", 36));
    // Neither addendum has words: no word file is written.
    EXPECT_FALSE(platform::FileExists(f.File(u"Medical.txt")));

    TQmAddendumFilesList again(kBase, std::nullopt);
    again.SetBaseDir(f.folder.Path());
    ASSERT_EQ(again.AddendumCount(), 2);
    EXPECT_EQ(U8(again.GetAddendum(0)->Name()), "Medical");
    EXPECT_TRUE(again.GetAddendum(0)->IsActive());
    EXPECT_FALSE(again.GetAddendum(1)->IsActive());
    EXPECT_EQ(again.GetAddendum(2), nullptr);
    EXPECT_EQ(again.GetAddendum(-1), nullptr);
}

TEST(AddendumConfiguration, ParsingTheBuffer) {
    struct Case {
        std::u16string buffer;
        std::string expectedAsBuffer;
    };
    const Case cases[] = {
        {u"1A\r\n0B", "1A\r\n"},                    // text after the last CR LF is ignored
        {u"1A\r\n0a\r\n", "0A\r\n"},                // one addendum per name; the later flag wins
        {u"1\r\n", "1\r\n"},                        // only a flag: an empty name
        {u"\r\n1A\r\n", "1A\r\n"},                  // an empty line has no flag
        {u"x Y\r\n", "0 Y\r\n"},                    // any flag but "1" is inactive
        {u"1A\nB\r\n", "1A_B\r\n"},                 // only CR LF ends a line; a name holds no LF
        {u"", ""},
    };
    for (const Case& c : cases) {
        TQmAddendumFilesList list(kBase, std::nullopt);
        list.SetAsBuffer(c.buffer);
        EXPECT_EQ(U8(list.AsBuffer()), c.expectedAsBuffer) << U8(c.buffer);
    }
}

TEST(AddendumConfiguration, OddLastByteIgnoredAndMissingFileGivesEmptySet) {
    Fixture f;
    f.folder.Write(std::u16string(kBase) + u"addendums.cfg", std::string("1\0A\0\r\0\n\0X", 9));
    f.list.LoadFromDisk();
    ASSERT_EQ(f.list.AddendumCount(), 1);
    EXPECT_EQ(U8(f.list.GetAddendum(0)->Name()), "A");

    platform::DeleteFileAt(f.File(u"addendums.cfg"));
    f.list.LoadFromDisk();
    EXPECT_EQ(f.list.AddendumCount(), 0);
}

// Editors save the configuration with a byte-order mark or as UTF-8, and
// may leave the last line without its line break.
TEST(AddendumConfiguration, ReadInEveryEncodingWithEveryLine) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string asBuffer;
    };
    const std::u16string text = u"1Медицина\r\n0Legal\r\n";
    const Case cases[] = {
        {"utf16le", EncodeUtf16(text), text},
        {"utf16le with mark", "\xFF\xFE" + EncodeUtf16(text), text},
        {"utf16be with mark", "\xFE\xFF" + EncodeUtf16Be(text), text},
        {"utf8 with mark", "\xEF\xBB\xBF" + U8(text), text},
        {"utf8", U8(text), text},
        {"ascii", "1Medical\r\n0Legal\r\n", u"1Medical\r\n0Legal\r\n"},
        {"utf16le, last line unended", EncodeUtf16(u"1Медицина\r\n0Legal"), text},
        {"utf8 with mark, last line unended", "\xEF\xBB\xBF" + U8(u"1Медицина\r\n0Legal"), text},
        {"utf8, other line ends", U8(u"1Медицина\n0Legal\r"), text},
        {"utf16le, odd last byte", EncodeUtf16(u"1A\r\n") + "X", u"1A\r\n"},
        {"empty", "", u""},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.folder.Write(std::u16string(kBase) + u"addendums.cfg", c.bytes);
        f.list.LoadFromDisk();
        EXPECT_EQ(U8(f.list.AsBuffer()), U8(c.asBuffer)) << c.name;
        // Saved again in its own form, with nothing lost.
        f.list.SaveToDisk();
        EXPECT_EQ(Bytes(f.File(u"addendums.cfg")), EncodeUtf16(c.asBuffer)) << c.name;
        EXPECT_EQ(f.notifier.Count(), 0u) << c.name;
    }
}

// Bytes that are neither UTF-16 nor UTF-8: the user hears of it once, and
// the file, whose addendums are unknown, is never replaced.
TEST(AddendumConfiguration, AFileThatDoesNotDecodeIsToldOfAndNeverRewritten) {
    const std::string cases[] = {"1caf\xE9\r\n", "\xEF\xBB\xBF" "1caf\xE9\r\n"};
    for (const std::string& bytes : cases) {
        Fixture f;
        const std::u16string config = f.File(u"addendums.cfg");
        f.folder.Write(std::u16string(kBase) + u"addendums.cfg", bytes);
        f.list.LoadFromDisk();
        EXPECT_EQ(f.list.AddendumCount(), 0);
        ASSERT_EQ(f.notifier.Count(), 1u);
        EXPECT_NE(f.notifier.Texts[0].find(config), std::u16string::npos) << U8(f.notifier.Texts[0]);

        f.list.AddAddendum(u"New")->Add(u"word");
        f.list.SaveToDisk();
        f.list.SaveToDisk();
        EXPECT_EQ(Bytes(config), bytes);
        EXPECT_TRUE(platform::FileExists(f.File(u"New.txt")));  // the words are still saved
        EXPECT_EQ(f.notifier.Count(), 1u);
    }
}

TEST(AddendumConfiguration, AFileThatCouldNotBeReadIsNotReplacedByAnEmptySet) {
    Fixture f;
    const std::u16string config = f.File(u"addendums.cfg");
    ASSERT_TRUE(platform::CreateDirectories(config));  // there, but not readable as a file
    f.list.LoadFromDisk();
    EXPECT_EQ(f.list.AddendumCount(), 0);
    f.list.AddAddendum(u"New");

    // Readable again by the time the set is saved: what it lists is kept.
    std::filesystem::remove(std::filesystem::path(config));
    f.folder.Write(std::u16string(kBase) + u"addendums.cfg", EncodeUtf16(u"1Old\r\n0Off\r\n0new\r\n"));
    f.list.SaveToDisk();
    EXPECT_EQ(Bytes(config), EncodeUtf16(u"1New\r\n1Old\r\n0Off\r\n"));
    ASSERT_EQ(f.list.AddendumCount(), 3);
    EXPECT_FALSE(f.list.GetAddendum(2)->IsActive());
}

TEST(AddendumNames, ComparedWithoutCaseOfLatinLettersOnly) {
    TQmAddendumFilesList list(kBase, std::nullopt);
    TQmAddendumFile* medical = list.AddAddendum(u"Medical");
    TQmAddendumFile* cyrillic = list.AddAddendum(u"МЕДИЦИНА");
    EXPECT_EQ(list.FindAddendum(u"medical"), medical);
    EXPECT_EQ(list.FindAddendum(u"MEDICAL"), medical);
    EXPECT_EQ(list.FindAddendum(u"медицина"), nullptr);
    EXPECT_EQ(list.FindAddendum(u"МЕДИЦИНА"), cyrillic);
    EXPECT_EQ(list.AddAddendum(u"mEdIcAl"), medical);
    EXPECT_EQ(list.AddendumCount(), 2);
    list.DeleteAddendum(u"MEDICAL");
    EXPECT_EQ(list.AddendumCount(), 1);
    list.DeleteAddendum(u"nothing");
    EXPECT_EQ(list.AddendumCount(), 1);
}

TEST(AddendumNames, FileNameCharactersBecomeUnderscoresForGood) {
    Fixture f;
    TQmAddendumFile* addendum = f.list.AddAddendum(u"a\"b*c/d:e<f>g?h\\i|j");
    EXPECT_EQ(U8(addendum->FileName()), U8(f.File(u"a_b_c_d_e_f_g_h_i_j.txt")));
    EXPECT_EQ(U8(addendum->Name()), "a_b_c_d_e_f_g_h_i_j");
    EXPECT_EQ(f.list.FindAddendum(u"A_B_C_D_E_F_G_H_I_J"), addendum);
    EXPECT_EQ(U8(f.list.AsBuffer()), "1a_b_c_d_e_f_g_h_i_j\r\n");

    // The same name again is that addendum, not a second one on its file.
    EXPECT_EQ(f.list.AddAddendum(u"a\"b*c/d:e<f>g?h\\i|j"), addendum);
    EXPECT_EQ(f.list.AddAddendum(u"A/B*C/D:E<F>G?H\\I|J"), addendum);
    EXPECT_EQ(f.list.AddendumCount(), 1);
    EXPECT_EQ(f.list.FindAddendum(u"a/b_c_d_e_f_g_h_i_j"), nullptr);  // finding compares names as they are
}

// A damaged configuration: a NUL would cut the word file's path short (here
// to the configuration file itself), other control characters make names
// that no file can have.
TEST(AddendumNames, ControlCharactersCannotChangeThePath) {
    Fixture f;
    const std::u16string config = f.File(u"addendums.cfg");
    f.folder.Write(std::u16string(kBase) + u"addendums.cfg",
                   EncodeUtf16(u"1addendums.cfg\0\r\n1a\tb\x01\x1F\x7F\r\n"sv));
    f.list.LoadFromDisk();
    ASSERT_EQ(f.list.AddendumCount(), 2);
    TQmAddendumFile* cut = f.list.GetAddendum(0);
    EXPECT_EQ(U8(cut->Name()), "addendums.cfg_");
    EXPECT_EQ(U8(cut->FileName()), U8(f.File(u"addendums.cfg_.txt")));
    EXPECT_EQ(cut->Entries().size(), 2u);  // the header: the configuration was not read as its words
    EXPECT_EQ(U8(f.list.GetAddendum(1)->Name()), "a_b___");
    EXPECT_EQ(f.list.AddAddendum(u"x\0y"s), f.list.AddAddendum(u"x_y"));

    f.list.DeleteAddendum(u"addendums.cfg_");
    EXPECT_TRUE(platform::FileExists(config));
}

TEST(AddendumWords, NewAddendumIsWrittenOnlyOnceItHasAWord) {
    Fixture f;
    TQmAddendumFile* addendum = f.list.AddAddendum(u"Medical");
    EXPECT_EQ(addendum->Entries(),
              (std::vector<std::u16string>{u"# Addendum file for Qelmar Tivrel Spell Checker", u"#"}));
    EXPECT_FALSE(addendum->IsDirty());
    EXPECT_TRUE(addendum->IsActive());
    f.list.SaveToDisk();
    EXPECT_FALSE(platform::FileExists(addendum->FileName()));

    addendum->Add(u"фармакокинетика");
    addendum->Add(u"#");  // a header line is already there
    addendum->Add(u"фармакокинетика");
    EXPECT_TRUE(addendum->IsDirty());
    addendum->Add(u"Фармакокинетика");  // differs in case: a word of its own
    f.list.SaveToDisk();
    EXPECT_FALSE(addendum->IsDirty());
    EXPECT_EQ(Bytes(addendum->FileName()),
              std::string("\xEF\xBB\xBF") + kHeaderBytes + U8(u"фармакокинетика") + "\r\n" +
                  U8(u"Фармакокинетика") + "\r\n");
}

TEST(AddendumWords, ReadsEveryByteOrderMarkAndLineEnd) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::string word = U8(u"реч");
    const Case cases[] = {
        {"utf8", "\xEF\xBB\xBF#\r\n#\nA\r" + word + "\r\n"},
        {"utf16le", std::string("\xFF\xFE#\0\n\0A\0\r\0\n\0\x40\x04\x35\x04\x47\x04", 18)},
        {"utf16be", std::string("\xFE\xFF\0#\0\n\0A\0\n\x04\x40\x04\x35\x04\x47\0\n", 18)},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.folder.Write(std::u16string(kBase) + u"X.txt", c.bytes);
        TQmAddendumFile* addendum = f.list.AddAddendum(u"X");
        std::vector<std::u16string> expected{u"#", u"A", u"реч"};
        if (std::string(c.name) == "utf8") expected.insert(expected.begin(), u"#");
        EXPECT_EQ(addendum->Entries(), expected) << c.name;
        EXPECT_FALSE(addendum->IsDirty());
    }
    Fixture f;  // no mark: the ANSI code page
    f.folder.Write(std::u16string(kBase) + u"X.txt", "plain\nwords\n");
    EXPECT_EQ(f.list.AddAddendum(u"X")->Entries(), (std::vector<std::u16string>{u"plain", u"words"}));
    f.folder.Write(std::u16string(kBase) + u"Y.txt", "caf\xE9\n");  // not UTF-8
    EXPECT_EQ(f.list.AddAddendum(u"Y")->Entries(), std::vector<std::u16string>{platform::FromAnsi("caf\xE9")});
}

// An editor saved the file as UTF-8 without a mark: its words survive the
// next save unchanged instead of being read, and written back, as ANSI.
TEST(AddendumWords, UnmarkedUtf8KeepsItsWords) {
    Fixture f;
    f.folder.Write(std::u16string(kBase) + u"X.txt", U8(u"#\r\nреч\r\n"));
    TQmAddendumFile* addendum = f.list.AddAddendum(u"X");
    EXPECT_EQ(addendum->Entries(), (std::vector<std::u16string>{u"#", u"реч"}));
    addendum->Add(u"ново");
    f.list.SaveToDisk();
    EXPECT_EQ(Bytes(addendum->FileName()), "\xEF\xBB\xBF" + U8(u"#\r\nреч\r\nново\r\n"));
}

TEST(AddendumRefresh, RereadsOnlyWhenTheFileChanged) {
    Fixture f;
    TQmAddendumFile* addendum = f.list.AddAddendum(u"X");
    addendum->Add(u"one");
    f.list.SaveToDisk();
    addendum->Add(u"unsaved");
    addendum->Refresh();
    addendum->Refresh();
    EXPECT_EQ(addendum->Entries().back(), u"unsaved");

    // Another program rewrote the file: its contents replace the list, and
    // the word added since the last save joins them.
    const std::u16string file = addendum->FileName();
    const auto rewrite = [&file] {
        const auto before = platform::FileModificationTime(file);
        do {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            platform::WriteFileBytes(file, "\xEF\xBB\xBF#\r\n#\r\nedited\r\n");
        } while (platform::FileModificationTime(file) == before);
    };
    rewrite();
    f.list.Refresh();
    EXPECT_EQ(addendum->Entries(), (std::vector<std::u16string>{u"#", u"#", u"edited", u"unsaved"}));
    EXPECT_TRUE(addendum->IsDirty());  // Refresh leaves the flag alone
    // Saved, then rewritten again: only the file's contents remain.
    f.list.SaveToDisk();
    rewrite();
    f.list.Refresh();
    EXPECT_EQ(addendum->Entries(), (std::vector<std::u16string>{u"#", u"#", u"edited"}));
}

TEST(AddendumSaving, NothingIsWrittenWithoutAFolder) {
    TQmAddendumFilesList list(kBase, std::nullopt);
    ASSERT_TRUE(list.BaseDir().empty());
    TQmAddendumFile* addendum = list.AddAddendum(u"X");
    addendum->Add(u"word");
    list.SaveToDisk();
    EXPECT_TRUE(addendum->IsDirty());
    EXPECT_THROW(addendum->SaveToDisk(), EQelmar);
    EXPECT_TRUE(addendum->IsDirty());
    EXPECT_EQ(addendum->Entries().back(), u"word");
    list.LoadFromDisk();
    EXPECT_EQ(list.AddendumCount(), 0);
}

TEST(AddendumSaving, AFailedWriteIsRaisedAndTheWordsAreKept) {
    TempFolder parent;
    const std::u16string folder = parent / u"addendums";
    ASSERT_TRUE(platform::CreateDirectories(folder));
    TQmAddendumFilesList list(kBase, std::nullopt);
    list.SetBaseDir(folder);
    TQmAddendumFile* first = list.AddAddendum(u"First");
    TQmAddendumFile* second = list.AddAddendum(u"Second");
    first->Add(u"alpha");
    second->Add(u"beta");

    std::filesystem::remove_all(std::filesystem::path(folder));
    try {
        list.SaveToDisk();
        ADD_FAILURE() << "no error raised";
    } catch (const EQelmar& error) {
        EXPECT_NE(error.Message().find(u"First"), std::u16string::npos) << error.what();
    }
    list.Refresh();  // the files are absent: nothing to replace the words with
    for (TQmAddendumFile* addendum : {first, second}) EXPECT_TRUE(addendum->IsDirty());
    EXPECT_EQ(first->Entries().back(), u"alpha");
    EXPECT_EQ(second->Entries().back(), u"beta");

    ASSERT_TRUE(platform::CreateDirectories(folder));
    list.SaveToDisk();
    EXPECT_FALSE(first->IsDirty());
    EXPECT_FALSE(second->IsDirty());
    EXPECT_TRUE(platform::FileExists(second->FileName()));
}

TEST(AddendumSaving, UnsavedWordsSurviveTheirFileVanishing) {
    TempFolder parent;
    const std::u16string folder = parent / u"addendums";
    ASSERT_TRUE(platform::CreateDirectories(folder));
    TQmAddendumFilesList list(kBase, std::nullopt);
    list.SetBaseDir(folder);
    TQmAddendumFile* addendum = list.AddAddendum(u"X");
    addendum->Add(u"saved");
    list.SaveToDisk();
    addendum->Add(u"pending");
    std::filesystem::remove_all(std::filesystem::path(folder));
    EXPECT_THROW(addendum->SaveToDisk(), EQelmar);
    list.Refresh();
    EXPECT_EQ(addendum->Entries(), (std::vector<std::u16string>{
                                       u"# Addendum file for Qelmar Tivrel Spell Checker", u"#", u"saved", u"pending"}));
    ASSERT_TRUE(platform::CreateDirectories(folder));
    list.SaveToDisk();
    EXPECT_EQ(Bytes(addendum->FileName()), std::string("\xEF\xBB\xBF") + kHeaderBytes + "saved\r\npending\r\n");
}

// A word file that exists but cannot be read (locked by another program,
// say) is never replaced by what is in memory: its words would be lost.
TEST(AddendumSaving, AWordFileThatCouldNotBeReadIsNeverReplacedUnseen) {
    for (const bool refreshFirst : {false, true}) {
        Fixture f;
        const std::u16string file = f.File(u"X.txt");
        ASSERT_TRUE(platform::CreateDirectories(file));  // there, but not readable as a file
        TQmAddendumFile* addendum = f.list.AddAddendum(u"X");
        EXPECT_EQ(addendum->Entries().size(), 2u);
        addendum->Add(u"new");
        EXPECT_THROW(addendum->SaveToDisk(), EQelmar);
        EXPECT_TRUE(addendum->IsDirty());

        std::filesystem::remove(std::filesystem::path(file));
        f.folder.Write(std::u16string(kBase) + u"X.txt", std::string("\xEF\xBB\xBF") + kHeaderBytes + "old\r\n");
        if (refreshFirst) f.list.Refresh();
        f.list.SaveToDisk();
        EXPECT_FALSE(addendum->IsDirty()) << refreshFirst;
        EXPECT_EQ(Bytes(file), std::string("\xEF\xBB\xBF") + kHeaderBytes + "old\r\nnew\r\n") << refreshFirst;
    }
}

TEST(AddendumSaving, DeleteRemovesTheWordFile) {
    Fixture f;
    TQmAddendumFile* addendum = f.list.AddAddendum(u"Gone");
    addendum->Add(u"word");
    f.list.SaveToDisk();
    ASSERT_TRUE(platform::FileExists(f.File(u"Gone.txt")));
    f.list.DeleteAddendum(u"gone");
    EXPECT_FALSE(platform::FileExists(f.File(u"Gone.txt")));
    EXPECT_EQ(f.list.AddendumCount(), 0);
    // The configuration still lists it until the next save.
    EXPECT_EQ(Bytes(f.File(u"addendums.cfg")), std::string("1\0G\0o\0n\0e\0\r\0\n\0", 14));
}

// The plug-in creates its list while it is being loaded, where the settings
// store must not be touched: the folder is read when first needed.
TEST(AddendumFolder, ReadAtTheFirstUseNotAtConstruction) {
    TempFolder folder;
    int reads = 0;
    int writes = 0;
    TAddendumsDirSetting setting = TestSetting();
    setting.Read = [&](std::u16string_view aKey, std::u16string_view aName) {
        ++reads;
        EXPECT_EQ(U8(aKey), U8(TestSetting().Key));
        EXPECT_EQ(U8(aName), "AddendumsDir");
        return std::optional<std::u16string>(WithoutDelimiter(folder.Path()));
    };
    setting.Write = [&](std::u16string_view, std::u16string_view, std::u16string_view) { return ++writes > 0; };
    folder.Write(std::u16string(kBase) + u"addendums.cfg", EncodeUtf16(u"1A\r\n"));

    TQmAddendumFilesList list(kBase, setting);
    EXPECT_EQ(reads, 0);
    list.LoadFromDisk();
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(list.AddendumCount(), 1);
    EXPECT_EQ(U8(list.BaseDir()), U8(folder.Path()));
    list.SaveToDisk();
    list.SetBaseDir(folder.Path());  // the folder in use
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(writes, 0);

    // Whichever use comes first reads it.
    TQmAddendumFilesList other(kBase, setting);
    other.SetBaseDir(folder.Path());
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(writes, 0);
}

TEST(AddendumFolder, RememberedInTheUserSettings) {
    const TAddendumsDirSetting setting = TestSetting();
    TempFolder a;
    TempFolder b;
    b.Write(std::u16string(kBase) + u"addendums.cfg", std::string("0\0B\0\r\0\n\0", 8));

    ASSERT_TRUE(platform::WriteUserSetting(setting.Key, setting.Name, WithoutDelimiter(a.Path())));
    TQmAddendumFilesList list(kBase, setting);
    EXPECT_EQ(U8(list.BaseDir()), U8(a.Path()));  // a delimiter is appended
    EXPECT_EQ(list.AddendumCount(), 0);          // the configuration is not read yet

    list.SetBaseDir(b.Path());
    EXPECT_EQ(U8(platform::ReadUserSetting(setting.Key, setting.Name).value_or(u"")), U8(b.Path()));
    ASSERT_EQ(list.AddendumCount(), 1);
    EXPECT_FALSE(list.GetAddendum(0)->IsActive());

    // The folder already in use: not even the setting is written.
    ASSERT_TRUE(platform::WriteUserSetting(setting.Key, setting.Name, u"elsewhere"));
    list.SetBaseDir(b.Path());
    EXPECT_EQ(U8(platform::ReadUserSetting(setting.Key, setting.Name).value_or(u"")), "elsewhere");

    // A folder that no longer exists reads as none.
    TQmAddendumFilesList missing(kBase, setting);
    EXPECT_TRUE(missing.BaseDir().empty());
    ASSERT_TRUE(platform::WriteUserSetting(setting.Key, setting.Name, u""));
    TQmAddendumFilesList empty(kBase, setting);
    EXPECT_TRUE(empty.BaseDir().empty());
}

}  // namespace
}  // namespace tivrel
