// The word list's suggestion tips: while the mouse rests on the underlined
// word of a row, the row's tip shows the speller's suggestions for about
// three seconds. The painter records where each visible row's underlined
// word is (the hot rectangles); the mouse and the list's tip requests drive
// the states
//   0 idle, 1 over an underlined word, 2 tip to be computed, 3 tip shown.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "collections/string_array.h"
#include "progress/progress_window.h"

namespace tivrel {

struct TPoint {
    int X = 0, Y = 0;
    bool operator==(const TPoint&) const = default;
};

// Edges in the list's client coordinates; a point on an edge is inside.
struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Contains(TPoint aPoint) const {
        return aPoint.X >= Left && aPoint.X <= Right && aPoint.Y >= Top && aPoint.Y <= Bottom;
    }
};

// Slot k belongs to the k-th visible row from the top; Index is the row it
// was painted for (-1: never painted). A slot keeps its rectangle until a
// later paint overwrites it.
struct THotRect {
    int Index = -1;
    TRect Rect;
};
inline constexpr int kHotRectSlots = 128;
using THotRects = std::array<THotRect, kHotRectSlots>;

// The tip text for a word: "Suggestions for "w":" and one line per
// suggestion without a space, else "No suggestions for "w"".
std::u16string SuggestionTipText(const std::u16string& aWord, const TStringArray& aSuggestions);

class TSuggestionTip {
public:
    // The speller's suggestions for a word.
    using TSuggestionSource = std::function<TStringArray(const std::u16string& aWord)>;
    static constexpr std::uint32_t kShowMilliseconds = 3000;

    TSuggestionTip(TTickSource aTickCount, TSuggestionSource aSuggestions);

    // The underlined word of row aRow was painted aWordWidth wide with its
    // left edge at aWordRect.Left, in a cell from aWordRect.Top to
    // aWordRect.Bottom; aTopRow is the list's top row (-1: it has none).
    void AddHotRect(int aRow, int aTopRow, int aVisibleRows, TRect aWordRect, int aWordWidth);
    // The mouse moved over the list; an unchanged position is ignored.
    void MouseMove(TPoint aPosition, int aVisibleRows);
    // The list asks for the tip of a row whose word is aRowText.
    std::u16string InfoTip(const std::u16string& aRowText);

    int Status() const { return FStatus; }
    const THotRects& HotRects() const { return FHotRects; }

private:
    TTickSource FTickCount;
    TSuggestionSource FSuggestions;
    int FStatus = 0;
    std::u16string FCaption;
    std::u16string FContent;
    std::uint32_t FTimer = 0;
    THotRects FHotRects;
    TPoint FLastMouse{INT32_MIN, INT32_MIN};
};

}  // namespace tivrel
