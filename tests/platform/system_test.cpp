/*
 * Checks the system functions that behave alike on the supported platforms: expansion of %NAME%
 * references, the standard folders, the path of the running module and the millisecond counter.
 * Expansion runs against variables that the test sets or removes itself, while the other tests can
 * only check properties of whatever the machine returns. The tests share no state, since the
 * scoped variables are restored when their test ends.
 */
#include "platform/system.h"
#include "platform/text.h"

#include "scoped_environment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace tivrel::platform {
namespace {

struct ExpandCase {
    std::u16string text;
    std::u16string expanded;
};

TEST(ExpandEnvironment, DefinedNamesExpandAndUndefinedStayAsWritten) {
    testing::ScopedEnvironment defined("TIVREL_TEST_VALUE", "Ђурђевак");
    // Removes the variable in case the surrounding environment happens to define it.
    testing::ScopedEnvironment undefined("TIVREL_TEST_UNDEFINED", std::nullopt);
    // Text that names no defined variable must come back unchanged, percent signs included. In the
    // seventh case the closing percent of the undefined name must not be taken as the opening one
    // of the next.
    const ExpandCase cases[] = {
        {u"", u""},
        {u"plain text", u"plain text"},
        {u"%TIVREL_TEST_VALUE%", u"Ђурђевак"},
        {u"a\\%TIVREL_TEST_VALUE%\\b", u"a\\Ђурђевак\\b"},
        {u"%TIVREL_TEST_UNDEFINED%", u"%TIVREL_TEST_UNDEFINED%"},
        {u"x%TIVREL_TEST_UNDEFINED%y", u"x%TIVREL_TEST_UNDEFINED%y"},
        {u"%TIVREL_TEST_UNDEFINED%%TIVREL_TEST_VALUE%", u"%TIVREL_TEST_UNDEFINED%Ђурђевак"},
        {u"%TIVREL_TEST_VALUE%%TIVREL_TEST_VALUE%", u"ЂурђевакЂурђевак"},
        {u"50% off", u"50% off"},
        {u"100%", u"100%"},
        {u"%%", u"%%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExpandEnvironment(c.text), c.expanded) << ToUtf8(c.text);
    }
}

TEST(ExpandEnvironment, UserNameIsKnown) {
    const std::u16string name = ExpandEnvironment(u"%USERNAME%");
    EXPECT_FALSE(name.empty());
    // A percent sign left in the result would mean that the reference was returned unexpanded.
    EXPECT_EQ(name.find(u'%'), std::u16string::npos) << ToUtf8(name);
}

TEST(Folders, TempAndApplicationDataFolders) {
    const std::u16string temp = TempFolder();
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(temp.back(), PathSeparator());
    EXPECT_TRUE(DirectoryExists(temp.substr(0, temp.size() - 1)) || DirectoryExists(temp));

    const std::u16string appData = AppDataFolder();
    ASSERT_FALSE(appData.empty());
    // Unlike the temporary folder, this one comes without a closing separator, so callers must add
    // it.
    EXPECT_NE(appData.back(), PathSeparator());
}

TEST(Folders, OwnModuleIsThisTestProgram) {
    const std::u16string module = OwnModuleFileName();
    EXPECT_TRUE(FileExists(module)) << ToUtf8(module);
    EXPECT_NE(module.find(u"platform_tests"), std::u16string::npos) << ToUtf8(module);
}

TEST(TickCount, AdvancesInMilliseconds) {
    const std::uint32_t start = TickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::uint32_t elapsed = TickCount() - start;  // wraps correctly in unsigned arithmetic
    // The lower bound stays below the 50 ms slept because the counter may advance in coarse steps.
    EXPECT_GE(elapsed, 30u);
    EXPECT_LT(elapsed, 10000u);
}

}  // namespace
}  // namespace tivrel::platform
