/*
 * Asks for one line of text in a small modal window and returns it as an optional. InputBox builds
 * the form on its own stack and ShowModal runs it until Command answers OK or Cancel with Close.
 * The text travels through FText, which starts as the initial text and is overwritten on OK alone.
 */
#include "addendums/win32/input_box.h"

#include <windows.h>
#include <commctrl.h>

#include "addendums/win32/addendum_dialog_ids.h"
#include "addendums/win32/addendum_dialogs.h"
#include "addendums/win32/modal_form.h"
#include "platform/win32/wide.h"

namespace tivrel {
namespace {

using namespace addendum_dialog_ids;
using platform::detail::Wide;

class TInputBoxForm final : public TModalForm {
public:
    TInputBoxForm(std::u16string_view aPrompt, std::u16string_view aInitial)
        : TModalForm(kInputFormClass, 300, 95, WS_POPUP | WS_CAPTION | WS_SYSMENU), FPrompt(aPrompt), FText(aInitial) {}
    const std::u16string& Text() const { return FText; }

private:
    void CreateControls() override {
        AddControl(WC_STATICW, Wide(FPrompt), SS_NOPREFIX, 0, 8, 8, 284, 14, kInputLabel);
        const HWND edit = AddControl(WC_EDITW, Wide(FText), WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 8, 26, 284,
                                     21, kInputEdit);
        // The range 0 to -1 selects the whole text, so typing replaces the initial text at once.
        SendMessageW(edit, EM_SETSEL, 0, -1);
        AddButton(L"OK", 136, 62, 75, 25, kInputOk, true);
        AddButton(L"Cancel", 217, 62, 75, 25, kInputCancel);
    }
    void Command(int aId, int) override {
        if (aId == kInputOk) {
            // Read before Close, while the edit still exists: ShowModal destroys the window before
            // it returns, and Text() is asked after that.
            FText = ui::WindowText(Item(kInputEdit));
            Close(kModalOk);
        } else if (aId == kInputCancel || aId == IDCANCEL) {
            Close(kModalCancel);
        }
    }

    std::u16string FPrompt;
    std::u16string FText;
};

}  // namespace

std::optional<std::u16string> InputBox(HWND aOwner, std::u16string_view aCaption, std::u16string_view aPrompt,
                                       std::u16string_view aInitial) {
    TInputBoxForm form(aPrompt, aInitial);
    if (form.ShowModal(aOwner, aCaption) != kModalOk) return std::nullopt;
    return form.Text();
}

}  // namespace tivrel
