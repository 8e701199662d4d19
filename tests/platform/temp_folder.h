// A fresh folder under the system's temporary folder, removed afterwards.
#pragma once

#include "platform/system.h"
#include "platform/text.h"

#include <filesystem>
#include <random>
#include <string>

namespace tivrel::testing {

class TempFolder {
public:
    TempFolder() {
        std::random_device random;
        // The random number keeps test programs that run at the same time out of each other's
        // folders.
        path_ = platform::TempFolder() + u"tivrel-platform-" + platform::FromUtf8(std::to_string(random())) +
                platform::PathSeparator();
        // The closing separator is cut off for the call only; path_ keeps it, and operator/ relies
        // on that to append names directly.
        platform::CreateDirectories(path_.substr(0, path_.size() - 1));
    }
    ~TempFolder() {
        std::error_code ignored;
        // The overload with an error code doesn't throw for file system errors, which matters
        // because an exception leaving a destructor ends the program.
        std::filesystem::remove_all(std::filesystem::path(path_), ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, ending with a separator.
    const std::u16string& Path() const { return path_; }
    std::u16string operator/(std::u16string_view name) const { return path_ + std::u16string(name); }

    std::size_t EntryCount() const {
        std::size_t count = 0;
        // Counts direct entries only: a subfolder is one entry, whatever it contains.
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path_))) {
            ++count;
        }
        return count;
    }

private:
    std::u16string path_;
};

}  // namespace tivrel::testing
