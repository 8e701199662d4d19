// "Set Addendum Folder": the folder in an edit, the shell's browser beside it.
#include <windows.h>
#include <commctrl.h>

#include "addendums/qelmar_error.h"
#include "addendums/win32/addendum_dialog_ids.h"
#include "addendums/win32/addendum_dialogs.h"
#include "addendums/win32/modal_form.h"
#include "platform/system.h"
#include "platform/win32/wide.h"

namespace tivrel {
namespace {

using namespace addendum_dialog_ids;
using platform::detail::Wide;

constexpr char16_t kCaption[] = u"Qelmar Tivrel SpellChecker";

// Strips spaces and tabs from both ends; a blank text gives the empty string. For "  ab " first is
// 2 and the last kept position 3, so 3 - 2 + 1 = 2 characters remain.
std::u16string Trimmed(std::u16string_view aText) {
    const std::size_t first = aText.find_first_not_of(u" \t");
    if (first == std::u16string_view::npos) return {};
    return std::u16string(aText.substr(first, aText.find_last_not_of(u" \t") - first + 1));
}

// Works directly on the caller's string: the edit starts with FFolder, and Closing writes the
// outcome back to it. Command only picks the result, so browsing changes the edit and not yet
// FFolder.
class TFolderForm final : public TModalForm {
public:
    TFolderForm(std::u16string& aFolder, const TAddendumDialogServices& aServices)
        : TModalForm(kFolderFormClass, 486, 100, WS_POPUP | WS_CAPTION), FFolder(aFolder), FServices(aServices) {}

private:
    void CreateControls() override {
        AddControl(WC_STATICW, L"Addendum &Folder", 0, 0, 8, 12, 300, 14, kFolderLabel);
        AddControl(WC_EDITW, Wide(FFolder), ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 8, 30, 436, 21, kFolderEdit);
        AddButton(L"...", 450, 30, 28, 21, kBrowseButton);
        AddButton(L"&OK", 322, 67, 75, 25, kFolderOk, true);
        AddButton(L"&Cancel", 403, 67, 75, 25, kFolderCancel);
    }
    void Command(int aId, int) override {
        switch (aId) {
        case kBrowseButton:
            // A cancelled browser gives nothing and leaves the edit as typed.
            if (const auto chosen = FServices.BrowseFolder(Form(), Trimmed(ui::WindowText(Item(kFolderEdit)))))
                ui::SetWindowText16(Item(kFolderEdit), Trimmed(*chosen));
            break;
        case kFolderOk:
            Close(kModalOk);
            break;
        case kFolderCancel:
        // The id that Windows dialog handling uses for Esc; it ends the form as the button does.
        case IDCANCEL:
            Close(kModalCancel);
            break;
        default:
            break;
        }
    }
    void Closing(int aResult) override {
        if (aResult == kModalOk) {
            FFolder = ui::WindowText(Item(kFolderEdit));
            // The caller reloads the set from it; a folder that cannot be made
            // then simply holds no addendums.
            if (!FFolder.empty()) platform::CreateDirectories(FFolder);
        } else {
            // Every result but OK clears the caller's string, the folder it came in with included,
            // so a caller that still needs that folder must keep a copy.
            FFolder.clear();
        }
    }

    std::u16string& FFolder;
    // Services made as a default argument live until the caller's whole expression ends, which is
    // longer than the form.
    const TAddendumDialogServices& FServices;
};

}  // namespace

int RunSetAddendumFolderDialog(HWND aOwner, std::u16string& aFolder, TUserDataFolder& aUserData,
                               const TAddendumDialogServices& aServices) {
    if (aFolder.empty()) {
        try {
            // UserDataDir ends with a separator, so "...\Qelmar\host\" gives
            // "...\Qelmar\host\Addendums\". It creates its own folder at this point, but the
            // Addendums folder is made only on OK, in Closing.
            aFolder = aUserData.UserDataDir() + u"Addendums" + platform::PathSeparator();
        } catch (const EQelmar& error) {
            aServices.Notifier.Show(error.Message(), kCaption, platform::Notifier::Kind::Error);
            // The exception came before the assignment, so aFolder is still empty, just as the
            // form leaves it on Cancel.
            return kModalCancel;
        }
    }
    TFolderForm form(aFolder, aServices);
    return form.ShowModal(aOwner, u"Set Addendum Folder");
}

}  // namespace tivrel
