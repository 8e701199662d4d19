// One distinct unknown word: its display text, its cached lookup key and the
// segments in which it was found (borrowed, never owned; nil entries allowed).
#pragma once

#include <cstdint>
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
    // The segments in the order they were added. Completes the list in place
    // (see FRecent): a reference taken before a later Add does not show that
    // add, and one word is read by one thread at a time.
    const std::vector<const TSegmentData*>& Data() const {
        if (FRecentCount != 0) FileRecent();
        return FData;
    }

    // A second spelling turns the display text into the key.
    void UpdateText(std::u16string_view aWord) {
        if (!FTextIsKey) TakeKeyUnlessSame(aWord);
    }
    // The text is still the one the word was made with.
    bool TextIsOriginal() const { return FTextIsOriginal; }
    void Add(const TSegmentData* aSegData) {
        if (FRecentCount == kRecent) FileRecent();
        FRecent[FRecentCount++] = aSegData;
    }
    // The instances that remain after some were taken away (in their order).
    void SetData(std::vector<const TSegmentData*> aData) {
        FData = std::move(aData);
        FRecentCount = 0;
    }

private:
    friend class TUnknownWordList;  // files new words whose key it has just computed
    TUnknownWord(std::u16string aText, bool aTextIsKey) : FTextIsKey(aTextIsKey), FText(std::move(aText)) {}

    static constexpr std::uint8_t kRecent = 4;
    void FileRecent() const;  // FRecent moved to the end of FData
    void TakeKeyUnlessSame(std::u16string_view aWord);

    // What a recurring word touches comes first, in one cache line: its
    // latest segments wait here, kRecent at a time, so that an add does not
    // reach into the list's own storage.
    mutable std::uint8_t FRecentCount = 0;
    // FText == KeyOf(FText): every later spelling leaves the text as it is,
    // so a recurring word need not read its text.
    bool FTextIsKey;
    bool FTextIsOriginal = true;
    mutable const TSegmentData* FRecent[kRecent] = {};
    mutable std::vector<const TSegmentData*> FData;  // the segments before FRecent
    std::u16string FText;
    std::u16string FKey;
};

}  // namespace tivrel
