/*
 * Holds the command and shortcut tables and answers what a button, menu item or key shows and does
 * in a given review state. A key goes through CommandOfKey to a command id, and Enabled, Visible
 * and the captions work on that id. Menus are trees of items that name commands by id, so a
 * command's caption is looked up when it is shown. Enabling and captions depend on a TState that
 * the caller takes from the model with StateOf. Ids of addendum items are computed from positions,
 * so AddendumItems and IsAddendumItem must agree on the arithmetic.
 */
#include "review/review_actions.h"

#include <algorithm>

#include "addendums/addendum_files_list.h"
#include "review/review_model.h"

namespace tivrel::review_actions {

namespace {

using enum TCategory;

// FindAction goes by id, so a caption can be changed here without touching the menus. A new
// command needs a row here: without one FindAction returns null and CaptionOf gives an empty text
// for it.
const std::vector<TAction> kActions = {
    {cmDiscardSelection, Discard, u"Selected Words"},
    {cmDiscardMenu, Discard, u"\u25BC"},
    {cmDiscardAll, Discard, u"All Words"},
    {cmDiscardUpper, Discard, u"UPPERCASE Words"},
    {cmDiscardUpperInSource, Discard, u"UPPERCASE Words also in Source"},
    {cmDiscardAbbreviations, Discard, u"Abbreviations"},
    {cmAcceptSelection, Accept, u"Selected Words"},
    {cmAcceptAll, Accept, u"All Words"},
    {cmAcceptMenu, Accept, u"\u25BC"},
    {cmAcceptUpper, Accept, u"UPPERCASE Words"},
    {cmAcceptUpperInSource, Accept, u"UPPERCASE Words also in Source"},
    {cmAcceptAbbreviations, Accept, u"Abbreviations"},
    {cmInstancePrevious, Instance, u"Previous Instance"},
    {cmInstanceNext, Instance, u"Next Instance"},
    {cmLayoutIncFontSize, Layout, u"Enlarge Font"},
    {cmLayoutDecFontSize, Layout, u"Reduce Font"},
    {cmLayoutSwapWorkingMode, Layout, u"Change Working Mode"},
    {cmAcceptCopy, Accept, u"Copy to Clipboard"},
    {cmDiscardCopy, Discard, u"Copy to Clipboard"},
    {cmDiscardOpenMSWord, Discard, u"Open in MS Word"},
    {cmDiscardOpenMSExcel, Discard, u"Open in MS Excel"},
    {cmAcceptOpenMSWord, Accept, u"Open in MS Word"},
    {cmAcceptOpenMSExcel, Accept, u"Open in MS Excel"},
    {cmSpellerCheck, Speller, u"Check"},
    {cmHelpAbout, Help, u"About..."},
    {cmManageAddendums, Speller, u"Manage Addendums..."},
    {cmAddendumsDir, Speller, u"Set Addendum Folder..."},
    {cmHelpHelp, Help, u"Help"},
};

using enum TKey;
using enum TScope;

// Searched from the top, and the first row that fits wins. Ctrl+W, Ctrl+E and Ctrl+C stand here
// twice, once per list; their scopes exclude each other, so a focus matches one of the two at
// most. A row of scope Always with the same keys above them would hide both.
const std::vector<TShortcut> kShortcuts = {
    {B, true, false, Always, cmLayoutIncFontSize},
    {S, true, false, Always, cmLayoutDecFontSize},
    {M, true, false, Always, cmLayoutSwapWorkingMode},
    {F5, false, false, Always, cmSpellerCheck},
    {F1, false, false, Always, cmHelpHelp},
    {Down, true, false, Always, cmInstancePrevious},
    {Up, true, false, Always, cmInstanceNext},
    {Right, true, false, EitherList, cmDiscardSelection},
    {Right, true, true, EitherList, cmDiscardAll},
    {Left, true, false, EitherList, cmAcceptSelection},
    {Left, true, true, EitherList, cmAcceptAll},
    {W, true, false, TScope::WordList, cmDiscardOpenMSWord},
    {E, true, false, TScope::WordList, cmDiscardOpenMSExcel},
    {C, true, false, TScope::WordList, cmDiscardCopy},
    {W, true, false, TScope::Excluded, cmAcceptOpenMSWord},
    {E, true, false, TScope::Excluded, cmAcceptOpenMSExcel},
    {C, true, false, TScope::Excluded, cmAcceptCopy},
};

const char16_t* NameOf(TKey aKey) {
    // Indexed by the value of TKey, so the names must keep the enum's order. F5 has the value 7
    // and finds the eighth name; a key appended to the enum alone would read past the end of the
    // array.
    static const char16_t* const kNames[] = {u"B", u"S", u"M", u"W", u"E", u"C",
                                             u"F1", u"F5", u"Up", u"Down", u"Left", u"Right"};
    return kNames[static_cast<int>(aKey)];
}

// The null caption makes CaptionOf take the text from the action table, and the empty item list is
// what tells a command from a submenu.
TMenuItem Command(int aId, TVerb aVerb = TVerb::None) { return TMenuItem{aId, nullptr, aVerb, {}}; }
// Its id stays 0, the mark IsSeparator tests, so a command or submenu may not use 0 as its id.
TMenuItem Separator() { return TMenuItem{}; }
// aItems must not be empty: IsSubmenu goes by the items, and without them the entry would be
// treated as a command.
TMenuItem Submenu(int aId, const char16_t* aCaption, std::vector<TMenuItem> aItems, TVerb aVerb = TVerb::None) {
    return TMenuItem{aId, aCaption, aVerb, std::move(aItems)};
}

// Both list popups have one shape and differ in ids, verbs and captions, so a change here reaches
// both. The verb goes to the two move commands and the filter submenu; the filters inside it have
// none and keep captions such as "Abbreviations" after a mode change.
std::vector<TMenuItem> ListPopup(bool aWordList) {
    const TVerb verb = aWordList ? TVerb::WordList : TVerb::Excluded;
    const int selection = aWordList ? cmDiscardSelection : cmAcceptSelection;
    const int all = aWordList ? cmDiscardAll : cmAcceptAll;
    std::vector<TMenuItem> filters =
        aWordList ? std::vector<TMenuItem>{Command(cmDiscardUpper), Command(cmDiscardUpperInSource),
                                           Command(cmDiscardAbbreviations)}
                  : std::vector<TMenuItem>{Command(cmAcceptUpper), Command(cmAcceptUpperInSource),
                                           Command(cmAcceptAbbreviations)};
    std::vector<TMenuItem> exports =
        aWordList ? std::vector<TMenuItem>{Command(cmDiscardOpenMSWord), Command(cmDiscardOpenMSExcel), Separator(),
                                           Command(cmDiscardCopy)}
                  : std::vector<TMenuItem>{Command(cmAcceptOpenMSWord), Command(cmAcceptOpenMSExcel), Separator(),
                                           Command(cmAcceptCopy)};
    return {
        Command(selection, verb),
        Command(all, verb),
        Submenu(aWordList ? smWordListDiscard : smExcludedAccept, aWordList ? u"Discard" : u"Accept",
                std::move(filters), verb),
        Separator(),
        Command(cmInstancePrevious),
        Command(cmInstanceNext),
        Separator(),
        Submenu(aWordList ? smWordListExport : smExcludedExport, u"Export", std::move(exports)),
        Submenu(aWordList ? smWordListSettings : smExcludedSettings, u"Settings",
                {Command(cmLayoutIncFontSize), Command(cmLayoutDecFontSize), Separator(),
                 Command(cmLayoutSwapWorkingMode), Separator(), Command(cmAddendumsDir)}),
        Separator(),
        Command(cmManageAddendums),
    };
}

}  // namespace

const std::vector<TAction>& Actions() { return kActions; }

const TAction* FindAction(int aId) {
    for (const TAction& action : kActions)
        if (action.Id == aId) return &action;
    return nullptr;
}

const std::vector<TShortcut>& Shortcuts() { return kShortcuts; }

bool Applies(TScope aScope, TFocus aFocus) {
    switch (aScope) {
    case Always:
        return true;
    case EitherList:
        return aFocus != TFocus::Elsewhere;
    case TScope::WordList:
        return aFocus == TFocus::WordList;
    case TScope::Excluded:
        return aFocus == TFocus::Excluded;
    }
    return false;
}

int CommandOfKey(TKey aKey, bool aCtrl, bool aShift, TFocus aFocus) {
    // Ctrl and Shift must match exactly. With the focus in the excluded list, Ctrl+Shift+Left
    // gives cmAcceptAll and Ctrl+Left gives cmAcceptSelection, while Left alone fits no row and
    // gives 0.
    for (const TShortcut& s : kShortcuts)
        if (s.Key == aKey && s.Ctrl == aCtrl && s.Shift == aShift && Applies(s.Scope, aFocus)) return s.Command;
    return 0;
}

std::u16string ShortcutText(int aCommand, TFocus aFocus) {
    for (const TShortcut& s : kShortcuts) {
        // The focus is tested too, so a key is named only where it would work: cmDiscardCopy gives
        // "Ctrl+C" with the focus in the word list and an empty text otherwise.
        if (s.Command != aCommand || !Applies(s.Scope, aFocus)) continue;
        std::u16string text;
        if (s.Ctrl) text += u"Ctrl+";
        if (s.Shift) text += u"Shift+";
        return text + NameOf(s.Key);
    }
    return {};
}

// The result is a copy of the numbers, so a new one has to be taken after the lists, the
// selection, the font or the mode change.
TState StateOf(const TReviewModel& aModel) {
    TState state;
    state.Rows = aModel.UnknownWords().Count();
    state.SelectedRows = aModel.SelectedRowCount();
    state.Entries = aModel.Excluded().Count();
    state.SelectedEntries = aModel.Excluded().SelectedCount();
    state.FontSize = aModel.FontSize();
    state.Mode = aModel.WorkingMode();
    state.ModeMenusNamed = aModel.ModeMenusNamed();
    return state;
}

bool Enabled(int aId, const TState& aState) {
    TMenu popup{};
    int position = 0;
    // Addendum items come first because their ids form a computed range that the switch does not
    // cover. They need a selection in the list of their popup; rows alone are not enough. The
    // position is filled in but not used here.
    if (IsAddendumItem(aId, popup, position))
        return popup == TMenu::WordListPopup ? aState.SelectedRows > 0 : aState.SelectedEntries > 0;
    switch (aId) {
    case cmLayoutIncFontSize:
        return aState.FontSize < TReviewModel::kMaxFontSize;
    case cmLayoutDecFontSize:
        return aState.FontSize > TReviewModel::kMinFontSize;
    case cmDiscardSelection:
        return aState.SelectedRows > 0;
    case cmDiscardMenu:
    case cmDiscardAll:
    case cmDiscardUpper:
    case cmDiscardUpperInSource:
    case cmDiscardAbbreviations:
    case smWordListDiscard:
    case smWordListExport:
    case cmDiscardCopy:
    case cmDiscardOpenMSWord:
    case cmDiscardOpenMSExcel:
        // These need rows but no selection: with 10 rows and none selected, cmDiscardAll is on
        // while cmDiscardSelection is off.
        return aState.Rows > 0;
    case cmAcceptSelection:
        return aState.SelectedEntries > 0;
    case cmAcceptMenu:
    case cmAcceptAll:
    case cmAcceptUpper:
    case cmAcceptUpperInSource:
    case cmAcceptAbbreviations:
    case smExcludedAccept:
    case smExcludedExport:
    case cmAcceptCopy:
    case cmAcceptOpenMSWord:
    case cmAcceptOpenMSExcel:
        return aState.Entries > 0;
    default:
        // Ids not named above, such as the settings, help and instance commands, stay usable even
        // when both lists are empty.
        return true;
    }
}

bool Visible(int aId, const TState& aState) {
    switch (aId) {
    case cmDiscardUpper:
    case cmDiscardUpperInSource:
    case cmDiscardAbbreviations:
    case smWordListDiscard:
        // cmDiscardSelection and cmDiscardAll are not in this group, so the word list's popup
        // keeps its two move commands in either mode.
        return aState.Mode != wmAccept;
    default:
        return true;
    }
}

const std::vector<TMenuItem>& MenuItems(TMenu aMenu) {
    // The menus are built at the first call and then kept, so the references handed out, and the
    // item pointers ShownItems takes from them, stay valid until the program ends.
    static const std::vector<TMenuItem> kMain = {
        Submenu(smMainAddendums, u"Addendums", {Command(cmManageAddendums)}),
        Submenu(smMainSettings, u"Settings", {Command(cmLayoutSwapWorkingMode), Command(cmAddendumsDir)}),
        Submenu(smMainHelp, u"Help", {Command(cmHelpHelp), Command(cmHelpAbout)}),
    };
    static const std::vector<TMenuItem> kMainPopup = {
        Command(cmInstancePrevious), Command(cmInstanceNext),  Separator(),
        Command(cmLayoutIncFontSize), Command(cmLayoutDecFontSize), Separator(),
        Command(cmLayoutSwapWorkingMode),
    };
    static const std::vector<TMenuItem> kDiscardPopup = {
        Command(cmDiscardSelection), Command(cmDiscardAll),   Separator(),
        Command(cmDiscardUpper),     Command(cmDiscardUpperInSource), Command(cmDiscardAbbreviations),
    };
    static const std::vector<TMenuItem> kAcceptPopup = {
        Command(cmAcceptSelection), Command(cmAcceptAll),   Separator(),
        Command(cmAcceptUpper),     Command(cmAcceptUpperInSource), Command(cmAcceptAbbreviations),
    };
    static const std::vector<TMenuItem> kWordListPopup = ListPopup(true);
    static const std::vector<TMenuItem> kExcludedPopup = ListPopup(false);
    switch (aMenu) {
    case TMenu::Main:
        return kMain;
    case TMenu::MainPopup:
        return kMainPopup;
    case TMenu::DiscardPopup:
        return kDiscardPopup;
    case TMenu::AcceptPopup:
        return kAcceptPopup;
    case TMenu::WordListPopup:
        return kWordListPopup;
    case TMenu::ExcludedPopup:
        break;
    }
    return kExcludedPopup;
}

std::vector<TAddendumItem> AddendumItems(TMenu aPopup, const TQmAddendumFilesList* aAddendums) {
    std::vector<TAddendumItem> items;
    if (aAddendums == nullptr || (aPopup != TMenu::WordListPopup && aPopup != TMenu::ExcludedPopup)) return items;
    const int first = kAddendumItemsFirst + (aPopup == TMenu::ExcludedPopup ? kAddendumItemsPerPopup : 0);
    // Keeps the ids inside the popup's own range: position 50 in the word list's popup would give
    // 2050, which already means position 0 in the excluded list's.
    const int count = std::min(aAddendums->AddendumCount(), kAddendumItemsPerPopup);
    for (int p = 0; p < count; ++p) {
        const TQmAddendumFile* addendum = aAddendums->GetAddendum(p);
        // A skipped addendum still uses up its position. With the second of three inactive, the
        // word list's items get the ids 2000 and 2002, and IsAddendumItem turns 2002 back into
        // position 2.
        if (!addendum->IsActive()) continue;
        std::u16string caption = u"Add to addendum: ";
        for (char16_t c : addendum->Name()) {
            // A menu takes a single ampersand as the mark of an access key, so the name R&D is
            // written R&&D to show as R&D.
            if (c == u'&') caption += u'&';
            caption += c;
        }
        items.push_back({first + p, std::move(caption)});
    }
    return items;
}

bool IsAddendumItem(int aId, TMenu& aPopup, int& aPosition) {
    // The ids 2000 to 2099 fall into two halves. Id 2053 has the offset 53, so it belongs to the
    // excluded list's popup at position 3.
    const int offset = aId - kAddendumItemsFirst;
    // Both outputs are left as they were on this path, so a caller may read them only after true.
    if (offset < 0 || offset >= 2 * kAddendumItemsPerPopup) return false;
    aPopup = offset < kAddendumItemsPerPopup ? TMenu::WordListPopup : TMenu::ExcludedPopup;
    aPosition = offset % kAddendumItemsPerPopup;
    return true;
}

std::u16string CaptionOf(const TMenuItem& aItem, const TState& aState) {
    const TAction* action = aItem.IsSubmenu() ? nullptr : FindAction(aItem.Id);
    std::u16string caption = action != nullptr ? action->Caption : (aItem.Caption ? aItem.Caption : u"");
    if (aItem.Verb == TVerb::None || !aState.ModeMenusNamed) return caption;
    const bool confirming = aState.Mode == wmAccept;
    // In wmAccept, cmDiscardAll in the word list's popup becomes "Confirm All Words". A submenu
    // shows the verb alone, so the excluded list's filter submenu reads "Unconfirm" and its design
    // caption is dropped.
    const char16_t* verb = aItem.Verb == TVerb::WordList ? (confirming ? u"Confirm" : u"Discard")
                                                         : (confirming ? u"Unconfirm" : u"Accept");
    return aItem.IsSubmenu() ? std::u16string(verb) : verb + (u" " + caption);
}

// The result points into aItems, which must outlive it and stay unchanged.
std::vector<const TMenuItem*> ShownItems(const std::vector<TMenuItem>& aItems, const TState& aState) {
    std::vector<const TMenuItem*> shown;
    for (const TMenuItem& item : aItems) {
        if (item.IsSeparator()) {
            // A separator is taken only right after a shown item. That keeps it from the top, and
            // from standing next to another when the items between them are hidden.
            if (!shown.empty() && !shown.back()->IsSeparator()) shown.push_back(&item);
        } else if (Visible(item.Id, aState)) {
            shown.push_back(&item);
        }
    }
    // In wmAccept the discard popup shows its two move commands and then a separator whose
    // followers are all hidden; that separator is taken off here.
    if (!shown.empty() && shown.back()->IsSeparator()) shown.pop_back();
    return shown;
}

}  // namespace tivrel::review_actions
