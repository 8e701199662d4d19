#include "platform/system.h"

#include "scoped_environment.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <memory>

namespace tivrel::platform {
namespace {

const std::u16string kKey = u"Software\\Qelmar\\Tivrel\\PlatformTest";

// Natively the store lives under a private configuration folder; on Windows
// it is the registry of the test prefix.
class UserSettings : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef _WIN32
        config_ = std::make_unique<testing::ScopedEnvironment>("XDG_CONFIG_HOME", ToUtf8(folder_.Path()));
#endif
    }
    testing::TempFolder folder_;
    std::unique_ptr<testing::ScopedEnvironment> config_;
};

TEST_F(UserSettings, RoundTripsValuesUnderTheirKeyAndName) {
    const std::u16string path = u"C:\\Users\\Ђорђе\\Речници=1;[x]";
    ASSERT_TRUE(WriteUserSetting(kKey, u"AddendumsDir", path));
    EXPECT_EQ(ReadUserSetting(kKey, u"AddendumsDir"), path);
    EXPECT_FALSE(ReadUserSetting(kKey, u"Missing").has_value());
    EXPECT_FALSE(ReadUserSetting(kKey + u"\\Other", u"AddendumsDir").has_value());

    // A second value and a second key leave the first alone; names ignore case.
    ASSERT_TRUE(WriteUserSetting(kKey, u"Other", u""));
    ASSERT_TRUE(WriteUserSetting(kKey + u"\\Sub", u"AddendumsDir", u"sub"));
    EXPECT_EQ(ReadUserSetting(kKey, u"addendumsdir"), path);
    EXPECT_EQ(ReadUserSetting(kKey, u"Other"), std::u16string());
    EXPECT_EQ(ReadUserSetting(kKey + u"\\Sub", u"AddendumsDir"), std::u16string(u"sub"));

    ASSERT_TRUE(WriteUserSetting(kKey, u"AddendumsDir", u"replaced"));
    EXPECT_EQ(ReadUserSetting(kKey, u"AddendumsDir"), std::u16string(u"replaced"));
}

}  // namespace
}  // namespace tivrel::platform
