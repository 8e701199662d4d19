/*
 * Checks loading a shared library, looking up symbols and handing the library from one object to
 * another. A DynamicLibrary is either open or closed, and failures show as false or null. Moving
 * leaves the source closed, so one object at a time holds the library.
 */
#include "platform/library.h"

#include <gtest/gtest.h>

#include <utility>

namespace tivrel::platform {
namespace {

#ifdef _WIN32
const std::u16string kSystemLibrary = u"kernel32.dll";
// The symbol is looked up but not called, so its signature does not matter here.
const char* const kSystemSymbol = "GetTickCount";
#else
const std::u16string kSystemLibrary = u"libc.so.6";
const char* const kSystemSymbol = "strlen";
#endif

TEST(DynamicLibrary, MissingLibraryFailsQuietly) {
    DynamicLibrary library;
    EXPECT_FALSE(library.IsOpen());
    // A lookup is allowed before anything is open and gives null.
    EXPECT_EQ(library.Symbol(kSystemSymbol), nullptr);
    EXPECT_FALSE(library.Open(u"no-such-folder/libtivrel-missing.so"));
    EXPECT_FALSE(library.IsOpen());
    EXPECT_FALSE(library.Open(u""));
    EXPECT_FALSE(library.IsOpen());
}

TEST(DynamicLibrary, ResolvesSymbolsAndMovesOwnership) {
    DynamicLibrary library;
    ASSERT_TRUE(library.Open(kSystemLibrary));
    EXPECT_NE(library.Symbol(kSystemSymbol), nullptr);
    EXPECT_EQ(library.Symbol("tivrel_no_such_symbol"), nullptr);

    DynamicLibrary moved(std::move(library));
    EXPECT_FALSE(library.IsOpen());
    EXPECT_TRUE(moved.IsOpen());
    DynamicLibrary assigned;
    assigned = std::move(moved);
    EXPECT_TRUE(assigned.IsOpen());
    EXPECT_NE(assigned.Symbol(kSystemSymbol), nullptr);
    assigned.Close();
    EXPECT_FALSE(assigned.IsOpen());

    // A failed Open leaves nothing open.
    ASSERT_TRUE(assigned.Open(kSystemLibrary));
    // The library that was open is given up even though the new one cannot be loaded.
    EXPECT_FALSE(assigned.Open(u"no-such-folder/libtivrel-missing.so"));
    EXPECT_FALSE(assigned.IsOpen());
}

}  // namespace
}  // namespace tivrel::platform
