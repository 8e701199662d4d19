// tivrel-check run in-process: output lines, summary, options and files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "platform/system.h"
#include "speller/test_support.h"
#include "tools/check/check_run.h"

namespace tivrel {
namespace {

using test::TempFolder;
using test::U8;

constexpr char kAff[] = "SET UTF-8\nTRY аеиоу\n";
constexpr char kDic[] = "5\nкућа\nје\nи\nово\nбез\n";

struct ToolRun {
    int code;
    std::string out, err;
};

class CheckTool : public ::testing::Test {
protected:
    CheckTool() {
        FFolder.Write(u"sr_BA_cyr.aff", kAff);
        FFolder.Write(u"sr_BA_cyr.dic", kDic);
        FFolder.Write(u"names.wqsw", "\xEF\xBB\xBFБеоград\tCity\n");
    }
    ToolRun Check(std::vector<std::u16string> aArguments, bool aWithFiles = true) {
        if (aWithFiles) {
            aArguments.insert(aArguments.begin(), {u"--dict", FFolder.Path(), u"--special", FFolder / u"names.wqsw"});
        }
        ToolRun r;
        r.code = tools::RunCheck(aArguments, r.out, r.err);
        return r;
    }
    // The output of the job with N workers, which must be one worker's.
    void ExpectJobsAsOne(const std::vector<std::u16string>& aArguments, std::initializer_list<int> aJobs,
                         bool aWithFiles = true) {
        std::vector<std::u16string> one = aArguments;
        one.insert(one.begin(), {u"--jobs", u"1"});
        const ToolRun single = Check(one, aWithFiles);
        ASSERT_NE(single.code, 2) << single.err;
        for (int jobs : aJobs) {
            std::vector<std::u16string> several = aArguments;
            several.insert(several.begin(), {u"--jobs", platform::FromUtf8(std::to_string(jobs))});
            const ToolRun r = Check(several, aWithFiles);
            EXPECT_EQ(r.code, single.code) << r.err;
            EXPECT_EQ(r.out, single.out) << jobs << " jobs";
            EXPECT_EQ(WithoutTime(r.err), WithoutTime(single.err)) << jobs << " jobs";
        }
    }
    static std::string WithoutTime(const std::string& aErr) { return aErr.substr(0, aErr.rfind(", ")); }

