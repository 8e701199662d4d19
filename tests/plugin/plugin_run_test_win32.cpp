// Whole runs through the real exports, the review dialog answered by a
// second thread as a person would, and the run-state files on disk.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/system.h"
#include "platform/text.h"
#include "review/review_options.h"
#include "run/state/run_state.h"
#include "speller/fake_state.h"
#include "tools/host/plugin_module.h"
#include "tools/host/review_driver_win32.h"

namespace tivrel {
namespace {

using tools::ReviewDriver;

std::u16string ExeFolder() {
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::u16string path(reinterpret_cast<const char16_t*>(exe));
    return path.substr(0, path.find_last_of(u"\\/") + 1);
}

struct Seg {
    void* id;
    std::u16string target;
};

struct Result {
    std::uintptr_t id;
    std::u16string text;
    bool operator==(const Result&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Result& r) {
    return os << r.id << ":" << platform::ToUtf8(r.text);
}

// Each test gets its own temporary folder, so its run-state files start absent.
class PluginRun : public ::testing::Test {
protected:
    // The folder of the plug-in that the test loads.
    virtual std::u16string PluginFolder() { return ExeFolder(); }

    void SetUp() override {
        const std::u16string name =
            std::u16string(u"tivrel-run-") +
            platform::FromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        temp = ExeFolder() + u"tmp\\" + name + u"\\";
        platform::CreateDirectories(temp);
        platform::DeleteFileAt(temp + u"Tivrel\\TivrelQASpellerF1.cfg");
        platform::DeleteFileAt(temp + u"Tivrel\\TivrelQASpellerF1.cfg.items");
        SetEnvironmentVariableW(L"TMP", reinterpret_cast<const wchar_t*>(temp.c_str()));
        SetEnvironmentVariableW(L"TEMP", reinterpret_cast<const wchar_t*>(temp.c_str()));
        std::string error;
        ASSERT_TRUE(plugin->Load(PluginFolder() + u"TivrelQASpellerH_sr_BA_cyr.dll", error)) << error;
    }

    std::u16string OptionsFile() const { return temp + u"Tivrel\\TivrelQASpellerF1.cfg"; }

    void WriteState(TWorkingMode aMode, const std::u16string& aWordList = {}) {
        TReviewOptions options;
        options.WorkingMode = aMode;
        options.Speller = kDefaultSpellerOptions;
        platform::CreateDirectories(temp + u"Tivrel");
        ASSERT_TRUE(platform::WriteFileBytes(OptionsFile(), EncodeOptionsFile(options)));
        std::string bytes;
        for (char16_t c : aWordList) {
            bytes += static_cast<char>(c & 0xFF);
            bytes += static_cast<char>(c >> 8);
        }
        ASSERT_TRUE(platform::WriteFileBytes(OptionsFile() + u".items", bytes));
    }

    std::vector<Result> Run(const std::vector<Seg>& aJob, ReviewDriver::Answer aAnswer,
                            int* aPresses = nullptr) {
        ReviewDriver driver(aAnswer);
        plugin->ProcessBegin(1, nullptr);
        for (const Seg& s : aJob) {
            TQASegmentInfo info{nullptr, nullptr, u"", s.target.c_str(), s.id};
            plugin->ProcessSegment(1, info);
        }
        std::vector<Result> results;
        for (TQAPluginResult* r = plugin->GetFirstResult(1); r; r = plugin->GetNextResult(1)) {
            EXPECT_NE(r->Options, nullptr);
            if (r->Options) {
                EXPECT_EQ(r->Options->Sorted, 0xFFFFFFFFu);
                EXPECT_EQ(r->Options->Groupable, 0xFFFFFFFFu);
            }
            results.push_back({reinterpret_cast<std::uintptr_t>(r->SegId), r->Text});
        }
        EXPECT_EQ(plugin->GetNextResult(1), nullptr);  // and stays nil
        plugin->ProcessEnd(1);
        if (aPresses) *aPresses = driver.Presses();
        return results;
    }

