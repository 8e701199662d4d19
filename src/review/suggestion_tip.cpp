/*
 * Decides when a word's suggestion tip appears and when it ends, and composes its text. Painting
 * fills the hot rectangles, mouse moves test them and set the state to 0 or 1, and the list's tip
 * requests carry it on to 2 and 3. No timer runs here: the end of a tip is noticed by the first
 * request that comes after it.
 */
#include "review/suggestion_tip.h"

#include <algorithm>

#include "platform/system.h"

namespace tivrel {

namespace {

// aNow is at or after aMoment, across the counter's wrap.
bool Reached(std::uint32_t aNow, std::uint32_t aMoment) { return static_cast<std::int32_t>(aNow - aMoment) >= 0; }

// Bounds the slot number by the array as well, so rows past the 128th visible one get no
// rectangle.
int VisibleSlots(int aVisibleRows) { return std::clamp(aVisibleRows, 0, kHotRectSlots); }

}  // namespace

std::u16string SuggestionTipText(const std::u16string& aWord, const TStringArray& aSuggestions) {
    std::u16string lines;
    for (const std::u16string& s : aSuggestions) {
        if (s.find(u' ') != std::u16string::npos) continue;  // a phrase is no spelling of the word
        lines += u"\r\n";
        lines += s;
    }
    if (lines.empty()) return u"No suggestions for \"" + aWord + u"\"";
    return u"Suggestions for \"" + aWord + u"\":" + lines;
}

TSuggestionTip::TSuggestionTip(TTickSource aTickCount, TSuggestionSource aSuggestions)
    : FTickCount(std::move(aTickCount)), FSuggestions(std::move(aSuggestions)) {}

void TSuggestionTip::AddHotRect(int aRow, int aTopRow, int aVisibleRows, TRect aWordRect, int aWordWidth) {
    if (aTopRow < 0) return;
    // With top row 10, row 12 uses slot 2.
    const int slot = aRow - aTopRow;
    if (slot < 0 || slot >= VisibleSlots(aVisibleRows)) return;
    THotRect& hot = FHotRects[static_cast<std::size_t>(slot)];
    hot.Index = aRow;
    hot.Rect = {aWordRect.Left, aWordRect.Top, aWordRect.Left + aWordWidth + 1, aWordRect.Bottom};
}

void TSuggestionTip::MouseMove(TPoint aPosition, int aVisibleRows) {
    // Without this, a repeated move at the same spot would put a shown tip back to state 1 and
    // start it again.
    if (aPosition == FLastMouse) return;
    FLastMouse = aPosition;
    const auto slots = FHotRects.begin() + VisibleSlots(aVisibleRows);
    const bool over = std::any_of(FHotRects.begin(), slots, [aPosition](const THotRect& aHot) {
        return aHot.Index >= 0 && aHot.Rect.Contains(aPosition);
    });
    FStatus = over ? 1 : 0;
}

std::u16string TSuggestionTip::InfoTip(const std::u16string& aRowText) {
    if (FStatus <= 0) return {};
    const std::uint32_t now = FTickCount ? FTickCount() : platform::TickCount();
    if (FStatus == 1 || aRowText != FCaption) {
        if (FStatus != 1) {
            // The list asks for another row than the one under the mouse.
            FStatus = 0;
            return {};
        }
        FCaption = aRowText;
        FStatus = 2;
        // Due at once, so this same call computes the text and goes from state 1 to 3.
        FTimer = now;
        FContent.clear();
    }
    if (FStatus == 2 && Reached(now, FTimer)) {
        FContent = SuggestionTipText(FCaption, FSuggestions ? FSuggestions(FCaption) : TStringArray{});
        FStatus = 3;
        // FTimer now holds the end: a tip computed at tick 5000 comes back empty from tick 8000
        // on.
        FTimer = now + kShowMilliseconds;
    }
    if (FStatus == 3 && Reached(now, FTimer)) {
        FContent.clear();
        FStatus = 0;
    }
    return FContent;
}

}  // namespace tivrel
