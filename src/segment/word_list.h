// The tokenizer: cuts one segment text into classified tokens that cover the
// whole text in order, white space and markup included.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "segment/look_ahead.h"
#include "segment/options.h"
#include "segment/split_cache.h"
#include "segment/special_word_list.h"
#include "segment/word.h"

namespace tivrel::segment {

using TQmLWordArray = std::vector<TQmLWord>;

class TQmLWordList {
public:
    using TOption = segment::TOption;
    using TOptions = segment::TOptions;
    using enum segment::TOption;

    // Tokenizes aSegment at once when it is not empty. The special-words list
    // is borrowed for the call and may be null.
    TQmLWordList(std::u16string_view aSegment, TOptions aOptions, const TQmLSpecialWordList* aSpecialWordList);
    virtual ~TQmLWordList() = default;
    TQmLWordList(const TQmLWordList&) = delete;
    TQmLWordList& operator=(const TQmLWordList&) = delete;

    // Starts from an empty array. Escape cleaning follows aOptions; the
    // apostrophe behaviours follow the options given to the constructor.
    // (Called from the constructor, PostProcess does not reach overrides:
    // a derived list constructs with an empty text and calls this.)
    void FromSegment(std::u16string_view aSegment, TOptions aOptions, const TQmLSpecialWordList* aSpecialWordList);

    const TQmLWordArray& Words() const { return FWords; }

    // The refinement passes over the tokens, run once at the end of FromSegment.
    virtual void PostProcess(std::u16string_view aSegment, const TQmLSpecialWordList* aSpecialWordList);

    const TOptions FOptions;

    // Splitting a run costs about the square of its break characters. Runs
    // with more break characters than this, or longer than kMaxSplitRun, are
    // cut before break characters into pieces within both limits first (a
    // stretch without break characters stays whole). Real words, numbers and
    // addresses stay far below; hostile input stays fast.
    static constexpr std::int32_t kMaxSplitBreaks = 128;
    static constexpr std::int32_t kMaxSplitRun = 512;
    // A special token (a long address) that starts a piece, or follows its
    // first break characters, is kept whole up to this length.
    static constexpr std::int32_t kMaxWholeToken = 2048;
    static constexpr std::int32_t kMaxLeadingBreaks = 2;

private:
    class TScanner;  // cuts the text into the pieces the list takes in

    void AppendSpan(std::u16string_view aSegment, std::int32_t aPos, std::int32_t aLen, TWordClass aClass);
    bool AppendMarkedWord(std::u16string_view aSegment, std::int32_t aPos, std::int32_t aLen);
    void AppendUnsplit(std::u16string_view aSegment, std::int32_t aPos, std::int32_t aLen, TWordClass aClass);
    std::int32_t PieceEnd(std::u16string_view aSegment, std::int32_t aPos, std::int32_t aEnd) const;
    std::int32_t KeepSpecialTokenWhole(std::u16string_view aSegment, TLookAhead& aLookAhead, std::int32_t aPos,
                                       std::int32_t aCut, std::int32_t aEnd) const;

