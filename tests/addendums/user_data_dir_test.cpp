// The per-user data folder and the host program's name: the shell's three
// kinds of answer, the folder made on disk, and what is remembered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addendums/qelmar_error.h"
#include "addendums/user_data_dir.h"
#include "platform/system.h"
#include "speller/test_support.h"

namespace tivrel {
namespace {

using test::TempFolder;
using test::U8;
using Status = TAppDataAnswer::Status;

// Both kinds of slash end a folder, and only the last dot of the file name starts the extension:
// Host.Main.exe gives host.main, and the dot in the folder a.b plays no part. An empty path gives
// an empty name.
TEST(ProgramName, IsTheFileNameWithoutFolderAndExtensionInLowerCase) {
    struct Case {
        std::u16string File;
        std::u16string Name;
    };
    const std::vector<Case> cases = {
        {u"C:\\Program Files\\Qelmar\\Tivrel.EXE", u"tivrel"},
        {u"C:\\a.b\\Host.Main.exe", u"host.main"},
        {u"/usr/bin/HostProgram", u"hostprogram"},
        {u"Д:\\Програм\\ТИВРЕЛ.exe", u"тиврел"},
        {u"", u""},
    };
    for (const Case& c : cases) EXPECT_EQ(U8(ProgramNameOf(c.File)), U8(c.Name)) << U8(c.File);
}

TEST(UserDataDir, IsMadeUnderTheAppDataFolderWithTheProgramsName) {
    const TempFolder temp;
    const char16_t s = platform::PathSeparator();
    const std::u16string appData = temp / u"Данные апликација";
    ASSERT_TRUE(platform::CreateDirectories(appData));
    // The folder is given without and with its closing separator, and both must lead to the same
    // path. The second round meets a folder that is already there, so making it again must
    // succeed.
    for (const std::u16string& given : {appData, appData + s}) {
        const std::u16string dir =
            UserDataDirFrom({Status::Found, given}, u"tivrel", platform::CreateDirectories);
        EXPECT_EQ(U8(dir), U8(appData + s + u"Qelmar" + s + u"tivrel" + s));
        EXPECT_TRUE(platform::DirectoryExists(dir));
    }
}

TEST(UserDataDir, EachFailureHasItsMessage) {
    const TempFolder temp;
    // A plain file where the folder must go cannot become a folder.
    temp.Write(u"file", "x");
    struct Case {
        Status Result;
        std::u16string Folder;
        std::u16string Message;
    };
    // Found with an empty folder must end in an error, not in a path relative to the current
    // folder.
    const std::vector<Case> cases = {
        {Status::Missing, u"", kUserDataNotFound},
        {Status::Failed, u"", kUserDataBadFolderId},
        {Status::Found, temp / u"file", kUserDataNotCreatable},
        {Status::Found, u"", kUserDataNotCreatable},
    };
    for (const Case& c : cases) {
        try {
            TAppDataAnswer answer;
            answer.Result = c.Result;
            answer.Folder = c.Folder;
            UserDataDirFrom(answer, u"tivrel", platform::CreateDirectories);
            // Reached only when nothing was thrown; without it a missing error would pass
            // unnoticed.
            ADD_FAILURE() << "no error for " << U8(c.Message);
        } catch (const EQelmar& error) {
            EXPECT_EQ(U8(error.Message()), U8(c.Message));
        }
    }
}

TEST(UserDataDir, AnswersAreRememberedButAFailureIsAskedAgain) {
    const TempFolder temp;
    int queries = 0;
    int programQueries = 0;
    TUserDataFolder folder;
    folder.QueryAppData = [&] {
        ++queries;
        // The first query fails and later ones succeed, which shows whether the failure was kept.
        return queries == 1 ? TAppDataAnswer{Status::Missing, {}} : TAppDataAnswer{Status::Found, temp.Path()};
    };
    folder.ProgramFile = [&] {
        ++programQueries;
        return std::u16string(u"C:\\Host.exe");
    };
    EXPECT_THROW(folder.UserDataDir(), EQelmar);
    const std::u16string first = folder.UserDataDir();
    EXPECT_EQ(folder.UserDataDir(), first);
    // Three calls, two queries: the failed one, the one that succeeded, and none for the third
    // call.
    EXPECT_EQ(queries, 2);
    EXPECT_EQ(folder.ProgramName(), u"host");
    // The program's file is asked for once in the whole test, however many calls came before.
    EXPECT_EQ(programQueries, 1);
}

// Nothing is replaced here, so the real system answers. The expected name is that of the test
// executable and must change along with it.
TEST(UserDataDir, TheSystemsAnswersNameTheRunningProgram) {
    TUserDataFolder folder;
    EXPECT_EQ(U8(folder.ProgramName()), "tivrel_addendum_tests");
}

}  // namespace
}  // namespace tivrel
