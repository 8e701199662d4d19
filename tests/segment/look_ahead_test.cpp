// The look-ahead that finds the special tokens at the start of the pieces of
// a long run resumes its searches from window to window; its answers must be
// those of a fresh scan of each window.
#include <gtest/gtest.h>

#include <random>

#include "segment/look_ahead.h"
#include "segment/special_token.h"
#include "token_helpers.h"

namespace tivrel::segment {
namespace {

TEST(LookAhead, AgreesWithFreshScansOfForwardMovingWindows) {
    const std::vector<std::u16string> pieces = {
        u"a", u"Z", u"\u0436", u"1", u"25", u"0x1F", u".", u",", u"-", u"+", u"'", u"(", u")", u"/", u":", u"@",
        u"&", u"#", u";", u"*", u"=", u"<", u"%", u"_", u"\u00B7", u"$", u"e", u"x", u"http://", u"www.", u"&amp;",
        u"a@b.c", u"1.2.3.4", u"*.txt", u"\u00A0", u"1,000"};
    std::mt19937 random(5);
    for (int round = 0; round < 2000; ++round) {
        std::u16string text;
        const int count = 20 + static_cast<int>(random() % 200);
        for (int i = 0; i < count; ++i) text += pieces[random() % pieces.size()];
        const char16_t* s = text.data();
        const char16_t* e = s + text.size();
        TLookAhead lookAhead(s);
        const char16_t* limit = s;
        for (const char16_t* j = s; j < e; j += 1 + random() % 4) {
            limit = std::max(limit, std::min(e, j + 1 + random() % 40));  // never moves back
            if (limit <= j) continue;
            TWordClass cls = TQmLWord::wcWord;
            std::uint16_t flags = 0;
            const char16_t* fresh = ScanSpecialToken(j, limit, cls, TOptions{0}, flags);
            ASSERT_EQ(lookAhead.TokenEnd(j, limit) - j, fresh - j)
                << testing::A(std::u16string_view(j, static_cast<std::size_t>(limit - j)));
        }
    }
}

}  // namespace
}  // namespace tivrel::segment
