// Enclosing delimiter pairs and markup tags.
#include <gtest/gtest.h>

#include "segment/char_classes.h"
#include "segment/delimiters.h"
#include "segment/tag_scanner.h"
#include "token_helpers.h"

namespace tivrel::segment {
namespace {

using testing::U;

TEST(DelimiterPairs, CaseTable) {
    struct Case {
        const char* text;
        bool found;
        int length;
    };
    const Case cases[] = {
        {"(ab)", false, 0},  // four characters or fewer never match
        {"(a)", false, 0},
        {"(abc)", true, 1},
        {"(*ab*)", true, 2},
        {"(*abc)", true, 1},  // "(*" without "*)" still lets "(" match
        {"(*ab)", true, 1},
        {"/*ab*/", true, 2},
        {"[abc]", true, 1},
        {"{abc}", true, 1},
        {"<abc>", true, 1},
        {"\"abc\"", true, 1},
        {"'abc'", true, 1},
        {"\u00ABabc\u00BB", true, 1},
        {"(abc]", false, 0},  // a one-character opening without its closing ends the search
        {"(abc\"", false, 0},
        {"abc)", false, 0},
        {"((a))", true, 1},
        {"\u00BBabc\u00AB", false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        const std::u16string text = U(k.text);
        std::int32_t length = -1;
        EXPECT_EQ(FindDelimiterPair(text.data(), text.data() + text.size(), length), k.found);
        if (k.found) {
            EXPECT_EQ(length, k.length);
        }
    }
}

// The splitting passes skip the delimiter search for a token that does not
// begin with a break character.
TEST(DelimiterPairs, EveryOpeningBeginsWithABreakCharacter) {
    const std::u16string closings[] = {u")", u"]", u"}", u">", u"\"", u"'", u"\u00BB", u"*)", u"*/"};
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        for (const std::u16string& closing : closings) {
            const std::u16string text = std::u16string(1, static_cast<char16_t>(c)) + u"*abc" + closing;
            std::int32_t length = 0;
            if (FindDelimiterPair(text.data(), text.data() + text.size(), length)) {
                EXPECT_TRUE(IsBreakChar(static_cast<char16_t>(c))) << static_cast<int>(c);
            }
        }
    }
}

TEST(Tags, CaseTable) {
    struct Case {
        const char* text;
        int end;  // 0 = not a tag
    };
    const Case cases[] = {
        {"<b>", 3},
        {"<b>rest", 3},
        {"</b>", 4},
        {"</b >", 5},
        {"<br/>", 5},
        {"<br />", 6},
        {"<a   >", 6},
        {"<a href=\"x\">", 12},
        {"<a href = 'x'>", 14},  // blanks around "=" are allowed
        {"<a b=\"1\" c='2'>", 15},
        {"<a b='1'/>", 10},
        {"<a b=\"&amp;\">", 13},
        {"<a b=\"&#169;\">", 14},
        {"<a b=\"&#xA9;\">", 14},
        {"<ns:tag-name.x_y>", 17},
        {"<_a>", 4},
        {"<:a>", 4},
        {"<\u0442\u0435\u0433>", 5},
        {"<a href>", 0},  // an attribute without a value
        {"<a href=x>", 0},
        {"<a b='1'c='2'>", 0},
        {"<a b=\"x<y\">", 0},
        {"<a b=\"&\">", 0},
        {"<a b=\"&x\">", 0},
        {"<a b=\"&#XA9;\">", 0},
        {"<a b=\"unterminated", 0},
        {"<a b=", 0},
        {"<a/ >", 0},
        {"< b>", 0},
        {"<1>", 0},
        {"<!-- c -->", 0},
        {"<?xml?>", 0},
        {"</>", 0},
        {"</a", 0},
        {"<a", 0},
        {"<", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        const std::u16string text = U(k.text);
        EXPECT_EQ(ScanTag(text.data(), text.data() + text.size()) - text.data(), k.end);
    }
    // A NUL inside a quoted value ends the value without a tag.
    const std::u16string withNul = std::u16string(u"<a b=\"x") + u'\0' + u"y\">";
    EXPECT_EQ(ScanTag(withNul.data(), withNul.data() + withNul.size()), withNul.data());
}

}  // namespace
}  // namespace tivrel::segment
