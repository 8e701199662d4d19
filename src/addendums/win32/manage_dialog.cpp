// "Manage Addendums": a checked row per active addendum; Add, Edit, Delete.
#include <windows.h>
#include <commctrl.h>

#include "addendums/addendum_name.h"
#include "addendums/qelmar_error.h"
#include "addendums/win32/addendum_dialog_ids.h"
#include "addendums/win32/addendum_dialogs.h"
#include "addendums/win32/input_box.h"
#include "addendums/win32/list_view_rows.h"
#include "addendums/win32/modal_form.h"
#include "platform/system.h"

namespace tivrel {
namespace {

using namespace addendum_dialog_ids;
using Kind = platform::Notifier::Kind;

constexpr char16_t kMessageCaption[] = u"Qelmar Tivrel SpellChecker";
constexpr char16_t kQuestionCaption[] = u"Tivrel Speller";
constexpr char16_t kNoFolder[] =
    u"No valid Root folder for Addendums is defined.\nPlease define a folder in order to manage Addendum files.";

// Rows and addendums are matched by name, not by index: a row's text is looked up with
// FindAddendum whenever its addendum is needed. Add and Delete change the list at once, so leaving
// with Esc does not undo them; only the check marks wait for Close.
class TManageForm final : public TModalForm {
public:
    TManageForm(TQmAddendumFilesList& aList, TUserDataFolder& aUserData, const TAddendumDialogServices& aServices)
        : TModalForm(kManageFormClass, 354, 195, WS_POPUP | WS_CAPTION),
          FList(aList),
          FUserData(aUserData),
          FServices(aServices) {}

private:
    void CreateControls() override {
        FRows = AddControl(WC_LISTVIEWW, L"",
                           WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
                           WS_EX_CLIENTEDGE, 8, 8, 256, 179, kAddendumList);
        PrepareCheckList(FRows, L"Addendum");
        AddButton(L"&Close", 271, 8, 75, 25, kCloseButton, true);
        AddButton(L"&Add", 271, 40, 75, 25, kAddButton);
        AddButton(L"&Edit", 271, 72, 75, 25, kEditButton);
        AddButton(L"&Delete", 271, 104, 75, 25, kDeleteButton);
        FillRows();
    }

    // Rebuilds the rows from the list's own state, so check marks changed in the view but not yet
    // written back by Closing are lost. It therefore runs at creation and after a change of
    // folder, not after an Add or Delete.
    void FillRows() {
        ListView_DeleteAllItems(FRows);
        for (int i = 0; i < FList.AddendumCount(); ++i) {
            const TQmAddendumFile* addendum = FList.GetAddendum(i);
            AppendRow(FRows, addendum->Name(), addendum->IsActive());
        }
    }

    // Runs once, after the form has been shown, so the message and the folder dialog appear over a
    // visible form. An existing folder needs no question. If the folder dialog is cancelled, the
    // form stays open with the rows it has.
    void Activated() override {
        const std::u16string& folder = FList.BaseDir();
        if (!folder.empty() && platform::DirectoryExists(folder)) return;
        FServices.Notifier.Show(kNoFolder, kMessageCaption, Kind::Information);
        // A copy for the folder dialog to work on: the list keeps its old folder unless that
        // dialog ends with OK.
        std::u16string chosen = folder;
        if (RunSetAddendumFolderDialog(Form(), chosen, FUserData, FServices) != kModalOk) return;
        FList.SetBaseDir(chosen);
        // The list may hold other addendums under the new folder, so the rows made in
        // CreateControls are replaced.
        FillRows();
    }

    // Called before the form is shown and again whenever the message queue runs empty, so the
    // buttons follow the selection without handling any list view notification.
    void Idle() override {
        const bool selected = ListView_GetSelectedCount(FRows) > 0;
        // A button that goes grey with the focus would leave the keyboard nowhere.
        const HWND focus = GetFocus();
        if (!selected && (focus == Item(kEditButton) || focus == Item(kDeleteButton))) SetFocus(FRows);
        EnableWindow(Item(kEditButton), selected);
        EnableWindow(Item(kDeleteButton), selected);
    }

