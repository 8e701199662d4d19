// The real addendum dialogs behind the review's IAddendumDialogs, owned by
// the review window (their owner) for as long as it lives.
#pragma once

#include <windows.h>

#include "addendums/user_data_dir.h"
#include "addendums/win32/addendum_dialogs.h"
#include "review/addendum_dialogs.h"

namespace tivrel {

class TAddendumDialogsWin32 final : public IAddendumDialogs {
public:
    explicit TAddendumDialogsWin32(HWND aOwner, const TAddendumDialogServices& aServices = TAddendumDialogServices())
        : FOwner(aOwner), FServices(aServices) {}

    bool ChooseSpellings(std::vector<TSpelling>& aSpellings) override;
    // The caller refreshes the set afterwards, so that files edited meanwhile are read again.
    void ManageAddendums(TQmAddendumFilesList& aAddendums) override;
    std::optional<std::u16string> ChooseAddendumFolder(const std::u16string& aFolder) override;

private:
    HWND FOwner;
    TAddendumDialogServices FServices;
    // The per-user default folder, asked of the system once.
    TUserDataFolder FUserData;
};

}  // namespace tivrel
