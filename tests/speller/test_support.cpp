/*
 * Gives a test a uniquely named folder of its own, writes files into it, and deletes it with its
 * contents when the object is destroyed.
 */
#include "speller/test_support.h"

#include <atomic>
#include <chrono>
#include <random>

namespace tivrel::test {

TempFolder::TempFolder() {
    std::random_device random;
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    // A taken name or a failed creation leads to another try, with a new random number and the
    // next attempt number.
    for (int attempt = 0;; ++attempt) {
        const std::string name = "tivrel-spl-" + std::to_string(stamp) + "-" + std::to_string(random()) +
                                 "-" + std::to_string(attempt);
        FPath = platform::TempFolder() + platform::FromUtf8(name);
        if (!platform::DirectoryExists(FPath) && platform::CreateDirectories(FPath)) break;
    }
    // Added last, so that operator/ can join a file name by plain concatenation.
    FPath += platform::PathSeparator();
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The overload with an error code reports a failed removal there; an exception leaving a
    // destructor would end the program.
    std::filesystem::remove_all(std::filesystem::path(FPath), ignored);
}

void TempFolder::Write(std::u16string_view aName, std::string_view aBytes) const {
    platform::WriteFileBytes(*this / aName, aBytes);
}

std::u16string ProgramFolder() { return platform::OwnModuleFolder(); }

}  // namespace tivrel::test
