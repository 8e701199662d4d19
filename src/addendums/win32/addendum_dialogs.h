// The addendum dialogs: the folder, the set of addendums, and the spellings
// to add. Each runs modally over its owner and returns when closed.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "addendums/addendum_files_list.h"
#include "addendums/user_data_dir.h"
#include "platform/launcher.h"
#include "platform/notifier.h"

namespace tivrel {

inline constexpr int kModalOk = 1;
inline constexpr int kModalCancel = 2;

// The system services the dialogs use; tests replace them.
struct TAddendumDialogServices {
    platform::Notifier& Notifier;
    platform::Launcher& Launcher;
    // The shell's folder browser: the folder chosen, or nothing on cancel.
    std::function<std::optional<std::u16string>(HWND aOwner, const std::u16string& aStart)> BrowseFolder;
    // A Yes/No question in a message box owned by aOwner: true unless No.
    std::function<bool(HWND aOwner, std::u16string_view aText, std::u16string_view aCaption)> Ask;

    // The shell's folder browser and a system message box.
    explicit TAddendumDialogServices(platform::Notifier& aNotifier = platform::SystemNotifier(),
                                     platform::Launcher& aLauncher = platform::SystemLauncher());
};

// "Set Addendum Folder". aFolder is the folder in use (possibly empty, and
// then the per-user default is proposed). On OK it holds the folder chosen,
// which exists now (unless it could not be made), and the caller gives it
// to SetBaseDir; on Cancel it is empty. When the default folder cannot be
// made the user is told why and the result is Cancel.
int RunSetAddendumFolderDialog(HWND aOwner, std::u16string& aFolder, TUserDataFolder& aUserData,
                               const TAddendumDialogServices& aServices = TAddendumDialogServices());

// "Manage Addendums" over aList: additions and deletions take effect at
// once; the active flags only on Close (the result OK). Without a valid
// folder it asks for one first. The caller refreshes aList afterwards.
int RunManageAddendumsDialog(HWND aOwner, TQmAddendumFilesList& aList, TUserDataFolder& aUserData,
                             const TAddendumDialogServices& aServices = TAddendumDialogServices());

// One spelling offered for an addendum and whether it is to be added.
struct TMarkedSpelling {
    std::u16string Text;
    bool Marked = true;
};

// "Select Instances to add": every spelling checked at first. The marks are
// rewritten from the check boxes on OK and on Cancel alike; true on OK.
bool RunSelectInstancesDialog(HWND aOwner, std::vector<TMarkedSpelling>& aSpellings);

}  // namespace tivrel
