/*
 * Checks the file functions on real files, each test in a temporary folder of its own. Failures
 * are reported through return values: false for actions, and an empty optional for reads and
 * queries, which keeps a missing file distinct from an empty one. Counting the folder's entries
 * afterwards shows whether a write left anything besides its target.
 */
#include "platform/system.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace tivrel::platform {
namespace {

// All 256 values twice, 512 bytes. They include NUL and line ends, so a text mode conversion or a
// stop at NUL would change the contents.
std::string AllByteValues() {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
    return bytes + bytes;
}

TEST(Files, WriteReadReplaceDelete) {
    testing::TempFolder folder;
    // A non-ASCII name checks the path conversion on both systems.
    const std::u16string file = folder / u"речник.txt";
    EXPECT_FALSE(FileExists(file));
    EXPECT_FALSE(ReadFileBytes(file).has_value());

    ASSERT_TRUE(WriteFileBytes(file, AllByteValues()));
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(DirectoryExists(file));
    EXPECT_EQ(ReadFileBytes(file), AllByteValues());

    // Replacing with shorter contents leaves no tail and no temporary file.
    ASSERT_TRUE(WriteFileBytes(file, "short"));
    EXPECT_EQ(ReadFileBytes(file), std::string("short"));
    ASSERT_TRUE(WriteFileBytes(file, ""));
    // An empty file gives an empty string, not an empty optional as a missing one does.
    EXPECT_EQ(ReadFileBytes(file), std::string());
    EXPECT_EQ(folder.EntryCount(), 1u);

    EXPECT_TRUE(DeleteFileAt(file));
    EXPECT_FALSE(FileExists(file));
    // Deleting reports false when there is nothing left to delete.
    EXPECT_FALSE(DeleteFileAt(file));
    EXPECT_EQ(folder.EntryCount(), 0u);
}

TEST(Files, WritesThatCannotSucceedFailWithoutTraces) {
    testing::TempFolder folder;
    const std::u16string missingFolder = folder / u"missing";
    // Writing does not create the parent folder; CreateDirectories has to come first.
    EXPECT_FALSE(WriteFileBytes(missingFolder + PathSeparator() + u"file.txt", "x"));

    ASSERT_TRUE(CreateDirectories(missingFolder));
    EXPECT_FALSE(WriteFileBytes(missingFolder, "x"));  // a folder is not a file
    EXPECT_TRUE(DirectoryExists(missingFolder));
    EXPECT_FALSE(ReadFileBytes(missingFolder).has_value());
    EXPECT_FALSE(DeleteFileAt(missingFolder));
    // The folder itself is the one entry, so the refused write left no temporary file beside it.
    EXPECT_EQ(folder.EntryCount(), 1u);
}

TEST(Files, CreateDirectoriesMakesParents) {
    testing::TempFolder folder;
    const char16_t s = PathSeparator();
    // The / binds before the +, so the folder is joined with "a" first and the deeper levels are
    // appended to that path.
    const std::u16string deep = folder / u"a" + s + u"бб" + s + u"c";
    EXPECT_FALSE(DirectoryExists(deep));
    EXPECT_TRUE(CreateDirectories(deep));
    EXPECT_TRUE(DirectoryExists(deep));
    EXPECT_FALSE(FileExists(deep));
    EXPECT_TRUE(CreateDirectories(deep));  // already there
    EXPECT_TRUE(CreateDirectories(deep + s));

    ASSERT_TRUE(WriteFileBytes(folder / u"file", "x"));
    // A file stands where a parent folder is needed, so the path cannot be created.
    EXPECT_FALSE(CreateDirectories(folder / u"file" + s + u"sub"));
}

TEST(Files, PrefixAndSize) {
    testing::TempFolder folder;
    const std::u16string file = folder / u"речник.dic";
    EXPECT_FALSE(ReadFilePrefix(file, 4).has_value());
    EXPECT_FALSE(FileSize(file).has_value());
    ASSERT_TRUE(WriteFileBytes(file, AllByteValues()));
    EXPECT_EQ(FileSize(file), 512u);
    // No bytes, a few, one less than the file's 512, exactly all, and more than there are. A limit
    // beyond the end is not an error and returns the whole file.
    const std::pair<std::size_t, std::string> cases[] = {
        {0, ""}, {3, AllByteValues().substr(0, 3)}, {511, AllByteValues().substr(0, 511)},
        {512, AllByteValues()}, {100000, AllByteValues()}};
    for (const auto& [maxBytes, prefix] : cases) EXPECT_EQ(ReadFilePrefix(file, maxBytes), prefix) << maxBytes;

    ASSERT_TRUE(CreateDirectories(folder / u"sub"));
    EXPECT_FALSE(ReadFilePrefix(folder / u"sub", 4).has_value());
    EXPECT_FALSE(FileSize(folder / u"sub").has_value());
}

TEST(Files, ModificationTimeGrowsWhenRewritten) {
    testing::TempFolder folder;
    const std::u16string file = folder / u"stamp.txt";
    EXPECT_FALSE(FileModificationTime(file).has_value());
    ASSERT_TRUE(WriteFileBytes(file, "one"));
    const auto first = FileModificationTime(file);
    ASSERT_TRUE(first.has_value());
    // Without a pause both writes could fall into one tick of the file system's clock and get
    // equal times, and the strict comparison below would fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(WriteFileBytes(file, "two"));
    const auto second = FileModificationTime(file);
    ASSERT_TRUE(second.has_value());
    EXPECT_GT(*second, *first);
}

}  // namespace
}  // namespace tivrel::platform
