// Word and Excel driven by late-bound automation: each member is found by its
// name (IDispatch), so no type library of theirs is needed. Both take what the
// clipboard holds. Nothing is written to disk: the new document or workbook
// is marked as saved, so closing it asks nothing.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "platform/notifier.h"

namespace tivrel::office_automation {

// The application could not be created (not installed, not registered).
class TAutomationError : public std::exception {
public:
    explicit TAutomationError(std::u16string aMessage) : FMessage(std::move(aMessage)) {}
    const char* what() const noexcept override { return "automation error"; }
    const std::u16string& Message() const { return FMessage; }

private:
    std::u16string FMessage;
};

// A new document with the clipboard pasted into it, shown.
// A new workbook with the headers "Word" and "Count" bold in the first row,
// the clipboard's TAB-separated lines pasted from the second row on, an
// auto-filter and fitted columns, shown in front.
// Creating the application throws TAutomationError. A call failing after it
// started shows its message (aNotifier, titled aCaption) and the application
// quits without saving; nothing is thrown then.
void OpenInWord(platform::Notifier& aNotifier, std::u16string_view aCaption);
void OpenInExcel(platform::Notifier& aNotifier, std::u16string_view aCaption);

}  // namespace tivrel::office_automation
