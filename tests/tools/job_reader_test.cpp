#include "tools/common/job_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/system.h"
#include "platform/text.h"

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
    EXPECT_EQ(job[0].Source(), u"Open");
    EXPECT_EQ(job[0].Target(), u"Отвори");  // BOM and CR gone
    EXPECT_EQ(job[1].Source(), u"a\tb\\c\nd\re");
    EXPECT_EQ(job[1].Target(), u"x\\ty\\q");  // an unknown escape is kept as written
    EXPECT_EQ(job[2].number, 3);            // an empty line is an empty segment
    EXPECT_EQ(job[2].Target(), u"");
    EXPECT_EQ(job[3].Source(), u"");
    EXPECT_EQ(job[3].Target(), u"only target");
}

// A segment's texts live in one block of its own: each reads back as set,
// ends in a NUL (hosts are handed data()), and a copy owns its own block.
TEST(JobSegmentTexts, ReadBackNulEndedAndCopiedDeeply) {
    const struct {
        std::u16string_view source, target;
    } cases[] = {{u"", u""}, {u"", u"циљ"}, {u"source", u""}, {u"Open the file", u"Отвори датотеку"}};
    for (const auto& c : cases) {
        JobSegment segment;
        segment.number = 7;
        segment.SetTexts(c.source, c.target);
        JobSegment copy = segment;
        segment.SetTexts(u"x", u"y");
        const JobSegment moved = std::move(copy);
        EXPECT_EQ(moved.number, 7);
        EXPECT_EQ(moved.Source(), c.source);
        EXPECT_EQ(moved.Target(), c.target);
        EXPECT_EQ(moved.Source().data()[c.source.size()], u'\0');
        EXPECT_EQ(moved.Target().data()[c.target.size()], u'\0');
        EXPECT_EQ(segment.Source(), u"x");
        EXPECT_EQ(segment.Target(), u"y");
    }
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
    EXPECT_EQ(job[0].Source(), u"Open");
    EXPECT_EQ(job[0].Target(), u"Отвори");
    EXPECT_EQ(job[1].Source(), u"Line one\nline \"two\"");
    EXPECT_EQ(job[1].Target(), u"Ред један\nред \"два\"");
    EXPECT_EQ(job[2].Source(), u"%d file");
    EXPECT_EQ(job[3].Source(), u"%d files");
    EXPECT_EQ(job[3].Target(), u"%d датотеке");
    EXPECT_EQ(job[3].number, 4);
}

// A host hands NUL-terminated strings: a text ends at its first NUL, in
// either field and either format, escapes and all.
TEST(JobTexts, EndAtTheirFirstNul) {
    using namespace std::string_view_literals;
    const auto tsv = ParseTsvJob("a\\0b\0cut\tta\0rget\n"
                                 "\0hidden\tvisible\n"sv);
    ASSERT_EQ(tsv.size(), 2u);
    EXPECT_EQ(tsv[0].Source(), u"a\\0b");  // the escape \0 is no NUL
    EXPECT_EQ(tsv[0].Target(), u"ta");
    EXPECT_EQ(tsv[1].Source(), u"");
    EXPECT_EQ(tsv[1].Target(), u"visible");

    const auto po = ParsePoJob("msgid \"one\0two\"\nmsgstr \"је\0\"\n\"дан\"\n"sv);
    ASSERT_EQ(po.size(), 1u);
    EXPECT_EQ(po[0].Source(), u"one");
    EXPECT_EQ(po[0].Target(), u"је");
}

// What a TSV field stands for, the plain way: unescaped, cut at its first
// NUL, decoded.
std::u16string ReferenceTsvText(std::string_view aField) {
    std::string text;
    for (std::size_t i = 0; i < aField.size(); ++i) {
        const char next = i + 1 < aField.size() ? aField[i + 1] : '\0';
        const std::string_view escaped = next == 't' ? "\t" : next == 'n' ? "\n" : next == 'r' ? "\r" : "\\";
        if (aField[i] == '\\' && i + 1 < aField.size() && std::string_view("tnr\\").find(next) != std::string_view::npos) {
            text += escaped;
            ++i;
        } else {
            text += aField[i];
        }
    }
    return platform::FromUtf8(text.substr(0, text.find('\0')));
}

