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
    name = name.substr(0, name.find_first_of(".@"));
    if (name == "C" || name == "POSIX") return {};
    return name;
}

}  // namespace tivrel::platform::detail
