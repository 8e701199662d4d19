/*
 * Adapts the review's dialog calls to the modal Win32 dialogs: each call hands over the owner
 * window and converts arguments and results between the two sides.
 */
#include "review/win32/addendum_dialogs_win32.h"

namespace tivrel {

bool TAddendumDialogsWin32::ChooseSpellings(std::vector<TSpelling>& aSpellings) {
    std::vector<TMarkedSpelling> marked;
    marked.reserve(aSpellings.size());
    for (const TSpelling& spelling : aSpellings) marked.push_back({spelling.Text, spelling.Marked});
    const bool ok = RunSelectInstancesDialog(FOwner, marked);
    // Rebuilt whatever the dialog answered, so the caller gets the marks as the dialog left them
    // even with a false result.
    aSpellings.clear();
    for (TMarkedSpelling& spelling : marked) aSpellings.push_back({std::move(spelling.Text), spelling.Marked});
    return ok;
}

void TAddendumDialogsWin32::ManageAddendums(TQmAddendumFilesList& aAddendums) {
    RunManageAddendumsDialog(FOwner, aAddendums, FUserData, FServices);
}

std::optional<std::u16string> TAddendumDialogsWin32::ChooseAddendumFolder(const std::u16string& aFolder) {
    std::u16string folder = aFolder;
    if (RunSetAddendumFolderDialog(FOwner, folder, FUserData, FServices) != kModalOk) return std::nullopt;
    return folder;
}

}  // namespace tivrel
