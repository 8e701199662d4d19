#include "progress/progress_window.h"

#include <utility>

#include "platform/system.h"
#include "progress/progress_global.h"
#include "progress/tick_deadline.h"

namespace tivrel {

int TProgressCounts::BarPosition() const {
    if (SegmentCount <= 0) return 0;
    return static_cast<int>(static_cast<std::int64_t>(SegmentsDone) * 100 / SegmentCount);
}

TProgressWindow::TProgressWindow(TTickSource aTickCount) : FTickCount(std::move(aTickCount)) {
    FStartTime = FLastTime = Now() + kShowDelayMs;
}

TProgressWindow::~TProgressWindow() { ForgetProgressWindow(this); }

std::uint32_t TProgressWindow::Now() const {
    return FTickCount ? FTickCount() : platform::TickCount();
}

bool TProgressWindow::ShowAndRefresh(std::uint32_t aNow) {
    if (!FVisible && TickIsPast(aNow, FStartTime)) Show();
    if (!FVisible || !TickIsPast(aNow, FLastTime)) return false;
    FLastTime = aNow + kRefreshIntervalMs;
    UpdateData();
    return true;
}

bool TProgressWindow::AddSegment() {
    if (FUserCancel) return false;
    // The first of every sixteen calls only counts: the clock is not worth reading each time.
    const std::int32_t before = FCounts.SegmentCount++;
    if (before % 16 == 0) return false;
    if (!ShowAndRefresh(Now())) return false;
    // Messages only when refreshing: a Cancel click then takes effect between two segments.
    ProcessMessages();
    return true;
}

bool TProgressWindow::AddSegmentData(bool aWithErrors, std::int32_t aWordCount,
                                     std::int32_t aWordErrorCount) {
    if (FUserCancel) return false;
    const std::int32_t before = FCounts.SegmentsDone++;
    if (aWithErrors) ++FCounts.SegmentsWithErrors;
    FCounts.WordCount = aWordCount;
    FCounts.WordErrorCount = aWordErrorCount;
    if ((before & 0xFFF) == 0) return false;
    ProcessMessages();
    // A Cancel click handled just now hid the window; do not show it again.
    if (FUserCancel) return false;
    return ShowAndRefresh(Now());
}

void TProgressWindow::UpdateData() { ShowCounts(FCounts); }

void TProgressWindow::SetUserCancel(bool aValue) {
    if (aValue == FUserCancel) return;
    FUserCancel = aValue;
    if (aValue) Hide();
}

void TProgressWindow::CancelButtonClick() {
    SetUserCancel(true);
    ProcessMessages();
}

void TProgressWindow::Show() {
    FVisible = true;
    ShowWindow();
}

void TProgressWindow::Hide() {
    FVisible = false;
    HideWindow();
}

}  // namespace tivrel
