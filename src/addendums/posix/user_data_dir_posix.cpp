// The application-data folder and the running executable where there is no shell.
#include <unistd.h>

#include <string>

#include "addendums/user_data_dir.h"
#include "platform/system.h"
#include "platform/text.h"

namespace tivrel {

TAppDataAnswer QueryAppDataFolder() {
    std::u16string folder = platform::AppDataFolder();
    if (folder.empty()) return {TAppDataAnswer::Status::Missing, {}};
    return {TAppDataAnswer::Status::Found, std::move(folder)};
}

std::u16string MainProgramFile() {
    char buffer[4096];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return {};
    return platform::FromUtf8(std::string_view(buffer, static_cast<std::size_t>(length)));
}

}  // namespace tivrel
