// The current instance of the review: which word's segment the instance
// panes show, and which of its segments. The word is the focused item of the
// list that last had the keyboard focus; the instance number lives in an
// up-down counter (the view's, or a test's), clamped here to the word's
// instance count. The idle step compares with what the panes show and says
// what must be shown again.
#pragma once

#include <string>

#include "review/review_model.h"
#include "collections/unknown_word.h"

namespace tivrel {

// The counter that selects the instance, as an up-down control holds it.
class IInstanceCounter {
public:
    virtual ~IInstanceCounter() = default;
    virtual int Position() const = 0;
    virtual int Minimum() const = 0;
    virtual int Maximum() const = 0;
    virtual void SetPosition(int aPosition) = 0;
    virtual void SetMinimum(int aMinimum) = 0;
    virtual void SetMaximum(int aMaximum) = 0;

protected:
    IInstanceCounter() = default;
    IInstanceCounter(const IInstanceCounter&) = default;
    IInstanceCounter& operator=(const IInstanceCounter&) = default;
};

// (word, number, text): no word and 0 when nothing is current. The word is
// compared by identity only; Count is its instance count when it was taken,
// so that a word whose segments changed is shown again.
struct TInstance {
    const TUnknownWord* Word = nullptr;
    int Number = 0;
    std::u16string Text;
    int Count = 0;

    bool operator==(const TInstance&) const = default;
    // The word's segment of this instance; none without a word, or for a nil entry.
    const TSegmentData* Segment() const;
};

// Finds the current word and clamps the counter into 1..its instance count
// (0..0 without a word), so that the counter's edit shows the number.
TInstance GetCurrentInstance(const TReviewModel& aModel, IInstanceCounter& aCounter);

// Moves the counter by aStep within its range (previous and next instance).
void StepCounter(IInstanceCounter& aCounter, int aStep);

// What the panes show, kept between idle updates.
class TInstanceTracker {
public:
    struct TStep {
        // The panes must show Shown() again.
        bool Show = false;
        // The number changed while the word list had the focus: its focused
        // row shows the number, so the list is painted again.
        bool RepaintWordList = false;
    };

    TStep Step(const TReviewModel& aModel, IInstanceCounter& aCounter, bool aWordListFocused);
    const TInstance& Shown() const { return FShown; }
    // The next step shows its instance even if it looks the same (the
    // lists' words were replaced, e.g. by a new check pass).
    void Forget() { FForgotten = true; }

private:
    TInstance FShown;
    bool FForgotten = false;
};

}  // namespace tivrel
