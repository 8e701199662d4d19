// Push buttons that never take the keyboard focus: a click leaves the focus
// where it was (in a list, whose arrow keys keep working), and the button
// still reports BN_CLICKED to its parent.
#pragma once

#include <windows.h>

namespace tivrel::ui {

// Makes an existing push button focusless for the rest of its life.
void MakeFocusless(HWND aButton);

}  // namespace tivrel::ui