    // Inserts the token aPos..aPos + aLen at aIndex (at the end when out of
    // range), classifies and splits it; the token's index. Built in place:
    // copying a token just built stalls on its narrow stores.
    // aShape: the span's shape flags when the caller has them already.
    static constexpr std::uint16_t kShapeUnknown = 0xFFFF;
    std::int32_t AddWord(std::u16string_view aSegment, std::int32_t aPos, std::int32_t aLen, TWordClass aClass,
                         std::int32_t aIndex, std::uint16_t aShape = kShapeUnknown);
    void Split(std::u16string_view aSegment, std::size_t aIndex, std::int32_t aOffset);
    void Classify(std::u16string_view aSegment, TQmLWord& aToken, std::uint16_t aShape = kShapeUnknown);
    void Shorten(std::u16string_view aSegment, TQmLWord& aToken, std::int32_t aLen);
    const char16_t* ScanToken(const char16_t* s, const char16_t* e, TWordClass& aClass, std::uint16_t& aShape,
                              std::uint16_t& aFlags);
    // aShape is read as given (or kShapeUnknown) and written.
    const char16_t* ScanTokenAnew(const char16_t* s, const char16_t* e, TWordClass& aClass, std::uint16_t& aShape,
                                  std::uint16_t& aFlags);
    // The end of the special token ScanToken finds at s, or s.
    const char16_t* SpecialTokenEnd(const char16_t* s, const char16_t* e);
    bool RegionHasBreakables() const { return FRegionBreakables > 0; }
    bool OnlyFirstBreakSplits(std::u16string_view aSegment, std::size_t aIndex);
    void SplitAtSpecialToken(std::u16string_view aSegment, std::size_t aFirst);
    void SplitAtDelimiters(std::u16string_view aSegment, std::size_t aFirst);
    void SplitAfterLeadingBreaks(std::u16string_view aSegment, std::size_t aFirst);
    // The first position after one or more of the break characters that
    // begin s..e, and before e - 1, where a special token starts; or null.
    const char16_t* TokenAfterLeadingBreaks(const char16_t* s, const char16_t* e);
    void SplitLeadingBreak(std::u16string_view aSegment, std::size_t aFirst);
    void SplitAtFirstBreak(std::u16string_view aSegment, std::size_t aFirst);

    void SplitFinalPunctuation(std::u16string_view aSegment);
    std::size_t ClassifySigns(std::u16string_view aSegment);
    void JoinAbbreviations(std::u16string_view aSegment, std::size_t aLastFullStop);
    void MarkParagraphEnds(std::u16string_view aSegment, const TQmLSpecialWordList* aSpecialWordList);
    void JoinApostrophes(std::u16string_view aSegment);
    void MarkSpecialWords(std::u16string_view aSegment, const TQmLSpecialWordList& aSpecialWordList);
    static void MarkSpecialWord(std::u16string_view aSegment, const TQmLSpecialWordList& aSpecialWordList,
                                TQmLWord& aToken);

    TQmLWordArray FWords;
    std::u16string FCleaned;  // the text with its escapes cleaned, kept for its capacity
    TSplitCache FSplitCache;
    // ScanToken's last answers, valid for the current text: the search
    // after leading break characters scans the suffixes that splitting off
    // those characters adds as tokens next.
    struct TLastScan {
        const char16_t* s = nullptr;
        const char16_t* e = nullptr;
        const char16_t* r = nullptr;
        TWordClass cls = TQmLWord::wcWord;
        std::uint16_t shape = 0;
        std::uint16_t flags = 0;
    };
    std::array<TLastScan, 2> FLastScans{};
    std::size_t FNextLastScan = 0;  // the one replaced next
    // ScanToken's answers for single characters, which depend on the
    // character alone; kept for the list's lifetime, one slot for each low
    // byte (punctuation tokens are few different characters).
    struct TCharScan {
        bool known = false;
        char16_t c = 0;
        bool whole = false;  // the chain took the character
        TWordClass cls = TQmLWord::wcWord;
        std::uint16_t shape = 0;
        std::uint16_t flags = 0;
    };
    std::array<TCharScan, 256> FCharScans{};
    // What the last search for a special token after leading break
    // characters saw: for spans ending at end, the characters from..to - 1
    // are break characters and no special token starts after from up to to.
    struct TBreakRun {
        const char16_t* end = nullptr;
        const char16_t* from = nullptr;
        const char16_t* to = nullptr;
    } FBreakRun;
    // While AddWord splits, the splitting passes only ever visit tokens from
    // the outermost call's index on; when none of them is Breakable any more,
    // the passes of every level have nothing left to do.
    int FSplitDepth = 0;
    std::int32_t FRegionBreakables = 0;
};

}  // namespace tivrel::segment
