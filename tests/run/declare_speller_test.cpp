// The run driver natively, with the windowless review (which confirms the
// pass as it stands): whole runs through the declaration's dispatch, odd
// host input, a cancelled intake, and the run-state files it leaves.
#include "run/declare_speller.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/notifier.h"
#include "platform/system.h"
#include "platform/text.h"
#include "progress/progress_global.h"
#include "run/state/run_state.h"

namespace tivrel {
namespace {

// Stands in for the user's message display. It keeps the text of each message and drops the other
// two arguments, so a test can check both how many messages came and what they said.
class CountingNotifier : public platform::Notifier {
public:
    void Show(std::u16string_view aText, std::u16string_view, Kind) override {
        messages.emplace_back(aText);
    }
    std::vector<std::u16string> messages;
};

// A copy of one reported result, with the segment id as a number so that expected lists can be
// written as plain values and compared with ==.
struct Result {
    std::uintptr_t id;
    std::u16string text;
    bool operator==(const Result&) const = default;
};

// Makes a recognisable segment id out of a number. The tests hand it in with a segment and compare
// it when it comes back in a result; it points at no object.
void* Id(std::uintptr_t aValue) { return reinterpret_cast<void*>(aValue); }

// Private temporary and settings folders: the run-state files start absent,
// and the user's real settings are never touched.
class DeclareSpellerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"TMPDIR", "XDG_CONFIG_HOME"}) {
            const char* value = std::getenv(name);
            // An unset variable is kept as nullopt, apart from one set to an empty value, because
            // TearDown has to unset the former and restore the latter.
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        // This has to come before TMPDIR is redirected below, since temp_directory_path reads that
        // variable itself. The process id and the test's name keep tests that run side by side in
        // separate folders.
        root = std::filesystem::temp_directory_path() /
               ("tivrel-driver-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an aborted run with the same process id would bring its state files
        // along.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "tmp");
        std::filesystem::create_directories(root / "config");
        ::setenv("TMPDIR", (root / "tmp").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        // A TDeclareSpeller registers itself as the global declaration when it is constructed, so
        // one left from an earlier test would falsify this one.
        ASSERT_EQ(GlobalDeclaration(), nullptr);
    }
    void TearDown() override {
        ReleaseGlobalDeclaration();
        std::filesystem::remove_all(root);
        for (const auto& [name, value] : saved) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }

    // Has to name the same path that the driver derives from the redirected TMPDIR, or the tests
    // would seed and inspect a file the driver does not use.
    std::u16string OptionsFile() const {
        return platform::FromUtf8((root / "tmp" / "Tivrel" / "TivrelQASpellerF1.cfg").string());
    }
    // Seeds the options file as an earlier run would have left it, with the default speller
    // options and the given mode. Tests that skip this start with no file and get wmAccept.
    void WriteMode(TWorkingMode aMode) {
        TReviewOptions options;
        options.WorkingMode = aMode;
        options.Speller = kDefaultSpellerOptions;
        // SetUp creates just "tmp", so the subfolder must be made before the file can be written
        // into it.
        std::filesystem::create_directories(root / "tmp" / "Tivrel");
        ASSERT_TRUE(platform::WriteFileBytes(OptionsFile(), EncodeOptionsFile(options)));
    }

    // Walks the results as a host does, until a null pointer. The GetFirstResult call is also what
    // starts the review, so this belongs after the last ProcessSegment and before ProcessEnd,
    // which empties the segments. The texts are copied out on the way.
    static std::vector<Result> Results(TDeclareSpeller& aRun) {
        std::vector<Result> results;
        for (TQAPluginResult* r = aRun.GetFirstResult(1); r; r = aRun.GetNextResult(1))
            results.push_back({reinterpret_cast<std::uintptr_t>(r->SegId), r->Text});
        return results;
    }

    std::filesystem::path root;
    // Environment variables by name with their values from before the test; nullopt marks one that
    // was not set.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    CountingNotifier notifier;
};

TEST_F(DeclareSpellerTest, DeclaresItselfAndItsOneFunction) {
    TDeclareSpeller run(notifier);
    EXPECT_EQ(GlobalDeclaration(), &run);
    EXPECT_EQ(run.Name(), u"Spellcheck");
    EXPECT_EQ(std::u16string(run.Description()), u"Spell checker");
    EXPECT_EQ(std::u16string(run.Info()->Keywords), u"Spelling, spell check");
    EXPECT_FALSE(run.AllowsUnicode());
    EXPECT_EQ(run.Info()->AllowsAnsi, 0xFFFFFFFFu);
    EXPECT_EQ(run.FunctionCount(), 1);
    EXPECT_STREQ(run.GetFunctionName(1), "Serbian (Cyrillic)");
    // No options file exists here, so these are the built-in defaults: wmAccept and option bits 7.
    EXPECT_EQ(run.Options().WorkingMode, wmAccept);
    EXPECT_EQ(run.Options().Speller.Bits(), 7);
    EXPECT_EQ(run.ModalResult(), 0);
}

TEST_F(DeclareSpellerTest, DiscardModeReportsEachWordPerSegmentInKeyOrder) {
    WriteMode(wmDiscard);
    TDeclareSpeller run(notifier);
    const std::u16string t1 = u"Штампачу је нестало папирра.", t2 = u"Папирра и грешкке.";
    run.ProcessBegin(1, nullptr);
    // The fourth field is the text that gets checked and the fifth the id that results carry. This
    // segment has a null id, which is legal and comes back as 0.
    run.ProcessSegment(1, TQASegmentInfo{nullptr, nullptr, u"", t1.c_str(), nullptr});
    run.ProcessSegment(1, TQASegmentInfo{nullptr, nullptr, u"", t2.c_str(), Id(9)});
    // The order is by word first and by segment within a word: "грешкке" from the second segment
    // precedes "папирра" from the first. The capitalised "Папирра" falls under the same key and is
    // reported in lower case.
    const std::vector<Result> expected = {{9, u"грешкке"}, {0, u"папирра"}, {9, u"папирра"}};
    EXPECT_EQ(Results(run), expected);
    // The loop in Results has already reached the end once; asking again must still give null.
    EXPECT_EQ(run.GetNextResult(1), nullptr);
    run.ProcessEnd(1);
    EXPECT_TRUE(run.Segments().empty());
    EXPECT_TRUE(notifier.messages.empty());
    // After OK the options and the (empty) discarded list are saved.
    TReviewOptions saved;
    ASSERT_TRUE(DecodeOptionsFile(platform::ReadFileBytes(OptionsFile()).value_or(""), saved));
    EXPECT_EQ(saved.WorkingMode, wmDiscard);
    // The optional compares equal to an empty string only if the file exists, so this checks that
    // an empty list was really written.
    EXPECT_EQ(platform::ReadFileBytes(OptionsFile() + u".items"), std::string());
}

TEST_F(DeclareSpellerTest, OddHostInputAndALargeJob) {
    WriteMode(wmDiscard);
    TDeclareSpeller run(notifier);
    // Unpaired surrogates at both ends, with blanks between them and the word, which must still be
    // found.
    const std::u16string lone(u"\xD800 папирра \xDC00");
    const std::u16string big(1 << 20, u'ш');
    const std::string ansi = platform::ToAnsi(u"ansi only");
    const std::u16string line = u"Датотека је отворена, а папирра нема.";
    run.ProcessBegin(1, nullptr);
    // No text in any field. Such a segment is still counted below, as is the one with empty
    // strings.
    run.ProcessSegment(1, TQASegmentInfo{nullptr, nullptr, nullptr, nullptr, Id(1)});
    run.ProcessSegment(1, TQASegmentInfo{"", "", u"", u"", Id(2)});
    // Here the text comes only in the second field, in the ANSI code page, with both wide pointers
    // null.
    run.ProcessSegment(1, TQASegmentInfo{nullptr, ansi.c_str(), nullptr, nullptr, Id(3)});
    run.ProcessSegment(1, TQASegmentInfo{nullptr, nullptr, u"", lone.c_str(), Id(4)});
    run.ProcessSegment(1, TQASegmentInfo{nullptr, nullptr, u"", big.c_str(), Id(5)});
    for (std::uintptr_t i = 0; i < 100000; ++i)
        run.ProcessSegment(1, TQASegmentInfo{nullptr, nullptr, u"", line.c_str(), Id(100 + i)});
    EXPECT_EQ(run.Segments().size(), 100005u);
    const std::vector<Result> results = Results(run);
    // "папирра" once per segment that holds it, in segment order.
    std::size_t papirra = 0;
    // The comparison adds 1 or 0. Other words, such as the million-letter one, may be reported
    // too, so the total number of results is not checked.
    for (const Result& r : results) papirra += r.text == u"папирра";
    // One from the text with the lone surrogates and 100,000 from the repeated line.
    EXPECT_EQ(papirra, 100001u);
    run.ProcessEnd(1);
}

TEST_F(DeclareSpellerTest, CancelledIntakeIgnoresLaterSegmentsAndReportsNothing) {
    WriteMode(wmDiscard);
    // Kept to compare with the file after the run, which must leave it byte for byte as it was.
    const auto before = platform::ReadFileBytes(OptionsFile());
    TDeclareSpeller run(notifier);
    const std::u16string text = u"папирра";
    run.ProcessBegin(1, nullptr);
    run.ProcessSegment(1, TQASegmentInfo{nullptr, nullptr, u"", text.c_str(), Id(1)});
    ASSERT_NE(ProgressWindow(), nullptr);
    ProgressWindow()->CancelButtonClick();
    run.ProcessSegment(1, TQASegmentInfo{nullptr, nullptr, u"", text.c_str(), Id(2)});
    // The segment sent before the cancel stays in the list, the one sent after it is dropped.
    EXPECT_EQ(run.Segments().size(), 1u);
    EXPECT_EQ(run.GetFirstResult(1), nullptr);
    EXPECT_NE(ProgressWindow(), nullptr);  // stays until the end of the run
    run.ProcessEnd(1);
    EXPECT_EQ(ProgressWindow(), nullptr);
    EXPECT_EQ(platform::ReadFileBytes(OptionsFile()), before);  // no review, nothing saved

    // The next run on the same object starts afresh.
    run.ProcessBegin(1, nullptr);
    run.ProcessSegment(1, TQASegmentInfo{nullptr, nullptr, u"", text.c_str(), Id(3)});
    EXPECT_EQ(Results(run), (std::vector<Result>{{3, u"папирра"}}));
    run.ProcessEnd(1);
}

TEST_F(DeclareSpellerTest, FailingReviewReportsNothingAndTellsTheUser) {
    TDeclareSpeller run(notifier, [](auto&, auto&, TUnknownWordList& aConfirmed, auto&, auto) -> int {
        // A word confirmed before the exception must not slip out as a result: a failed review
        // yields nothing at all.
        aConfirmed.Add(u"половично", nullptr);
        throw std::runtime_error("out of memory");
    });
    run.ProcessBegin(1, nullptr);
    // The exception must stop inside this call, as the caller is a host that goes on with
    // ProcessEnd. It turns into mrCancel and one message with the exception's text.
    EXPECT_EQ(run.GetFirstResult(1), nullptr);
    EXPECT_EQ(run.ModalResult(), TDeclareSpeller::mrCancel);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0], u"out of memory");
    run.ProcessEnd(1);
}