    void Command(int aId, int) override {
        switch (aId) {
        case kCloseButton:
            Close(kModalOk);
            break;
        // Esc arrives here. The result differs from the Close button's, and that difference makes
        // Closing leave the active flags alone.
        case IDCANCEL:
            Close(kModalCancel);
            break;
        case kAddButton:
            Add();
            break;
        case kEditButton:
            Edit();
            break;
        case kDeleteButton:
            Delete();
            break;
        default:
            break;
        }
    }

    void Add() {
        const auto name = InputBox(Form(), kQuestionCaption, u"Enter a Name for the new Addendum", u"");
        // Cancel, an empty name and a name already in the list all end here without a message. The
        // duplicate test also keeps the names unique, which the lookups by row text rely on.
        if (!name || name->empty() || FList.FindAddendum(*name) != nullptr) return;
        // The name is checked before anything is added, so a refused name leaves both the list and
        // the rows untouched.
        if (const auto problem = AddendumNameProblem(*name, FList.FilePrefix())) {
            FServices.Notifier.Show(*problem, kMessageCaption, Kind::Error);
            return;
        }
        FList.AddAddendum(*name);
        // The new row starts checked; Closing later writes that mark to the addendum if the dialog
        // is left with Close.
        const int row = AppendRow(FRows, *name, true);
        // The third argument holds the new state bits and the fourth the mask of bits to change;
        // both name selection and focus, so the two are switched on together and the check mark is
        // left as it is.
        ListView_SetItemState(FRows, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_EnsureVisible(FRows, row, FALSE);
        // The addendum and its row are already in place, so a failed save is reported but takes
        // neither of them back.
        try {
            FList.SaveToDisk();
        } catch (const EQelmar& error) {
            // Another addendum's unsaved words stay in memory for the next save.
            FServices.Notifier.Show(error.Message(), kMessageCaption, Kind::Error);
        }
    }

    void Edit() {
        for (int row = 0; row < RowCount(FRows); ++row) {
            if (!RowSelected(FRows, row)) continue;
            if (TQmAddendumFile* addendum = FList.FindAddendum(RowText(FRows, row)))
                FServices.Launcher.Open(addendum->FileName(), u"", u"");
        }
    }

    void Delete() {
        if (ListView_GetSelectedCount(FRows) == 0) return;
        if (!FServices.Ask(Form(), u"Do you really want to delete the selected Addendums?", kQuestionCaption)) return;
        // Goes from the last row to the first because deleting a row moves the later ones up:
        // after row 2 goes, the old row 3 is row 2, and a forward loop would step over it.
        for (int row = RowCount(FRows) - 1; row >= 0; --row) {
            if (!RowSelected(FRows, row)) continue;
            // The name is read from the row, so the addendum has to go before the row does.
            FList.DeleteAddendum(RowText(FRows, row));
            ListView_DeleteItem(FRows, row);
        }
    }

    // The active flags are the user's only when the dialog is left with Close.
    void Closing(int aResult) override {
        if (aResult != kModalOk) return;
        for (int row = 0; row < RowCount(FRows); ++row) {
            if (TQmAddendumFile* addendum = FList.FindAddendum(RowText(FRows, row)))
                addendum->SetIsActive(RowChecked(FRows, row));
        }
    }

    TQmAddendumFilesList& FList;
    TUserDataFolder& FUserData;
    // Held by reference like the list and the user data, so all three must outlive the form;
    // ShowModal returns before the caller's arguments can go.
    const TAddendumDialogServices& FServices;
    HWND FRows = nullptr;
};

}  // namespace

int RunManageAddendumsDialog(HWND aOwner, TQmAddendumFilesList& aList, TUserDataFolder& aUserData,
                             const TAddendumDialogServices& aServices) {
    TManageForm form(aList, aUserData, aServices);
    return form.ShowModal(aOwner, u"Manage Addendums");
}

}  // namespace tivrel
