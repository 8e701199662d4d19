// The addendum dialogs as the review sees them: choosing which spellings of a
// word to add, managing the addendums, choosing their folder. The window
// gives the real dialogs; tests give their own.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tivrel {

class TQmAddendumFilesList;

// One spelling of a word as it stands in the target texts, and whether it is to be added.
struct TSpelling {
    std::u16string Text;
    bool Marked = true;
    bool operator==(const TSpelling&) const = default;
};

class IAddendumDialogs {
public:
    virtual ~IAddendumDialogs() = default;
    // Shows the spellings, each checked as marked, and rewrites the marks as
    // the user left them (also on Cancel). False when the user cancelled.
    virtual bool ChooseSpellings(std::vector<TSpelling>& aSpellings) = 0;
    // The addendum manager on the set; it may add, delete and (de)activate addendums.
    virtual void ManageAddendums(TQmAddendumFilesList& aAddendums) = 0;
    // The folder dialog, starting at aFolder: the folder chosen, or nothing on Cancel.
    virtual std::optional<std::u16string> ChooseAddendumFolder(const std::u16string& aFolder) = 0;

protected:
    IAddendumDialogs() = default;
    IAddendumDialogs(const IAddendumDialogs&) = default;
    IAddendumDialogs& operator=(const IAddendumDialogs&) = default;
};

}  // namespace tivrel
