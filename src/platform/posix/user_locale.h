// The user's locale as the POSIX environment names it, in ICU's form.
#pragma once

#include <string>

namespace tivrel::platform::detail {

// From LC_ALL, `category` (e.g. "LC_COLLATE") or LANG, the first that is set
// and non-empty; "sr_RS.UTF-8@latin" becomes "sr_Latn_RS"; "C", "POSIX" and
// nothing give "" (ICU's root locale).
std::string UserLocale(const char* category);

}  // namespace tivrel::platform::detail
