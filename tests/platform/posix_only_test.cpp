// What only the POSIX build does on its own: the settings file, the notifier
// on standard error, the locale taken from the environment.
#include "platform/notifier.h"
#include "platform/posix/settings_store.h"
#include "platform/posix/user_locale.h"
#include "platform/system.h"
#include "platform/text.h"

#include "scoped_environment.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace tivrel::platform {
namespace {

TEST(SettingsStore, EscapesKeepEveryValueOnItsLine) {
    detail::SettingsStore store;
    const std::u16string key = u"Software\\Qelmar\\Tivrel\\Speller";
    // The value mixes a real line feed and carriage return with a backslash followed by the letter
    // n. If backslashes were not escaped too, that last pair would come back from Parse as a line
    // feed.
    const std::u16string tricky = u"line1\nline2\r\\n=[x]";
    store.Set(key, u"AddendumsDir", u"/home/ђорђе/речници");
    // The name holds the two characters that structure the file, so Parse must split at the
    // separating '=' and not at the one inside the name.
    store.Set(key, u"name=with[sign", tricky);
    // Written out unescaped, this name would look like the heading of a new section.
    store.Set(key, u"[section-like]", u"v");
    const std::string text = store.Serialize();
    EXPECT_NE(text.find("[Software\\Qelmar\\Tivrel\\Speller]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("AddendumsDir=/home/ђорђе/речници\n"), std::string::npos) << text;

    const detail::SettingsStore parsed = detail::SettingsStore::Parse(text);
    EXPECT_EQ(parsed.Get(key, u"AddendumsDir"), std::u16string(u"/home/ђорђе/речници"));
    EXPECT_EQ(parsed.Get(key, u"name=with[sign"), tricky);
    EXPECT_EQ(parsed.Get(key, u"[section-like]"), std::u16string(u"v"));
    // Writing the parsed store again must give the same bytes, so neither the escapes nor the
    // order of entries may drift from one save to the next.
    EXPECT_EQ(parsed.Serialize(), text);
}

TEST(SettingsStore, ToleratesForeignLines) {
    // CRLF and LF endings are mixed, "orphan" stands before any heading, "garbage" has no '=', and
    // the last line has no line end. None of this may stop the valid entries from being read.
    const auto store = detail::SettingsStore::Parse("orphan=1\r\n[K]\r\ngarbage\r\nA=1\r\n\r\n[K2]\nA=2");
    EXPECT_FALSE(store.Get(u"", u"orphan").has_value());
    // Key and name are looked up without regard to case: "k" and "a" find the entry written as [K]
    // and A.
    EXPECT_EQ(store.Get(u"k", u"a"), std::u16string(u"1"));
    EXPECT_EQ(store.Get(u"K2", u"A"), std::u16string(u"2"));
    // A line break would cut the heading in two, and an empty key names no section.
    EXPECT_FALSE(detail::SettingsStore::IsValidKey(u"a\nb"));
    EXPECT_FALSE(detail::SettingsStore::IsValidKey(u""));
}

TEST(SettingsFile, LivesUnderTheConfigurationFolder) {
    testing::TempFolder folder;
    // Points the store at the temporary folder so that the test leaves the user's own settings
    // alone. Declared after the folder, it is destroyed first, and the variable is restored before
    // the folder goes.
    testing::ScopedEnvironment config("XDG_CONFIG_HOME", ToUtf8(folder.Path()));
    ASSERT_TRUE(WriteUserSetting(u"Software\\Qelmar\\Tivrel\\Speller", u"AddendumsDir", u"/x"));
    const auto text = ReadFileBytes(folder / u"tivrel/settings.ini");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "[Software\\Qelmar\\Tivrel\\Speller]\nAddendumsDir=/x\n");
    EXPECT_FALSE(WriteUserSetting(u"bad\nkey", u"a", u"b"));
}

TEST(UserLocale, FromTheEnvironmentInPrecedence) {
    struct Case {
        std::optional<std::string> all, collate, lang;
        std::string expected;
    };
    // The columns are LC_ALL, LC_COLLATE and LANG, and the first that is set and not empty decides
    // alone. So "C" in LC_ALL gives an empty name although the other two say sr_RS, while empty
    // strings let fr_FR through from LANG. The encoding is dropped, and of the modifiers only
    // those for a script survive: sr_RS.UTF-8@latin becomes sr_Latn_RS, but de_DE@euro is plain
    // de_DE.
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, ""},
        {std::nullopt, std::nullopt, "sr_RS.UTF-8", "sr_RS"},
        {std::nullopt, "sr_RS@latin", "en_US.UTF-8", "sr_Latn_RS"},
        {std::nullopt, std::nullopt, "sr_RS.UTF-8@latin", "sr_Latn_RS"},
        {std::nullopt, std::nullopt, "sr@cyrillic", "sr_Cyrl"},
        {std::nullopt, std::nullopt, "de_DE@euro", "de_DE"},
        {"de_DE.UTF-8", "sr_RS", "en_US", "de_DE"},
        {"", "", "fr_FR", "fr_FR"},
        {"C", "sr_RS", "sr_RS", ""},
        {"POSIX", std::nullopt, std::nullopt, ""},
        {"C.UTF-8", std::nullopt, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        // All three variables are set or removed on each pass, so the environment of the test run
        // can't influence a case.
        testing::ScopedEnvironment all("LC_ALL", c.all);
        testing::ScopedEnvironment collate("LC_COLLATE", c.collate);
        testing::ScopedEnvironment lang("LANG", c.lang);
        EXPECT_EQ(detail::UserLocale("LC_COLLATE"), c.expected) << c.expected;
    }
}

TEST(FormatThousands, UsesTheSeparatorOfTheLocale) {
    {
        testing::ScopedEnvironment all("LC_ALL", "en_US.UTF-8");
        EXPECT_EQ(FormatThousands(1200000), u"1,200,000");
    }
    {
        testing::ScopedEnvironment all("LC_ALL", "sr_RS.UTF-8");
        EXPECT_EQ(FormatThousands(1200000), u"1.200.000");
    }
}

TEST(SystemNotifier, WritesCaptionAndTextToStandardError) {
    ::testing::internal::CaptureStderr();
    // Show takes the text first and the caption second, while the printed line has them the other
    // way round.
    SystemNotifier().Show(u"Нема речника", u"Qelmar Tivrel SpellChecker", Notifier::Kind::Error);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Qelmar Tivrel SpellChecker: Нема речника\n");
}

TEST(ExpandEnvironment, UserNameFallsBackToThePosixNames) {
    testing::ScopedEnvironment username("USERNAME", std::nullopt);
    testing::ScopedEnvironment user("USER", "ђорђе");
    // With USERNAME removed the value comes from USER, and the name between the percent signs
    // matches in either case.
    EXPECT_EQ(ExpandEnvironment(u"%USERNAME%/%username%"), u"ђорђе/ђорђе");
}

}  // namespace
}  // namespace tivrel::platform
