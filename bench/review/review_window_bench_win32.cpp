// The review of 100,000 distinct words in the real dialog window under Wine
// (or Windows): each step is timed from the model's call until the window
// has handled and painted what followed it. Then the same moves with the
// owner-data excluded list box in a plain parent window, as the dialog will
// show its excluded list. Prints the median of each step over the rounds,
// beside its target.
//   tivrel-review-bench [ROUNDS] [--today]
// --today also moves the words in the dialog as it is today.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/review/review_bench_job.h"
#include "tests/review/quiet_view.h"
#include "review/speller_confirm_dialog.h"
#include "review/win32/excluded_list_box.h"
#include "review/win32/review_control_ids.h"
#include "ui/win32/window_kit.h"

namespace tivrel::bench {
namespace {

struct TStep {
    std::string name;
    double targetMs;
    std::vector<double> ms;
};

class TResults {
public:
    // Runs aStep and what the window does after it, and records the time.
    void Time(const std::string& aName, double aTargetMs, HWND aWindow, const std::function<void()>& aStep) {
        const auto start = std::chrono::steady_clock::now();
        aStep();
        ui::ProcessPendingMessages();
        if (aWindow != nullptr) RedrawWindow(aWindow, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        auto it = std::find_if(FSteps.begin(), FSteps.end(), [&](const TStep& s) { return s.name == aName; });
        if (it == FSteps.end()) it = FSteps.insert(FSteps.end(), TStep{aName, aTargetMs, {}});
        it->ms.push_back(ms);
        std::fprintf(stderr, "  %s: %.1f ms\n", aName.c_str(), ms);
    }
    void Print() const {
        std::printf("%-58s %10s %10s\n", "step (100,000 distinct words)", "median ms", "target ms");
        for (TStep s : FSteps) {
            std::sort(s.ms.begin(), s.ms.end());
            const double median = s.ms[s.ms.size() / 2];
            std::printf("%-58s %10.1f %10.0f%s\n", s.name.c_str(), median, s.targetMs,
                        median < s.targetMs ? "" : "  over");
        }
    }

private:
    std::vector<TStep> FSteps;
};

// Every other row to the excluded list, untimed: the start of a mode switch.
void ExcludeHalf(TReviewModel& aModel) {
    std::vector<int> half;
    for (int i = 0; i < aModel.UnknownWords().Count(); i += 2) half.push_back(i);
    aModel.MoveRowsToExcluded(half);
}

// The model without a window: what the window adds is the rest.
void TheModelAlone(TReviewRun& aRun, TResults& aResults) {
    TReviewModel model;
    aRun.Start(model);
    aResults.Time("model alone: sort by Word", 200, nullptr, [&] { model.SetSort(TReviewModel::LsWord, false); });
    aResults.Time("model alone: sort by Instances", 200, nullptr,
                  [&] { model.SetSort(TReviewModel::LsCount, true); });
    aResults.Time("model alone: filter (discard UPPERCASE words)", 300, nullptr,
                  [&] { model.DiscardUpperCase(); });
    aResults.Time("model alone: discard all", 500, nullptr, [&] { model.DiscardAll(); });
    aResults.Time("model alone: accept all", 500, nullptr, [&] { model.AcceptAll(); });
    ExcludeHalf(model);
    aResults.Time("model alone: mode switch, half the words excluded", 300, nullptr,
                  [&] { model.SetWorkingMode(TReviewModel::wmAccept); });
    aResults.Time("model alone: OK confirming the excluded half", 500, nullptr, [&] { model.CommitReview(); });
}

// aMoves: also the moves between the lists, with the dialog's excluded list
// as it is today (a list box of strings: minutes for 100,000 words).
void TheDialog(TReviewRun& aRun, TResults& aResults, bool aMoves) {
    TSpellerConfirmDialog dialog(nullptr);
    TReviewModel& model = dialog.Model();
    aRun.Start(model);
    const auto form = static_cast<HWND>(dialog.Handle());
    ShowWindow(form, SW_SHOW);
    ui::ProcessPendingMessages();
    UpdateWindow(form);
    HWND list = GetDlgItem(form, review_controls::idWordListView);

    aResults.Time("word list: paint a screen of rows", 16, list,
                  [&] { InvalidateRect(list, nullptr, TRUE); });
    RECT client;
    GetClientRect(list, &client);
    aResults.Time("word list: scroll a page and paint it", 16, list,
                  [&] { SendMessageW(list, LVM_SCROLL, 0, client.bottom); });
    // What the window does on every report of the word list: clearing the
    // state of "all rows" (-1), which the list view may do row by row.
    aResults.Time("word list: LVM_SETITEMSTATE -1 (unselect every row)", 16, nullptr, [&] {
        LVITEMW item{};
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
    });
    struct TSort {
        const char* name;
        TReviewModel::TSortColumn column;
        bool descending;
    };
    for (const TSort& s : {TSort{"word list: sort by Word", TReviewModel::LsWord, false},
                           TSort{"word list: sort by Word, descending", TReviewModel::LsWord, true},
                           TSort{"word list: sort by Instances", TReviewModel::LsCount, false},
                           TSort{"word list: sort by Instances, descending", TReviewModel::LsCount, true}})
        aResults.Time(s.name, 200, form, [&] { model.SetSort(s.column, s.descending); });
    if (!aMoves) return;
    aResults.Time("dialog today: discard all (list box filled by strings)", 500, form, [&] { model.DiscardAll(); });
    aResults.Time("dialog today: accept all", 500, form, [&] { model.AcceptAll(); });
    ExcludeHalf(model);
    ui::ProcessPendingMessages();
    aResults.Time("dialog today: mode switch, half the words excluded", 300, form,
                  [&] { model.SetWorkingMode(TReviewModel::wmAccept); });
    model.SetWorkingMode(TReviewModel::wmDiscard);
    model.AcceptAll();
    ui::ProcessPendingMessages();
    aResults.Time("dialog today: discard all and OK", 500, form, [&] {
        model.DiscardAll();
        model.CommitReview();
    });
}

// The owner-data excluded list box as the review window wires it.
class TListBoxHost final : public testing::TQuietView {
public:
    explicit TListBoxHost(TReviewModel& aModel)
        : FFont(L"Tahoma", 8),
          FClass(L"TivrelReviewBenchHost", ui::GuardedWindowProc<TListBoxHost>, GetSysColorBrush(COLOR_BTNFACE),
                 nullptr) {
        Form = CreateWindowExW(0, FClass.Name(), L"", WS_OVERLAPPEDWINDOW, 0, 0, 400, 700, nullptr, nullptr,
                               ui::ThisModule(), this);
        Box = std::make_unique<TExcludedListBox>(Form, 380, aModel, ui::TDpiScale());
        Box->SetFont(FFont.Handle());
        Box->Place(8, 8, 360, 640);
        ShowWindow(Form, SW_SHOW);
    }
    ~TListBoxHost() override {
        Box.reset();
        if (Form != nullptr) DestroyWindow(Form);
    }
    void BeginUpdateExcluded() override { Box->BeginUpdate(); }
    void EndUpdateExcluded() override { Box->EndUpdate(); }
    void ExcludedInserted(int aIndex) override { Box->Inserted(aIndex); }
    void ExcludedDeleted(int aIndex) override { Box->Deleted(aIndex); }
    void ExcludedReset() override { Box->Reset(); }
    void ExcludedSelectionChanged(int aIndex) override { Box->SelectionChanged(aIndex); }