    TempFolder FFolder;
};

std::string TsvEscaped(std::string_view aText) {
    std::string out;
    for (const char c : aText) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

// Jobs drawn from known and unknown words in all their shapes, sources
// repeating their targets now and then.
std::string RandomJob(std::mt19937& aRandom, int aSegments) {
    static const char16_t* const kWords[] = {u"кућа", u"Кућа", u"КУЋА", u"кућаа", u"Кућаа", u"КУЋАА", u"је", u"и",
                                             u"жжж", u"ЖЖЖ", u"Жжж", u"ддд", u"Београд", u"x2", u"кућа2", u"ово.",
                                             u"без", u"ул.", u"рок-ддд", u"кућа/жжж", u"https://x.org", u"<b>"};
    std::string job;
    for (int i = 0; i < aSegments; ++i) {
        std::u16string target;
        for (int w = static_cast<int>(aRandom() % 8); w > 0; --w) {
            target += kWords[aRandom() % std::size(kWords)];
            target += aRandom() % 5 == 0 ? u", " : u" ";
        }
        const std::u16string source = aRandom() % 4 == 0 ? target : std::u16string(kWords[aRandom() % std::size(kWords)]);
        job += TsvEscaped(U8(source)) + "\t" + TsvEscaped(U8(target)) + "\n";
    }
    return job;
}

TEST_F(CheckTool, TsvJobPrintsLineAndWordInReportOrder) {
    // Line 2 repeats its source (skipped by default); line 4 has escapes.
    FFolder.Write(u"job.tsv", U8(u"a\tово је кућаа\nисто x\tисто x\n\n\\tsrc\tкућа\\nжжж и ддд\nб\tБеоград ЖЖЖ\n"));
    const ToolRun r = Check({FFolder / u"job.tsv"});
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_EQ(r.out, U8(u"1\tкућаа\n4\tжжж\n4\tддд\n5\tЖЖЖ\n"));
    const std::string summary = "segments 5, words checked 8, unknown 4, distinct 4, ";
    EXPECT_TRUE(r.err.starts_with(summary) && r.err.ends_with(" ms\n")) << r.err;
    EXPECT_NO_THROW((void)std::stoi(r.err.substr(summary.size()))) << r.err;

    const ToolRun all = Check({u"--options", u"0x3F", FFolder / u"job.tsv"});
    EXPECT_EQ(all.out, U8(u"1\tкућаа\n4\tжжж\n4\tддд\n"));
    const ToolRun none = Check({u"--options", u"0", FFolder / u"job.tsv"});
    EXPECT_EQ(none.out, U8(u"1\tкућаа\n2\tисто\n2\tx\n4\tжжж\n4\tддд\n5\tЖЖЖ\n"));
    // Names add options to the mask, before or after it.
    for (const std::vector<std::u16string>& named :
         {std::vector<std::u16string>{u"--options", u"0", u"--exclude", u"latin,similar-source", FFolder / u"job.tsv"},
          std::vector<std::u16string>{u"--exclude", u"latin", u"--options", u"4", FFolder / u"job.tsv"}})
        EXPECT_EQ(Check(named).out, U8(u"1\tкућаа\n4\tжжж\n4\tддд\n5\tЖЖЖ\n"));
}

// "distinct" counts the entries the review lists: spellings that differ only
// in the capitals of a word with lower-case letters are one entry, an
// all-capitals spelling one of its own.
TEST_F(CheckTool, DistinctCountsTheEntriesOfTheReview) {
    FFolder.Write(u"job.tsv", U8(u"\tКућаа кућаа\n\tКУЋАА кућаа КуЋаа\n\tжжж ЖЖЖ Жжж\n"));
    const ToolRun r = Check({u"--options", u"0", FFolder / u"job.tsv"});
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_TRUE(r.err.starts_with("segments 3, words checked 8, unknown 8, distinct 4, ")) << r.err;
}

// The plug-in gets NUL-terminated texts from its host and sees nothing past
// a NUL: neither in the target nor in the source that the options compare.
TEST_F(CheckTool, TextsEndAtTheirFirstNul) {
    using namespace std::string_literals;
    FFolder.Write(u"job.tsv", U8(u"\tкућаа") + "\0"s + U8(u"жжж\nисто x") + "\0"s + U8(u"ддд\tисто x\n"));
    const ToolRun r = Check({FFolder / u"job.tsv"});
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_EQ(r.out, U8(u"1\tкућаа\n"));
    EXPECT_TRUE(r.err.starts_with("segments 2, words checked 1, unknown 1, distinct 1, ")) << r.err;
}

TEST_F(CheckTool, PoJobAndSuggestions) {
    FFolder.Write(u"job.po",
                  U8(u"msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                     u"msgid \"House\"\nmsgstr \"кућаа\"\n\n"
                     u"msgid \"one\"\nmsgid_plural \"many\"\nmsgstr[0] \"је\"\nmsgstr[1] \"јее\"\n"));
    const ToolRun r = Check({u"--suggest", FFolder / u"job.po"});
    EXPECT_EQ(r.code, 1) << r.err;
    ASSERT_EQ(r.out.substr(0, r.out.find('\n')).substr(0, std::string("1\tкућаа\t").size()), U8(u"1\tкућаа\t"));
    EXPECT_NE(r.out.find(U8(u"\tкућа")), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(U8(u"\n3\tјее")), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("segments 3,"), std::string::npos) << r.err;
}

TEST_F(CheckTool, AddendumFolderFromItsConfiguration) {
    TempFolder addendums;
    addendums.Write(u"My.addendums.cfg", std::string("1\0A\0\r\0\n\0" "0\0B\0\r\0\n\0", 16));
    addendums.Write(u"My.A.txt", "\xEF\xBB\xBF#\r\n#\r\n" + U8(u"жжж") + "\r\n");
    addendums.Write(u"My.B.txt", "\xEF\xBB\xBF#\r\n#\r\n" + U8(u"ддд") + "\r\n");
    FFolder.Write(u"job.tsv", U8(u"\tжжж ддд\n"));
    const ToolRun r = Check({u"--addendums", addendums.Path(), FFolder / u"job.tsv"});
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_EQ(r.out, U8(u"1\tддд\n"));
}

TEST_F(CheckTool, MissingDictionaryShowsOneMessageAndReportsEveryWord) {
    TempFolder empty;
    FFolder.Write(u"job.tsv", U8(u"\tово је\n\tкућа\n"));
    const ToolRun r = Check({u"--dict", empty.Path(), FFolder / u"job.tsv"}, false);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, U8(u"1\tово\n1\tје\n2\tкућа\n"));
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), U8(u"tivrel-check: File does not exist: " + empty.Path() + u"sr_BA_cyr.dic"));
}

