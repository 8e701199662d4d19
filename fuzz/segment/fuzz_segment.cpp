// Fuzzes the tokenizer and the special-words loader. The first byte picks
// the tokenizer options (bits 0-2), whether a special-words list is used
// (bit 3), how the rest is read (bit 4: UTF-8, else raw UTF-16 code units,
// lone surrogates and NULs included) and whether the rest is also loaded as
// a special-words file (bit 5). Aborts when a token invariant breaks.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text.h"
#include "segment/special_word_list.h"
#include "segment/word_list.h"
#include "fuzz/fuzz_require.h"

namespace {

using namespace tivrel::segment;
using tivrel::fuzz::Require;

void CheckTokens(std::u16string_view aText, TOptions aOptions, const TQmLSpecialWordList* aSpecials) {
    const TQmLWordList list(aText, aOptions, aSpecials);
    std::int64_t pos = 0;
    for (const TQmLWord& word : list.Words()) {
        Require(word.FPos == pos, "tokens follow each other without gap or overlap");
        Require(word.FLen >= 1, "every token has at least one code unit");
        Require(word.FClass <= TQmLWord::wcOther, "the class is one of the eight");
        (void)word.FlagsAsString();
        pos = word.End();
    }
    Require(pos == static_cast<std::int64_t>(aText.size()), "the tokens cover the whole text");
}

std::u16string RawUtf16(std::string_view aBytes) {
    std::u16string text(aBytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(aBytes[2 * i]) |
                                        (static_cast<unsigned char>(aBytes[2 * i + 1]) << 8));
    return text;
}

const TQmLSpecialWordList& FixedSpecials() {
    static const TQmLSpecialWordList list = [] {
        TQmLSpecialWordList l;
        l.LoadFromBytes(
            "\xEF\xBB\xBF"
            "New York\tCity\nNew York City\tCity\nNew\n3M\nx\nab <ut\nAT<b\n<ut>\n. .\n'\n"
            "\xD0\x91\xD0\xB5\xD0\xBE\xD0\xB3\xD1\x80\xD0\xB0\xD0\xB4\tCity\n",
            false);
        return l;
    }();
    return list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
    if (aSize == 0) return 0;
    const std::uint8_t mode = aData[0];
    const std::string_view rest(reinterpret_cast<const char*>(aData + 1), aSize - 1);
    const auto options = static_cast<TOptions>(mode & 7);
    const std::u16string text = (mode & 0x10) != 0 ? tivrel::platform::FromUtf8(rest) : RawUtf16(rest);
    const TQmLSpecialWordList* specials = (mode & 0x08) != 0 ? &FixedSpecials() : nullptr;
    CheckTokens(text, options, specials);
    if ((mode & 0x20) != 0) {
        TQmLSpecialWordList loaded;
        loaded.LoadFromBytes(rest, (mode & 0x40) != 0);
        for (std::int32_t i = 1; i < loaded.Count(); ++i)
            Require(loaded.Comparer().Compare(loaded[i - 1], loaded[i]) <= 0, "the loaded list is sorted");
        CheckTokens(text, options, &loaded);
        CheckTokens(u"New York, \u0411\u0435\u043E\u0433\u0440\u0430\u0434 x<ut>y</ut> AT&T 3M.", options, &loaded);
    }
    return 0;
}
