#include "tools/common/job_reader.h"

#include <gtest/gtest.h>

namespace tivrel::tools {
namespace {

TEST(TsvJob, LinesFieldsAndEscapes) {
    const auto job = ParseTsvJob(
        "\xEF\xBB\xBF" "Open\tОтвори\r\n"
        "a\\tb\\\\c\\nd\\re\tx\\\\ty\\q\n"
        "\n"
        "only target\n");
    ASSERT_EQ(job.size(), 4u);
    EXPECT_EQ(job[0].number, 1);
    EXPECT_EQ(job[0].source, u"Open");
    EXPECT_EQ(job[0].target, u"Отвори");  // BOM and CR gone
    EXPECT_EQ(job[1].source, u"a\tb\\c\nd\re");
    EXPECT_EQ(job[1].target, u"x\\ty\\q");  // an unknown escape is kept as written
    EXPECT_EQ(job[2].number, 3);            // an empty line is an empty segment
    EXPECT_EQ(job[2].target, u"");
    EXPECT_EQ(job[3].source, u"");
    EXPECT_EQ(job[3].target, u"only target");
}

TEST(PoJob, EntriesContinuationsPluralsAndObsolete) {
    const auto job = ParsePoJob(R"(# header
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

#, fuzzy
msgctxt "menu"
msgid "Open"
msgstr "Отвори"

msgid "Line one\n"
"line \"two\""
msgstr "Ред један\n"
"ред \"два\""

msgid "%d file"
msgid_plural "%d files"
msgstr[0] "%d датотека"
msgstr[1] "%d датотеке"

#~ msgid "Old"
#~ msgstr "Старо"
)");
    ASSERT_EQ(job.size(), 4u);
    EXPECT_EQ(job[0].source, u"Open");
    EXPECT_EQ(job[0].target, u"Отвори");
    EXPECT_EQ(job[1].source, u"Line one\nline \"two\"");
    EXPECT_EQ(job[1].target, u"Ред један\nред \"два\"");
    EXPECT_EQ(job[2].source, u"%d file");
    EXPECT_EQ(job[3].source, u"%d files");
    EXPECT_EQ(job[3].target, u"%d датотеке");
    EXPECT_EQ(job[3].number, 4);
}

// A host hands NUL-terminated strings: a text ends at its first NUL, in
// either field and either format, escapes and all.
TEST(JobTexts, EndAtTheirFirstNul) {
    using namespace std::string_view_literals;
    const auto tsv = ParseTsvJob("a\\0b\0cut\tta\0rget\n"
                                 "\0hidden\tvisible\n"sv);
    ASSERT_EQ(tsv.size(), 2u);
    EXPECT_EQ(tsv[0].source, u"a\\0b");  // the escape \0 is no NUL
    EXPECT_EQ(tsv[0].target, u"ta");
    EXPECT_EQ(tsv[1].source, u"");
    EXPECT_EQ(tsv[1].target, u"visible");

    const auto po = ParsePoJob("msgid \"one\0two\"\nmsgstr \"је\0\"\n\"дан\"\n"sv);
    ASSERT_EQ(po.size(), 1u);
    EXPECT_EQ(po[0].source, u"one");
    EXPECT_EQ(po[0].target, u"је");
}

TEST(JobFile, MissingFileIsAnError) {
    std::string error;
    EXPECT_FALSE(ReadJobFile(u"/nonexistent/job.tsv", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

}  // namespace
}  // namespace tivrel::tools
