// The review dialog's menus as Win32 menus: the main menu bar and the five
// popups, built from the portable menu tables. A menu is filled anew each
// time it opens (WM_INITMENUPOPUP), so that it shows the items, captions and
// enabling of that moment, and the items a working mode hides are left out.
#pragma once

#include <windows.h>

#include <vector>

#include "review/review_actions.h"

namespace tivrel {

class TReviewMenus {
public:
    TReviewMenus();
    // Destroys every menu; the window gives the main menu back (SetMenu nullptr) first.
    ~TReviewMenus();
    TReviewMenus(const TReviewMenus&) = delete;
    TReviewMenus& operator=(const TReviewMenus&) = delete;

    HMENU Main() const { return Handle(review_actions::TMenu::Main); }
    HMENU Handle(review_actions::TMenu aMenu) const;

    // Fills aMenu if it is one of these menus (or their submenus); false
    // otherwise. The two list popups get an item per active addendum of aAddendums.
    bool Refresh(HMENU aMenu, const review_actions::TState& aState, review_actions::TFocus aFocus,
                 const TQmAddendumFilesList* aAddendums = nullptr) const;

private:
    struct TNode {
        const std::vector<review_actions::TMenuItem>* Items;
        HMENU Menu;
    };
    HMENU Build(const std::vector<review_actions::TMenuItem>& aItems, bool aBar);
    HMENU SubmenuOf(const review_actions::TMenuItem& aItem) const;

    std::vector<TNode> FNodes;  // every menu and submenu
    std::vector<std::pair<const review_actions::TMenuItem*, HMENU>> FSubmenus;
};

}  // namespace tivrel
