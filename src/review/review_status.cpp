/*
 * Builds the one-line summary of a check pass from its duration and word count, and leaves the
 * rate out when no time was measured.
 */
#include "review/review_status.h"

#include <cmath>

#include "platform/text.h"

namespace tivrel {

namespace {

std::u16string Decimal(std::uint64_t aValue) {
    const std::string digits = std::to_string(aValue);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace

std::u16string FormatReviewStatus(std::uint32_t aElapsedMs, std::int32_t aWordCount) {
    // Seconds are cut, not rounded: 12999 ms reads 12s, while 9999 ms still reads 9999ms.
    std::u16string text = aElapsedMs >= 10000 ? u"Elapsed Time: " + Decimal(aElapsedMs / 1000) + u"s"
                                              : u"Elapsed Time " + Decimal(aElapsedMs) + u"ms";
    std::u16string words = platform::FormatThousands(static_cast<std::uint64_t>(aWordCount < 0 ? 0 : aWordCount));
    if (words.size() < 10) words.append(10 - words.size(), u' ');  // left-aligned in ten places
    text += u"    Total Words: " + words;
    // Zero milliseconds would be a division by zero; 500 words in 250 ms give 2,000 per second.
    if (aElapsedMs != 0) {
        const double rate = static_cast<double>(aWordCount) / aElapsedMs * 1000.0;
        text += u"   (" + platform::FormatThousands(static_cast<std::uint64_t>(std::llround(rate))) + u" word/s)";
    }
    return text;
}

}  // namespace tivrel
