/*
 * Finds which instance of which word is current and detects when that differs from what is on
 * show. GetCurrentInstance takes the word from the active list and the number from the counter,
 * correcting the counter as it goes. TInstanceTracker::Step calls it on every pass and compares
 * the result with the last one it reported, so a StepCounter move is noticed at the next Step.
 */
#include "review/current_instance.h"

#include <algorithm>
#include <limits>

namespace tivrel {

const TSegmentData* TInstance::Segment() const {
    // Number counts from 1, so 3 of 3 reads entry 2. It is checked against the present size
    // because the segments may have shrunk since the instance was taken.
    if (Word == nullptr || Number < 1 || Number > static_cast<int>(Word->Data().size())) return nullptr;
    return Word->Data()[static_cast<std::size_t>(Number - 1)];
}

TInstance GetCurrentInstance(const TReviewModel& aModel, IInstanceCounter& aCounter) {
    TInstance current;
    if (aModel.ActiveList() == TReviewModel::alWordList) {
        const int row = aModel.FocusedRow();
        if (row >= 0 && row < aModel.UnknownWords().Count()) {
            current.Word = aModel.UnknownWords()[row];
            current.Text = current.Word->Text();
        }
    } else if (aModel.ActiveList() == TReviewModel::alExcluded) {
        const int caret = aModel.ExcludedCaret();
        if (caret >= 0 && caret < aModel.Excluded().Count()) {
            current.Word = aModel.Excluded()[caret].Word;
            current.Text = aModel.Excluded()[caret].Text;
        }
    }
    // A word without segments has no instance to show.
    if (current.Word != nullptr && current.Word->Data().empty()) current.Word = nullptr;
    if (current.Word == nullptr) {
        // With the text cleared too, the result equals a default TInstance, so the tracker sees no
        // change between two passes without a word.
        current.Text.clear();
        aCounter.SetMinimum(0);
        if (aCounter.Position() != 0) aCounter.SetPosition(0);
        aCounter.SetMaximum(0);
        return current;
    }
    const std::size_t instances = current.Word->Data().size();
    const int count = static_cast<int>(std::min<std::size_t>(instances, std::numeric_limits<int>::max()));
    current.Count = count;
    const int position = aCounter.Position();
    // With five instances, position 0 gives 1 and position 7 gives 5.
    current.Number = position < 1 ? 1 : std::min(position, count);
    if (position == current.Number) {
        aCounter.SetMaximum(count);
    } else {
        // An up-down shows a position in its edit only when the position
        // changes: this order changes it last to the number in every case.
        aCounter.SetPosition(aCounter.Maximum());
        // With position and maximum 9 and four instances, the position goes from 9 to 1 and then,
        // under the new maximum, to 4.
        aCounter.SetMinimum(1);
        aCounter.SetPosition(1);
        aCounter.SetMaximum(count);
        aCounter.SetPosition(current.Number);
    }
    return current;
}

void StepCounter(IInstanceCounter& aCounter, int aStep) {
    // The bounds are put in order first because std::clamp requires low not to exceed high.
    const int low = std::min(aCounter.Minimum(), aCounter.Maximum());
    const int high = std::max(aCounter.Minimum(), aCounter.Maximum());
    const int target = std::clamp(aCounter.Position() + aStep, low, high);
    if (target != aCounter.Position()) aCounter.SetPosition(target);
}

TInstanceTracker::TStep TInstanceTracker::Step(const TReviewModel& aModel, IInstanceCounter& aCounter,
                                               bool aWordListFocused) {
    TInstance current = GetCurrentInstance(aModel, aCounter);
    TStep step;
    if (current == FShown && !FForgotten) return step;
    step.Show = true;
    // Must be worked out before FShown is overwritten. A step forced by Forget with an unchanged
    // number shows the panes but does not repaint the list.
    step.RepaintWordList = current.Number != FShown.Number && aWordListFocused;
    FShown = std::move(current);
    FForgotten = false;
    return step;
}

}  // namespace tivrel
