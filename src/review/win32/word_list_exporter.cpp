/*
 * Puts a list's words on the clipboard as text and, for Word or Excel, goes on to open that
 * application.
 */
#include "review/win32/word_list_exporter.h"

#include "review/win32/clipboard_text.h"
#include "review/win32/office_automation.h"

namespace tivrel {

using word_list_export::TTarget;

void ExportWords(const TReviewModel& aModel, TExportedList aList, TTarget aTarget, HWND aOwner,
                 std::u16string_view aCaption) {
    const std::u16string text = aList == TExportedList::WordList
                                    ? word_list_export::ExportText(aModel.UnknownWords(), aTarget)
                                    : word_list_export::ExportText(aModel.Excluded(), aTarget);
    if (text.empty()) return;
    platform::Notifier& notifier = aModel.Notifier();
    if (!clipboard_text::Put(aOwner, text)) {
        notifier.Show(u"The clipboard is in use by another program, so the words could not be copied. "
                      u"Close that program's window or wait a moment, then try again.",
                      aCaption, platform::Notifier::Kind::Warning);
        return;
    }
    // Runs only once the text is on the clipboard. A target that is neither Word nor Excel passes
    // through with nothing more to do, since the copy was the whole command. Of the exceptions
    // only TAutomationError becomes a message; others go on to the caller.
    try {
        if (aTarget == TTarget::Word) office_automation::OpenInWord(notifier, aCaption);
        else if (aTarget == TTarget::Excel) office_automation::OpenInExcel(notifier, aCaption);
    } catch (const office_automation::TAutomationError& error) {
        notifier.Show(error.Message(), aCaption, platform::Notifier::Kind::Error);
    }
}

}  // namespace tivrel