// Several workers check contiguous blocks of the job; their output, merged,
// is the single worker's to the byte: words, order, counts, messages. Also
// with more workers than segments, and with none.
TEST_F(CheckTool, JobsGiveTheOutputOfOneWorker) {
    std::mt19937 random(11);
    for (int segments : {0, 1, 2, 7, 40, 300}) {
        FFolder.Write(u"job.tsv", RandomJob(random, segments));
        SCOPED_TRACE(std::to_string(segments) + " segments");
        ExpectJobsAsOne({FFolder / u"job.tsv"}, {2, 3, 8, 13});
        ExpectJobsAsOne({u"--options", u"0", FFolder / u"job.tsv"}, {4});
        // Read whole, then cut across the files' bounds.
        FFolder.Write(u"job.po", "msgid \"x\"\nmsgstr \"" + U8(u"кућаа је") + "\"\n");
        ExpectJobsAsOne({FFolder / u"job.tsv", FFolder / u"job.po", FFolder / u"job.tsv"}, {3, 13});
    }
    // Every worker opens the same files: one message for them all, and every word reported.
    TempFolder empty;
    ExpectJobsAsOne({u"--dict", empty.Path(), FFolder / u"job.tsv"}, {5}, false);
    const ToolRun missing = Check({u"--jobs", u"5", u"--dict", empty.Path(), FFolder / u"job.tsv"}, false);
    EXPECT_EQ(std::count(missing.err.begin(), missing.err.end(), '\n'), 2) << missing.err;

    TempFolder addendums;
    addendums.Write(u"My.addendums.cfg", std::string("1\0A\0\r\0\n\0", 8));
    addendums.Write(u"My.A.txt", "\xEF\xBB\xBF#\r\n#\r\n" + U8(u"жжж") + "\r\n");
    ExpectJobsAsOne({u"--addendums", addendums.Path(), FFolder / u"job.tsv"}, {3});
}

// Several workers parse their pieces of a TSV job as they check them: a
// file shortened by another program meanwhile is still checked as it was
// when it was read, to the byte.
TEST_F(CheckTool, JobShortenedWhileCheckedIsCheckedAsRead) {
    std::mt19937 random(5);
    const std::u16string job = FFolder / u"job.tsv";
    FFolder.Write(u"job.tsv", RandomJob(random, 20000));
    const ToolRun whole = Check({u"--jobs", u"1", job});
    ASSERT_EQ(whole.code, 1) << whole.err;
    const std::vector<std::u16string> arguments = {u"--dict",  FFolder.Path(), u"--special", FFolder / u"names.wqsw",
                                                   u"--jobs", u"3",            job};
    std::string out, err, streamed;
    bool shortened = false;
    tools::TCheckRun run;
    // The first piece goes out while the workers are still at the later ones.
    const int code = run.Run(arguments, out, err, [&](std::string_view aText) {
        streamed += aText;
        if (!std::exchange(shortened, true)) std::filesystem::resize_file(std::filesystem::path(job), 0);
    });
    ASSERT_TRUE(shortened);
    EXPECT_EQ(code, whole.code) << err;
    EXPECT_EQ(streamed + out, whole.out);
    EXPECT_EQ(WithoutTime(err), WithoutTime(whole.err));
}

// The translations of the installed Serbian catalogues (built by make-corpus)
// as a job, each text's source the text before it, with the real dictionary
// and special words beside the program. Skipped when no corpus was built.
TEST_F(CheckTool, RealCorpusWithJobsAsWithOne) {
    const char* corpus = std::getenv("TIVREL_SEGMENT_CORPUS");
    if (corpus == nullptr || !platform::FileExists(platform::FromUtf8(corpus))) GTEST_SKIP() << "no corpus built";
    const std::optional<std::string> bytes = platform::ReadFileBytes(platform::FromUtf8(corpus));
    ASSERT_TRUE(bytes.has_value());
    std::string job;
    std::string_view source;
    std::string_view rest = *bytes;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\0');
        const std::string_view target = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        job += TsvEscaped(source) + "\t" + TsvEscaped(target) + "\n";
        source = target;
    }
    FFolder.Write(u"corpus.tsv", job);
    ExpectJobsAsOne({FFolder / u"corpus.tsv"}, {3, 8}, false);
    const ToolRun r = Check({u"--jobs", u"8", FFolder / u"corpus.tsv"}, false);
    EXPECT_GT(std::count(r.out.begin(), r.out.end(), '\n'), 100) << r.err;
    EXPECT_TRUE(r.err.starts_with("segments ")) << r.err;  // no message
}

