// "Select Instances to add": one checked row per spelling.
#include <windows.h>
#include <commctrl.h>

#include "addendums/win32/addendum_dialog_ids.h"
#include "addendums/win32/addendum_dialogs.h"
#include "addendums/win32/list_view_rows.h"
#include "addendums/win32/modal_form.h"

namespace tivrel {
namespace {

using namespace addendum_dialog_ids;

// Shows the caller's spellings as rows and writes them back from the rows at the end. The vector
// is both input and output, and must outlive the form.
class TSpellingsForm final : public TModalForm {
public:
    explicit TSpellingsForm(std::vector<TMarkedSpelling>& aSpellings)
        : TModalForm(kSpellingsFormClass, 356, 205, WS_POPUP | WS_CAPTION), FSpellings(aSpellings) {}

private:
    void CreateControls() override {
        FList = AddControl(WC_LISTVIEWW, L"", WS_TABSTOP | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS,
                           WS_EX_CLIENTEDGE, 8, 8, 340, 156, kSpellingList);
        PrepareCheckList(FList, L"");
        // Each row starts checked, whatever mark the spelling came with.
        for (const TMarkedSpelling& spelling : FSpellings) AppendRow(FList, spelling.Text, true);
        AddButton(L"OK", 192, 172, 75, 25, kSpellingsOk, true);
        AddButton(L"Cancel", 273, 172, 75, 25, kSpellingsCancel);
    }
    void Command(int aId, int) override {
        if (aId == kSpellingsOk) Close(kModalOk);
        // Esc is treated like the Cancel button. Closing runs for it too, so only the result tells
        // the caller that the choice was refused.
        if (aId == kSpellingsCancel || aId == IDCANCEL) Close(kModalCancel);
    }
    // The marks follow the check boxes however the dialog closes.
    void Closing(int) override {
        // The vector is rebuilt, not updated: old elements go, along with references to them, and
        // new ones follow in row order. With three rows and the second unchecked, the marks come
        // back as true, false, true.
        FSpellings.clear();
        for (int row = 0; row < RowCount(FList); ++row) FSpellings.push_back({RowText(FList, row), RowChecked(FList, row)});
    }

    std::vector<TMarkedSpelling>& FSpellings;
    HWND FList = nullptr;
};

}  // namespace

bool RunSelectInstancesDialog(HWND aOwner, std::vector<TMarkedSpelling>& aSpellings) {
    TSpellingsForm form(aSpellings);
    // Anything but OK answers false, including a window that could not be created; in that case
    // Closing has not run and the vector is unchanged.
    return form.ShowModal(aOwner, u"Select Instances to add") == kModalOk;
}

}  // namespace tivrel
