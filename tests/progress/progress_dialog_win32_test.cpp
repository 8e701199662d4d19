// The progress window on screen, driven by messages as a user would.
#include "progress/win32/progress_dialog.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <vector>

#include "platform/text.h"
#include "progress/progress_global.h"
#include "ui/win32/window_kit.h"
#include "window_shot_win32.h"

namespace tivrel {
namespace {

std::u16string TextOf(HWND aWindow) { return ui::WindowText(aWindow); }

// Source() hands out a lambda holding a pointer to this object, so a Clock must outlive the dialog
// that reads it. The tests declare it before the dialog, which makes it be destroyed after.
struct Clock {
    std::uint32_t now = 0;
    TTickSource Source() {
        return [this] { return now; };
    }
};

TEST(ProgressDialog, FormHasItsCaptionSizeAndControls) {
    Clock clock;
    TProgressDialog dialog(clock.Source());
    HWND form = dialog.Handle();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(TextOf(form), u"Qelmar Tivrel Spell Checker");
    // Design pixels grow with the screen's DPI (at 96 they are pixels); the
    // design is the least the form takes, its texts may need more.
    const ui::TDpiScale px;
    RECT client;
    GetClientRect(form, &client);
    // Lower bounds only, since longer texts may widen the form. The rows and heights of the edits
    // below are compared exactly.
    EXPECT_GE(client.right, px(250));
    EXPECT_GE(client.bottom, px(149));
    const LONG style = GetWindowLongW(form, GWL_STYLE);
    EXPECT_FALSE(style & WS_SYSMENU) << "no title-bar buttons";
    EXPECT_FALSE(style & WS_THICKFRAME) << "fixed size";
    EXPECT_FALSE(IsWindowVisible(form)) << "created hidden";

    struct EditCase {
        HWND edit;
        int left, top;
    };
    for (const EditCase& c : {EditCase{dialog.SegmentCountEdit(), 96, 8}, EditCase{dialog.CorrectEdit(), 96, 32},
                              EditCase{dialog.WithErrorsEdit(), 96, 53}, EditCase{dialog.WordCountEdit(), 96, 75},
                              EditCase{dialog.WordErrorEdit(), 96, 96}}) {
        ASSERT_NE(c.edit, nullptr);
        EXPECT_EQ(TextOf(c.edit), u"0");
        const LONG s = GetWindowLongW(c.edit, GWL_STYLE);
        EXPECT_TRUE(s & ES_READONLY);
        EXPECT_TRUE(s & ES_RIGHT);
        EXPECT_FALSE(s & WS_TABSTOP);
        RECT r;
        GetWindowRect(c.edit, &r);
        // GetWindowRect answers in screen coordinates. Passing the RECT as two POINTs converts
        // both corners to the form's client area, where the design's positions apply.
        MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
        // One column, at the design's rows.
        const RECT first = ui::ChildRect(form, dialog.SegmentCountEdit());
        EXPECT_GE(r.left, px(c.left));
        // The column may shift right to make room for the labels, but all five edits must shift
        // together, so each is compared with the first one as well as with the design minimum.
        EXPECT_EQ(r.left, first.left);
        EXPECT_EQ(r.top, px(c.top));
        EXPECT_GE(r.right - r.left, px(65));
        EXPECT_EQ(r.right, first.right);
        EXPECT_EQ(r.bottom - r.top, px(21));
    }
    EXPECT_EQ(TextOf(dialog.CancelButton()), u"Cancel");
    // With FALSE as wParam, PBM_GETRANGE returns the upper limit. At 100 the bar's position reads
    // directly as a percentage.
    EXPECT_EQ(SendMessageW(dialog.MainProgressBar(), PBM_GETRANGE, FALSE, 0), 100);

    // The labels, found by their text.
    int labels = 0;
    for (HWND child = GetWindow(form, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::u16string text = TextOf(child);
        for (const char16_t* caption : {u"Segments:", u"Correct:", u"With Errors:", u"Words:", u"Unknown:"})
            if (text == caption) ++labels;
    }
    EXPECT_EQ(labels, 5);
}

TEST(ProgressDialog, ShowsCountersWithThousandsSeparatorsAndBar) {
    Clock clock;
    TProgressDialog dialog(clock.Source());
    dialog.AddSegment();
    for (int i = 0; i < 3; ++i) dialog.AddSegment();  // four received
    dialog.AddSegmentData(false, 0, 0);
    // The two numbers are running totals, not increments: the next call replaces 1000 and 7, so
    // the edits show 1,200,000 and not 1,201,000.
    dialog.AddSegmentData(true, 1000, 7);
    dialog.AddSegmentData(true, 1200000, 12345);  // three checked
    // The clock stays at 0, within the two-second start delay, so none of the calls above has
    // refreshed the window. The test has to ask for it.
    dialog.UpdateData();
    EXPECT_EQ(TextOf(dialog.SegmentCountEdit()), u"4");
    EXPECT_EQ(TextOf(dialog.CorrectEdit()), u"3");
    EXPECT_EQ(TextOf(dialog.WithErrorsEdit()), u"2");
    EXPECT_EQ(TextOf(dialog.WordCountEdit()), u"1,200,000");
    EXPECT_EQ(TextOf(dialog.WordErrorEdit()), u"12,345");
    // Three of four received segments are checked: 3 * 100 / 4 = 75.
    EXPECT_EQ(SendMessageW(dialog.MainProgressBar(), PBM_GETPOS, 0, 0), 75);

    dialog.Show();
    EXPECT_TRUE(IsWindowVisible(dialog.Handle()));
    ui::ProcessPendingMessages();
    testing::SaveWindowShot(dialog.Handle(), "progress_dialog");
}

// What a control shows must fit inside it, at every DPI: the labels, the
// largest counts, the button and the caption; and no control covers another.
TEST(ProgressDialog, EveryTextFitsItsControlAtEachDpi) {
    // The scale of the system's own DPI, needed below to convert the caption font from it to the
    // tested DPI.
    const ui::TDpiScale system;
    for (int dpi : {96, 120, 144, 192}) {
        SCOPED_TRACE(dpi);
        TProgressDialog dialog({}, dpi);
        HWND form = dialog.Handle();
        ASSERT_NE(form, nullptr);
        auto extent = [](HWND aControl, const std::u16string& aText) {
            // The font is asked from the control itself, so the text is measured as the control
            // draws it and not in some default font.
            const auto font = reinterpret_cast<HFONT>(SendMessageW(aControl, WM_GETFONT, 0, 0));
            return ui::TextExtent(font, std::wstring(aText.begin(), aText.end()));
        };
        for (int row = 0; row < 5; ++row) {
            HWND label = dialog.Label(row);
            RECT r;
            GetClientRect(label, &r);
            const SIZE text = extent(label, TextOf(label));
            EXPECT_LE(text.cx, r.right) << "label " << row;
            EXPECT_LE(text.cy, r.bottom) << "label " << row;
        }
        for (HWND edit : {dialog.SegmentCountEdit(), dialog.CorrectEdit(), dialog.WithErrorsEdit(),
                          dialog.WordCountEdit(), dialog.WordErrorEdit()}) {
            // The second count is the largest 32-bit signed value, 2,147,483,647 once separated:
            // thirteen characters, the widest a counter of that type can need.
            for (const std::u16string& count : {std::u16string(u"1,028,890"), platform::FormatThousands(2147483647)}) {
                ui::SetWindowText16(edit, count);
                RECT shown;
                // EM_GETRECT gives the rectangle the edit formats its text in. It excludes borders
                // and margins, so it is a stricter limit than the client area.
                SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&shown));
                const SIZE text = extent(edit, count);
                EXPECT_LE(text.cx, shown.right - shown.left) << ui::WindowText(edit).size();
                EXPECT_LE(text.cy, shown.bottom - shown.top);
            }
        }
        RECT button;
        GetClientRect(dialog.CancelButton(), &button);
        // Strictly less, because the button's client area also holds its drawn edge.
        EXPECT_LT(extent(dialog.CancelButton(), u"Cancel").cx, button.right);

        // The caption in the title bar's font, which the system gives for its own DPI.
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof(metrics);
        ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
        // Rescales the height from the system DPI to the tested one: a height of -12 at 96 becomes
        // -24 at 192. The sign, which tells GDI how to read the height, is kept.
        metrics.lfCaptionFont.lfHeight = MulDiv(metrics.lfCaptionFont.lfHeight, dpi, system.Dpi());
        HFONT captionFont = CreateFontIndirectW(&metrics.lfCaptionFont);
        const int caption = ui::TextExtent(captionFont, L"Qelmar Tivrel Spell Checker").cx;
        DeleteObject(captionFont);
        RECT client, window;
        GetClientRect(form, &client);
        GetWindowRect(form, &window);
        EXPECT_LT(caption, client.right) << "caption";

        std::vector<RECT> places;
        for (HWND child = GetWindow(form, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
            const RECT r = ui::ChildRect(form, child);
            // Edges may coincide with the client area's edges, as right and bottom lie one past
            // the last pixel.
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
                << TextOf(child).size();
            for (const RECT& other : places) {
                RECT both;
                // Each child is compared with those before it, so every pair is tested once.
                // Rectangles that merely touch have an empty intersection and pass.
                EXPECT_FALSE(IntersectRect(&both, &r, &other)) << "controls overlap";
            }
            places.push_back(r);
        }
        // Five labels, five edits, the bar and the button. A control added to the form must be
        // counted here.
        EXPECT_EQ(places.size(), 12u);

        dialog.Show();
        ui::ProcessPendingMessages();
        testing::SaveWindowShot(form, ("progress_dialog_" + std::to_string(dpi) + "dpi").c_str());
    }
}

TEST(ProgressDialog, AppearsAfterTwoSecondsOfIntake) {
    Clock clock;
    TProgressDialog dialog(clock.Source());
    // Seventeen calls, not sixteen: a call that finds the count at a multiple of 16 only counts
    // and never looks at the clock. The seventeenth finds 16, so the next one finds 17 and can
    // show the window.
    for (int i = 0; i < 17; ++i) dialog.AddSegment();
    EXPECT_FALSE(IsWindowVisible(dialog.Handle()));
    // The delay must be exceeded, not just reached: 2000 would still be too early.
    clock.now = 2001;
    EXPECT_TRUE(dialog.AddSegment());
    EXPECT_TRUE(IsWindowVisible(dialog.Handle()));
    EXPECT_EQ(TextOf(dialog.SegmentCountEdit()), u"18");
}

TEST(ProgressDialog, CancelClickHidesTheWindowAndSetsTheFlag) {
    Clock clock;
    TProgressDialog dialog(clock.Source());
    dialog.Show();
    ASSERT_TRUE(IsWindowVisible(dialog.Handle()));
    // Posted, not sent, so the click waits in the queue like a real one and takes effect only when
    // the messages are processed below.
    PostMessageW(dialog.Handle(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(dialog.CancelButton()));
    ui::ProcessPendingMessages();
    EXPECT_TRUE(dialog.UserCancel());
    EXPECT_FALSE(IsWindowVisible(dialog.Handle()));
    EXPECT_FALSE(dialog.AddSegment());
}

TEST(ProgressDialog, CloseRequestDoesNotEndTheRun) {
    Clock clock;
    TProgressDialog dialog(clock.Source());
    dialog.Show();
    // Sent, so it has been handled when the call returns. The default handling of WM_CLOSE would
    // destroy the window.
    SendMessageW(dialog.Handle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(dialog.Handle()));
    EXPECT_FALSE(dialog.UserCancel());
}

TEST(ProgressDialog, SystemWindowIsTheDialogAndFreeingDestroysIt) {
    auto* dialog = dynamic_cast<TProgressDialog*>(OpenProgressWindow(NewProgressWindow()));
    ASSERT_NE(dialog, nullptr);
    // The handle is copied because the global reference owns the dialog: after FreeProgressWindow
    // the dialog pointer dangles, and only the handle may still be tested.
    HWND form = dialog->Handle();
    EXPECT_TRUE(IsWindow(form));
    FreeProgressWindow();
    EXPECT_FALSE(IsWindow(form));
    EXPECT_EQ(ProgressWindow(), nullptr);
    // The class was released with the last window: a new one can be made.
    TProgressDialog again;
    EXPECT_NE(again.Handle(), nullptr);
}

}  // namespace
}  // namespace tivrel

namespace tivrel {
namespace {

TEST(WindowKit, DpiScaleRoundsDesignPixelsToTheNearestPixel) {
    struct Case {
        int dpi, design, pixels;
    };
    // Pixels are design * dpi / 96, with halves rounded away from zero: at 144, 25 gives 37.5 and
    // so 38, and 17 gives 25.5 and so 26. Negative offsets scale too, -2 to -3.
    for (const Case& c : {Case{96, 25, 25}, Case{144, 25, 38}, Case{144, 17, 26}, Case{120, 8, 10},
                          Case{192, 540, 1080}, Case{144, -2, -3}, Case{144, 0, 0},
                          Case{0, 25, 25} /* no DPI known: design pixels */}) {
        EXPECT_EQ(ui::TDpiScale(c.dpi)(c.design), c.pixels) << c.dpi << " " << c.design;
    }
}

}  // namespace
}  // namespace tivrel
