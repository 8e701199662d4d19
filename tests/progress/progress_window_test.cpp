// Counting and refresh rules of the progress window, on a fake clock.
#include "progress/progress_window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "progress/progress_global.h"
#include "progress/tick_deadline.h"

namespace tivrel {
namespace {

// A clock that the test moves by hand and that counts how often it is read.
struct FakeClock {
    std::uint32_t now = 0;
    int reads = 0;
    TTickSource Source() {
        return [this] {
            ++reads;
            return now;
        };
    }
};

// Records what the counting rules ask of the window.
class RecordingWindow : public TProgressWindow {
public:
    explicit RecordingWindow(FakeClock& aClock) : TProgressWindow(aClock.Source()) {}
    int shows = 0, hides = 0, refreshes = 0, pumps = 0;
    TProgressCounts shown;
    std::function<void()> onPump;

protected:
    void ShowCounts(const TProgressCounts& aCounts) override {
        ++refreshes;
        shown = aCounts;
    }
    void ProcessMessages() override {
        ++pumps;
        if (onPump) onPump();
    }
    void ShowWindow() override { ++shows; }
    void HideWindow() override { ++hides; }
};

class ProgressWindowTest : public ::testing::Test {
protected:
    FakeClock clock;
};

TEST_F(ProgressWindowTest, StaysHiddenForTwoSecondsAfterCreation) {
    clock.now = 5000;
    RecordingWindow w(clock);
    for (std::uint32_t t : {5000u, 6000u, 7000u}) {
        clock.now = t;
        for (int i = 0; i < 20; ++i) EXPECT_FALSE(w.AddSegment());
        for (int i = 0; i < 20; ++i) EXPECT_FALSE(w.AddSegmentData(false, 1, 0));
    }
    EXPECT_FALSE(w.Visible());
    EXPECT_EQ(w.shows, 0);
    EXPECT_EQ(w.refreshes, 0);
    EXPECT_EQ(w.Counts().SegmentCount, 60);
    EXPECT_EQ(w.Counts().SegmentsDone, 60);

    clock.now = 7001;  // past creation + 2000
    EXPECT_TRUE(w.AddSegment());
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(w.shows, 1);
    EXPECT_EQ(w.refreshes, 1);
    EXPECT_EQ(w.shown.SegmentCount, 61);
}

TEST_F(ProgressWindowTest, FirstOfEverySixteenCallsOnlyCountsAndSkipsTheClock) {
    RecordingWindow w(clock);
    const int readsAtCreation = clock.reads;
    clock.now = 100000;  // long past the start delay
    EXPECT_FALSE(w.AddSegment());  // count 0: counts only, whatever the time
    EXPECT_FALSE(w.Visible());
    EXPECT_EQ(clock.reads, readsAtCreation);
    for (int i = 1; i < 48; ++i) w.AddSegment();
    EXPECT_EQ(w.Counts().SegmentCount, 48);
    // Calls 0, 16 and 32 did not read the clock.
    EXPECT_EQ(clock.reads - readsAtCreation, 45);
}

TEST_F(ProgressWindowTest, RefreshesAtMostOncePerSecond) {
    RecordingWindow w(clock);
    w.AddSegment();
    clock.now = 2001;
    EXPECT_TRUE(w.AddSegment());  // shows and refreshes
    EXPECT_EQ(w.pumps, 1);
    clock.now = 2500;
    EXPECT_FALSE(w.AddSegment());  // same second
    clock.now = 3001;
    EXPECT_FALSE(w.AddSegment());  // deadline is 2001 + 1000: not yet past
    EXPECT_EQ(w.refreshes, 1);
    EXPECT_EQ(w.pumps, 1);  // AddSegment pumps only when it refreshes
    clock.now = 3002;
    EXPECT_TRUE(w.AddSegment());
    EXPECT_EQ(w.refreshes, 2);
    EXPECT_EQ(w.shows, 1);
}

TEST_F(ProgressWindowTest, CheckPassCountsReplaceTotalsAndPumpMessages) {
    RecordingWindow w(clock);
    EXPECT_FALSE(w.AddSegmentData(true, 10, 1));  // done count 0: counts only
    EXPECT_EQ(w.pumps, 0);
    EXPECT_FALSE(w.AddSegmentData(false, 25, 3));  // before the start delay
    EXPECT_EQ(w.pumps, 1);  // messages on every call that goes on, refresh or not
    EXPECT_EQ(w.Counts().SegmentsDone, 2);
    EXPECT_EQ(w.Counts().SegmentsWithErrors, 1);
    EXPECT_EQ(w.Counts().WordCount, 25);
    EXPECT_EQ(w.Counts().WordErrorCount, 3);
    clock.now = 2001;
    EXPECT_TRUE(w.AddSegmentData(true, 30, 4));
    EXPECT_EQ(w.shown.SegmentsWithErrors, 2);
    EXPECT_EQ(w.shown.WordCount, 30);
}

TEST_F(ProgressWindowTest, CheckPassSkipsOneCallInFourThousandNinetySix) {
    RecordingWindow w(clock);
    for (int i = 0; i < 3 * 4096; ++i) w.AddSegmentData(false, i, 0);
    EXPECT_EQ(w.pumps, 3 * 4096 - 3);
    EXPECT_EQ(w.Counts().SegmentsDone, 3 * 4096);
}

TEST_F(ProgressWindowTest, BarShowsPercentageOfReceivedSegments) {
    struct Case {
        std::int32_t received, done;
        int bar;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{0, 5, 0}, Case{4, 3, 75}, Case{3, 1, 33}, Case{4, 4, 100},
                          Case{2000000000, 1500000000, 75}}) {
        TProgressCounts counts;
        counts.SegmentCount = c.received;
        counts.SegmentsDone = c.done;
        EXPECT_EQ(counts.BarPosition(), c.bar) << c.received << " " << c.done;
    }
}

TEST_F(ProgressWindowTest, CancelHidesOnceAndStopsCounting) {
    RecordingWindow w(clock);
    w.AddSegment();
    clock.now = 2001;
    w.AddSegment();
    ASSERT_TRUE(w.Visible());
    w.SetUserCancel(true);
    w.SetUserCancel(true);
    EXPECT_EQ(w.hides, 1);
    EXPECT_FALSE(w.Visible());
    clock.now = 10000;
    for (int i = 0; i < 40; ++i) {
        EXPECT_FALSE(w.AddSegment());
        EXPECT_FALSE(w.AddSegmentData(true, 1, 1));
    }
    EXPECT_EQ(w.Counts().SegmentCount, 2);
    EXPECT_EQ(w.Counts().SegmentsDone, 0);
    w.SetUserCancel(false);  // does not show it again
    EXPECT_FALSE(w.Visible());
    EXPECT_EQ(w.shows, 1);
}

TEST_F(ProgressWindowTest, CancelButtonSetsTheFlagThenPumps) {
    RecordingWindow w(clock);
    w.CancelButtonClick();
    EXPECT_TRUE(w.UserCancel());
    EXPECT_EQ(w.hides, 1);
    EXPECT_EQ(w.pumps, 1);
}

TEST_F(ProgressWindowTest, CancelClickedWhileCheckPassPumpsKeepsWindowHidden) {
    RecordingWindow w(clock);
    w.AddSegmentData(false, 0, 0);
    clock.now = 5000;
    w.onPump = [&] {
        w.onPump = nullptr;
        w.CancelButtonClick();
    };
    EXPECT_FALSE(w.AddSegmentData(false, 1, 0));
    EXPECT_TRUE(w.UserCancel());
    EXPECT_FALSE(w.Visible());
    EXPECT_EQ(w.shows, 0);
    EXPECT_EQ(w.refreshes, 0);
}

TEST_F(ProgressWindowTest, ClockWrapAroundKeepsDelaysAndRefreshes) {
    // Created 1 s before the tick counter wraps: the start deadline lies past the wrap.
    clock.now = 0xFFFFFFFFu - 999u;
    RecordingWindow w(clock);
    w.AddSegment();
    clock.now = 0xFFFFFFFFu;  // 1 s later: numerically huge, still too early
    EXPECT_FALSE(w.AddSegment());
    clock.now = 999;  // 2 s later, after the wrap: still not past
    EXPECT_FALSE(w.AddSegment());
    EXPECT_FALSE(w.Visible());
    clock.now = 1001;
    EXPECT_TRUE(w.AddSegment());
    EXPECT_TRUE(w.Visible());

    // A refresh deadline set just before the wrap passes one second later.
    clock.now = 0xFFFFFFFFu - 100u;
    RecordingWindow v(clock);
    v.Show();
    v.AddSegment();
    clock.now = 0xFFFFFFFFu - 100u + 2001u;  // wrapped
    EXPECT_TRUE(v.AddSegment());
    clock.now += 500;
    EXPECT_FALSE(v.AddSegment());
    clock.now += 501;
    EXPECT_TRUE(v.AddSegment());
}

TEST(TickDeadline, ComparesAcrossTheWrap) {
    struct Case {
        std::uint32_t now, deadline;
        bool past;
    };
    for (const Case& c : {Case{10, 5, true}, Case{5, 5, false}, Case{4, 5, false},
                          Case{3, 0xFFFFFFF0u, true}, Case{0xFFFFFFF0u, 3, false}}) {
        EXPECT_EQ(TickIsPast(c.now, c.deadline), c.past) << c.now << " " << c.deadline;
    }
}

// Knows when it is destroyed.
class TracedWindow : public TProgressWindow {
public:
    explicit TracedWindow(bool& aDestroyed) : TProgressWindow([] { return 0u; }), FDestroyed(aDestroyed) {}
    ~TracedWindow() override { FDestroyed = true; }

private:
    bool& FDestroyed;
};

TEST(GlobalProgressWindow, OpenReplaceAndFree) {
    ASSERT_EQ(ProgressWindow(), nullptr);
    bool firstGone = false, secondGone = false;
    TProgressWindow* first = OpenProgressWindow(std::make_unique<TracedWindow>(firstGone));
    EXPECT_EQ(ProgressWindow(), first);
    {
        // A window that is not the global one leaves the reference alone.
        bool standaloneGone = false;
        TracedWindow standalone(standaloneGone);
    }
    EXPECT_EQ(ProgressWindow(), first);

    // A window left over from an unfinished run is freed, not orphaned.
    TProgressWindow* second = OpenProgressWindow(std::make_unique<TracedWindow>(secondGone));
    EXPECT_TRUE(firstGone);
    EXPECT_EQ(ProgressWindow(), second);

    FreeProgressWindow();
    EXPECT_TRUE(secondGone);
    EXPECT_EQ(ProgressWindow(), nullptr);
    FreeProgressWindow();  // nothing to free
    EXPECT_EQ(ProgressWindow(), nullptr);

    // Destroying the global window by any other road empties the reference too.
    bool thirdGone = false;
    delete OpenProgressWindow(std::make_unique<TracedWindow>(thirdGone));
    EXPECT_TRUE(thirdGone);
    EXPECT_EQ(ProgressWindow(), nullptr);
}

TEST(GlobalProgressWindow, SystemWindowStartsHiddenAndEmpty) {
    TProgressWindow* w = OpenProgressWindow(NewProgressWindow());
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->Visible());
    EXPECT_FALSE(w->UserCancel());
    EXPECT_EQ(w->Counts().SegmentCount, 0);
    FreeProgressWindow();
}

}  // namespace
}  // namespace tivrel