TEST_F(CheckTool, JobsTakeAWholeNumberOfWorkers) {
    FFolder.Write(u"job.tsv", U8(u"\tје\n"));
    for (const char16_t* value : {u"0", u"-1", u"x", u"", u"1.5", u"65", u"100", u"08x", u" 2"}) {
        const ToolRun r = Check({u"--jobs", value, FFolder / u"job.tsv"});
        EXPECT_EQ(r.code, 2) << U8(value);
        EXPECT_EQ(r.err, "tivrel-check: --jobs takes a number from 1 to 64\n") << U8(value);
    }
    EXPECT_EQ(Check({FFolder / u"job.tsv", u"--jobs"}).code, 2);
    for (const char16_t* value : {u"1", u"64", u"08"}) EXPECT_EQ(Check({u"--jobs", value, FFolder / u"job.tsv"}).code, 0);
}

// Named files in the order given and each folder's job files, sub-folders
// too, in path order; with several files each line names its file. A file
// that cannot be read is an error of its own: the others are still checked.
TEST_F(CheckTool, SeveralFilesAndFolders) {
    namespace fs = std::filesystem;
    TempFolder jobs;
    fs::create_directories(fs::path(jobs / u"sub"));
    jobs.Write(u"b.tsv", U8(u"\tжжж\n"));
    jobs.Write(u"a.tsv", U8(u"\tје\n\tддд\n"));
    jobs.Write(u"notes.txt", U8(u"\tжжж\n"));  // not a job's extension: left out
    jobs.Write(u"sub/c.PO", U8(u"msgid \"x\"\nmsgstr \"кућаа\"\n"));
    FFolder.Write(u"first.tsv", U8(u"\tово ђђђ\n"));
    const std::u16string folder = jobs.Path().substr(0, jobs.Path().size() - 1);
    const auto inFolder = [&](std::initializer_list<const char16_t*> aParts) {
        fs::path path(folder);
        for (const char16_t* part : aParts) path /= part;
        return U8(path.u16string());
    };
    const ToolRun r = Check({FFolder / u"first.tsv", folder, FFolder / u"missing.po"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, U8(FFolder / u"first.tsv") + U8(u"\t1\tђђђ\n") + inFolder({u"a.tsv"}) + U8(u"\t2\tддд\n") +
                         inFolder({u"b.tsv"}) + U8(u"\t1\tжжж\n") + inFolder({u"sub", u"c.PO"}) + U8(u"\t1\tкућаа\n"));
    EXPECT_TRUE(r.err.starts_with("tivrel-check: cannot read " + U8(FFolder / u"missing.po") + "\nsegments 5, "))
        << r.err;
    // One file given as a folder's only job still names itself.
    const ToolRun one = Check({FFolder / u"first.tsv", FFolder / u"missing.po"});
    EXPECT_EQ(one.out, U8(FFolder / u"first.tsv") + U8(u"\t1\tђђђ\n"));
}

// XLIFF and TMX reach the speller with their inline codes as tags: words on
// either side of a code are checked apart, native code not at all. A
// malformed file is one error with its place; the other files are checked.
TEST_F(CheckTool, XmlFilesAndAMalformedOne) {
    FFolder.Write(u"a.xlf", U8(u"<xliff version='1.2'><file><body>"
                               u"<trans-unit id='t1'><source>a</source><target>ку<g id='1'>ћа</g> је<ph>ддд</ph></target>"
                               u"</trans-unit></body></file></xliff>"));
    FFolder.Write(u"b.xlf", "<xliff version='1.2'>\n<file>\n<body></file>\n");
    FFolder.Write(u"c.tmx", U8(u"<tmx version='1.4'><body><tu tuid='x'><tuv xml:lang='en'><seg>kuca</seg></tuv>"
                               u"<tuv xml:lang='sr'><seg>кућаа</seg></tuv></tu></body></tmx>"));
    const ToolRun r = Check({FFolder / u"a.xlf", FFolder / u"b.xlf", FFolder / u"c.tmx"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, U8(FFolder / u"a.xlf") + U8(u"\tt1\tку\n") + U8(FFolder / u"a.xlf") + U8(u"\tt1\tћа\n") +
                         U8(FFolder / u"c.tmx") + U8(u"\tx\tкућаа\n"));
    EXPECT_TRUE(r.err.starts_with("tivrel-check: " + U8(FFolder / u"b.xlf") + ":3:9: mismatched tag\nsegments 2, "))
        << r.err;
}

// As linters have it: 0 when nothing is reported, 1 when words are (0 with
// --exit-zero), 2 when an error stopped a file, --exit-zero or not.
TEST_F(CheckTool, ExitStatus) {
    FFolder.Write(u"clean.tsv", U8(u"\tово је кућа\n"));
    FFolder.Write(u"words.tsv", U8(u"\tкућаа\n"));
    const struct {
        std::vector<std::u16string> arguments;
        int code;
    } cases[] = {
        {{FFolder / u"clean.tsv"}, 0},
        {{FFolder / u"words.tsv"}, 1},
        {{u"--exit-zero", FFolder / u"words.tsv"}, 0},
        {{FFolder / u"clean.tsv", FFolder / u"words.tsv"}, 1},
        {{FFolder / u"clean.tsv", FFolder / u"missing.tsv"}, 2},
        {{u"--exit-zero", FFolder / u"words.tsv", FFolder / u"missing.tsv"}, 2},
        {{u"--words", FFolder / u"missing.txt", FFolder / u"clean.tsv"}, 2},
    };
    for (const auto& c : cases) {
        const ToolRun r = Check(c.arguments);
        EXPECT_EQ(r.code, c.code) << U8(c.arguments.back()) << " " << c.arguments.size() << "\n" << r.err;
    }
}

// A project word list is read as an addendum: UTF-8 with or without a
// byte-order mark, one word per line, '#' comments; a list that is not UTF-8
// is refused rather than read in another code page.
TEST_F(CheckTool, ProjectWordLists) {
    FFolder.Write(u"job.tsv", U8(u"\tжжж ддд ђђђ #ддд\n"));
    FFolder.Write(u"terms.txt", U8(u"# our terms\nжжж\n  ддд  \r\n"));
    FFolder.Write(u"more.txt", "\xEF\xBB\xBF" + U8(u"ђђђ\n"));
    const ToolRun r = Check({u"--words", FFolder / u"terms.txt", u"--words", FFolder / u"more.txt", FFolder / u"job.tsv"});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "");
    const ToolRun one = Check({u"--words", FFolder / u"terms.txt", FFolder / u"job.tsv"});
    EXPECT_EQ(one.out, U8(u"1\tђђђ\n"));

    FFolder.Write(u"ansi.txt", "\xE6\xE6\xE6\n");
    const ToolRun ansi = Check({u"--words", FFolder / u"ansi.txt", FFolder / u"job.tsv"});
    EXPECT_EQ(ansi.code, 2);
    EXPECT_EQ(ansi.err, "tivrel-check: the word list " + U8(FFolder / u"ansi.txt") + " is not UTF-8\n");
}

TEST_F(CheckTool, UsageAndReadErrors) {
    const std::vector<std::vector<std::u16string>> usage = {
        {}, {u"--options"}, {u"--options", u"256", u"x.tsv"}, {u"--options", u"7x", u"x.tsv"},
        {u"--bogus", u"x.tsv"}, {u"--format", u"xml", u"x.tsv"}, {u"x.tsv", u"--words"},
        {u"--exclude", u"latin,", u"x.tsv"}, {u"--exclude", u"Latin", u"x.tsv"}, {u"--exclude", u"", u"x.tsv"}};
    for (const auto& arguments : usage) EXPECT_EQ(Check(arguments, false).code, 2);
    // Read while the workers open their dictionaries: the same error and report whatever their number.
    for (const char16_t* format : {u"text", u"sarif"}) {
        const ToolRun missing = Check({u"--format", format, FFolder / u"missing.tsv"});
        EXPECT_EQ(missing.code, 2);
        EXPECT_EQ(missing.err, "tivrel-check: cannot read " + U8(FFolder / u"missing.tsv") + "\n");
        const ToolRun several = Check({u"--jobs", u"4", u"--format", format, FFolder / u"missing.tsv"});
        EXPECT_EQ(several.code, 2);
        EXPECT_EQ(several.err, missing.err);
        EXPECT_EQ(several.out, missing.out);
    }
    EXPECT_EQ(Check({u"--addendums", FFolder / u"nowhere", FFolder / u"missing.tsv"}).code, 2);
    // The manual goes to standard output, and asking for it is no error.
    const ToolRun help = Check({u"--help"}, false);
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.starts_with("NAME\n")) << help.out;
    EXPECT_NE(help.out.find("EXIT STATUS"), std::string::npos);
}

}  // namespace
}  // namespace tivrel
