/*
 * Opens a one-word UTF-8 dictionary from two throwaway files and holds its handle until
 * destruction. A folder or file that cannot be written skips the opening and leaves the handle
 * null.
 */
#include "tools/check/hunspell_table_primer.h"

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "platform/system.h"

namespace tivrel::tools {
namespace {

// A name of its own: other checkers may be starting at the same time.
std::u16string RandomDigits() {
    std::random_device random;
    std::u16string digits;
    // Each draw gives 8 digits, lowest four bits first, 32 in all: a draw of 0x1F adds f, 1 and
    // six zeros.
    for (int i = 0; i < 4; ++i)
        for (unsigned n = random(), j = 0; j < 8; ++j, n >>= 4) digits += u"0123456789abcdef"[n & 15];
    return digits;
}

}  // namespace

THunspellTablePrimer::THunspellTablePrimer(const THunspellLibrary& aLibrary) : FLibrary(aLibrary) {
    const std::u16string folder = platform::TempFolder() + u"tivrel-check-" + RandomDigits() + platform::PathSeparator();
    const std::u16string aff = folder + u"primer.aff";
    const std::u16string dic = folder + u"primer.dic";
    if (platform::CreateDirectories(folder) && platform::WriteFileBytes(aff, "SET UTF-8\n") &&
        platform::WriteFileBytes(dic, "1\nx\n")) {
        FHandle = FLibrary.Initialize(FLibrary.FilePath(aff).Bytes.c_str(), FLibrary.FilePath(dic).Bytes.c_str());
    }
    // With an error code a failed removal does not throw; an exception here would skip the
    // destructor and leave the handle open.
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(folder), ignored);
}

THunspellTablePrimer::~THunspellTablePrimer() {
    if (FHandle) FLibrary.Uninitialize(FHandle);
}

}  // namespace tivrel::tools
