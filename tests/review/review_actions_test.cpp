// The review's command list: order, shortcuts by focus, enabling, and the
// menus as each working mode shows them.
#include "review/review_actions.h"

#include <gtest/gtest.h>

#include "platform/text.h"
#include "review/review_model.h"

namespace tivrel::review_actions {
namespace {

// Checks the command tables as plain data: no window is made, and a TState filled in by hand
// stands for the lists, the font size and the working mode. The tests cover the action list, the
// command a key gives under each focus, the enabling of commands, and the menus as shown. Captions
// flattens one menu level into strings, with "-" for a separator, so that a whole menu can be
// compared with one list. Submenus are reached through Find and read in the same way.
std::vector<std::u16string> Captions(TMenu aMenu, const TState& aState) {
    std::vector<std::u16string> out;
    for (const TMenuItem* item : ShownItems(MenuItems(aMenu), aState))
        out.push_back(item->IsSeparator() ? u"-" : CaptionOf(*item, aState));
    return out;
}

// Looks through the given level only and does not go down into submenus. The result points into
// aItems and is good as long as that vector is; null means the id is not there.
const TMenuItem* Find(const std::vector<TMenuItem>& aItems, int aId) {
    for (const TMenuItem& item : aItems)
        if (item.Id == aId) return &item;
    return nullptr;
}

TEST(ReviewActions, EveryCommandInOrderWithItsCategoryAndCaption) {
    const auto& actions = Actions();
    // Asserted first, because the loop and the lookups below make sense only with a complete list.
    ASSERT_EQ(actions.size(), 28u);
    // The ids must run without a gap in list order: index 0 is cmDiscardSelection and index 27 is
    // that id plus 27. A command put in the middle therefore shifts the ids after it.
    for (std::size_t i = 0; i < actions.size(); ++i) EXPECT_EQ(actions[i].Id, cmDiscardSelection + static_cast<int>(i));
    EXPECT_EQ(FindAction(cmDiscardUpperInSource)->Caption, std::u16string(u"UPPERCASE Words also in Source"));
    EXPECT_EQ(FindAction(cmAcceptCopy)->Category, TCategory::Accept);
    EXPECT_EQ(FindAction(cmSpellerCheck)->Category, TCategory::Speller);
    EXPECT_EQ(FindAction(cmHelpHelp)->Caption, std::u16string(u"Help"));
    // A submenu's heading has an id of its own but is not a command, so the lookup gives null.
    EXPECT_EQ(FindAction(smWordListDiscard), nullptr);
}

TEST(ReviewActions, ShortcutsFollowTheListThatHasTheFocus) {
    using enum TKey;
    using F = TFocus;
    struct Case {
        TKey key;
        bool ctrl, shift;
        TFocus focus;
        int command;
    };
    // A 0 in the last column means the key gives no command. Ctrl+Right means the same in both
    // lists, while Ctrl+C picks the copy command of the list with the focus; outside the lists
    // both do nothing.
    for (const Case& c : {
             Case{B, true, false, F::Elsewhere, cmLayoutIncFontSize},
             Case{S, true, false, F::WordList, cmLayoutDecFontSize},
             Case{M, true, false, F::Excluded, cmLayoutSwapWorkingMode},
             Case{F5, false, false, F::Elsewhere, cmSpellerCheck},
             Case{F1, false, false, F::Elsewhere, cmHelpHelp},
             Case{Down, true, false, F::Elsewhere, cmInstancePrevious},
             Case{Up, true, false, F::WordList, cmInstanceNext},
             Case{Right, true, false, F::WordList, cmDiscardSelection},
             Case{Right, true, false, F::Excluded, cmDiscardSelection},
             Case{Right, true, false, F::Elsewhere, 0},
             Case{Right, true, true, F::Excluded, cmDiscardAll},
             Case{Left, true, false, F::WordList, cmAcceptSelection},
             Case{Left, true, true, F::WordList, cmAcceptAll},
             Case{Left, false, false, F::WordList, 0},
             Case{C, true, false, F::WordList, cmDiscardCopy},
             Case{C, true, false, F::Excluded, cmAcceptCopy},
             Case{C, true, false, F::Elsewhere, 0},
             Case{W, true, false, F::Excluded, cmAcceptOpenMSWord},
             Case{E, true, false, F::WordList, cmDiscardOpenMSExcel},
             Case{B, false, false, F::WordList, 0},
         }) {
        // The casts are there for the failure message, since scoped enum values cannot be streamed
        // as they are.
        EXPECT_EQ(CommandOfKey(c.key, c.ctrl, c.shift, c.focus), c.command)
            << int(c.key) << c.ctrl << c.shift << int(c.focus);
    }
    // The text shown follows the same focus rule as the key: Discard All has a shortcut while the
    // word list has the focus and an empty text elsewhere.
    EXPECT_EQ(ShortcutText(cmDiscardAll, F::WordList), u"Ctrl+Shift+Right");
    EXPECT_EQ(ShortcutText(cmDiscardAll, F::Elsewhere), u"");
    EXPECT_EQ(ShortcutText(cmLayoutIncFontSize, F::Elsewhere), u"Ctrl+B");
    EXPECT_EQ(ShortcutText(cmHelpHelp, F::Elsewhere), u"F1");
}

TEST(ReviewActions, EnablingFollowsTheListsAndTheFontSize) {
    TState empty;
    // A size between the two limits, so neither font command is greyed in the first three states.
    empty.FontSize = 10;
    // The states build on one another: filled adds three rows and two entries with nothing
    // selected, selected marks one in each list, and the last two change the font size alone.
    TState filled = empty;
    filled.Rows = 3;
    filled.Entries = 2;
    TState selected = filled;
    selected.SelectedRows = 1;
    selected.SelectedEntries = 1;
    TState largest = selected, smallest = selected;
    largest.FontSize = TReviewModel::kMaxFontSize;
    smallest.FontSize = TReviewModel::kMinFontSize;
    struct Case {
        int id;
        bool whenEmpty, whenFilled, whenSelected, atLargest, atSmallest;
    };
    // The columns follow the states: empty, filled, selected, largest font, smallest font.
    // Enlarging, for example, is off only in the fourth, and a command on the selection turns on
    // with the third. The last three rows try the first and last id of one popup's addendum range
    // and the first id after it.
    for (const Case& c : {
             Case{cmDiscardSelection, false, false, true, true, true},
             Case{cmDiscardAll, false, true, true, true, true},
             Case{cmDiscardMenu, false, true, true, true, true},
             Case{cmDiscardUpperInSource, false, true, true, true, true},
             Case{smWordListDiscard, false, true, true, true, true},
             Case{smWordListExport, false, true, true, true, true},
             Case{cmAcceptSelection, false, false, true, true, true},
             Case{cmAcceptAll, false, true, true, true, true},
             Case{cmAcceptMenu, false, true, true, true, true},
             Case{smExcludedAccept, false, true, true, true, true},
             Case{cmLayoutIncFontSize, true, true, true, false, true},
             Case{cmLayoutDecFontSize, true, true, true, true, false},
             Case{cmLayoutSwapWorkingMode, true, true, true, true, true},
             Case{cmSpellerCheck, true, true, true, true, true},
             Case{cmHelpHelp, true, true, true, true, true},
             Case{cmInstanceNext, true, true, true, true, true},
             Case{cmHelpAbout, true, true, true, true, true},
             Case{cmDiscardCopy, false, true, true, true, true},
             Case{cmAcceptOpenMSExcel, false, true, true, true, true},
             Case{cmManageAddendums, true, true, true, true, true},
             Case{cmAddendumsDir, true, true, true, true, true},
             // An addendum item adds its list's selection.
             Case{kAddendumItemsFirst, false, false, true, true, true},
             Case{kAddendumItemsFirst + kAddendumItemsPerPopup - 1, false, false, true, true, true},
             Case{kAddendumItemsFirst + kAddendumItemsPerPopup, false, false, true, true, true},
         }) {
        // The id is printed on failure, because the five checks share one line per table row and
        // would not tell which command failed.
        EXPECT_EQ(Enabled(c.id, empty), c.whenEmpty) << c.id;
        EXPECT_EQ(Enabled(c.id, filled), c.whenFilled) << c.id;
        EXPECT_EQ(Enabled(c.id, selected), c.whenSelected) << c.id;
        EXPECT_EQ(Enabled(c.id, largest), c.atLargest) << c.id;
        EXPECT_EQ(Enabled(c.id, smallest), c.atSmallest) << c.id;
    }
    // Each list's export commands follow that list alone.
    TState rowsOnly = empty;
    // One row and no entries: the discard exports must be on and the accept exports off, which a
    // rule looking at both lists together would get wrong.
    rowsOnly.Rows = 1;
    for (int id : {cmDiscardCopy, cmDiscardOpenMSWord, cmDiscardOpenMSExcel}) EXPECT_TRUE(Enabled(id, rowsOnly)) << id;
    for (int id : {cmAcceptCopy, cmAcceptOpenMSWord, cmAcceptOpenMSExcel}) EXPECT_FALSE(Enabled(id, rowsOnly)) << id;
}

TEST(ReviewActions, MenusByWorkingMode) {
    // Differs from discarding in ModeMenusNamed alone. The pair shows that the captions name the
    // mode only when that flag is set, even though the mode is the same.
    TState designed;  // wmDiscard, the mode never changed
    TState discarding = designed;
    discarding.ModeMenusNamed = true;
    TState confirming = discarding;
    confirming.Mode = wmAccept;

    using V = std::vector<std::u16string>;
    // With the flag off the first two captions are the bare "Selected Words" and "All Words"; the
    // next check expects the same eleven entries with "Discard" put in front of those two.
    EXPECT_EQ(Captions(TMenu::WordListPopup, designed),
              (V{u"Selected Words", u"All Words", u"Discard", u"-", u"Previous Instance", u"Next Instance", u"-",
                 u"Export", u"Settings", u"-", u"Manage Addendums..."}));
    EXPECT_EQ(Captions(TMenu::WordListPopup, discarding),
              (V{u"Discard Selected Words", u"Discard All Words", u"Discard", u"-", u"Previous Instance",
                 u"Next Instance", u"-", u"Export", u"Settings", u"-", u"Manage Addendums..."}));
    // Confirming: no Discard submenu, no discard filters anywhere; the accept filters stay.
    EXPECT_EQ(Captions(TMenu::WordListPopup, confirming),
              (V{u"Confirm Selected Words", u"Confirm All Words", u"-", u"Previous Instance", u"Next Instance", u"-",
                 u"Export", u"Settings", u"-", u"Manage Addendums..."}));
    // The separator goes together with the filters it sets apart, so the menu does not end in a
    // stray line.
    EXPECT_EQ(Captions(TMenu::DiscardPopup, confirming), (V{u"Selected Words", u"All Words"}));
    EXPECT_EQ(Captions(TMenu::DiscardPopup, discarding),
              (V{u"Selected Words", u"All Words", u"-", u"UPPERCASE Words", u"UPPERCASE Words also in Source",
                 u"Abbreviations"}));
    EXPECT_EQ(Captions(TMenu::AcceptPopup, confirming),
              (V{u"Selected Words", u"All Words", u"-", u"UPPERCASE Words", u"UPPERCASE Words also in Source",
                 u"Abbreviations"}));
    // Index 2 is the submenu's heading, after the two commands for selected and all words.
    EXPECT_EQ(Captions(TMenu::ExcludedPopup, designed)[2], u"Accept");
    const V excluded = Captions(TMenu::ExcludedPopup, confirming);
    // Compares only the first three entries, the ones whose captions change with the mode.
    EXPECT_EQ((V{excluded[0], excluded[1], excluded[2]}),
              (V{u"Unconfirm Selected Words", u"Unconfirm All Words", u"Unconfirm"}));
    EXPECT_EQ(Captions(TMenu::ExcludedPopup, discarding)[0], u"Accept Selected Words");

    const TMenuItem* accept = Find(MenuItems(TMenu::ExcludedPopup), smExcludedAccept);
    // Stops the test here if the submenu is gone, since the loop below reads through the pointer.
    ASSERT_NE(accept, nullptr);
    std::vector<std::u16string> filters;
    // Takes the caption of every shown item without asking for separators, so these filters are
    // expected to stand without one.
    for (const TMenuItem* item : ShownItems(accept->Items, confirming)) filters.push_back(CaptionOf(*item, confirming));
    EXPECT_EQ(filters, (V{u"UPPERCASE Words", u"UPPERCASE Words also in Source", u"Abbreviations"}));

    const TMenuItem* settings = Find(MenuItems(TMenu::WordListPopup), smWordListSettings);
    ASSERT_NE(settings, nullptr);
    std::vector<std::u16string> settingItems;
    // Separators are mapped to "-" by hand, because Captions takes a whole menu and not the items
    // of a submenu.
    for (const TMenuItem* item : ShownItems(settings->Items, designed))
        settingItems.push_back(item->IsSeparator() ? u"-" : CaptionOf(*item, designed));
    EXPECT_EQ(settingItems,
              (V{u"Enlarge Font", u"Reduce Font", u"-", u"Change Working Mode", u"-", u"Set Addendum Folder..."}));
    // The main menu is checked in confirming mode, where its headings carry no word of the mode.
    EXPECT_EQ(Captions(TMenu::Main, confirming), (V{u"Addendums", u"Settings", u"Help"}));
    EXPECT_EQ(Captions(TMenu::MainPopup, confirming),
              (V{u"Previous Instance", u"Next Instance", u"-", u"Enlarge Font", u"Reduce Font", u"-",
                 u"Change Working Mode"}));
}

}  // namespace
}  // namespace tivrel::review_actions
