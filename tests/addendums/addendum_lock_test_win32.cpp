// The addendum files against the real Windows services: a configuration file
// that another program holds open, and the registry key of the folder.
#include <windows.h>

#include <gtest/gtest.h>

#include "addendums/addendum_files_list.h"
#include "speller/file_lock_win32.h"
#include "speller/test_support.h"

namespace tivrel {
namespace {

using test::CountingNotifier;
using test::FileLock;
using test::TempFolder;
using test::U8;

constexpr char16_t kBase[] = u"Test.";

std::string Bytes(const std::u16string& aPath) { return platform::ReadFileBytes(aPath).value_or("<none>"); }

// The set is dropped for the run, which the user is told once; the file is
// not replaced, and once readable again it keeps what it listed.
TEST(AddendumLockedConfiguration, ToldOnceAndNeverReplaced) {
    TempFolder folder;
    const std::u16string config = folder / u"Test.addendums.cfg";
    const std::string listed("1\0A\0\r\0\n\0", 8);
    folder.Write(u"Test.addendums.cfg", listed);
    CountingNotifier notifier;
    TQmAddendumFilesList list(kBase, std::nullopt, notifier);
    {
        FileLock lock(config);
        ASSERT_TRUE(lock.Held());
        list.SetBaseDir(folder.Path());
        EXPECT_EQ(list.AddendumCount(), 0);
        ASSERT_EQ(notifier.Count(), 1u);
        EXPECT_NE(notifier.Texts[0].find(config), std::u16string::npos) << U8(notifier.Texts[0]);
        list.SaveToDisk();
        list.SaveToDisk();
        EXPECT_EQ(notifier.Count(), 1u);
    }
    EXPECT_EQ(Bytes(config), listed);
    list.AddAddendum(u"B");
    list.SaveToDisk();
    EXPECT_EQ(U8(list.AsBuffer()), "1B\r\n1A\r\n");
    EXPECT_EQ(notifier.Count(), 1u);
}

bool KeyExists(const std::u16string& aKey) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t*>(aKey.c_str()), 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// The plug-in builds its list inside DllMain, where the registry must not be
// used: the key is read, and created, at the list's first use instead.
TEST(AddendumFolderKey, CreatedAtTheFirstUseNotAtConstruction) {
    TAddendumsDirSetting setting;
    setting.Key = u"Software\\Qelmar\\Tivrel\\SpellerTestFirstUse";
    const auto removeKey = [&] {
        RegDeleteKeyW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t*>(setting.Key.c_str()));
    };
    removeKey();
    ASSERT_FALSE(KeyExists(setting.Key));
    TQmAddendumFilesList list(kBase, setting);
    EXPECT_FALSE(KeyExists(setting.Key));
    list.LoadFromDisk();
    EXPECT_TRUE(KeyExists(setting.Key));
    EXPECT_TRUE(list.BaseDir().empty());
    removeKey();
}

}  // namespace
}  // namespace tivrel
