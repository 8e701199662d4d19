// The excluded list box in a plain parent window, wired as the review
// window wires it: the model's reports and the parent's messages forwarded.
#include "review/win32/excluded_list_box.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "recording_view.h"
#include "review_fixture.h"

namespace tivrel {
namespace {

using testing::FakeSpeller;
using testing::ScriptedReview;
using testing::Segments;

// The parent's WM_COMMAND branch recognises the list box's notifications by this id.
constexpr int kListId = 380;

// The parent: a view of the model that forwards the excluded list's hooks,
// and a window that forwards the list box's owner messages.
class TParent : public testing::TRecordingView {
public:
    // The font and the window class are set up in the initializer list because the body needs
    // both. Creating the form already sends messages to WindowProc while Box is still null, which
    // is why that method tests Box before using it.
    TParent(TReviewModel& aModel, int aDpi)
        : TRecordingView(aModel),
          FFont(L"Tahoma", 8, ui::TFont::Unit::Points, ui::TDpiScale(aDpi)),
          FClass(L"TivrelExcludedListBoxTest", ui::GuardedWindowProc<TParent>, GetSysColorBrush(COLOR_BTNFACE),
                 nullptr) {
        Form = CreateWindowExW(0, FClass.Name(), L"", WS_OVERLAPPEDWINDOW, 0, 0, 300, 400, nullptr, nullptr,
                               ui::ThisModule(), this);
        // The box reads the time through this lambda, so a test decides how long the pause between
        // two keys is by changing Now, with no real waiting.
        Box = std::make_unique<TExcludedListBox>(Form, kListId, aModel, ui::TDpiScale(aDpi), [this] { return Now; });
        Box->SetFont(FFont.Handle());
        Box->Place(10, 10, 200, 300);
        ShowWindow(Form, SW_SHOWNOACTIVATE);
    }
    // The box goes before the form that hosts it. reset() clears the pointer before it deletes the
    // object, so a message that arrives during the deletion finds Box null and takes the default
    // route. FClass is a member and therefore outlives the window made from it.
    ~TParent() override {
        Box.reset();
        DestroyWindow(Form);
    }

    // In these overrides the recording base hears the report first and the box second. A report
    // left out here would let the list box drift from the model, which the mirroring test compares
    // after each step.
    void BeginUpdateExcluded() override { TRecordingView::BeginUpdateExcluded(), Box->BeginUpdate(); }
    void EndUpdateExcluded() override { TRecordingView::EndUpdateExcluded(), Box->EndUpdate(); }
    void ExcludedInserted(int aIndex) override { TRecordingView::ExcludedInserted(aIndex), Box->Inserted(aIndex); }
    void ExcludedDeleted(int aIndex) override { TRecordingView::ExcludedDeleted(aIndex), Box->Deleted(aIndex); }
    void ExcludedReset() override { TRecordingView::ExcludedReset(), Box->Reset(); }
    void ExcludedSelectionChanged(int aIndex) override {
        TRecordingView::ExcludedSelectionChanged(aIndex), Box->SelectionChanged(aIndex);
    }

    LRESULT WindowProc(HWND aWnd, UINT aMsg, WPARAM aW, LPARAM aL) {
        if (Box != nullptr) {
            if (aMsg == WM_DRAWITEM && reinterpret_cast<DRAWITEMSTRUCT*>(aL)->hwndItem == Box->Handle()) {
                const auto& item = *reinterpret_cast<DRAWITEMSTRUCT*>(aL);
                // A draw that merely toggles the focus rectangle does not count as drawing the
                // entry. An item number of -1, which an empty list box uses, would be recorded too
                // and fail the drawing test's check for entries below 0.
                if (item.itemAction != ODA_FOCUS) Drawn.insert(static_cast<int>(item.itemID));
                Box->OnDrawItem(item);
                return TRUE;
            }
            // The low word is the typed character and the high word the caret's index. The return
            // value goes straight back to the list box, which takes from it what to do with the
            // key.
            if (aMsg == WM_CHARTOITEM && reinterpret_cast<HWND>(aL) == Box->Handle())
                return Box->OnCharToItem(LOWORD(aW), HIWORD(aW));
            // The notification is counted and still falls through to the default handling. Nothing
            // here hands the selection to the model; a test does that itself with
            // HandSelectionToModel.
            if (aMsg == WM_COMMAND && LOWORD(aW) == kListId && HIWORD(aW) == LBN_SELCHANGE) ++SelectionChanges;
        }
        return DefWindowProcW(aWnd, aMsg, aW, aL);
    }
    void WindowDestroyed() { Form = nullptr; }

