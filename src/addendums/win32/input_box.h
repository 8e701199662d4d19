// The one-line input box: a prompt, an edit, OK and Cancel.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace tivrel {

// The text as typed on OK (not trimmed), nothing on Cancel.
std::optional<std::u16string> InputBox(HWND aOwner, std::u16string_view aCaption, std::u16string_view aPrompt,
                                       std::u16string_view aInitial);

}  // namespace tivrel