// Random lines of bytes that start, end or break characters of every length
// (overlong, surrogate and out-of-range forms too), escapes and NULs: each
// field reads as the plain way reads it.
TEST(TsvJob, FieldsDecodeAsThePlainWay) {
    using namespace std::string_view_literals;
    constexpr std::string_view kPieces[] = {
        "a"sv, "\\"sv, "n"sv, "t"sv, "r"sv, "q"sv, "\0"sv, "\xD0\xB6"sv, "\xD0"sv, "\xB6"sv, "\xC0\xAF"sv, "\xC2\x80"sv,
        "\xDF\xBF"sv, "\xE0\xA0\x80"sv, "\xE0\x9F\xBF"sv, "\xED\x9F\xBF"sv, "\xED\xA0\x80"sv, "\xEF\xBF\xBD"sv,
        "\xE2\x80"sv, "\xF0\x9F\x98\x80"sv, "\xF0\x8F\xBF\xBF"sv, "\xF4\x90\x80\x80"sv, "\xF8"sv, "\xFF"sv, "\x7F"sv};
    std::uint32_t seed = 12345;
    const auto next = [&](std::uint32_t aBelow) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % aBelow;
    };
    std::string job;
    std::vector<std::pair<std::string, std::string>> fields;
    for (int line = 0; line < 3000; ++line) {
        std::string source, target;
        for (std::string* field : {&source, &target})
            for (std::uint32_t n = next(9); n > 0; --n) *field += kPieces[next(std::size(kPieces))];
        job += source + '\t' + target + '\n';
        fields.emplace_back(source, target);
    }
    const std::vector<JobSegment> segments = ParseTsvJob(job);
    ASSERT_EQ(segments.size(), fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(segments[i].Source(), ReferenceTsvText(fields[i].first)) << i;
        EXPECT_EQ(segments[i].Target(), ReferenceTsvText(fields[i].second)) << i;
    }
}

bool SameSegments(const std::vector<JobSegment>& aLeft, const std::vector<JobSegment>& aRight) {
    if (aLeft.size() != aRight.size()) return false;
    for (std::size_t i = 0; i < aLeft.size(); ++i)
        if (aLeft[i].number != aRight[i].number || aLeft[i].Source() != aRight[i].Source() ||
            aLeft[i].Target() != aRight[i].Target())
            return false;
    return true;
}

using namespace std::string_view_literals;
// Jobs whose runs of lines must parse as they do whole: a BOM only at the
// start, empty and unended last lines, CR LF, a line longer than a run.
constexpr std::string_view kRunTexts[] = {
    ""sv, "\xEF\xBB\xBF"sv, "\n"sv, "a"sv, "\xEF\xBB\xBF" "a\tb\r\n\n\xEF\xBB\xBF" "c\n"sv,
    "1\tx\n2\ty\r\n\n4\\n\tz\n5"sv, "\n\n\n\n\n\n\n"sv, "a\0b\tc\nd\n"sv,
    "\xEF\xBB\xBF" "long source\tдугачак циљ\nx\r\n"sv};

// Cut into runs of lines for the workers, a job parses as it does whole.
TEST(TsvJob, SplitIntoRunsOfLinesParsesAsWhole) {
    for (const std::string_view text : kRunTexts) {
        const std::vector<JobSegment> whole = ParseTsvJob(text);
        for (std::size_t pieces = 1; pieces <= 9; ++pieces) {
            const std::vector<TTsvLines> runs = SplitTsvJob(text, pieces);
            EXPECT_EQ(runs.size(), std::clamp<std::size_t>(whole.size(), 1, pieces)) << text << " / " << pieces;
            std::vector<JobSegment> joined;
            std::size_t smallest = whole.size(), largest = 0;
            for (const TTsvLines& run : runs) {
                const std::vector<JobSegment> part = ParseTsvLines(run);
                smallest = std::min(smallest, part.size());
                largest = std::max(largest, part.size());
                joined.insert(joined.end(), part.begin(), part.end());
            }
            EXPECT_TRUE(SameSegments(joined, whole)) << text << " / " << pieces;
            EXPECT_LE(largest - smallest, 1u) << text << " / " << pieces;
        }
    }
}

