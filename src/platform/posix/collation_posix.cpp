// Linguistic comparison and number formatting of the user's locale by ICU.
#include "platform/posix/user_locale.h"
#include "platform/text.h"
#include "platform/digit_grouping.h"

#include <unicode/ucol.h>
#include <unicode/unum.h>

#include <algorithm>
#include <climits>
#include <string>

namespace tivrel::platform {
namespace {

// AsUChar only reinterprets the pointer, which needs code units of equal width.
static_assert(sizeof(UChar) == sizeof(char16_t));

const UChar* AsUChar(std::u16string_view text) { return reinterpret_cast<const UChar*>(text.data()); }

// ICU takes 32-bit lengths, so a longer text takes part only with its first INT32_MAX units.
int32_t LengthOf(std::u16string_view text) {
    return static_cast<int32_t>(std::min<std::size_t>(text.size(), INT32_MAX));
}

UCollator* OpenCollator(LinguisticComparer::Case mode) {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open(detail::UserLocale("LC_COLLATE").c_str(), &status);
    if (U_FAILURE(status)) {
        // ICU functions return at once when the status they receive already holds a failure, so it
        // has to be cleared before the second attempt.
        status = U_ZERO_ERROR;
        collator = ucol_open("", &status);
        if (U_FAILURE(status)) return nullptr;
    }
    // Secondary strength ignores case but still tells accents apart; tertiary adds case. So "a"
    // and "A" are equal only in the insensitive mode, while "a" and "á" differ in both.
    ucol_setStrength(collator, mode == LinguisticComparer::Case::Sensitive ? UCOL_TERTIARY : UCOL_SECONDARY);
    return collator;
}

}  // namespace

struct LinguisticComparer::Impl {
    explicit Impl(Case mode) : collator(OpenCollator(mode)) {}
    ~Impl() {
        if (collator != nullptr) ucol_close(collator);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    UCollator* collator;  // null only when ICU has no data: then code-unit order
};

LinguisticComparer::LinguisticComparer(Case mode) : impl_(std::make_unique<Impl>(mode)) {}
LinguisticComparer::~LinguisticComparer() = default;

int LinguisticComparer::Compare(std::u16string_view left, std::u16string_view right) const {
    // This fallback may return values other than -1, 0 and 1, so callers should test the sign
    // only.
    if (impl_->collator == nullptr) return left.compare(right);
    switch (ucol_strcoll(impl_->collator, AsUChar(left), LengthOf(left), AsUChar(right), LengthOf(right))) {
        case UCOL_LESS: return -1;
        case UCOL_GREATER: return 1;
        default: return 0;
    }
}

// Gives bytes whose plain bytewise order matches Compare, so a text sorted many times is collated
// only once. Keys are comparable only if they come from comparers with the same locale and mode.
std::string LinguisticComparer::SortKey(std::u16string_view text) const {
    if (impl_->collator == nullptr) {
        // Big-endian code units keep code-unit order bytewise.
        std::string key;
        for (char16_t c : text) {
            // The high byte goes first: 0x00E9 becomes 00 E9 and 0x0141 becomes 01 41, so the
            // smaller unit sorts first.
            key.push_back(static_cast<char>(c >> 8));
            key.push_back(static_cast<char>(c & 0xFF));
        }
        return key;
    }
    std::string key(text.size() * 4 + 16, '\0');
    auto length = ucol_getSortKey(impl_->collator, AsUChar(text), LengthOf(text),
                                  reinterpret_cast<uint8_t*>(key.data()), static_cast<int32_t>(key.size()));
    // ICU reports the full length needed even when the buffer is too small, so one retry with
    // exactly that length is enough.
    if (length > static_cast<int32_t>(key.size())) {
        key.resize(static_cast<std::size_t>(length));
        length = ucol_getSortKey(impl_->collator, AsUChar(text), LengthOf(text),
                                 reinterpret_cast<uint8_t*>(key.data()), length);
    }
    // The terminating zero adds nothing to the order.
    key.resize(length > 0 ? static_cast<std::size_t>(length - 1) : 0);
    return key;
}

// Takes only the separator from the user's locale; the digits are always grouped by threes. With
// the comma, 1234567 becomes 1,234,567.
std::u16string FormatThousands(std::uint64_t value) {
    std::u16string separator = u",";
    UErrorCode status = U_ZERO_ERROR;
    UNumberFormat* format = unum_open(UNUM_DECIMAL, nullptr, 0, detail::UserLocale("LC_NUMERIC").c_str(),
                                      nullptr, &status);
    if (U_SUCCESS(status)) {
        UChar symbol[8];
        const int32_t length = unum_getSymbol(format, UNUM_GROUPING_SEPARATOR_SYMBOL, symbol, 8, &status);
        // A symbol that is empty or does not fit the buffer leaves the comma in place.
        if (U_SUCCESS(status) && length > 0 && length <= 8) separator.assign(symbol, symbol + length);
    }
    if (format != nullptr) unum_close(format);
    return detail::GroupDigits(value, separator);
}

}  // namespace tivrel::platform
