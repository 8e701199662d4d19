#include "speller/hunspell_path.h"

#include "platform/system.h"
#include "platform/text.h"

namespace tivrel {
namespace {

// The form Hunspell's file functions recognise as UTF-8: Windows' own prefix
// for paths given verbatim, which also lifts the MAX_PATH limit.
constexpr char kExtendedPrefix[] = "\\\\?\\";

std::string ExtendedForm(std::u16string aPath) {
    // Verbatim paths take no forward slashes, and shares have a prefix of their own.
    for (char16_t& c : aPath)
        if (c == u'/') c = u'\\';
    if (aPath.starts_with(u"\\\\?\\")) return platform::ToUtf8(aPath);
    if (aPath.starts_with(u"\\\\")) return kExtendedPrefix + ("UNC" + platform::ToUtf8(aPath.substr(1)));
    return kExtendedPrefix + platform::ToUtf8(aPath);
}

}  // namespace

THunspellPath HunspellPathOf(const std::u16string& aPath, TShortPathNameFn aShortPathName) {
    if (std::optional<std::string> narrow = platform::NarrowPath(aPath)) return {std::move(*narrow), false};
    if (const std::u16string shortName = aShortPathName(aPath); !shortName.empty())
        if (std::optional<std::string> narrow = platform::NarrowPath(shortName)) return {std::move(*narrow), false};
    return {ExtendedForm(aPath), true};
}

}  // namespace tivrel