// Taken off a run a few bytes' worth of whole lines at a time, as a worker
// checks its piece, the lines parse as the run does whole.
TEST(TsvJob, LinesTakenAFewAtATimeParseAsTheirRun) {
    for (const std::string_view text : kRunTexts) {
        for (const TTsvLines& run : SplitTsvJob(text, 2)) {
            const std::vector<JobSegment> whole = ParseTsvLines(run);
            for (const std::size_t bytes : {0u, 1u, 2u, 3u, 5u, 8u, 64u}) {
                TTsvLines rest = run;
                std::vector<JobSegment> joined;
                while (!rest.Text.empty()) {
                    const TTsvLines taken = TakeTsvLines(rest, bytes);
                    ASSERT_FALSE(taken.Text.empty());
                    EXPECT_TRUE(taken.Text.ends_with('\n') || rest.Text.empty()) << text;
                    EXPECT_EQ(taken.FirstNumber, run.FirstNumber + static_cast<int>(joined.size()));
                    const std::vector<JobSegment> part = ParseTsvLines(taken);
                    joined.insert(joined.end(), part.begin(), part.end());
                }
                EXPECT_TRUE(SameSegments(joined, whole)) << text << " / " << bytes;
            }
        }
    }
}

TEST(JobFile, MissingFileIsAnError) {
    std::string error;
    EXPECT_FALSE(ReadJobFile(u"/nonexistent/job.tsv", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

// Read a run at a time, a file parses as it does whole, each run but the
// last ending with a line, of any run size.
TEST(JobFile, ReadInRunsParsesAsWhole) {
    const std::u16string path = (std::filesystem::temp_directory_path() / "tivrel-runs-test.tsv").u16string();
    for (const std::string_view text : kRunTexts) {
        ASSERT_TRUE(platform::WriteFileBytes(path, text));
        const std::vector<JobSegment> whole = ParseTsvJob(text);
        for (const std::size_t runBytes : {1u, 2u, 3u, 4u, 5u, 7u, 16u, 1u << 20}) {
            std::vector<JobSegment> joined;
            std::vector<std::string> runs;
            std::string error;
            ASSERT_TRUE(ReadTsvJobInRuns(path, runBytes, [&](TTsvLines aLines) {
                EXPECT_EQ(aLines.FirstNumber, static_cast<int>(joined.size()) + 1);
                runs.emplace_back(aLines.Text);
                const std::vector<JobSegment> part = ParseTsvLines(aLines);
                joined.insert(joined.end(), part.begin(), part.end());
            }, error));
            ASSERT_FALSE(runs.empty());
            for (std::size_t i = 0; i + 1 < runs.size(); ++i) EXPECT_TRUE(runs[i].ends_with('\n')) << text;
            EXPECT_TRUE(SameSegments(joined, whole)) << text << " / " << runBytes;
        }
    }
    platform::DeleteFileAt(path);

    for (const std::u16string& unreadable : {std::u16string(u"/nonexistent/job.tsv"),
                                             std::filesystem::temp_directory_path().u16string()}) {
        std::string error, wholeError;
        int runs = 0;
        EXPECT_FALSE(ReadTsvJobInRuns(unreadable, 16, [&](TTsvLines) { ++runs; }, error));
        EXPECT_EQ(runs, 0);
        EXPECT_FALSE(ReadJobBytes(unreadable, wholeError));
        EXPECT_EQ(error, wholeError);
    }
}

}  // namespace
}  // namespace tivrel::tools
