// The review dialog's commands as one list that buttons, menus and keyboard
// shortcuts share: each command's category and caption, its shortcuts (some
// apply only while one of the two lists has the keyboard focus), when it is
// enabled or shown, and the menus that carry the commands. Portable: the
// window turns the tables into menus and accelerators.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "review/review_options.h"

namespace tivrel {
class TReviewModel;
}

namespace tivrel::review_actions {

// Command ids, in the order of the action list; menus and shortcuts send them.
enum TCommand : int {
    cmDiscardSelection = 1000,
    cmDiscardMenu,
    cmDiscardAll,
    cmDiscardUpper,
    cmDiscardUpperInSource,
    cmDiscardAbbreviations,
    cmAcceptSelection,
    cmAcceptAll,
    cmAcceptMenu,
    cmAcceptUpper,
    cmAcceptUpperInSource,
    cmAcceptAbbreviations,
    cmInstancePrevious,
    cmInstanceNext,
    cmLayoutIncFontSize,
    cmLayoutDecFontSize,
    cmLayoutSwapWorkingMode,
    cmAcceptCopy,
    cmDiscardCopy,
    cmDiscardOpenMSWord,
    cmDiscardOpenMSExcel,
    cmAcceptOpenMSWord,
    cmAcceptOpenMSExcel,
    cmSpellerCheck,
    cmHelpAbout,
    cmManageAddendums,
    cmAddendumsDir,
    cmHelpHelp,
};

// Submenus that enabling and the working mode reach (menu item ids too).
enum TSubmenu : int {
    smMainAddendums = 1100,
    smMainSettings,
    smMainHelp,
    smWordListDiscard,
    smWordListExport,
    smWordListSettings,
    smExcludedAccept,
    smExcludedExport,
    smExcludedSettings,
};

enum class TCategory : std::uint8_t { Discard, Accept, Instance, Layout, Speller, Help };

struct TAction {
    TCommand Id;
    TCategory Category;
    const char16_t* Caption;
};

// Every command, in order.
const std::vector<TAction>& Actions();
// The command with that id, or none.
const TAction* FindAction(int aId);

// --- shortcuts ----------------------------------------------------------------

enum class TKey : std::uint8_t { B, S, M, W, E, C, F1, F5, Up, Down, Left, Right };
// Where the keyboard focus is, as the focus-dependent shortcuts see it.
enum class TFocus : std::uint8_t { Elsewhere, WordList, Excluded };
// Where a shortcut applies.
enum class TScope : std::uint8_t { Always, EitherList, WordList, Excluded };

struct TShortcut {
    TKey Key;
    bool Ctrl;
    bool Shift;
    TScope Scope;
    TCommand Command;
};

const std::vector<TShortcut>& Shortcuts();
bool Applies(TScope aScope, TFocus aFocus);
// The command of a key with that focus, or 0.
int CommandOfKey(TKey aKey, bool aCtrl, bool aShift, TFocus aFocus);
// As a menu shows it ("Ctrl+Shift+Right"); empty when no shortcut of the
// command applies with that focus.
std::u16string ShortcutText(int aCommand, TFocus aFocus);

// --- enabling -------------------------------------------------------------------

// What enabling and the mode's menus read: the lists' sizes and selections
// as the controls show them, the font size and the working mode.
struct TState {
    int Rows = 0;
    int SelectedRows = 0;
    int Entries = 0;
    int SelectedEntries = 0;
    int FontSize = 0;
    TWorkingMode Mode = wmDiscard;
    bool ModeMenusNamed = false;
};
// The state as the model holds it.
TState StateOf(const TReviewModel& aModel);

// A command or submenu that can be used now.
bool Enabled(int aId, const TState& aState);
// The discard filters (and their submenu) are hidden while confirming.
bool Visible(int aId, const TState& aState);

// --- menus ----------------------------------------------------------------------

enum class TMenu : std::uint8_t { Main, MainPopup, DiscardPopup, AcceptPopup, WordListPopup, ExcludedPopup };
// Items whose caption carries the verb of their list once the mode changed.
enum class TVerb : std::uint8_t { None, WordList, Excluded };

struct TMenuItem {
    int Id = 0;                         // a command or a submenu; 0 for a separator
    const char16_t* Caption = nullptr;  // a submenu's design caption; commands show their own
    TVerb Verb = TVerb::None;
    std::vector<TMenuItem> Items;       // a submenu's items
    bool IsSeparator() const { return Id == 0; }
    bool IsSubmenu() const { return !Items.empty(); }
};

const std::vector<TMenuItem>& MenuItems(TMenu aMenu);

// The items "Add to addendum: NAME" of the two list popups, one per active
// addendum in the set's order, just above "Manage Addendums...". Their ids
// are kAddendumItemsFirst + the addendum's position, the excluded list's
// kAddendumItemsPerPopup higher; addendums past that many have no item.
inline constexpr int kAddendumItemsFirst = 2000;
inline constexpr int kAddendumItemsPerPopup = 50;
struct TAddendumItem {
    int Id;
    std::u16string Caption;  // as a menu shows it: an ampersand stands for itself
};
std::vector<TAddendumItem> AddendumItems(TMenu aPopup, const TQmAddendumFilesList* aAddendums);
// The popup (WordListPopup or ExcludedPopup) and addendum position of an
// item id; false for any other id.
bool IsAddendumItem(int aId, TMenu& aPopup, int& aPosition);
// The caption an item shows: the command's caption, or after the first mode
// change its list's verb ("Discard"/"Confirm", "Accept"/"Unconfirm") before it.
std::u16string CaptionOf(const TMenuItem& aItem, const TState& aState);
// The items to show, in order: hidden ones left out, and no separator at
// either end or next to another.
std::vector<const TMenuItem*> ShownItems(const std::vector<TMenuItem>& aItems, const TState& aState);

}  // namespace tivrel::review_actions
