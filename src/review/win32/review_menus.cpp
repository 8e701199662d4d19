/*
 * Builds a Win32 menu for each portable menu table and for each submenu in it, and rewrites a
 * menu's items in place from the state of the moment. The constructor creates the handles once and
 * records which table each belongs to; Refresh looks a handle up in that record and refills it.
 * The handles therefore stay the same while the object lives, and only their items change. Tables
 * and items are matched by address, so the table vectors must stay where they are for as long as
 * this object is used.
 */
#include "review/win32/review_menus.h"

#include "platform/win32/wide.h"

namespace tivrel {

using namespace review_actions;
using platform::detail::Wide;

namespace {

constexpr TMenu kMenus[] = {TMenu::Main, TMenu::MainPopup, TMenu::DiscardPopup, TMenu::AcceptPopup,
                            TMenu::WordListPopup, TMenu::ExcludedPopup};

}  // namespace

TReviewMenus::TReviewMenus() {
    for (TMenu menu : kMenus) Build(MenuItems(menu), menu == TMenu::Main);
    // The bar shows its submenus before anything opens.
    Refresh(Main(), TState{}, TFocus::Elsewhere);
}

TReviewMenus::~TReviewMenus() {
    // Destroying a menu destroys its submenus.
    for (TMenu menu : kMenus)
        if (HMENU handle = Handle(menu)) DestroyMenu(handle);
}

HMENU TReviewMenus::Build(const std::vector<TMenuItem>& aItems, bool aBar) {
    // CreateMenu makes a bar, CreatePopupMenu a menu that can drop down. Both start empty; Refresh
    // puts the items in.
    HMENU menu = aBar ? CreateMenu() : CreatePopupMenu();
    FNodes.push_back({&aItems, menu});
    for (const TMenuItem& item : aItems)
        if (item.IsSubmenu()) FSubmenus.emplace_back(&item, Build(item.Items, false));
    return menu;
}

HMENU TReviewMenus::Handle(TMenu aMenu) const {
    const std::vector<TMenuItem>& items = MenuItems(aMenu);
    for (const TNode& node : FNodes)
        if (node.Items == &items) return node.Menu;
    return nullptr;
}

HMENU TReviewMenus::SubmenuOf(const TMenuItem& aItem) const {
    for (const auto& [item, menu] : FSubmenus)
        if (item == &aItem) return menu;
    return nullptr;
}

bool TReviewMenus::Refresh(HMENU aMenu, const TState& aState, TFocus aFocus,
                           const TQmAddendumFilesList* aAddendums) const {
    const TNode* node = nullptr;
    for (const TNode& n : FNodes)
        if (n.Menu == aMenu) node = &n;
    if (node == nullptr || aMenu == nullptr) return false;
    // RemoveMenu keeps the submenus alive for the next fill.
    while (GetMenuItemCount(aMenu) > 0) RemoveMenu(aMenu, 0, MF_BYPOSITION);
    UINT position = 0;
    std::vector<TAddendumItem> addendumItems;
    for (TMenu popup : {TMenu::WordListPopup, TMenu::ExcludedPopup})
        if (node->Items == &MenuItems(popup)) addendumItems = AddendumItems(popup, aAddendums);
    for (const TMenuItem* item : ShownItems(*node->Items, aState)) {
        // The addendum items go right before this item and share the running position; if
        // ShownItems leaves this item out, none are inserted.
        if (item->Id == cmManageAddendums) {
            for (const TAddendumItem& added : addendumItems) {
                std::wstring caption = Wide(added.Caption);
                InsertMenuW(aMenu, position++, MF_BYPOSITION | MF_STRING | (Enabled(added.Id, aState) ? 0 : MF_GRAYED),
                            static_cast<UINT_PTR>(added.Id), caption.c_str());
            }
        }
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        std::wstring caption;
        if (item->IsSeparator()) {
            info.fMask = MIIM_FTYPE;
            info.fType = MFT_SEPARATOR;
        } else {
            caption = Wide(CaptionOf(*item, aState));
            const std::u16string shortcut = ShortcutText(item->Id, aFocus);
            // Win32 sets the text after a tab in a column of its own, where shortcuts are shown.
            if (!shortcut.empty()) caption += L"\t" + Wide(shortcut);
            info.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE;
            info.wID = static_cast<UINT>(item->Id);
            info.dwTypeData = caption.data();
            info.fState = Enabled(item->Id, aState) ? MFS_ENABLED : MFS_GRAYED;
            // The clearing above detached the submenu, so each fill attaches it again.
            if (item->IsSubmenu()) {
                info.fMask |= MIIM_SUBMENU;
                info.hSubMenu = SubmenuOf(*item);
            }
        }
        InsertMenuItemW(aMenu, position++, TRUE, &info);
    }
    return true;
}

}  // namespace tivrel