TEST_F(DeclareSpellerTest, ConfirmedWordsWithoutASegmentAreNotReported) {
    TDeclareSpeller run(notifier, [](auto&, const TSegmentDataList& aSegments,
                                     TUnknownWordList& aConfirmed, auto&, auto) -> int {
        aConfirmed.Add(u"ниоткуда", nullptr);  // known only from the word list
        aConfirmed.Add(u"овде", nullptr);
        // The same word now has two entries, one null and one with a segment, and just the second
        // becomes a result. "ниоткуда" has a null entry alone and so disappears from the results.
        aConfirmed.Add(u"овде", aSegments.front().get());
        return TDeclareSpeller::mrOk;
    });
    const std::u16string text = u"овде";
    run.ProcessBegin(1, nullptr);
    run.ProcessSegment(1, TQASegmentInfo{nullptr, nullptr, u"", text.c_str(), Id(5)});
    EXPECT_EQ(Results(run), (std::vector<Result>{{5, u"овде"}}));
    run.ProcessEnd(1);
}

// A host may call ProcessEnd again on its cleanup path: only the first one,
// after a review of this run, writes the state; a later one must not rewrite
// it from the emptied lists.
TEST_F(DeclareSpellerTest, OnlyTheEndOfAReviewedRunWritesTheState) {
    TDeclareSpeller run(notifier, [](auto&, const TSegmentDataList& aSegments,
                                     TUnknownWordList& aConfirmed, auto&, auto) -> int {
        aConfirmed.Add(u"папирра", aSegments.front().get());
        return TDeclareSpeller::mrOk;
    });
    const std::u16string text = u"папирра";
    run.ProcessBegin(1, nullptr);
    run.ProcessSegment(1, TQASegmentInfo{nullptr, nullptr, u"", text.c_str(), Id(1)});
    EXPECT_EQ(Results(run), (std::vector<Result>{{1, u"папирра"}}));
    run.ProcessEnd(1);
    const auto items = platform::ReadFileBytes(OptionsFile() + u".items");
    ASSERT_TRUE(items);
    // Seven letters and two line-end characters are 9 UTF-16 units, or 18 bytes.
    EXPECT_EQ(items->size(), 18u);  // the word and CR LF
    run.ProcessEnd(1);
    EXPECT_EQ(platform::ReadFileBytes(OptionsFile() + u".items"), items);

    // A run cancelled during intake writes nothing either, even after an
    // accepted review earlier in this load.
    TReviewOptions discard;
    discard.WorkingMode = wmDiscard;
    std::string options = EncodeOptionsFile(discard);
    // The decoder accepts a wrong signature, but the encoder writes A5 as the first byte. A
    // rewrite with otherwise equal options would therefore still show up in the comparison below.
    options[0] = 'x';  // taken over, but rewriting would mend it
    ASSERT_TRUE(platform::WriteFileBytes(OptionsFile(), options));
    run.ProcessBegin(1, nullptr);
    // The window is already there after ProcessBegin, before any segment has arrived.
    ProgressWindow()->CancelButtonClick();
    EXPECT_EQ(run.GetFirstResult(1), nullptr);
    run.ProcessEnd(1);
    // The cancelled run leaves the modal result of the earlier review standing, so mrOk alone does
    // not tell ProcessEnd that this run was reviewed.
    EXPECT_EQ(run.ModalResult(), TDeclareSpeller::mrOk);  // the last review's
    EXPECT_EQ(platform::ReadFileBytes(OptionsFile()), options);
    EXPECT_EQ(platform::ReadFileBytes(OptionsFile() + u".items"), items);
}

