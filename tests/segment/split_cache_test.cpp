// The splitting passes answer long spans from a cache of suffix data; its
// answers must be exactly those of the direct scans, also after the cached
// span grew to the front.
#include <gtest/gtest.h>

#include <random>

#include "segment/special_token.h"
#include "segment/split_cache.h"
#include "token_helpers.h"

namespace tivrel::segment {
namespace {

TEST(SplitCache, AgreesWithDirectScansOnEverySuffix) {
    const std::u16string alphabet = u"aZ\u0416\u04301 0.,-'\u2019:/@&#;*+=<>()%_\u00B7\u00ABxXeE?!";
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        std::u16string text;
        const std::size_t length = TSplitCache::kMinLength + random() % 60;
        for (std::size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        if (round % 3 == 0) text.replace(random() % length / 2, 7, u"http://");
        if (round % 5 == 0) text.replace(random() % length / 2, 5, u"a@b.c");
        const char16_t* s = text.data();
        const char16_t* e = s + text.size();
        const TOptions options = round % 2 == 0 ? TOptions{0} : TOptions{opNonBreakableApostrophes};
        TSplitCache cache;
        // Cover the back half first, then grow to the whole text.
        ASSERT_TRUE(cache.Cover(e - TSplitCache::kMinLength, e));
        ASSERT_TRUE(cache.Cover(s, e));
        for (const char16_t* j = s; j < e; ++j) {
            TWordClass directClass = TQmLWord::wcWord;
            std::uint16_t directFlags = 0;
            const char16_t* direct = ScanSpecialToken(j, e, directClass, options, directFlags);
            const TScanHints hints = cache.Hints(j);
            TWordClass cachedClass = TQmLWord::wcWord;
            std::uint16_t cachedFlags = 0;
            const char16_t* cached = ScanSpecialToken(j, e, cache.Shape(j, options), &hints, cachedClass, cachedFlags);
            ASSERT_EQ(cached, direct) << testing::A(std::u16string_view(j, e - j));
            ASSERT_EQ(cachedClass, directClass) << testing::A(std::u16string_view(j, e - j));
            ASSERT_EQ(cachedFlags, directFlags) << testing::A(std::u16string_view(j, e - j));
        }
    }
}

TEST(SplitCache, CoversOnlyLongSpansOrSpansEndingAtTheCachedEnd) {
    const std::u16string text(100, u'a');
    const char16_t* s = text.data();
    TSplitCache cache;
    EXPECT_FALSE(cache.Cover(s, s + 5));
    EXPECT_TRUE(cache.Cover(s + 50, s + 100));
    EXPECT_TRUE(cache.Cover(s + 95, s + 100));  // short, but the same end
    EXPECT_FALSE(cache.Cover(s + 10, s + 20));
    cache.Remember(s + 60, s + 64, TQmLWord::wcOther, okURI);
    ASSERT_NE(cache.Scanned(s + 60), nullptr);
    EXPECT_TRUE(cache.Cover(s, s + 100));  // growing keeps what was scanned
    const TSplitCache::TScan* scan = cache.Scanned(s + 60);
    ASSERT_NE(scan, nullptr);
    EXPECT_EQ(scan->length, 4);
    EXPECT_EQ(scan->cls, TQmLWord::wcOther);
    EXPECT_EQ(scan->flags, okURI);
    EXPECT_EQ(cache.Scanned(s + 10), nullptr);
    EXPECT_TRUE(cache.Cover(s + 50, s + 90));  // another end: nothing scanned yet
    EXPECT_EQ(cache.Scanned(s + 60), nullptr);
}

}  // namespace
}  // namespace tivrel::segment