    HWND List() const { return Box->Handle(); }
    std::vector<bool> Marks() const {
        std::vector<bool> marks;
        const int count = static_cast<int>(SendMessageW(List(), LB_GETCOUNT, 0, 0));
        // LB_GETSEL answers with a positive value for a selected entry, 0 for an unselected one
        // and a negative value on error, so comparing with 0 counts an error as unselected.
        for (int i = 0; i < count; ++i) marks.push_back(SendMessageW(List(), LB_GETSEL, static_cast<WPARAM>(i), 0) > 0);
        return marks;
    }

    ui::TFont FFont;
    ui::TWindowClass FClass;
    HWND Form = nullptr;
    std::unique_ptr<TExcludedListBox> Box;
    std::set<int> Drawn;
    int SelectionChanges = 0;
    std::uint32_t Now = 5000;
};

// A review whose words all stand in the excluded list, shown by a parent.
class ExcludedListBoxTest : public ::testing::Test {
protected:
    // The order matters: the parent becomes the view before the rows are moved, so the box fills
    // through the model's reports. Moving first would leave a list box that had never heard of the
    // entries.
    void Open(TSegmentDataList aSegments, int aDpi = 96) {
        segments = std::move(aSegments);
        review.Initialize(options, segments, confirmed, discarded, speller);
        review.SpellCheck(false);
        parent = std::make_unique<TParent>(review, aDpi);
        review.SetView(parent.get());
        std::vector<int> all(static_cast<std::size_t>(review.UnknownWords().Count()));
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
        review.MoveRowsToExcluded(all);
    }
    // The model holds a plain pointer to its view, so it has to let go of the parent before the
    // parent is destroyed.
    void TearDown() override {
        review.SetView(nullptr);
        parent.reset();
    }
    std::vector<bool> ModelMarks() const {
        std::vector<bool> marks;
        for (int i = 0; i < review.Excluded().Count(); ++i) marks.push_back(review.Excluded()[i].Selected);
        return marks;
    }
    // An empty string stands for a caret outside the entries, so a comparison with an expected
    // word fails cleanly instead of reading past the list.
    std::u16string CaretText() const {
        const int caret = parent->Box->Caret();
        return caret >= 0 && caret < review.Excluded().Count() ? review.Excluded()[caret].Text : u"";
    }