    std::u16string temp;
    // Reset to unload the plug-in (FreeLibrary, as the host does).
    std::optional<tools::PluginModule> plugin{std::in_place};
};

void* Id(std::uintptr_t aValue) { return reinterpret_cast<void*>(aValue); }

// Two misspellings, one of them twice (once capitalised), and correct words.
const std::vector<Seg> kJob = {
    {nullptr, u"Штампачу је нестало папирра."},
    {Id(2), u"Дошло је до непознате грешкке."},
    {Id(3), u"Датотека је отворена."},
    {Id(4), u"Папирра нема, а грешкке има."},
};

TEST_F(PluginRun, FirstRunInAcceptModeReportsNothingAndSavesTheState) {
    int presses = 0;
    EXPECT_TRUE(Run(kJob, ReviewDriver::Answer::ReviewOk, &presses).empty());
    EXPECT_EQ(presses, 1);
    const auto options = platform::ReadFileBytes(OptionsFile());
    ASSERT_TRUE(options);
    TReviewOptions read;
    ASSERT_TRUE(DecodeOptionsFile(*options, read));
    EXPECT_EQ(read.WorkingMode, wmAccept);
    EXPECT_EQ(read.Speller, kDefaultSpellerOptions);
    EXPECT_TRUE(platform::FileExists(OptionsFile() + u".items"));
}

TEST_F(PluginRun, DiscardModeReportsEveryUnknownWordPerSegmentByKey) {
    WriteState(wmDiscard);
    const std::vector<Result> expected = {
        {2, u"грешкке"}, {4, u"грешкке"}, {0, u"папирра"}, {4, u"папирра"}};
    EXPECT_EQ(Run(kJob, ReviewDriver::Answer::ReviewOk), expected);
}

TEST_F(PluginRun, WordsFromTheWordListAreExcludedAndKeptForTheNextRun) {
    WriteState(wmDiscard, u"грешкке\r\n");
    const std::vector<Result> expected = {{0, u"папирра"}, {4, u"папирра"}};
    EXPECT_EQ(Run(kJob, ReviewDriver::Answer::ReviewOk), expected);
    // Second run on the same loaded plug-in: the list written at the end of
    // the first one brings the same judgement back.
    EXPECT_EQ(Run(kJob, ReviewDriver::Answer::ReviewOk), expected);
    const auto items = platform::ReadFileBytes(OptionsFile() + u".items");
    ASSERT_TRUE(items);
    EXPECT_EQ(*items, std::string("\x33\x04\x40\x04\x35\x04\x48\x04\x3A\x04\x3A\x04\x35\x04\r\0\n\0", 18));
}

TEST_F(PluginRun, ASecondProcessEndKeepsTheSavedWordList) {
    WriteState(wmDiscard, u"грешкке\r\n");
    Run(kJob, ReviewDriver::Answer::ReviewOk);
    const auto items = platform::ReadFileBytes(OptionsFile() + u".items");
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 18u);
    plugin->ProcessEnd(1);  // a host's cleanup path
    EXPECT_EQ(platform::ReadFileBytes(OptionsFile() + u".items"), items);
}

TEST_F(PluginRun, CancelInTheReviewReportsNothingAndWritesNoState) {
    WriteState(wmDiscard, u"x\r\n");
    const auto before = platform::ReadFileBytes(OptionsFile());
    int presses = 0;
    EXPECT_TRUE(Run(kJob, ReviewDriver::Answer::ReviewCancel, &presses).empty());
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(platform::ReadFileBytes(OptionsFile()), before);
    EXPECT_EQ(platform::ReadFileBytes(OptionsFile() + u".items"), std::string("x\0\r\0\n\0", 6));
}

TEST_F(PluginRun, CancelInTheProgressWindowStopsTheIntake) {
    WriteState(wmDiscard);
    ReviewDriver driver(ReviewDriver::Answer::ProgressCancel);
    plugin->ProcessBegin(1, nullptr);
    // The progress window shows itself after two seconds of intake.
    const DWORD start = GetTickCount();
    const std::u16string text = u"Штампачу је нестало папирра.";
    // Segments come at a host's pace, not as fast as the loop can go: a
    // 32-bit process would run out of memory long before the window shows.
    for (int n = 1; driver.Presses() == 0 && GetTickCount() - start < 20000; ++n) {
        TQASegmentInfo info{nullptr, nullptr, u"", text.c_str(), Id(1)};
        plugin->ProcessSegment(1, info);
        if (n % 64 == 0) Sleep(1);
    }
    ASSERT_EQ(driver.Presses(), 1);
    for (int i = 0; i < 50; ++i) {
        TQASegmentInfo info{nullptr, nullptr, u"", text.c_str(), Id(1)};
        plugin->ProcessSegment(1, info);
    }
    EXPECT_EQ(plugin->GetFirstResult(1), nullptr);  // no review at all
    plugin->ProcessEnd(1);
    // The next run starts afresh.
    EXPECT_EQ(Run(kJob, ReviewDriver::Answer::ReviewOk).size(), 4u);
}

TEST_F(PluginRun, EmptyAndNilTextsAndAnEmptyJob) {
    WriteState(wmDiscard);
    EXPECT_TRUE(Run({}, ReviewDriver::Answer::ReviewOk).empty());
    ReviewDriver driver(ReviewDriver::Answer::ReviewOk);
    plugin->ProcessBegin(1, nullptr);
    plugin->ProcessSegment(1, TQASegmentInfo{nullptr, nullptr, nullptr, nullptr, Id(1)});
    plugin->ProcessSegment(1, TQASegmentInfo{"", "", u"", u"", Id(2)});
    EXPECT_EQ(plugin->GetFirstResult(1), nullptr);
    plugin->ProcessEnd(1);
}

// The plug-in copied to a folder of its own with the stand-in Hunspell
// library in place of the real one, which counts what the plug-in asks.
class PluginSession : public PluginRun {
protected:
    std::u16string PluginFolder() override { return folder; }

