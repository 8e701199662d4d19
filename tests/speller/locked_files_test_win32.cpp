// A special-words or addendum file that another program holds open without
// sharing: the pass goes on without that file's words, and the user is told
// which file it was.
#include <gtest/gtest.h>

#include <memory>

#include "addendums/addendum_files_list.h"
#include "speller/file_lock_win32.h"
#include "speller/speller_spanish.h"
#include "speller/test_support.h"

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

}  // namespace
}  // namespace tivrel
