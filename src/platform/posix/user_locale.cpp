/*
 * Takes the first non-empty locale variable, splits off encoding and modifier, and puts back a
 * script subtag where the modifier names one.
 */
#include "platform/posix/user_locale.h"

#include <cstdlib>

namespace tivrel::platform::detail {

std::string UserLocale(const char* category) {
    std::string name;
    for (const char* variable : {"LC_ALL", category, "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            name = value;
            break;
        }
    }
    const std::size_t at = name.find('@');
    const std::string modifier = at == std::string::npos ? std::string() : name.substr(at + 1);
    // Cuts the modifier along with the encoding, so it has to be saved first.
    name = name.substr(0, name.find_first_of(".@"));
    if (name == "C" || name == "POSIX") return {};
    // The script modifiers glibc uses ("sr_RS@latin") are ICU's script subtags.
    const char* script = modifier == "latin" ? "Latn" : modifier == "cyrillic" ? "Cyrl" : nullptr;
    // The script goes before the country, or last without one: "sr@latin" gives "sr_Latn".
    if (script != nullptr && !name.empty()) {
        const std::size_t underscore = name.find('_');
        name.insert(underscore == std::string::npos ? name.size() : underscore, std::string("_") + script);
    }
    return name;
}

}  // namespace tivrel::platform::detail