    void SetUp() override {
        folder = ExeFolder() + u"tmp\\session-" +
                 platform::FromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()) + u"\\";
        platform::CreateDirectories(folder);
        for (const auto& [from, to] : {std::pair<std::u16string, std::u16string>{u"TivrelQASpellerH_sr_BA_cyr.dll",
                                                                                  u"TivrelQASpellerH_sr_BA_cyr.dll"},
                                       {u"fake_hunspell_own.dll", u"libhunspell.dll"},
                                       {u"sr_BA_cyr.wqsw", u"sr_BA_cyr.wqsw"}}) {
            ASSERT_TRUE(CopyFileW(Wide(ExeFolder() + from).c_str(), Wide(folder + to).c_str(), FALSE))
                << platform::ToUtf8(from);
        }
        WriteDictionary("1\nknown\n");
        ASSERT_TRUE(fake.Open(folder + u"libhunspell.dll"));
        reinterpret_cast<void (*)()>(fake.Symbol("fake_reset"))();
        PluginRun::SetUp();
    }

    static std::wstring Wide(const std::u16string& aText) { return std::wstring(aText.begin(), aText.end()); }
    void WriteDictionary(const std::string& aDic) {
        ASSERT_TRUE(platform::WriteFileBytes(folder + u"sr_BA_cyr.aff", "SET UTF-8\n"));
        ASSERT_TRUE(platform::WriteFileBytes(folder + u"sr_BA_cyr.dic", aDic));
    }
    const FakeState& State() const {
        return *reinterpret_cast<FakeState* (*)()>(fake.Symbol("fake_state"))();
    }

    std::u16string folder;
    // Keeps the stand-in loaded, and its counters readable, past the plug-in's unload.
    platform::DynamicLibrary fake;
};

TEST_F(PluginSession, RunsOfOneLoadOpenTheDictionaryOnce) {
    WriteState(wmDiscard);
    const std::vector<Result> first = Run(kJob, ReviewDriver::Answer::ReviewOk);
    EXPECT_EQ(State().initializeCalls, 1);
    const int asked = State().spellCalls;
    EXPECT_GT(asked, 0);
    // The stand-in knows none of the job's words.
    EXPECT_GT(first.size(), 4u);
    EXPECT_EQ(Run(kJob, ReviewDriver::Answer::ReviewOk), first);
    EXPECT_EQ(State().initializeCalls, 1);
    EXPECT_EQ(State().uninitializeCalls, 0);
    EXPECT_EQ(State().spellCalls, asked);  // every answer remembered

    // Rewritten files are opened again, and closed with the plug-in.
    WriteDictionary("2\nknown\nother\n");
    EXPECT_EQ(Run(kJob, ReviewDriver::Answer::ReviewOk), first);
    EXPECT_EQ(State().initializeCalls, 2);
    EXPECT_EQ(State().uninitializeCalls, 1);
    plugin.reset();
    EXPECT_EQ(State().uninitializeCalls, 2);
}

}  // namespace
}  // namespace tivrel