    LRESULT WindowProc(HWND aWnd, UINT aMsg, WPARAM aW, LPARAM aL) {
        if (Box != nullptr && aMsg == WM_DRAWITEM) {
            Box->OnDrawItem(*reinterpret_cast<DRAWITEMSTRUCT*>(aL));
            return TRUE;
        }
        if (Box != nullptr && aMsg == WM_CHARTOITEM) return Box->OnCharToItem(LOWORD(aW), HIWORD(aW));
        return DefWindowProcW(aWnd, aMsg, aW, aL);
    }
    void WindowDestroyed() { Form = nullptr; }

    ui::TFont FFont;
    ui::TWindowClass FClass;
    HWND Form = nullptr;
    std::unique_ptr<TExcludedListBox> Box;
};

void TheExcludedListBox(TReviewRun& aRun, TResults& aResults) {
    TReviewModel model;
    aRun.Start(model);
    TListBoxHost host(model);
    model.SetView(&host);
    HWND list = host.Box->Handle();
    aResults.Time("excluded list box: discard all", 500, list, [&] { model.DiscardAll(); });
    aResults.Time("excluded list box: paint a screen of entries", 16, list,
                  [&] { InvalidateRect(list, nullptr, TRUE); });
    for (const wchar_t* typed : {L"ш", L"жу", L"Ђа"}) {
        aResults.Time("excluded list box: type-ahead, one key and its paint", 50, list, [&] {
            for (const wchar_t* c = typed; *c; ++c) SendMessageW(list, WM_CHAR, *c, 0);
        });
        Sleep(1100);  // the next text starts anew
    }
    aResults.Time("excluded list box: accept all", 500, list, [&] { model.AcceptAll(); });
    aResults.Time("excluded list box: discard all and OK", 500, list, [&] {
        model.DiscardAll();
        model.CommitReview();
    });
    model.SetView(nullptr);
}

}  // namespace
}  // namespace tivrel::bench

int wmain(int argc, wchar_t** argv) {
    using namespace tivrel::bench;
    int rounds = 3;
    bool today = false;
    for (int i = 1; i < argc; ++i) {
        if (std::wstring(argv[i]) == L"--today") today = true;
        else rounds = std::max(1, _wtoi(argv[i]));
    }
    tivrel::ui::InitCommonControlClasses(ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES);
    TReviewRun run;
    TResults results;
    for (int r = 0; r < rounds; ++r) {
        std::fprintf(stderr, "review bench: round %d of %d\n", r + 1, rounds);
        TheModelAlone(run, results);
        TheDialog(run, results, today);
        TheExcludedListBox(run, results);
    }
    results.Print();
    return 0;
}
