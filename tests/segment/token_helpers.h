// Helpers that turn token arrays into readable strings for the case tables.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"
#include "segment/special_word_list.h"
#include "segment/word_list.h"

namespace tivrel::segment::testing {

inline std::u16string U(std::string_view aUtf8) { return platform::FromUtf8(aUtf8); }
inline std::string A(std::u16string_view aText) { return platform::ToUtf8(aText); }

// "text|Class|Flags" per token.
inline std::vector<std::string> Describe(const TQmLWordList& aList, std::u16string_view aText) {
    std::vector<std::string> out;
    for (const TQmLWord& word : aList.Words())
        out.push_back(A(word.TextIn(aText)) + "|" + A(word.ClassAsString()) + "|" + A(word.FlagsAsString()));
    return out;
}

inline std::vector<std::string> Tokenize(std::string_view aUtf8, TOptions aOptions = 0,
                                         const TQmLSpecialWordList* aSpecials = nullptr) {
    const std::u16string text = U(aUtf8);
    const TQmLWordList list(text, aOptions, aSpecials);
    return Describe(list, text);
}

// A special-words list from the lines of a file (UTF-8 with a byte-order mark).
inline TQmLSpecialWordList SpecialsFrom(std::string_view aLines) {
    TQmLSpecialWordList list;
    list.LoadFromBytes(std::string("\xEF\xBB\xBF") + std::string(aLines), false);
    return list;
}

}  // namespace tivrel::segment::testing
