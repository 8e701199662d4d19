#include "segment/placeholders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tivrel::segment {
namespace {

// The placeholders of each text, as the substrings they cover.
std::vector<std::u16string> Found(std::u16string_view aText) {
    std::vector<TTextSpan> spans;
    FindPlaceholders(aText, spans);
    std::vector<std::u16string> out;
    for (const TTextSpan& s : spans) out.emplace_back(aText.substr(static_cast<std::size_t>(s.Start), static_cast<std::size_t>(s.Length)));
    return out;
}

using TFound = std::vector<std::u16string>;

TEST(Placeholders, EveryFormOfTheTable) {
    const struct {
        const char16_t* text;
        TFound expected;
    } cases[] = {
        // printf, positional, flags, width, precision, length, gettext's I flag
        {u"Датотека %s није нађена", {u"%s"}},
        {u"%1$s од %2$d", {u"%1$s", u"%2$d"}},
        {u"%-10.3lf и %5.2f", {u"%-10.3lf", u"%5.2f"}},
        {u"%lu бајтова, %ld, %lld, %zu, %I64d", {u"%lu", u"%ld", u"%lld", u"%zu", u"%I64d"}},
        {u"%Id датотека", {u"%Id"}},
        {u"%*d и %.*s", {u"%*d", u"%.*s"}},
        {u"100%% готово", {u"%%"}},
        {u"%(name)s и %(count)d", {u"%(name)s", u"%(count)d"}},
        // numbered arguments
        {u"%1 од %2, %L1", {u"%1", u"%2", u"%L1"}},
        // braces
        {u"{0} од {1}", {u"{0}", u"{1}"}},
        {u"{0:N2} и {0,-10:N2} и {1, 8}", {u"{0:N2}", u"{0,-10:N2}", u"{1, 8}"}},
        {u"{name} и {name!r} и {user.name} и {items[0]} и {} и {:>8}",
         {u"{name}", u"{name!r}", u"{user.name}", u"{items[0]}", u"{}", u"{:>8}"}},
        {u"{{name}} и {{ user.name }}", {u"{{name}}", u"{{ user.name }}"}},
        // shell and template variables
        {u"${HOME} и ${name:-подразумевано} и $USER", {u"${HOME}", u"${name:-подразумевано}", u"$USER"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Found(c.text), c.expected);
}

TEST(Placeholders, TextThatOnlyLooksLikeOne) {
    const char16_t* texts[] = {
        u"50% од укупног",        // the space flag is not taken
        u"100 %",                 // a lone sign
        u"{име}",                 // an argument name in Cyrillic is text
        u"{count, plural, one {# датотека} other {# датотеке}}",  // a message pattern's texts are checked
        u"US$ 5 и $5",            // money
        u"{0",                    // unclosed
        u"{{ }}",                 // empty template
        u"%123 и %L",             // numbered arguments have one or two digits
    };
    for (std::size_t i = 0; i < std::size(texts); ++i) EXPECT_TRUE(Found(texts[i]).empty()) << "text " << i;
}

TEST(Placeholders, EscapedBracesAroundANumberedArgument) {
    // {{0}} writes a literal {0}: the argument inside still stands for text.
    EXPECT_EQ(Found(u"{{0}}"), (TFound{u"{0}"}));
}

TEST(Placeholders, InsideSpanTakesOnlyRangesWithinOneSpan) {
    std::vector<TTextSpan> spans;
    const std::u16string_view text = u"ab %(name)s cd {0:N2}";
    FindPlaceholders(text, spans);
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_TRUE(InsideSpan(spans, 5, 4));    // name
    EXPECT_TRUE(InsideSpan(spans, 10, 1));   // s
    EXPECT_FALSE(InsideSpan(spans, 0, 2));   // ab
    EXPECT_FALSE(InsideSpan(spans, 12, 2));  // cd
    EXPECT_FALSE(InsideSpan(spans, 10, 3));  // from inside to beyond the span
    EXPECT_TRUE(InsideSpan(spans, 18, 2));   // N2
    EXPECT_FALSE(InsideSpan({}, 0, 1));
}

TEST(Placeholders, HostileTextsEndAndStayInside) {
    std::u16string many(100000, u'%');
    EXPECT_EQ(Found(many).size(), 50000u);  // %% each
    std::u16string braces = u"{" + std::u16string(100000, u'a');
    EXPECT_TRUE(Found(braces).empty());
    std::u16string unclosed = u"{0:" + std::u16string(100000, u'x');
    EXPECT_TRUE(Found(unclosed).empty());
    // Texts that end inside a form: nothing read past the end, nothing found
    // but the one numbered argument that "%1$" starts with.
    for (std::u16string_view tail : {u"%", u"%(", u"%(a", u"{", u"{{a", u"${", u"${a", u"$", u"%-", u"%.", u"{a[", u"{0!"})
        EXPECT_TRUE(Found(tail).empty());
    EXPECT_EQ(Found(u"%1$"), (TFound{u"%1"}));
}

}  // namespace
}  // namespace tivrel::segment
