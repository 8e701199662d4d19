// Paths and texts in 8-bit form only where nothing is lost on the way, and
// the folder of the module that contains the code.
#include "platform/system.h"
#include "platform/text.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <optional>

namespace tivrel::platform {
namespace {

// Each case gives a code page, a text and the expected bytes, with nullopt where some character
// has no exact form. An empty text converts to an empty string, not to nullopt, so callers can
// tell it from a failure.
TEST(ToCodePageLossless, OnlyWhenEveryCharacterHasItsOwnForm) {
    struct Case {
        unsigned codePage;
        std::u16string text;
        std::optional<std::string> bytes;
    };
    // The literal of the first case is split before the "e" because a hex escape takes every hex
    // digit that follows it: "\xF0e" would be read as one oversized escape.
    const Case cases[] = {
        {1250, u"Đorđe", std::string("\xD0or\xF0" "e")},
        {1251, u"Ђорђе", std::string("\x80\xEE\xF0\x90\xE5")},
        {1252, u"Đorđe", std::nullopt},
        {1252, u"Čačak", std::nullopt},  // no look-alike 'C' either
        {1251, u"Đorđe Ђорђе", std::nullopt},
        {1252, u"plain", std::string("plain")},
        {kUtf8CodePage, u"Ђ", std::string("\xD0\x82")},
        {kUtf8CodePage, std::u16string(1, u'\xD800'), std::nullopt},
        {1252, u"", std::string()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToCodePageLossless(c.codePage, c.text), c.bytes) << c.codePage << " " << ToUtf8(c.text);
    }
}

TEST(NarrowPath, ThePathInTheCLibrarysFormOrNothing) {
    const std::u16string plain = u"folder" + std::u16string(1, PathSeparator()) + u"file.txt";
    EXPECT_EQ(NarrowPath(plain), ToUtf8(plain));
    // Half a surrogate pair is no character, so it has no UTF-8 or code page form and the whole
    // path is refused.
    EXPECT_EQ(NarrowPath(std::u16string{u'a', u'\xD800'}), std::nullopt);
    // A name that no single-byte ANSI code page holds.
    const std::u16string mixed = u"Đorđe Ђорђе";
#ifdef _WIN32
    // With UTF-8 as the ANSI code page the mixed name converts, so the refusal holds only for
    // other code pages.
    if (AnsiCodePage() != kUtf8CodePage) {
        EXPECT_EQ(NarrowPath(mixed), std::nullopt);
    }
#else
    EXPECT_EQ(NarrowPath(mixed), ToUtf8(mixed));
#endif
}

TEST(ShortPathName, NamesTheSameFileWhereTheSystemKeepsOne) {
    testing::TempFolder temp;
    const std::u16string folder = temp / u"Đorđe Ђорђе";
    ASSERT_TRUE(CreateDirectories(folder));
    // The space keeps the file name from being a valid 8.3 name itself, so a short name has to
    // differ from the long one.
    const std::u16string file = folder + PathSeparator() + u"word list.txt";
    ASSERT_TRUE(WriteFileBytes(file, "contents"));
    EXPECT_TRUE(ShortPathName(temp / u"missing.txt").empty());
    const std::u16string shortName = ShortPathName(file);
    // An empty result for an existing file means the volume keeps no short names, which is not a
    // failure.
    if (shortName.empty()) GTEST_SKIP() << "no short names here";
    EXPECT_EQ(ReadFileBytes(shortName), "contents");
}

TEST(OwnModuleFolder, TheFolderOfTheModuleFile) {
    const std::u16string file = OwnModuleFileName();
    const std::u16string folder = OwnModuleFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), PathSeparator());
    ASSERT_TRUE(file.starts_with(folder)) << ToUtf8(file);
    // No separator may follow the folder part, which rules out a result that is merely some parent
    // of the module's folder.
    EXPECT_EQ(file.find(PathSeparator(), folder.size()), std::u16string::npos);
    EXPECT_TRUE(DirectoryExists(folder));
}

}  // namespace
}  // namespace tivrel::platform
