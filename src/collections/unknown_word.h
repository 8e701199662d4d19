// One distinct unknown word: its display text, its cached lookup key and the
// segments in which it was found (borrowed, never owned; nil entries allowed).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "collections/segment_data.h"

namespace tivrel {

class TUnknownWord {
public:
    explicit TUnknownWord(std::u16string aText) : FTextIsKey(IsOwnKey(aText)), FText(std::move(aText)) {}

    // Lower-cased (invariant mapping) when the word holds a lower-case letter
    // before its first NUL; otherwise the word unchanged. So "Beograd" and
    // "beograd" share a key while "NATO" stays apart from "Nato".
    static std::u16string KeyOf(std::u16string_view aWord);
    // The same key without a copy: aWord itself, or a view of aBuffer.
    static std::u16string_view KeyIn(std::u16string_view aWord, std::u16string& aBuffer);
    // Whether aWord is its own key.
    static bool IsOwnKey(std::u16string_view aWord);

    const std::u16string& Text() const { return FText; }
    // A different text drops the cached key; the word's list entry stays where it is.
    void SetText(std::u16string aText);
    const std::u16string& Key();  // computed on first use
    const std::vector<const TSegmentData*>& Data() const { return FData; }

    // A second spelling turns the display text into the key.
    void UpdateText(std::u16string_view aWord);
    void Add(const TSegmentData* aSegData) {
        // A recurring word recurs a few times at least: skip the smallest steps of growth.
        if (FData.capacity() == 0) FData.reserve(4);
        FData.push_back(aSegData);
    }
    // The instances that remain after some were taken away (in their order).
    void SetData(std::vector<const TSegmentData*> aData) { FData = std::move(aData); }

private:
    friend class TUnknownWordList;  // files new words whose key it has just computed
    TUnknownWord(std::u16string aText, bool aTextIsKey) : FTextIsKey(aTextIsKey), FText(std::move(aText)) {}

    // What a recurring word touches comes first, in one cache line.
    std::vector<const TSegmentData*> FData;
    // FText == KeyOf(FText): every later spelling leaves the text as it is,
    // so a recurring word need not read its text.
    bool FTextIsKey;
    std::u16string FText;
    std::u16string FKey;
};

}  // namespace tivrel
