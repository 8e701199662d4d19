// The refinement passes that run over the finished token array.
#include <string_view>

#include "segment/char_classes.h"
#include "segment/word_list.h"

namespace tivrel::segment {
namespace {

bool IsOneCharOf(std::u16string_view aSegment, const TQmLWord& aToken, std::u16string_view aChars) {
    return aToken.FLen == 1 && aChars.find(aSegment[static_cast<std::size_t>(aToken.FPos)]) != std::u16string_view::npos;
}

bool IsPunctuationOf(std::u16string_view aSegment, const TQmLWord* aToken, std::u16string_view aChars) {
    return aToken != nullptr && aToken->FClass == TQmLWord::wcPunctuation && IsOneCharOf(aSegment, *aToken, aChars);
}

// The passes that join tokens walk from the end and delete the tokens right
// after the current one. The tokens after it are kept compacted at the end
// of the array (from `tail` on), so that each deletion costs nothing.
class TTailWalk {
public:
    // The walk visits the tokens before aTail (all but the last two unless
    // told otherwise).
    explicit TTailWalk(TQmLWordArray& aWords) : TTailWalk(aWords, aWords.size() - 2) {}
    TTailWalk(TQmLWordArray& aWords, std::size_t aTail) : words_(aWords), tail_(aTail) {}
    // The k-th token after the current one, or null.
    const TQmLWord* Next(std::size_t k) const {
        return tail_ + k < words_.size() ? &words_[tail_ + k] : nullptr;
    }
    void DropNext(std::size_t aCount) { tail_ += aCount; }
    void Keep(const TQmLWord& aToken) { words_[--tail_] = aToken; }
    void Finish() { words_.erase(words_.begin(), words_.begin() + static_cast<std::ptrdiff_t>(tail_)); }

private:
    TQmLWordArray& words_;
    std::size_t tail_;
};

// Most words begin with a letter no entry begins with: no search for them.
bool MayBeSpecialWord(std::u16string_view aSegment, const TQmLSpecialWordList& aSpecialWordList,
                      const TQmLWord& aToken) {
    return aToken.FLen > 1 && aSpecialWordList.MayStartWith(aSegment[static_cast<std::size_t>(aToken.FPos)]);
}

bool CouldBeAbbreviation(const TQmLWord& aToken) {
    if (aToken.FClass != TQmLWord::wcWord || aToken.FLen >= 6 || (aToken.FFlags & wfNotAbbreviationMask) != 0)
        return false;
    return (aToken.FFlags & (wfUpper | wfLower)) == wfLower ||
           (aToken.FFlags & (wfCapitalized | wfUpper)) == wfCapitalized;
}

// What follows a full stop that an abbreviation may absorb.
bool SentenceGoesOn(std::u16string_view aSegment, const TTailWalk& aWalk) {
    std::size_t k = 1;
    while (aWalk.Next(k) != nullptr && aWalk.Next(k)->FClass == TQmLWord::wcTag) ++k;
    const TQmLWord* t = aWalk.Next(k);
    if (t == nullptr) return false;
    const auto skipBlanksAndTags = [&](std::size_t i) {
        while (aWalk.Next(i) != nullptr &&
               (aWalk.Next(i)->FClass == TQmLWord::wcWhiteSpace || aWalk.Next(i)->FClass == TQmLWord::wcTag))
            ++i;
        return i;
    };
    if (t->FClass == TQmLWord::wcWhiteSpace) {
        k = skipBlanksAndTags(k + 1);
        const TQmLWord* u = aWalk.Next(k);
        if (u == nullptr) return false;
        if (u->FClass == TQmLWord::wcWord && (u->FFlags & wfCapitalized) == 0) return true;
        if (IsPunctuationOf(aSegment, u, u"([{")) {
            const TQmLWord* v = aWalk.Next(k + 1);
            return v != nullptr && v->FClass == TQmLWord::wcWord &&
                   (v->FFlags & (wfCapitalized | wfUpper)) == wfUpper;
        }
        return false;
    }
    if (IsPunctuationOf(aSegment, t, u")]}")) return aWalk.Next(skipBlanksAndTags(k + 1)) != nullptr;
    return IsPunctuationOf(aSegment, t, u",.:;");
}

}  // namespace

void TQmLWordList::PostProcess(std::u16string_view aSegment, const TQmLSpecialWordList* aSpecialWordList) {
    if (FWords.empty()) return;
    SplitFinalPunctuation(aSegment);
    JoinAbbreviations(aSegment, ClassifySigns(aSegment));
    // Marking paragraph ends and special words touch different tokens: one
    // walk does both unless the apostrophes join words in between.
    if (!HasOption(FOptions, opNonBreakableApostrophes)) {
        MarkParagraphEnds(aSegment, aSpecialWordList);
        return;
    }
    MarkParagraphEnds(aSegment, nullptr);
    JoinApostrophes(aSegment);
    if (aSpecialWordList != nullptr) MarkSpecialWords(aSegment, *aSpecialWordList);
}

void TQmLWordList::SplitFinalPunctuation(std::u16string_view aSegment) {
    std::size_t i = FWords.size() - 1;
    while (i > 0 && FWords[i].FClass == TQmLWord::wcWhiteSpace) --i;
    if (i == 0) return;  // the first token is never treated
    TQmLWord& token = FWords[i];
    if (token.FClass == TQmLWord::wcSymbol || token.FClass == TQmLWord::wcOther || token.FLen < 2) return;
    if (!IsPunctuationChar(aSegment[static_cast<std::size_t>(token.End() - 1)])) return;
    token.FLen -= 1;
    token.SetFlags(aSegment, FOptions);
    AddWord(aSegment, token.End(), 1, TQmLWord::wcWord, static_cast<std::int32_t>(i + 1));
}

std::size_t TQmLWordList::ClassifySigns(std::u16string_view aSegment) {
    // The last full stop that follows a possible abbreviation, short of the
    // last token: where JoinAbbreviations starts.
    std::size_t lastFullStop = 0;
    const std::size_t count = FWords.size();
    for (std::size_t i = 0; i < count; ++i) {
        TQmLWord& token = FWords[i];
        if (token.FClass == TQmLWord::wcWord) {
            if (token.FFlags == wfPunctuation) {
                token.FClass = TQmLWord::wcPunctuation;
                token.FFlags = 0;  // punctuation has no flags
            } else if (token.FFlags == wfSymbol) {
                token.FClass = TQmLWord::wcSymbol;
                token.SetFlags(aSegment, FOptions);
                continue;
            } else {
                continue;
            }
        }
        if (i > 0 && i + 2 <= count && IsPunctuationOf(aSegment, &token, u".") && CouldBeAbbreviation(FWords[i - 1]))
            lastFullStop = i;
    }
    return lastFullStop;
}

void TQmLWordList::JoinAbbreviations(std::u16string_view aSegment, std::size_t aLastFullStop) {
    if (FWords.size() < 3 || aLastFullStop == 0) return;
    // Only a full stop can be absorbed, and no join changes which tokens a
    // full stop follows: the walk starts at the last word a full stop
    // follows (keeping a token in place is all it does before).
    TTailWalk walk(FWords, aLastFullStop);
    for (std::size_t i = aLastFullStop; i-- > 0;) {
        TQmLWord token = FWords[i];
        if (CouldBeAbbreviation(token) && IsPunctuationOf(aSegment, walk.Next(0), u".") &&
            SentenceGoesOn(aSegment, walk)) {
            token.FLen += 1;
            token.SetFlags(aSegment, FOptions);
            token.FFlags |= wfAbbreviation;
            walk.DropNext(1);
        }
        walk.Keep(token);
    }
    walk.Finish();
}

// With aSpecialWordList, marks the special words as well.
void TQmLWordList::MarkParagraphEnds(std::u16string_view aSegment, const TQmLSpecialWordList* aSpecialWordList) {
    for (std::size_t i = FWords.size(); i-- > 0;) {
        TQmLWord& token = FWords[i];
        if (token.FClass == TQmLWord::wcWord) {
            if (aSpecialWordList != nullptr && MayBeSpecialWord(aSegment, *aSpecialWordList, token))
                MarkSpecialWord(aSegment, *aSpecialWordList, token);
            continue;
        }
        if (token.FClass != TQmLWord::wcPunctuation || !IsOneCharOf(aSegment, token, u".")) continue;
        if (i + 1 == FWords.size()) {
            token.FExtraFlags |= xfParagraphEnd;
            continue;
        }
        std::size_t j = i + 1;
        if (FWords[j].FClass != TQmLWord::wcWhiteSpace) continue;
        while (j + 1 < FWords.size() && FWords[j + 1].FClass == TQmLWord::wcWhiteSpace) ++j;
        FWords[j].FExtraFlags |= xfParagraphEnd;
    }
}

void TQmLWordList::JoinApostrophes(std::u16string_view aSegment) {
    if (FWords.size() < 3) return;
    TTailWalk walk(FWords);
    for (std::size_t i = FWords.size() - 2; i-- > 0;) {
        TQmLWord token = FWords[i];
        const TQmLWord* apostrophe = walk.Next(0);
        const TQmLWord* rest = walk.Next(1);
        if (token.FClass == TQmLWord::wcWord && IsPunctuationOf(aSegment, apostrophe, u"'\u2019") &&
            rest != nullptr && rest->FClass == TQmLWord::wcWord) {
            const bool upper = (rest->FFlags & (wfCapitalized | wfLower)) == wfCapitalized;
            token.FLen += apostrophe->FLen + rest->FLen;
            Classify(aSegment, token);  // chains grow to the front: the cache keeps this linear
            if (upper) token.FFlags |= wfUpperApostrophed;
            walk.DropNext(2);
        }
        walk.Keep(token);
    }
    walk.Finish();
}

void TQmLWordList::MarkSpecialWords(std::u16string_view aSegment, const TQmLSpecialWordList& aSpecialWordList) {
    for (TQmLWord& token : FWords)
        if (token.FClass == TQmLWord::wcWord && MayBeSpecialWord(aSegment, aSpecialWordList, token))
            MarkSpecialWord(aSegment, aSpecialWordList, token);
}

void TQmLWordList::MarkSpecialWord(std::u16string_view aSegment, const TQmLSpecialWordList& aSpecialWordList,
                                   TQmLWord& aToken) {
    if (const TQmLSpecialWord* entry = aSpecialWordList.FindEqual(aToken.TextIn(aSegment))) {
        aToken.FClass = TQmLWord::wcOther;
        aToken.FFlags = entry->FType;
    }
}

}  // namespace tivrel::segment
