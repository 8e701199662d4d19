/*
 * Works out the host program's name and its per-user data folder. The free functions hold the
 * rules and take the system's answers as arguments; TUserDataFolder gets those answers through its
 * replaceable functions and keeps each result. Asking for the folder also fixes the program name,
 * which is the folder's last part.
 */
#include "addendums/user_data_dir.h"

#include "addendums/qelmar_error.h"
#include "platform/system.h"
#include "platform/text.h"

namespace tivrel {
namespace {

bool IsFolderDelimiter(char16_t aChar) { return aChar == u'\\' || aChar == u'/'; }

std::u16string WithDelimiter(std::u16string aFolder) {
    if (aFolder.empty() || !IsFolderDelimiter(aFolder.back())) aFolder += platform::PathSeparator();
    return aFolder;
}

}  // namespace

std::u16string ProgramNameOf(std::u16string_view aProgramFile) {
    const std::size_t slash = aProgramFile.find_last_of(u"\\/");
    std::u16string_view name = slash == std::u16string_view::npos ? aProgramFile : aProgramFile.substr(slash + 1);
    // Only the last extension goes: "C:\Apps\Host.Two.exe" gives "host.two".
    const std::size_t dot = name.find_last_of(u'.');
    if (dot != std::u16string_view::npos) name = name.substr(0, dot);
    return platform::LowerUser(name);
}

std::u16string UserDataDirFrom(const TAppDataAnswer& aAppData, std::u16string_view aProgramName,
                               const std::function<bool(const std::u16string&)>& aCreate) {
    switch (aAppData.Result) {
    case TAppDataAnswer::Status::Missing:
        throw EQelmar(kUserDataNotFound);
    case TAppDataAnswer::Status::Failed:
        throw EQelmar(kUserDataBadFolderId);
    case TAppDataAnswer::Status::Found:
        break;
    }
    const char16_t separator = platform::PathSeparator();
    std::u16string folder = WithDelimiter(aAppData.Folder) + u"Qelmar" + separator + std::u16string(aProgramName);
    // An empty answer is refused before aCreate runs, because WithDelimiter has turned it into a
    // path that begins with a separator.
    if (aAppData.Folder.empty() || !aCreate(folder)) throw EQelmar(kUserDataNotCreatable);
    return folder + separator;
}

TUserDataFolder::TUserDataFolder()
    : QueryAppData(QueryAppDataFolder), ProgramFile(MainProgramFile), Create(platform::CreateDirectories) {}

const std::u16string& TUserDataFolder::ProgramName() {
    if (!FProgramName) FProgramName = ProgramNameOf(ProgramFile());
    return *FProgramName;
}

const std::u16string& TUserDataFolder::UserDataDir() {
    // When UserDataDirFrom throws, the assignment does not happen, so the next call asks the
    // system again.
    if (!FUserDataDir) FUserDataDir = UserDataDirFrom(QueryAppData(), ProgramName(), Create);
    return *FUserDataDir;
}

}  // namespace tivrel
