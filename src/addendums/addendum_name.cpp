/*
 * Tests a proposed addendum name against the Windows file name rules and gives the first problem
 * found as a message, or nothing. The order is fixed: forbidden characters, a final period or
 * space, device names, then the length of the whole file name. The empty name passes the first
 * three tests.
 */
#include "addendums/addendum_name.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/text.h"

namespace tivrel {
namespace {

constexpr std::u16string_view kForbidden = u"\"*/:<>?\\|";

// Names that Windows gives to devices in every folder, with any extension.
bool IsDeviceName(std::u16string_view aName) {
    // Without a period, find gives npos and substr takes the whole name. "con .txt" gives the stem
    // "con ", then "con", and so matches CON.
    std::u16string_view stem = aName.substr(0, aName.find(u'.'));
    while (!stem.empty() && stem.back() == u' ') stem.remove_suffix(1);
    const std::u16string upper = platform::UpperInvariant(stem);
    static constexpr std::array<std::u16string_view, 4> kPlain = {u"CON", u"PRN", u"AUX", u"NUL"};
    for (std::u16string_view device : kPlain)
        if (upper == device) return true;
    // COM1 to COM9 and LPT1 to LPT9 match; "com0" and "com10" do not.
    return upper.size() == 4 && (upper.starts_with(u"COM") || upper.starts_with(u"LPT")) && upper[3] >= u'1' &&
           upper[3] <= u'9';
}

}  // namespace

std::optional<std::u16string> AddendumNameProblem(std::u16string_view aName, std::u16string_view aFilePrefix) {
    for (char16_t c : aName) {
        if (c < 0x20 || kForbidden.find(c) != std::u16string_view::npos)
            return u"An addendum name cannot hold control characters or any of these: \" * / : < > ? \\ |";
    }
    if (!aName.empty() && (aName.back() == u'.' || aName.back() == u' '))
        return u"An addendum name cannot end with a period or a space.";
    if (IsDeviceName(aName))
        return u"\"" + std::u16string(aName) + u"\" is a name that Windows keeps for a device; please choose another.";
    const std::size_t fileLength = aFilePrefix.size() + aName.size() + 4;
    if (fileLength > kMaxFileNameLength) {
        // The min keeps the unsigned subtraction from wrapping: a prefix of 200 leaves 259 - 204 =
        // 55, one of 255 or more leaves 0.
        const std::size_t room = kMaxFileNameLength - std::min(kMaxFileNameLength, aFilePrefix.size() + 4);
        return u"The name is too long: in this folder an addendum name can have at most " +
               platform::FromUtf8(std::to_string(room)) + u" characters.";
    }
    return std::nullopt;
}

}  // namespace tivrel
