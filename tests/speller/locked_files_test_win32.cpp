// A special-words or addendum file that another program holds open without
// sharing: the pass goes on without that file's words, and the user is told
// which file it was.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "addendums/addendum_files_list.h"
#include "speller/file_lock_win32.h"
#include "speller/speller_spanish.h"
#include "speller/test_support.h"
#include "tools/host/plugin_module.h"
#include "tools/host/review_driver_win32.h"

namespace tivrel {
namespace {

using test::CountingNotifier;
using test::FileLock;
using test::TempFolder;
using test::U8;

std::vector<std::string> Reported(TSpellerSpanish& aSpeller, std::u16string_view aTarget) {
    std::vector<std::string> reported;
    int total = 0;
    aSpeller.Check(u"", aTarget, TWQSpellerOptions{}, total,
                   [&](const std::u16string& aWord) { reported.push_back(U8(aWord)); });
    return reported;
}

TEST(SpellerLockedFiles, TheOtherFilesStillCountAndTheLockedOneIsNamed) {
    struct Case {
        const char* locked;  // the file held open
        std::vector<std::string> reported;
    };
    const Case cases[] = {
        {"special words", {"Београд"}},
        {"addendum", {"ждрал"}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        folder.Write(u"sr_BA_cyr.aff", "SET UTF-8\n");
        folder.Write(u"sr_BA_cyr.dic", "1\nје\n");
        folder.Write(u"sr_BA_cyr.wqsw", "\xEF\xBB\xBF" "Београд\tCity\n");
        CountingNotifier notifier;
        THunspellLibrary library(notifier);
        TQmAddendumFilesList addendums(u"Test.", std::nullopt, notifier);
        addendums.SetBaseDir(folder.Path());
        addendums.AddAddendum(u"Open")->Add(u"жабац");
        addendums.AddAddendum(u"Held")->Add(u"ждрал");
        addendums.SaveToDisk();
        TSpellerSpanish speller(library, &addendums,
                                TSpellerFiles{folder.Path(), u".", folder / u"sr_BA_cyr.wqsw"}, notifier);

        const std::u16string lockedFile = std::string(c.locked) == "addendum"
                                              ? addendums.FindAddendum(u"Held")->FileName()
                                              : folder / u"sr_BA_cyr.wqsw";
        FileLock lock(lockedFile);
        ASSERT_TRUE(lock.Held()) << c.locked;
        speller.ReloadSpecialWords();
        EXPECT_EQ(Reported(speller, u"Београд је жабац ждрал"), c.reported) << c.locked;
        ASSERT_EQ(notifier.Count(), 1u) << c.locked;
        EXPECT_NE(notifier.Texts[0].find(lockedFile), std::u16string::npos) << U8(notifier.Texts[0]);

        // Released: the next pass has every file again.
        lock.Release();
        speller.ReloadSpecialWords();
        EXPECT_TRUE(Reported(speller, u"Београд је жабац ждрал").empty()) << c.locked;
        EXPECT_EQ(notifier.Count(), 1u) << c.locked;
    }
}

// The whole run through the plug-in, installed in a folder of its own so
// that its special-words file can be held: the review is still shown, its
// misspellings reach the host, and the message names the file.
TEST(SpellerLockedFiles, TheRunGoesOnThroughThePlugin) {
    TempFolder install;
    const std::u16string bin = test::ProgramFolder();
    for (const char16_t* name : {u"TivrelQASpellerH_sr_BA_cyr.dll", u"libhunspell.dll", u"sr_BA_cyr.aff",
                                 u"sr_BA_cyr.dic", u"sr_BA_cyr.wqsw"}) {
        ASSERT_TRUE(CopyFileW(reinterpret_cast<const wchar_t*>((bin + name).c_str()),
                              reinterpret_cast<const wchar_t*>((install / name).c_str()), FALSE))
            << U8(name);
    }
    // The run-state files go to a temporary folder of the test's own.
    const std::u16string temp = install / u"tmp";
    ASSERT_TRUE(platform::CreateDirectories(temp));
    SetEnvironmentVariableW(L"TMP", reinterpret_cast<const wchar_t*>(temp.c_str()));
    SetEnvironmentVariableW(L"TEMP", reinterpret_cast<const wchar_t*>(temp.c_str()));

    std::vector<std::string> results;
    std::vector<std::wstring> messages;
    {
        tools::PluginModule plugin;
        std::string error;
        ASSERT_TRUE(plugin.Load(install / u"TivrelQASpellerH_sr_BA_cyr.dll", error)) << error;
        FileLock lock(install / u"sr_BA_cyr.wqsw");
        ASSERT_TRUE(lock.Held());
        tools::ReviewDriver driver(tools::ReviewDriver::Answer::ReviewReportAll);
        plugin.ProcessBegin(1, nullptr);
        const std::u16string target = u"Штампачу је нестало папирра.";
        plugin.ProcessSegment(1, TQASegmentInfo{nullptr, nullptr, u"", target.c_str(), nullptr});
        for (TQAPluginResult* r = plugin.GetFirstResult(1); r; r = plugin.GetNextResult(1))
            results.push_back(U8(r->Text));
        plugin.ProcessEnd(1);
        messages = driver.Messages();
    }
    EXPECT_EQ(results, std::vector<std::string>{"папирра"});
    ASSERT_EQ(messages.size(), 1u);
    const std::wstring wqsw(reinterpret_cast<const wchar_t*>((install / u"sr_BA_cyr.wqsw").c_str()));
    EXPECT_NE(messages[0].find(wqsw), std::wstring::npos) << U8(std::u16string(messages[0].begin(), messages[0].end()));
}

}  // namespace
}  // namespace tivrel
