// Names for new addendums: the ones a word file can carry and the ones that
// get a message instead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addendums/addendum_name.h"
#include "speller/test_support.h"

namespace tivrel {
namespace {

using test::U8;

constexpr std::u16string_view kPrefix = u"C:\\Addendums\\TivrelQASpellerH_sr_BA_cyr.";

TEST(AddendumName, UsableNamesPassAndBadOnesSayWhy) {
    struct Case {
        std::u16string Name;
        const char* Problem;  // a word of the message, or null when the name is usable
    };
    const std::u16string longest(kMaxFileNameLength - kPrefix.size() - 4, u'x');
    const std::vector<Case> cases = {
        {u"Medical", nullptr},
        {u"Медицина и право", nullptr},
        {u"v1.2 notes", nullptr},
        {u"CONTRACTS", nullptr},
        {u"COM0", nullptr},
        {u"Console", nullptr},
        {longest, nullptr},
        {u"a/b", "cannot hold"},
        {u"a\\b", "cannot hold"},
        {u"c:x", "cannot hold"},
        {u"what?", "cannot hold"},
        {u"tab\there", "cannot hold"},
        {u"CON", "device"},
        {u"nul", "device"},
        {u"Com1", "device"},
        {u"LPT9.notes", "device"},
        {u"aux ", "end with"},
        {u"notes.", "end with"},
        {u"notes...", "end with"},
        {longest + u"x", "at most 215 characters"},
        {std::u16string(300, u'ж'), "too long"},
    };
    ASSERT_EQ(longest.size(), 215u);
    for (const Case& c : cases) {
        const auto problem = AddendumNameProblem(c.Name, kPrefix);
        if (c.Problem == nullptr) {
            EXPECT_FALSE(problem) << U8(c.Name) << ": " << U8(problem.value_or(u""));
        } else {
            ASSERT_TRUE(problem) << U8(c.Name);
            EXPECT_NE(U8(*problem).find(c.Problem), std::string::npos) << U8(c.Name) << ": " << U8(*problem);
        }
    }
}

}  // namespace
}  // namespace tivrel
