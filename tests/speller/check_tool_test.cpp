// tivrel-check run in-process: output lines, summary, options and files.
#include <gtest/gtest.h>

#include <string>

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
    TempFolder FFolder;
};

TEST_F(CheckTool, TsvJobPrintsLineAndWordInReportOrder) {
    // Line 2 repeats its source (skipped by default); line 4 has escapes.
    FFolder.Write(u"job.tsv", U8(u"a\tово је кућаа\nисто x\tисто x\n\n\\tsrc\tкућа\\nжжж и ддд\nб\tБеоград ЖЖЖ\n"));
    const ToolRun r = Check({FFolder / u"job.tsv"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, U8(u"1\tкућаа\n4\tжжж\n4\tддд\n5\tЖЖЖ\n"));
    const std::string summary = "segments 5, words checked 8, unknown 4, distinct 4, ";
    EXPECT_TRUE(r.err.starts_with(summary) && r.err.ends_with(" ms\n")) << r.err;
    EXPECT_NO_THROW((void)std::stoi(r.err.substr(summary.size()))) << r.err;

    const ToolRun all = Check({u"--options", u"0x3F", FFolder / u"job.tsv"});
    EXPECT_EQ(all.out, U8(u"1\tкућаа\n4\tжжж\n4\tддд\n"));
    const ToolRun none = Check({u"--options", u"0", FFolder / u"job.tsv"});
    EXPECT_EQ(none.out, U8(u"1\tкућаа\n2\tисто\n2\tx\n4\tжжж\n4\tддд\n5\tЖЖЖ\n"));
}

// "distinct" counts the entries the review lists: spellings that differ only
// in the capitals of a word with lower-case letters are one entry, an
// all-capitals spelling one of its own.
TEST_F(CheckTool, DistinctCountsTheEntriesOfTheReview) {
    FFolder.Write(u"job.tsv", U8(u"\tКућаа кућаа\n\tКУЋАА кућаа КуЋаа\n\tжжж ЖЖЖ Жжж\n"));
    const ToolRun r = Check({u"--options", u"0", FFolder / u"job.tsv"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.err.starts_with("segments 3, words checked 8, unknown 8, distinct 4, ")) << r.err;
}

// The plug-in gets NUL-terminated texts from its host and sees nothing past
// a NUL: neither in the target nor in the source that the options compare.
TEST_F(CheckTool, TextsEndAtTheirFirstNul) {
    using namespace std::string_literals;
    FFolder.Write(u"job.tsv", U8(u"\tкућаа") + "\0"s + U8(u"жжж\nисто x") + "\0"s + U8(u"ддд\tисто x\n"));
    const ToolRun r = Check({FFolder / u"job.tsv"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, U8(u"1\tкућаа\n"));
    EXPECT_TRUE(r.err.starts_with("segments 2, words checked 1, unknown 1, distinct 1, ")) << r.err;
}

TEST_F(CheckTool, PoJobAndSuggestions) {
    FFolder.Write(u"job.po",
                  U8(u"msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                     u"msgid \"House\"\nmsgstr \"кућаа\"\n\n"
                     u"msgid \"one\"\nmsgid_plural \"many\"\nmsgstr[0] \"је\"\nmsgstr[1] \"јее\"\n"));
    const ToolRun r = Check({u"--suggest", FFolder / u"job.po"});
    EXPECT_EQ(r.code, 0) << r.err;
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
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, U8(u"1\tддд\n"));
}

TEST_F(CheckTool, MissingDictionaryShowsOneMessageAndReportsEveryWord) {
    TempFolder empty;
    FFolder.Write(u"job.tsv", U8(u"\tово је\n\tкућа\n"));
    const ToolRun r = Check({u"--dict", empty.Path(), FFolder / u"job.tsv"}, false);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, U8(u"1\tово\n1\tје\n2\tкућа\n"));
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), U8(u"tivrel-check: File does not exist: " + empty.Path() + u"sr_BA_cyr.dic"));
}

TEST_F(CheckTool, UsageAndReadErrors) {
    const std::vector<std::vector<std::u16string>> usage = {
        {}, {u"--options"}, {u"--options", u"64", u"x.tsv"}, {u"--options", u"7x", u"x.tsv"},
        {u"--bogus", u"x.tsv"}, {u"a.tsv", u"b.tsv"}, {u"--help"}};
    for (const auto& arguments : usage) EXPECT_EQ(Check(arguments, false).code, 2);
    const ToolRun missing = Check({FFolder / u"missing.tsv"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;
    EXPECT_EQ(Check({u"--addendums", FFolder / u"nowhere", FFolder / u"missing.tsv"}).code, 1);
}

}  // namespace
}  // namespace tivrel
