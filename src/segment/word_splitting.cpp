// Insertion of a token and the five passes that split mixed tokens at
// special tokens, enclosing delimiters and break characters.
#include "segment/char_classes.h"
#include "segment/delimiters.h"
#include "segment/special_token.h"
#include "segment/word_list.h"

namespace tivrel::segment {

std::int32_t TQmLWordList::AddWord(std::u16string_view aSegment, const TQmLWord& aWord, std::int32_t aIndex) {
    TQmLWord word = aWord;
    word.SetFlags(aSegment);
    std::size_t k = FWords.size();
    if (aIndex < 0 || static_cast<std::size_t>(aIndex) >= FWords.size()) {
        FWords.push_back(word);
    } else {
        k = static_cast<std::size_t>(aIndex);
        FWords.insert(FWords.begin() + aIndex, word);
    }
    if (FWords[k].Breakable()) {
        SplitAtSpecialToken(aSegment, k);
        SplitAtDelimiters(aSegment, k);
        SplitAfterLeadingBreaks(aSegment, k);
        SplitLeadingBreak(aSegment, k);
        SplitAtFirstBreak(aSegment, k);
    }
    return static_cast<std::int32_t>(k);
}

void TQmLWordList::DeleteWord(std::int32_t aIndex) {
    if (aIndex >= 0 && static_cast<std::size_t>(aIndex) < FWords.size()) FWords.erase(FWords.begin() + aIndex);
}

// The token keeps its first aOffset characters; the rest is inserted after it.
void TQmLWordList::Split(std::u16string_view aSegment, std::size_t aIndex, std::int32_t aOffset) {
    TQmLWord& token = FWords[aIndex];
    const TQmLWord rest(this, token.FPos + aOffset, token.FLen - aOffset, TQmLWord::wcWord);
    token.FLen = aOffset;
    token.SetFlags(aSegment);
    AddWord(aSegment, rest, static_cast<std::int32_t>(aIndex + 1));
}

// Each pass walks from aFirst to the end as it stands at every step: the
// array grows while the pass runs.

void TQmLWordList::SplitAtSpecialToken(std::u16string_view aSegment, std::size_t aFirst) {
    for (std::size_t i = aFirst; i < FWords.size(); ++i) {
        const TQmLWord& token = FWords[i];
        if (!token.Breakable()) continue;
        const char16_t* s = aSegment.data() + token.FPos;
        const char16_t* e = s + token.FLen;
        TWordClass cls = TQmLWord::wcWord;
        std::uint16_t flags = 0;
        const char16_t* r = ScanSpecialToken(s, e, cls, FOptions, flags);
        if (r > s && r < e) Split(aSegment, i, static_cast<std::int32_t>(r - s));
    }
}

void TQmLWordList::SplitAtDelimiters(std::u16string_view aSegment, std::size_t aFirst) {
    for (std::size_t i = aFirst; i < FWords.size(); ++i) {
        TQmLWord& token = FWords[i];
        if (!token.Breakable() || token.FLen <= 2) continue;
        const char16_t* s = aSegment.data() + token.FPos;
        std::int32_t length = 0;
        if (!FindDelimiterPair(s, s + token.FLen, length)) continue;
        const TQmLWord closing(this, token.End() - length, length, TQmLWord::wcWord);
        const TQmLWord inside(this, token.FPos + length, token.FLen - 2 * length, TQmLWord::wcWord);
        token.FLen = length;
        token.SetFlags(aSegment);
        const auto next = static_cast<std::int32_t>(i + 1);
        AddWord(aSegment, closing, next);
        AddWord(aSegment, inside, next);
    }
}

void TQmLWordList::SplitAfterLeadingBreaks(std::u16string_view aSegment, std::size_t aFirst) {
    for (std::size_t i = aFirst; i < FWords.size(); ++i) {
        const TQmLWord& token = FWords[i];
        if (!token.Breakable()) continue;
        const char16_t* s = aSegment.data() + token.FPos;
        const char16_t* e = s + token.FLen;
        if (!IsBreakChar(*s)) continue;
        FSuffixes.Compute(s, e);
        for (const char16_t* j = s; j < e - 1 && IsBreakChar(*j);) {
            ++j;
            TEmailHint hint{FSuffixes.NextAt(j + 1), e};
            if (hint.at < e) hint.dotOrAt = FSuffixes.NextDotOrAt(hint.at + 1);
            TWordClass cls = TQmLWord::wcWord;
            std::uint16_t flags = 0;
            if (ScanSpecialToken(j, e, FSuffixes.FlagsFrom(j, FOptions), &hint, cls, flags) != j) {
                Split(aSegment, i, static_cast<std::int32_t>(j - s));
                break;
            }
        }
    }
}

void TQmLWordList::SplitLeadingBreak(std::u16string_view aSegment, std::size_t aFirst) {
    for (std::size_t i = aFirst; i < FWords.size(); ++i) {
        const TQmLWord& token = FWords[i];
        if (token.Breakable() && IsBreakChar(aSegment[static_cast<std::size_t>(token.FPos)])) Split(aSegment, i, 1);
    }
}

void TQmLWordList::SplitAtFirstBreak(std::u16string_view aSegment, std::size_t aFirst) {
    for (std::size_t i = aFirst; i < FWords.size(); ++i) {
        const TQmLWord& token = FWords[i];
        if (!token.Breakable()) continue;
        for (std::int32_t j = 1; j < token.FLen; ++j) {
            if (IsBreakChar(aSegment[static_cast<std::size_t>(token.FPos + j)])) {
                Split(aSegment, i, j);
                break;
            }
        }
    }
}

}  // namespace tivrel::segment
