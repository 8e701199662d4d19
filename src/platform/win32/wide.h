// The Win32 edge: UTF-16 strings as the API's wchar_t, and back.
#pragma once

#include <string>
#include <string_view>

namespace tivrel::platform::detail {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wchar_t is a UTF-16 code unit");

inline std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }
inline std::u16string Narrow(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }
inline const wchar_t* AsWide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }

// API calls take int lengths; longer texts are cut (they cannot occur in practice).
int IntLength(std::size_t length);

}  // namespace tivrel::platform::detail
