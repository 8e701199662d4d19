// Plain Unicode text on the clipboard, replacing what it held.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace tivrel::clipboard_text {

// Another program may hold the clipboard open for a moment, so opening it is
// retried briefly. False when it stayed busy or the text found no memory; the
// clipboard is then as it was.
bool Put(HWND aOwner, std::u16string_view aText);
// The clipboard's Unicode text; empty when it holds none or is busy.
std::u16string Get();

}  // namespace tivrel::clipboard_text
