// The plug-in's per-user data folder (under the application-data folder, in
// a folder named after the host program) and the host program's name: the
// rules, with the system's answers passed in.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tivrel {

inline constexpr char16_t kUserDataNotCreatable[] = u"Cannot create UserData directory";
inline constexpr char16_t kUserDataNotFound[] = u"UserData Directory not found";
inline constexpr char16_t kUserDataBadFolderId[] = u"Bad UserData CSIDL";

// What the shell answered when asked for the roaming application-data folder.
struct TAppDataAnswer {
    enum class Status { Found, Missing, Failed };
    Status Result = Status::Failed;
    std::u16string Folder;
};

// The program file's name without folder and extension, in lower case.
std::u16string ProgramNameOf(std::u16string_view aProgramFile);

// The application-data folder, "Qelmar", the program's name and a final
// separator, created with its parents by aCreate. Raises EQelmar with one of
// the three messages above when there is no such folder.
std::u16string UserDataDirFrom(const TAppDataAnswer& aAppData, std::u16string_view aProgramName,
                               const std::function<bool(const std::u16string&)>& aCreate);

// The answers computed once and then remembered for as long as this lives.
class TUserDataFolder {
public:
    std::function<TAppDataAnswer()> QueryAppData;
    std::function<std::u16string()> ProgramFile;
    std::function<bool(const std::u16string&)> Create;

    // The system's answers (the shell's folder, the process's executable).
    TUserDataFolder();

    const std::u16string& ProgramName();
    // Raises EQelmar as UserDataDirFrom does; a failure is not remembered.
    const std::u16string& UserDataDir();

private:
    std::optional<std::u16string> FProgramName;
    std::optional<std::u16string> FUserDataDir;
};

// The system's answers behind TUserDataFolder.
TAppDataAnswer QueryAppDataFolder();
std::u16string MainProgramFile();

}  // namespace tivrel
