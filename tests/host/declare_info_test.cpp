/*
 * Checks how a declaration claims the global reference, fills the record it gives the host and
 * calls functions by index. Constructing a TDeclareInfo takes the reference if it is free, and
 * destroying the holder or releasing it clears it, so this state is shared between tests and must
 * be empty when each one starts. Functions get indices from 1, are walked with a cursor kept in
 * the declaration, and are dispatched through the same indices.
 */
#include "host/declare_info.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/system.h"
#include "platform/text.h"

namespace tivrel {
namespace {

// Each test owns the declarations it makes and leaves the global reference empty.
class DeclareInfoTest : public ::testing::Test {
protected:
    // A fatal failure here skips the test body, so a reference left behind is reported at once and
    // not as a wrong owner later.
    void SetUp() override { ASSERT_EQ(GlobalDeclaration(), nullptr); }
    void TearDown() override { ReleaseGlobalDeclaration(); }
};

TEST_F(DeclareInfoTest, FirstDeclarationBecomesGlobalLaterOnesDoNot) {
    TDeclareInfo first(u"A", u"", u"");
    EXPECT_EQ(GlobalDeclaration(), &first);
    TDeclareInfo second(u"B", u"", u"");
    EXPECT_EQ(GlobalDeclaration(), &first);
    EXPECT_EQ(ReleaseGlobalDeclaration(), &first);
    // The second declaration is still alive, but releasing the first does not promote it.
    EXPECT_EQ(GlobalDeclaration(), nullptr);
}

TEST_F(DeclareInfoTest, ADestroyedDeclarationLeavesNoDanglingReference) {
    {
        TDeclareInfo gone(u"A", u"", u"");
        EXPECT_EQ(GlobalDeclaration(), &gone);
    }
    EXPECT_EQ(GlobalDeclaration(), nullptr);
    // The slot was cleared by the destructor, so the next declaration can claim it.
    TDeclareInfo first(u"B", u"", u"");
    { TDeclareInfo other(u"C", u"", u""); }  // not the global one: leaves it alone
    EXPECT_EQ(GlobalDeclaration(), &first);
}

TEST_F(DeclareInfoTest, DefaultsAndConfigFileName) {
    TDeclareInfo d(u"Spellcheck", u"Spell checker", u"Spelling, spell check");
    EXPECT_EQ(d.Name(), u"Spellcheck");
    EXPECT_EQ(std::u16string(d.Description()), u"Spell checker");
    EXPECT_FALSE(d.AllowsUnicode());
    EXPECT_FALSE(d.AllowsAnsi());
    EXPECT_EQ(d.Version(), 0);
    EXPECT_EQ(d.Info()->StructVersion, 0);
    EXPECT_EQ(d.CurrentFunc(), 0);
    const std::u16string user = platform::ExpandEnvironment(u"%username%");
    EXPECT_EQ(d.ConfigFile(), u"TivrelPlugin.Spellcheck." + user + u".xml");
    d.SetAllowsAnsi(true);
    // True is stored as all 32 bits set, not as 1.
    EXPECT_EQ(d.Info()->AllowsAnsi, 0xFFFFFFFFu);
}

TEST_F(DeclareInfoTest, LongDescriptionIsCutAt255WithoutTouchingTheNextField) {
    const std::u16string longText(300, u'д');
    TDeclareInfo d(u"X", longText, u"kw");
    const TQAPluginDeclareInfo* info = d.Info();
    // Of the 300 letters, indices 0 to 254 are kept and index 255 holds the terminator. An
    // unbounded copy would run on into Keywords.
    EXPECT_EQ(std::u16string(info->Description), std::u16string(255, u'д'));
    EXPECT_EQ(info->Description[255], u'\0');
    EXPECT_EQ(std::u16string(info->Keywords), u"kw");

    TDeclareInfo k(u"Y", u"", longText);
    EXPECT_EQ(std::u16string(k.Info()->Keywords).size(), 255u);
    EXPECT_EQ(k.Info()->Version, 0);  // the field after Keywords
}

TEST_F(DeclareInfoTest, EnumerationCursor) {
    TDeclareInfo d(u"X", u"", u"");
    EXPECT_EQ(d.GetFirstFunction(), 0);  // empty table: cursor stays at 1
    EXPECT_EQ(d.CurrentFunc(), 1);
    d.AddFunction("one", {}, {}, {}, {}, {});
    d.SetCurrentFunc(0);
    // An entry exists now, yet the walk has to be started with GetFirstFunction.
    EXPECT_EQ(d.GetNextFunction(), 0);  // cursor 0: not started
    EXPECT_EQ(d.AddFunction("two", {}, {}, {}, {}, {}), 2);
    EXPECT_EQ(d.GetFirstFunction(), 1);
    EXPECT_EQ(d.GetNextFunction(), 2);
    EXPECT_EQ(d.GetNextFunction(), 0);
    EXPECT_EQ(d.GetNextFunction(), 0);
    // With two entries the cursor stops at 3, one past the last, however often the end is reached.
    EXPECT_EQ(d.CurrentFunc(), 3);
}

TEST_F(DeclareInfoTest, DispatchReachesTheIndexedEntryAndRejectsInvalidIndices) {
    TDeclareInfo d(u"X", u"", u"");
    std::string calls;
    TQAPluginResult result{};
    TQASegmentInfo seen{};
    // Each callback appends its letter and entry number, so one string records which entry ran and
    // in what order; "p" marks a non-null parameter.
    d.AddFunction(
        "first", [&](void* p) { calls += p ? "B1p " : "B1 "; }, [&] { calls += "E1 "; },
        [&](TQASegmentInfo s) {
            seen = s;
            calls += "S1 ";
            return static_cast<void*>(&result);
        },
        [&] { calls += "F1 "; return &result; }, [&] { calls += "N1 "; return &result; });
    d.AddFunction("second", [&](void*) { calls += "B2 "; }, {}, {}, {}, {});

    // One negative index, the 0 that means "none", and 3, which is one past the two entries.
    for (int bad : {-1, 0, 3}) {
        d.ProcessBegin(bad, nullptr);
        d.ProcessEnd(bad);
        EXPECT_EQ(d.ProcessSegment(bad, TQASegmentInfo{}), nullptr);
        EXPECT_EQ(d.GetFirstResult(bad), nullptr);
        EXPECT_EQ(d.GetNextResult(bad), nullptr);
        ASSERT_NE(d.GetFunctionName(bad), nullptr);
        EXPECT_STREQ(d.GetFunctionName(bad), "");
    }
    EXPECT_EQ(calls, "");

    int param = 0;
    d.ProcessBegin(1, &param);
    d.ProcessBegin(2, nullptr);
    TQASegmentInfo info{};
    info.SegId = &param;
    EXPECT_EQ(d.ProcessSegment(1, info), &result);
    EXPECT_EQ(seen.SegId, &param);
    EXPECT_EQ(d.GetFirstResult(1), &result);
    EXPECT_EQ(d.GetNextResult(1), &result);
    d.ProcessEnd(1);
    EXPECT_EQ(d.GetFirstResult(2), nullptr);  // entry without that callback
    EXPECT_EQ(calls, "B1p B2 S1 F1 N1 E1 ");
    EXPECT_STREQ(d.GetFunctionName(2), "second");
}

TEST_F(DeclareInfoTest, SetConfigFile) {
    TDeclareInfo d(u"X", u"", u"");
    d.SetConfigFile(nullptr);
    EXPECT_EQ(d.ConfigFile(), u"");
    d.SetConfigFile("C:\\Users\\ana\\cfg.xml");
    EXPECT_EQ(d.ConfigFile(), u"C:\\Users\\ana\\cfg.xml");
    // The system code page may lack é, so the expected name is decoded from the same bytes, not
    // written as a literal.
    const std::string ansi = platform::ToAnsi(u"C:\\Dokumenti\\é.xml");
    d.SetConfigFile(ansi.c_str());
    EXPECT_EQ(d.ConfigFile(), platform::FromAnsi(ansi));
}

}  // namespace
}  // namespace tivrel
