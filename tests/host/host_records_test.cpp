/*
 * Checks how the text pointers of a host segment record are read. The record can carry each text
 * in ANSI and in wide form; its accessors convert when the requested form is missing, while
 * SegmentFromHost builds a segment from the wide texts and keeps the id pointer as it is. Null
 * pointers give empty texts on both paths.
 */
#include "host/host_records.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text.h"
#include "host/segment_from_host.h"

namespace tivrel {
namespace {

TEST(HostRecords, AccessorsPreferTheirFormAndFallBack) {
    const std::string ansiSource = platform::ToAnsi(u"source é");
    // The ANSI and wide texts differ, so each result shows which form was read.
    TQASegmentInfo both{ansiSource.c_str(), "ansi target", u"wide source", u"wide target", nullptr};
    EXPECT_EQ(both.SourceAsString(), u"wide source");
    EXPECT_EQ(both.TargetAsString(), u"wide target");
    EXPECT_EQ(both.SourceAsAnsiString(), ansiSource);
    EXPECT_EQ(both.TargetAsAnsiString(), "ansi target");

    TQASegmentInfo ansiOnly{ansiSource.c_str(), "t", nullptr, nullptr, nullptr};
    EXPECT_EQ(ansiOnly.SourceAsString(), platform::FromAnsi(ansiSource));
    EXPECT_EQ(ansiOnly.TargetAsString(), u"t");

    TQASegmentInfo wideOnly{nullptr, nullptr, u"s", u"t", nullptr};
    EXPECT_EQ(wideOnly.SourceAsAnsiString(), "s");
    EXPECT_EQ(wideOnly.TargetAsAnsiString(), "t");

    TQASegmentInfo none{};
    EXPECT_EQ(none.SourceAsString(), u"");
    EXPECT_EQ(none.TargetAsString(), u"");
    EXPECT_EQ(none.SourceAsAnsiString(), "");
    EXPECT_EQ(none.TargetAsAnsiString(), "");
}

TEST(HostRecords, SegmentFromHostTakesTheWideTextsAndTheIdAsGiven) {
    int marker = 0;
    // The literal is split because "b" is a hex digit and would otherwise be read as part of the
    // \xD800 escape.
    const std::u16string lone = std::u16string(u"a\xD800" u"b\xDFFF");
    TQASegmentInfo info{"ignored", nullptr, u"извор", lone.c_str(), &marker};
    const auto seg = SegmentFromHost(info);
    EXPECT_EQ(seg->Id(), &marker);
    EXPECT_EQ(seg->Source(), u"извор");
    EXPECT_EQ(seg->Target(), lone);  // lone surrogates are kept, not repaired

    const auto empty = SegmentFromHost(TQASegmentInfo{nullptr, nullptr, nullptr, nullptr, nullptr});
    EXPECT_EQ(empty->Id(), nullptr);
    EXPECT_EQ(empty->Source(), u"");
    EXPECT_EQ(empty->Target(), u"");

    // 1,048,576 code units, to show that a long target is not cut.
    const std::u16string big(1 << 20, u'ж');
    const auto large = SegmentFromHost(TQASegmentInfo{nullptr, nullptr, u"", big.c_str(), nullptr});
    EXPECT_EQ(large->Target().size(), big.size());
}

}  // namespace
}  // namespace tivrel