    std::shared_ptr<FakeSpeller> speller = std::make_shared<FakeSpeller>();
    TSegmentDataList segments;
    TUnknownWordList confirmed, discarded;
    TReviewOptions options;
    ScriptedReview review;
    std::unique_ptr<TParent> parent;
};

TEST_F(ExcludedListBoxTest, MirrorsTheModelsEntriesAndMarksThroughEveryReport) {
    Open(Segments({u"zeta alfa Beta gama delta", u"epsilon eta teta jota kapa"}));
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    // Each step starts from what the one before left, so the indexes hold only in this order.
    // MoveToExcluded(0), for example, takes the row that MoveToWordList(2) has just put into a
    // word list that Open had emptied. The first step does nothing and checks the result of Open
    // itself.
    const Step steps[] = {
        {"all moved at once", [] {}},
        {"marks set by the model", [this] { review.SetExcludedSelection({1, 3, 4}, 3); }},
        {"one entry back (deleted)", [this] { review.MoveToWordList(2); }},
        {"one row over (inserted)", [this] { review.MoveToExcluded(0); }},
        {"the first items", [this] { review.SelectFirstItems(); }},
        {"entries back at once", [this] { review.MoveEntriesToWordList({0, 5, 6}); }},
        {"lists exchanged", [this] { review.ExchangeLists(); }},
    };
    for (const Step& step : steps) {
        step.act();
        SCOPED_TRACE(step.what);
        EXPECT_EQ(SendMessageW(parent->List(), LB_GETCOUNT, 0, 0), review.Excluded().Count());
        EXPECT_EQ(parent->Marks(), ModelMarks());
    }
}

TEST_F(ExcludedListBoxTest, DrawsTheVisibleEntriesFromTheModelInRowsAsHighAsTheFont) {
    const std::u16string longWord(10000, u'\u0436');
    using namespace std::string_literals;
    // The s suffix makes a string with its full length; as a plain literal it would end at the
    // embedded NUL, and the characters after it would not be tested.
    const std::u16string hostile = u"nul\0in rtl\u200Fmark combining\u0301\u0301 lone\xD800 "s;
    TSegmentDataList list = Segments({u"alfa beta gama"});
    list.push_back(std::make_unique<TSegmentData>(reinterpret_cast<TSegId>(2), u"", hostile + longWord));
    Open(std::move(list));
    ASSERT_GE(review.Excluded().Count(), 7);
    // Opening may have painted already. Clearing the set leaves just the entries of the redraw
    // below, and RDW_UPDATENOW has it painted before the call returns.
    parent->Drawn.clear();
    RedrawWindow(parent->List(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_FALSE(parent->Drawn.empty());
    for (int entry : parent->Drawn) {
        ASSERT_GE(entry, 0);
        const std::wstring drawn = parent->Box->DrawnText(entry);
        const std::u16string& text = review.Excluded()[entry].Text;
        // Its start, as one line: control characters drawn as spaces.
        std::wstring expected(text.begin(), text.begin() + std::min(text.size(), TExcludedListBox::kDrawnLength));
        // wchar_t is unsigned on Windows, so this touches the codes 0 to 31 and nothing else: the
        // NUL becomes a space, while the lone surrogate and the right-to-left mark stay as they
        // are.
        std::replace_if(expected.begin(), expected.end(), [](wchar_t c) { return c < L' '; }, L' ');
        EXPECT_EQ(drawn, expected);
    }
    EXPECT_EQ(parent->Drawn.size(), static_cast<std::size_t>(review.Excluded().Count())) << "all fit on one screen";
    // What a list box of strings would answer, whole.
    for (int entry = 0; entry < review.Excluded().Count(); ++entry) {
        const std::u16string& text = review.Excluded()[entry].Text;
        const LRESULT length = SendMessageW(parent->List(), LB_GETTEXTLEN, static_cast<WPARAM>(entry), 0);
        ASSERT_EQ(length, static_cast<LRESULT>(text.size()));
        // One place more than the length, filled with question marks, shows whether LB_GETTEXT
        // wrote the terminating NUL: the comparison below expects it as the last character.
        std::wstring buffer(static_cast<std::size_t>(length) + 1, L'?');
        EXPECT_EQ(SendMessageW(parent->List(), LB_GETTEXT, static_cast<WPARAM>(entry),
                               reinterpret_cast<LPARAM>(buffer.data())), length);
        EXPECT_EQ(buffer, std::wstring(text.begin(), text.end()) + L'\0');
    }
    EXPECT_EQ(SendMessageW(parent->List(), LB_GETTEXTLEN, static_cast<WPARAM>(review.Excluded().Count()), 0), LB_ERR);

    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        // The view is detached first because the assignment below destroys the old parent. The new
        // one is built over a model that already has entries.
        review.SetView(nullptr);
        parent = std::make_unique<TParent>(review, dpi);
        review.SetView(parent.get());
        const int height = static_cast<int>(SendMessageW(parent->List(), LB_GETITEMHEIGHT, 0, 0));
        const SIZE text = ui::TextExtent(parent->FFont.Handle(), L"\u0416gy");
        EXPECT_GE(height, text.cy);
        // The row may exceed the text's height by a margin that grows with the resolution: 96 / 24
        // = 4 pixels, 144 / 24 = 6.
        EXPECT_LE(height, text.cy + dpi / 24);
    }
}

TEST_F(ExcludedListBoxTest, SelectionTravelsBothWaysWithTheCaret) {
    Open(Segments({u"alfa beta gama delta epsilon zeta"}));
    review.SetExcludedSelection({}, -1);
    // The user clicks entry 1, then Ctrl+clicks entry 4.
    auto click = [this](int aEntry, WPARAM aKeys) {
        // The entry's rectangle is asked for at the time of the click, so the point lies in the
        // middle of the row whatever the font's height is.
        RECT r;
        SendMessageW(parent->List(), LB_GETITEMRECT, static_cast<WPARAM>(aEntry), reinterpret_cast<LPARAM>(&r));
        const LPARAM at = MAKELPARAM(r.left + 5, (r.top + r.bottom) / 2);
        SendMessageW(parent->List(), WM_LBUTTONDOWN, MK_LBUTTON | aKeys, at);
        SendMessageW(parent->List(), WM_LBUTTONUP, aKeys, at);
    };
    click(1, 0);
    click(4, MK_CONTROL);
    EXPECT_EQ(parent->Box->SelectedEntries(), (std::vector<int>{1, 4}));
    // Until this call the clicks are known to the list box alone. The model then reports the
    // change back to the view, and that echo must not disturb the marks the user has just set.
    parent->Box->HandSelectionToModel();
    EXPECT_EQ(ModelMarks(), (std::vector<bool>{false, true, false, false, true, false}));
    EXPECT_EQ(review.ExcludedCaret(), 4);
    EXPECT_EQ(parent->Marks(), ModelMarks()) << "the echo leaves the list box alone";

    review.SetExcludedSelection({0, 2, 3}, 2);
    EXPECT_EQ(parent->Box->SelectedEntries(), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(parent->Box->Caret(), 2);
}

TEST_F(ExcludedListBoxTest, TypeAheadGoesToTheFirstEntryStartingWithTheTypedText) {
    Open(Segments({u"alfa Beograd beo beton gama \u0436\u0430\u0431\u0430 \u0416\u0438\u0432\u043E\u0442 zora"}));
    struct Key {
        wchar_t typed;
        std::uint32_t pauseBefore;
        const char16_t* caretOn;
    };
    struct Case {
        const char* what;
        std::vector<Key> keys;
    };
    // The cases rely on "beo", "Beograd", "beton" standing in that order. A pause of 10 adds the
    // letter to the text typed so far, so b, e, o, g narrows to "Beograd"; pauses of 1500 and 2000
    // start a new search. Repeating b walks through the three words and returns to the first.
    const Case cases[] = {
        {"one letter, case ignored", {{L'B', 2000, u"beo"}}},
        {"letters typed in a row narrow the search",
         {{L'b', 2000, u"beo"}, {L'e', 10, u"beo"}, {L'o', 10, u"beo"}, {L'g', 10, u"Beograd"}}},
        {"a pause starts anew", {{L'b', 2000, u"beo"}, {L'z', 1500, u"zora"}}},
        {"no match leaves the caret", {{L'g', 2000, u"gama"}, {L'q', 2000, u"gama"}}},
        {"Cyrillic, case ignored", {{L'\u0416', 2000, u"\u0436\u0430\u0431\u0430"},
                                    {L'\u0418', 10, u"\u0416\u0438\u0432\u043E\u0442"}}},
        {"the same letter again steps on",
         {{L'b', 2000, u"beo"}, {L'b', 10, u"Beograd"}, {L'b', 10, u"beton"}, {L'b', 10, u"beo"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Key& k : c.keys) {
            parent->Now += k.pauseBefore;
            const int changes = parent->SelectionChanges;
            // The list box turns this into WM_CHARTOITEM for its parent, and WindowProc passes
            // that on to OnCharToItem. The answer is complete when SendMessageW returns.
            SendMessageW(parent->List(), WM_CHAR, k.typed, 0);
            EXPECT_EQ(CaretText(), k.caretOn) << static_cast<int>(k.typed);
            // Caret and selection are separate in a list box that allows several marks, so both
            // are compared: marks from an earlier key must be gone.
            EXPECT_EQ(parent->Box->SelectedEntries(), std::vector<int>{parent->Box->Caret()}) << "it alone selected";
            EXPECT_LE(parent->SelectionChanges - changes, 1);
        }
    }
}

}  // namespace
}  // namespace tivrel
