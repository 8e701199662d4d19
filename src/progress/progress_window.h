// The progress window's counting and refresh rules, independent of any real
// window: it stays hidden for two seconds, refreshes at most once a second and
// lets the user interface breathe only on a few of the counting calls, so that
// a million segments cost almost nothing. TProgressDialog puts it on screen.
#pragma once

#include <cstdint>
#include <functional>

namespace tivrel {

// Millisecond tick source; wraps around after 2^32 ms.
using TTickSource = std::function<std::uint32_t()>;

struct TProgressCounts {
    std::int32_t SegmentCount = 0;        // received from the host
    std::int32_t SegmentsDone = 0;        // checked so far
    std::int32_t SegmentsWithErrors = 0;  // checked, with at least one unknown word
    std::int32_t WordCount = 0;           // words checked, as last reported
    std::int32_t WordErrorCount = 0;      // distinct unknown words, as last reported

    // Percentage of the received segments already checked (0 when none arrived).
    int BarPosition() const;
};

// A windowless progress window: counts, keeps the show and refresh clock and
// the cancel flag. The hooks below do nothing here; a real window overrides them.
class TProgressWindow {
public:
    static constexpr std::uint32_t kShowDelayMs = 2000;
    static constexpr std::uint32_t kRefreshIntervalMs = 1000;

    // The show clock starts now.
    explicit TProgressWindow(TTickSource aTickCount = {});
    // Empties the global reference if it points here, so it never dangles.
    virtual ~TProgressWindow();
    TProgressWindow(const TProgressWindow&) = delete;
    TProgressWindow& operator=(const TProgressWindow&) = delete;

    // One segment received from the host. True when this call refreshed the controls.
    bool AddSegment();
    // One segment checked, with the pass's running totals (they replace the
    // previous ones). True when this call refreshed the controls.
    bool AddSegmentData(bool aWithErrors, std::int32_t aWordCount, std::int32_t aWordErrorCount);
    // Writes the counters into the controls.
    void UpdateData();

    bool UserCancel() const { return FUserCancel; }
    // Setting it hides the window; clearing it does not show it again.
    void SetUserCancel(bool aValue);
    void CancelButtonClick();

    bool Visible() const { return FVisible; }
    void Show();
    void Hide();
    virtual void BringToFront() {}

    const TProgressCounts& Counts() const { return FCounts; }

protected:
    // Puts the counters into the controls.
    virtual void ShowCounts(const TProgressCounts& /*aCounts*/) {}
    // Lets the application handle every pending window message.
    virtual void ProcessMessages() {}
    virtual void ShowWindow() {}
    virtual void HideWindow() {}

private:
    std::uint32_t Now() const;
    // Shows the window once the start delay has passed, then refreshes at
    // most once per interval; true when it refreshed.
    bool ShowAndRefresh(std::uint32_t aNow);

    TTickSource FTickCount;
    TProgressCounts FCounts;
    std::uint32_t FStartTime = 0;  // may be shown once the tick count is past this
    std::uint32_t FLastTime = 0;   // may refresh once the tick count is past this
    bool FUserCancel = false;
    bool FVisible = false;
};

}  // namespace tivrel
