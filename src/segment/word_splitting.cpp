// Insertion of a token and the five passes that split mixed tokens at
// special tokens, enclosing delimiters and break characters.
#include "segment/char_classes.h"
#include "segment/delimiters.h"
#include "segment/special_token.h"
#include "segment/word_list.h"

namespace tivrel::segment {

namespace {

class TDepthGuard {
public:
    explicit TDepthGuard(int& aDepth) : depth_(aDepth) { ++depth_; }
    ~TDepthGuard() { --depth_; }
    TDepthGuard(const TDepthGuard&) = delete;
    TDepthGuard& operator=(const TDepthGuard&) = delete;

private:
    int& depth_;
};

}  // namespace

std::int32_t TQmLWordList::AddWord(std::u16string_view aSegment, std::int32_t aPos, std::int32_t aLen,
                                   TWordClass aClass, std::int32_t aIndex, std::uint16_t aShape) {
    std::size_t k = FWords.size();
    if (aIndex < 0 || static_cast<std::size_t>(aIndex) >= FWords.size()) {
        FWords.emplace_back(aPos, aLen, aClass);
    } else {
        k = static_cast<std::size_t>(aIndex);
        FWords.emplace(FWords.begin() + aIndex, aPos, aLen, aClass);
    }
    Classify(aSegment, FWords[k], aShape);
    const bool breakable = FWords[k].Breakable();
    if (FSplitDepth == 0) {
        FRegionBreakables = 0;
        for (std::size_t i = k; i < FWords.size(); ++i) FRegionBreakables += FWords[i].Breakable() ? 1 : 0;
    } else if (breakable) {
        ++FRegionBreakables;
    }
    if (breakable) {
        // The only Breakable token of the outermost region: the other tokens
        // the passes visit are left as they are.
        const bool onlyFirstBreak = FRegionBreakables == 1 && OnlyFirstBreakSplits(aSegment, k);
        const TDepthGuard depth(FSplitDepth);
        if (!onlyFirstBreak) {
            SplitAtSpecialToken(aSegment, k);
            SplitAtDelimiters(aSegment, k);
            SplitAfterLeadingBreaks(aSegment, k);
            SplitLeadingBreak(aSegment, k);
        }
        SplitAtFirstBreak(aSegment, k);
    }
    return static_cast<std::int32_t>(k);
}

// Whether the first four passes leave the region as it is, the token at
// aIndex being its only Breakable one ("word," say): no special token ends
// inside it, and the other three need a break character (every opening
// delimiter is one) to start it.
bool TQmLWordList::OnlyFirstBreakSplits(std::u16string_view aSegment, std::size_t aIndex) {
    const TQmLWord& token = FWords[aIndex];
    const char16_t* s = aSegment.data() + token.FPos;
    return !IsBreakChar(*s) && SpecialTokenEnd(s, s + token.FLen) == s;
}

// SetFlags, with the chain's answers for long tokens taken from the cache.
void TQmLWordList::Classify(std::u16string_view aSegment, TQmLWord& aToken, std::uint16_t aShape) {
    if (aToken.FClass != TQmLWord::wcWord || aToken.FLen < 1) {
        aToken.SetFlags(aSegment, FOptions);
        return;
    }
    const char16_t* s = aSegment.data() + aToken.FPos;
    const char16_t* e = s + aToken.FLen;
    TWordClass cls = TQmLWord::wcWord;
    std::uint16_t shape = aShape;
    std::uint16_t flags = 0;
    if (ScanToken(s, e, cls, shape, flags) == e) {
        aToken.FClass = cls;
        aToken.FFlags = flags;
    } else {
        aToken.FFlags = shape;
    }
}

// ScanSpecialToken on a non-empty span of class wcWord, remembering its
// answers for the spans that end where the cached span ends.
const char16_t* TQmLWordList::ScanToken(const char16_t* s, const char16_t* e, TWordClass& aClass,
                                        std::uint16_t& aShape, std::uint16_t& aFlags) {
    if (e - s == 1 && aClass == TQmLWord::wcWord) {
        TCharScan& scan = FCharScans[*s & 0xFF];
        if (!scan.known || scan.c != *s) {
            TWordClass cls = TQmLWord::wcWord;
            std::uint16_t shape = kShapeUnknown;
            std::uint16_t flags = 0;
            const bool whole = ScanTokenAnew(s, e, cls, shape, flags) == e;
            scan = TCharScan{true, *s, whole, cls, shape, flags};
        }
        aClass = scan.cls;
        aShape = scan.shape;
        aFlags = scan.flags;
        return scan.whole ? e : s;
    }
    // A token that is added and then split is scanned again at once.
    for (const TLastScan& last : FLastScans) {
        if (s == last.s && e == last.e) {
            aClass = last.cls;
            aShape = last.shape;
            aFlags = last.flags;
            return last.r;
        }
    }
    const TWordClass given = aClass;
    const char16_t* r = ScanTokenAnew(s, e, aClass, aShape, aFlags);
    // The class is left as given when nothing is found: remembered only then
    // for the class every caller gives.
    if (given == TQmLWord::wcWord) {
        FLastScans[FNextLastScan] = TLastScan{s, e, r, aClass, aShape, aFlags};
        FNextLastScan ^= 1;
    }
    return r;
}

const char16_t* TQmLWordList::ScanTokenAnew(const char16_t* s, const char16_t* e, TWordClass& aClass,
                                            std::uint16_t& aShape, std::uint16_t& aFlags) {
    // A stretch longer than the pieces to split (a run of letters, say) is
    // swept only when its shape lets it be split.
    const bool stretch = e - s > kMaxSplitRun && e != FSplitCache.End();
    const std::uint16_t stretchShape = stretch ? GetShapeFlags(s, e, FOptions) : 0;
    if ((stretch && (stretchShape & wfBreakableMask) == 0) || !FSplitCache.Cover(s, e)) {
        if (stretch)
            aShape = stretchShape;
        else if (aShape == kShapeUnknown)
            aShape = GetShapeFlags(s, e, FOptions);
        return ScanSpecialToken(s, e, aShape, nullptr, aClass, aFlags);
    }
    aShape = FSplitCache.Shape(s, FOptions);
    if (const TSplitCache::TScan* scan = FSplitCache.Scanned(s)) {
        aClass = scan->cls;
        aFlags = scan->flags;
        return s + scan->length;
    }
    const TScanHints hints = FSplitCache.Hints(s);
    const char16_t* r = ScanSpecialToken(s, e, aShape, &hints, aClass, aFlags);
    FSplitCache.Remember(s, r, aClass, aFlags);
    return r;
}

const char16_t* TQmLWordList::SpecialTokenEnd(const char16_t* s, const char16_t* e) {
    TWordClass cls = TQmLWord::wcWord;
    std::uint16_t shape = kShapeUnknown;
    std::uint16_t flags = 0;
    return ScanToken(s, e, cls, shape, flags);
}

// Keeps the first aLen characters of the token and classifies it anew. The
// count of Breakable tokens must see the token as it was before the cut.
void TQmLWordList::Shorten(std::u16string_view aSegment, TQmLWord& aToken, std::int32_t aLen) {
    const bool was = aToken.Breakable();
    aToken.FLen = aLen;
    Classify(aSegment, aToken);
    FRegionBreakables += (aToken.Breakable() ? 1 : 0) - (was ? 1 : 0);
}

// The token keeps its first aOffset characters; the rest is inserted after it.
void TQmLWordList::Split(std::u16string_view aSegment, std::size_t aIndex, std::int32_t aOffset) {
    TQmLWord& token = FWords[aIndex];
    const std::int32_t restPos = token.FPos + aOffset;
    const std::int32_t restLen = token.FLen - aOffset;
    Shorten(aSegment, token, aOffset);
    AddWord(aSegment, restPos, restLen, TQmLWord::wcWord, static_cast<std::int32_t>(aIndex + 1));
}

// Each pass walks from aFirst to the end as it stands at every step (the
// array grows while the pass runs), and stops early once no token it could
// still visit is Breakable.

void TQmLWordList::SplitAtSpecialToken(std::u16string_view aSegment, std::size_t aFirst) {
    for (std::size_t i = aFirst; i < FWords.size() && RegionHasBreakables(); ++i) {
        const TQmLWord& token = FWords[i];
        if (!token.Breakable()) continue;
        const char16_t* s = aSegment.data() + token.FPos;
        const char16_t* e = s + token.FLen;
        const char16_t* r = SpecialTokenEnd(s, e);
        if (r > s && r < e) Split(aSegment, i, static_cast<std::int32_t>(r - s));
    }
}

void TQmLWordList::SplitAtDelimiters(std::u16string_view aSegment, std::size_t aFirst) {
    for (std::size_t i = aFirst; i < FWords.size() && RegionHasBreakables(); ++i) {
        TQmLWord& token = FWords[i];
        if (!token.Breakable() || token.FLen <= 2) continue;
        const char16_t* s = aSegment.data() + token.FPos;
        std::int32_t length = 0;
        if (!FindDelimiterPair(s, s + token.FLen, length)) continue;
        const std::int32_t closingPos = token.End() - length;
        const std::int32_t insidePos = token.FPos + length;
        const std::int32_t insideLen = token.FLen - 2 * length;
        Shorten(aSegment, token, length);
        const auto next = static_cast<std::int32_t>(i + 1);
        AddWord(aSegment, closingPos, length, TQmLWord::wcWord, next);
        AddWord(aSegment, insidePos, insideLen, TQmLWord::wcWord, next);
    }
}

void TQmLWordList::SplitAfterLeadingBreaks(std::u16string_view aSegment, std::size_t aFirst) {
    for (std::size_t i = aFirst; i < FWords.size() && RegionHasBreakables(); ++i) {
        const TQmLWord& token = FWords[i];
        if (!token.Breakable()) continue;
        const char16_t* s = aSegment.data() + token.FPos;
        const char16_t* e = s + token.FLen;
        if (!IsBreakChar(*s)) continue;
        if (const char16_t* j = TokenAfterLeadingBreaks(s, e); j != nullptr)
            Split(aSegment, i, static_cast<std::int32_t>(j - s));
    }
}

// Splitting a run of break characters off one at a time asks about the same
// positions again for every shorter rest: what the last search saw is
// skipped.
const char16_t* TQmLWordList::TokenAfterLeadingBreaks(const char16_t* s, const char16_t* e) {
    const char16_t* j = s;
    if (FBreakRun.end == e && FBreakRun.from <= s && s < FBreakRun.to) j = FBreakRun.to;
    const char16_t* found = nullptr;
    while (j < e - 1 && IsBreakChar(*j)) {
        ++j;
        if (SpecialTokenEnd(j, e) != j) {
            found = j;
            break;
        }
    }
    FBreakRun = TBreakRun{e, s, found != nullptr ? found - 1 : j};
    return found;
}

void TQmLWordList::SplitLeadingBreak(std::u16string_view aSegment, std::size_t aFirst) {
    for (std::size_t i = aFirst; i < FWords.size() && RegionHasBreakables(); ++i) {
        const TQmLWord& token = FWords[i];
        if (token.Breakable() && IsBreakChar(aSegment[static_cast<std::size_t>(token.FPos)])) Split(aSegment, i, 1);
    }
}

void TQmLWordList::SplitAtFirstBreak(std::u16string_view aSegment, std::size_t aFirst) {
    for (std::size_t i = aFirst; i < FWords.size() && RegionHasBreakables(); ++i) {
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