// The review's figures are those of the check pass: the dictionary is open
// before the review starts, in every run of a load.
TEST_F(DeclareSpellerTest, TheDictionaryIsOpenWhenTheReviewBegins) {
    // Declared before the driver because the review function keeps a reference to it.
    std::vector<bool> openAtStart;
    TDeclareSpeller run(notifier, [&](auto&, auto&, auto&, auto&, std::shared_ptr<IWQSpeller> aSpeller) -> int {
        // The cast gives null for any other speller type, which is then recorded as false instead
        // of being dereferenced.
        const auto* speller = dynamic_cast<const TSpellerSpanish*>(aSpeller.get());
        openAtStart.push_back(speller && speller->Dictionary().DictionaryOpen());
        return TDeclareSpeller::mrCancel;
    });
    // The second round shows that the dictionary is open again, or still, after a ProcessEnd.
    for (int i = 0; i < 2; ++i) {
        run.ProcessBegin(1, nullptr);
        EXPECT_EQ(run.GetFirstResult(1), nullptr);
        run.ProcessEnd(1);
    }
    // Two entries also mean that the review was called exactly once per run.
    EXPECT_EQ(openAtStart, (std::vector<bool>{true, true}));
    EXPECT_TRUE(notifier.messages.empty());
}

// The cut is made after the last slash of either kind and then at the last dot of what remains.
// The dot itself stays, ready for a new extension, and a name without one gets it: "tool" becomes
// "tool.". Dots in folder names, as in "a.b", do not count.
TEST(AddendumBaseName, DropsTheFolderAndReplacesTheExtension) {
    EXPECT_EQ(AddendumBaseName(u"C:\\Plugins\\TivrelQASpellerH_sr_BA_cyr.dll"),
              u"TivrelQASpellerH_sr_BA_cyr.");
    EXPECT_EQ(AddendumBaseName(u"/opt/a.b/tool"), u"tool.");
    EXPECT_EQ(AddendumBaseName(u"x.y.dll"), u"x.y.");
}

}  // namespace
}  // namespace tivrel
