// The run-state files byte for byte, and how damaged files are survived.
#include "run/state/run_state.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/system.h"
#include "platform/text.h"
#include "largest_allocation.h"

namespace tivrel {
namespace {

// Builds expected file contents low byte first by arithmetic, so the result does not depend on the
// machine's byte order.
std::string Utf16LE(std::u16string_view aText) {
    std::string bytes;
    for (char16_t c : aText) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

std::string Hex(std::string_view aBytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    // Read as unsigned: a byte such as A5 in a signed char would be negative and index outside the
    // digits.
    for (unsigned char b : aBytes) {
        if (!out.empty()) out += ' ';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// A copy of one list entry for comparison: its key, its spelling and its segment pointers, which
// are borrowed and may be null.
struct Entry {
    std::u16string key, text;
    std::vector<const TSegmentData*> data;
};

// Goes by index, which is the list's key order and not the order in which the words were added.
std::vector<Entry> Entries(const TUnknownWordList& aList) {
    std::vector<Entry> out;
    for (int i = 0; i < aList.Count(); ++i) {
        TUnknownWord* w = aList.GetUnknownWord(i);
        out.push_back({std::u16string(aList.GetText(i)), w->Text(), w->Data()});
    }
    return out;
}

std::vector<std::u16string> Texts(const TUnknownWordList& aList) {
    std::vector<std::u16string> out;
    for (const Entry& e : Entries(aList)) out.push_back(e.text);
    return out;
}

// A private folder under the temporary folder; its two files are removed afterwards.
class RunStateFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name is the same in every run, so files left by an aborted run are deleted
        // below before a test starts.
        folder = platform::TempFolder() + u"tivrel-run-state-test" + platform::PathSeparator();
        ASSERT_TRUE(platform::CreateDirectories(folder));
        options = folder + u"TivrelQASpellerF1.cfg";
        // Spelled out here instead of calling WordListFilePath, so the tests also notice a change
        // in the derived name.
        items = options + u".items";
        platform::DeleteFileAt(options);
        platform::DeleteFileAt(items);
    }
    void TearDown() override {
        platform::DeleteFileAt(options);
        platform::DeleteFileAt(items);
    }
    std::u16string folder, options, items;
};

TEST(OptionsFileFormat, DefaultAcceptOptionsGiveTheDocumentedBytes) {
    TReviewOptions o;
    o.WorkingMode = wmAccept;
    o.Speller = kDefaultSpellerOptions;
    const std::string bytes = EncodeOptionsFile(o);
    ASSERT_EQ(bytes.size(), 256u);
    // Numbers are stored low byte first: signature 5AA5 at offset 0, the mode at 4 (1 is
    // wmAccept), the option count 6 at 8 and the option bits 7 at 12. The bytes between the
    // signature and the mode, and after the mode, are zero.
    EXPECT_EQ(Hex(bytes.substr(0, 16)), "A5 5A 00 00 01 00 00 00 06 00 00 00 07 00 00 00");
    EXPECT_EQ(bytes.substr(16), std::string(240, '\0'));
}

TEST(OptionsFileFormat, DecodingCases) {
    struct Case {
        const char* name;
        std::size_t size;
        std::uint16_t signature;
        std::uint8_t mode;
        std::int32_t count;
        std::uint32_t bits;
        // Whether the file was accepted at all. A size other than 256 leaves both mode and options
        // alone, while a wrong signature does not matter. With a count of 0 or less the file is
        // still accepted and the mode taken, but the options keep their bits 7.
        bool taken;
        TWorkingMode wantMode;
        std::uint8_t wantBits;
    };
    // Before decoding: wmAccept with the default options (bits 7).
    const Case cases[] = {
        {"regular", 256, 0x5AA5, 0, 6, 0x21, true, wmDiscard, 0x21},
        {"wrong signature taken over", 256, 0x1234, 0, 6, 0x08, true, wmDiscard, 0x08},
        {"no options counted keeps options", 256, 0x5AA5, 0, 0, 0x3F, true, wmDiscard, 7},
        {"negative option count keeps options", 256, 0x5AA5, 0, -1, 0x3F, true, wmDiscard, 7},
        {"bits above the eight dropped", 256, 0x5AA5, 1, 6, 0xFFFFFF01, true, wmAccept, 0x01},
        {"the two later options read", 256, 0x5AA5, 0, 6, 0xC1, true, wmDiscard, 0xC1},
        {"odd mode byte taken unchecked", 256, 0x5AA5, 7, 6, 0, true, static_cast<TWorkingMode>(7), 0},
        {"255 bytes ignored", 255, 0x5AA5, 0, 6, 0x3F, false, wmAccept, 7},
        {"257 bytes ignored", 257, 0x5AA5, 0, 6, 0x3F, false, wmAccept, 7},
        {"empty file ignored", 0, 0, 0, 0, 0, false, wmAccept, 7},
    };
    for (const Case& c : cases) {
        // At least 16 bytes, so the fields can be written even for the case of size 0; the resize
        // below then cuts the text to the size under test.
        std::string bytes(std::max<std::size_t>(c.size, 16), '\0');
        bytes[0] = static_cast<char>(c.signature & 0xFF);
        bytes[1] = static_cast<char>(c.signature >> 8);
        bytes[4] = static_cast<char>(c.mode);
        for (int i = 0; i < 4; ++i) {
            // Converted to unsigned before shifting, so that -1 gives four FF bytes.
            bytes[8 + i] = static_cast<char>((static_cast<std::uint32_t>(c.count) >> (8 * i)) & 0xFF);
            bytes[12 + i] = static_cast<char>((c.bits >> (8 * i)) & 0xFF);
        }
        bytes.resize(c.size);
        TReviewOptions o;
        // Start values that differ from what most accepted cases set, so an untouched field can be
        // told from one that was read.
        o.WorkingMode = wmAccept;
        o.Speller = kDefaultSpellerOptions;
        EXPECT_EQ(DecodeOptionsFile(bytes, o), c.taken) << c.name;
        EXPECT_EQ(o.WorkingMode, c.wantMode) << c.name;
        EXPECT_EQ(o.Speller.Bits(), c.wantBits) << c.name;
    }
}

TEST(WordListFormat, TwoWordsAreTwentyFourBytesWithoutByteOrderMark) {
    TUnknownWordList list;
    list.Add(u"beta", nullptr);
    list.Add(u"alfa", nullptr);
    const std::string bytes = EncodeWordList(list);
    // Four letters and CR LF are 6 units a word, so two words make 12 units or 24 bytes. The words
    // were added in reverse and come out in key order.
    EXPECT_EQ(bytes.size(), 24u);
    EXPECT_EQ(bytes, Utf16LE(u"alfa\r\nbeta\r\n"));
}

TEST(WordListFormat, DecodingCases) {
    struct Case {
        const char* name;
        std::string bytes;
        // CR and LF separate words singly as well as together, and empty lines give no word. A NUL
        // ends the whole text, not just its line: after "be" neither "ta" nor "gama" is read. A
        // single byte left at the end is dropped, so "bet" and half a unit give "bet".
        std::vector<std::u16string> texts;  // in key order
    };
    const std::string bom = Utf16LE(u"\uFEFF");
    const Case cases[] = {
        {"empty file", "", {}},
        {"last line without CR LF", Utf16LE(u"alfa\r\nbeta"), {u"alfa", u"beta"}},
        {"empty lines, lone CR and lone LF", Utf16LE(u"\r\n\r\nalfa\rbeta\n\n\rgama\r\n\r\n"),
         {u"alfa", u"beta", u"gama"}},
        {"spaces belong to the word", Utf16LE(u" alfa \r\n"), {u" alfa "}},
        {"a NUL ends the text", Utf16LE(std::u16string(u"alfa\r\nbe\0ta\r\ngama\r\n", 20)), {u"alfa", u"be"}},
        {"odd size loses the last byte", Utf16LE(u"alfa\r\nbeta") + "x", {u"alfa", u"beta"}},
        {"odd size inside the last unit", Utf16LE(u"alfa\r\nbet").append("a"), {u"alfa", u"bet"}},
        {"Cyrillic text", Utf16LE(u"Београд\r\nнато\r\n"), {u"Београд", u"нато"}},
    };
    for (const Case& c : cases) {
        TUnknownWordList list;
        DecodeWordList(c.bytes, list);
        EXPECT_EQ(Texts(list), c.texts) << c.name;
        for (const Entry& e : Entries(list)) {
            // A word from a file belongs to no segment, which is recorded as one null entry and
            // not as an empty list. The assertion also protects the access to the first element
            // below.
            ASSERT_EQ(e.data.size(), 1u) << c.name;
            EXPECT_EQ(e.data[0], nullptr) << c.name;
        }
    }
}

// The decoder treats the mark as an ordinary character of the first word, so the lookup has to
// include it.
TEST(WordListFormat, ByteOrderMarkStaysOnTheFirstWord) {
    TUnknownWordList list;
    DecodeWordList(Utf16LE(u"\uFEFFalfa\r\nbeta\r\n"), list);
    ASSERT_EQ(list.Count(), 2);
    int index = -1;
    EXPECT_TRUE(list.Find(u"\uFEFFalfa", index));
    EXPECT_TRUE(list.Find(u"beta", index));
}

TEST(WordListFormat, SpellingsOfOneKeyMergeWithTwoNilSegments) {
    TUnknownWordList list;
    DecodeWordList(Utf16LE(u"Beograd\r\nbeograd\r\nNATO\r\n"), list);
    ASSERT_EQ(list.Count(), 2);
    int index = -1;
    ASSERT_TRUE(list.Find(u"beograd", index));
    TUnknownWord* beograd = list.GetUnknownWord(index);
    // The first two lines share a key, and the entry ends up with the lower-case spelling although
    // "Beograd" came first.
    EXPECT_EQ(beograd->Text(), u"beograd");
    // One null per line read: equal entries are not collapsed, so the list keeps count of the
    // occurrences.
    EXPECT_EQ(beograd->Data(), (std::vector<const TSegmentData*>{nullptr, nullptr}));
    ASSERT_TRUE(list.Find(u"NATO", index));
}

TEST_F(RunStateFiles, OptionsRoundTripThroughTheFile) {
    TReviewOptions written;
    written.WorkingMode = wmDiscard;
    // Not the default set, so options that were never read from the file cannot pass for a
    // successful round trip.
    written.Speller = TWQSpellerOptions{CWqsoExcludeAbbreviations, CWqsoExcludeUppercaseWords};
    WriteOptionsFile(written, options);
    const auto bytes = platform::ReadFileBytes(options);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, EncodeOptionsFile(written));

    TReviewOptions read;
    // The opposite of the written mode, so the read has to change it.
    read.WorkingMode = wmAccept;
    ReadOptionsFile(read, options);
    EXPECT_EQ(read.WorkingMode, wmDiscard);
    EXPECT_EQ(read.Speller, written.Speller);
}

TEST_F(RunStateFiles, MissingOrDamagedOptionsFileKeepsTheOptions) {
    TReviewOptions o;
    o.WorkingMode = wmAccept;
    o.Speller = kDefaultSpellerOptions;
    ReadOptionsFile(o, options);  // missing
    EXPECT_EQ(o.WorkingMode, wmAccept);
    // One byte short of the right size. A mode byte of 0 means wmDiscard, so taking this file over
    // would show at once in the checks below.
    ASSERT_TRUE(platform::WriteFileBytes(options, std::string(255, '\0')));
    ReadOptionsFile(o, options);
    EXPECT_EQ(o.WorkingMode, wmAccept);
    EXPECT_EQ(o.Speller, kDefaultSpellerOptions);
    ReadOptionsFile(o, u"");  // no run-state folder
    EXPECT_EQ(o.WorkingMode, wmAccept);
}

TEST_F(RunStateFiles, WordListFollowsTheWorkingMode) {
    TUnknownWordList confirmed, discarded;
    confirmed.Add(u"Beograd", nullptr);
    confirmed.Add(u"NATO", nullptr);
    discarded.Add(u"zzz", nullptr);
    // In wmAccept the confirmed list alone goes to the file, and "zzz" stays out: 9 and 6 units
    // make the 30 bytes checked below.
    WriteWordListFile(wmAccept, confirmed, discarded, options);
    const auto bytes = platform::ReadFileBytes(items);
    ASSERT_TRUE(bytes);
    // Key order is the user locale's; both words are there with CR LF each.
    EXPECT_EQ(bytes->size(), Utf16LE(u"Beograd\r\nNATO\r\n").size());

    // Written in wmAccept, read in wmDiscard: loaded as discarded words.
    TUnknownWordList c2, d2;
    ReadWordListFile(wmDiscard, c2, d2, options);
    EXPECT_EQ(c2.Count(), 0);
    ASSERT_EQ(d2.Count(), 2);
    int index = -1;
    EXPECT_TRUE(d2.Find(u"beograd", index));
    // Lookup works with the lower-case key, but the entry keeps the spelling from the file.
    EXPECT_EQ(d2.GetUnknownWord(index)->Text(), u"Beograd");
    EXPECT_TRUE(d2.Find(u"NATO", index));

    // Any mode but wmDiscard means the confirmed list, on reading and on writing.
    TUnknownWordList c3, d3;
    ReadWordListFile(static_cast<TWorkingMode>(7), c3, d3, options);
    EXPECT_EQ(c3.Count(), 2);
    EXPECT_EQ(d3.Count(), 0);
    // Replaces the longer file from before; the 10 bytes expected next also show that nothing of
    // the old contents is left behind.
    WriteWordListFile(wmDiscard, confirmed, discarded, options);
    EXPECT_EQ(*platform::ReadFileBytes(items), Utf16LE(u"zzz\r\n"));
}

TEST_F(RunStateFiles, MissingWordListAndUnwritableFolderAreSwallowed) {
    TUnknownWordList confirmed, discarded;
    ReadWordListFile(wmAccept, confirmed, discarded, options);
    EXPECT_EQ(confirmed.Count(), 0);
    // The writers do not create missing folders, so both writes to this path fail, and they have
    // to do so without an exception.
    const std::u16string nowhere = folder + u"no-such-folder" + platform::PathSeparator() + u"x.cfg";
    TReviewOptions o;
    WriteOptionsFile(o, nowhere);
    WriteWordListFile(wmAccept, confirmed, discarded, nowhere);
    EXPECT_FALSE(platform::FileExists(nowhere));
    EXPECT_FALSE(platform::FileExists(nowhere + u".items"));
    WriteOptionsFile(o, u"");
    WriteWordListFile(wmAccept, confirmed, discarded, u"");
}

// A file of the given size (sparse beyond aStart) that begins with aStart.
void WriteSized(const std::u16string& aPath, const std::string& aStart, std::uintmax_t aSize) {
    ASSERT_TRUE(platform::WriteFileBytes(aPath, aStart));
    // Growing the file fills it with zero bytes, so after the start text the word list decoder
    // meets a NUL and stops.
    std::filesystem::resize_file(std::filesystem::path(aPath), aSize);
}

// Both files are refused by their size alone: a huge one costs the 32-bit
// host nothing, neither the reading nor the memory for it.
TEST_F(RunStateFiles, OversizedFilesAreRefusedBeforeTheyAreRead) {
    // 300 MB, computed in the wide type. Both files begin with valid contents, so a reader that
    // ignored the size would change the options or add a word.
    constexpr std::uintmax_t kHuge = std::uintmax_t{300} << 20;
    TReviewOptions discard;
    discard.WorkingMode = wmDiscard;
    WriteSized(options, EncodeOptionsFile(discard), kHuge);
    WriteSized(items, Utf16LE(u"alfa\r\n"), kHuge);
    TReviewOptions o;
    o.WorkingMode = wmAccept;
    o.Speller = kDefaultSpellerOptions;
    TUnknownWordList confirmed, discarded;
    // Reset right before the two reads, so that the allocations made while preparing the files do
    // not count.
    test::ResetLargestAllocation();
    ReadOptionsFile(o, options);
    ReadWordListFile(wmAccept, confirmed, discarded, options);
    // The limit is 1 MB against files of 300 MB; it leaves room for paths and other small
    // requests.
    EXPECT_LT(test::LargestAllocation(), std::size_t{1} << 20);
    EXPECT_EQ(o.WorkingMode, wmAccept);
    EXPECT_EQ(o.Speller, kDefaultSpellerOptions);
    EXPECT_EQ(confirmed.Count(), 0);

    // The word list's ceiling: a file of that size is read, one byte more is not.
    for (const auto& [size, words] : {std::pair{kWordListFileMaxSize, 1}, std::pair{kWordListFileMaxSize + 1, 0}}) {
        // The padding is zeros, so whatever the size, an accepted file yields exactly the one word
        // "alfa".
        WriteSized(items, Utf16LE(u"alfa\r\n"), size);
        TUnknownWordList c, d;
        ReadWordListFile(wmAccept, c, d, options);
        EXPECT_EQ(c.Count(), words) << size;
    }
}

TEST(RunStatePaths, FolderUnderTheTemporaryFolder) {
    const std::u16string sep(1, platform::PathSeparator());
    const std::u16string folder = RunStateFolder();
    EXPECT_EQ(folder, platform::TempFolder() + u"Tivrel" + sep);
    // Calling RunStateFolder is enough for the folder to exist; callers need not create it.
    EXPECT_TRUE(platform::DirectoryExists(folder));
    EXPECT_EQ(OptionsFilePath(), folder + u"TivrelQASpellerF1.cfg");
    EXPECT_EQ(WordListFilePath(OptionsFilePath()), folder + u"TivrelQASpellerF1.cfg.items");
    // An empty options path stays empty and does not become ".items", which would be a file in the
    // current folder.
    EXPECT_EQ(WordListFilePath(u""), u"");
}

}  // namespace
}  // namespace tivrel
