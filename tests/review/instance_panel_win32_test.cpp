// The instance panel on screen, hosted in a plain window over a real review
// model: what its panes and counter show is read back from the controls
// (texts, character formats, the up-down's range), and the user's typing,
// arrow keys and accelerator go in as messages.
#include "review/win32/instance_panel.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <richedit.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/win32/wide.h"
#include "progress/progress_global.h"
#include "progress/window_shot_win32.h"
#include "review/instance_text.h"
#include "review_fixture.h"
#include "ui/win32/splitter.h"
#include "ui/win32/window_kit.h"

namespace tivrel {
namespace {

using namespace instance_controls;
using platform::detail::Narrow;
using platform::detail::Wide;
using testing::FakeSpeller;
using TRuns = std::vector<TTextRun>;

constexpr wchar_t kHostClass[] = L"TivrelInstancePanelTestHost";

// A plain parent that moves the focus as a dialog does when the modal loop's
// IsDialogMessage asks it to (a label's accelerator).
LRESULT CALLBACK HostProc(HWND aWnd, UINT aMsg, WPARAM aW, LPARAM aL) {
    // If the low word of aL is set, aW is the window to focus; otherwise aW says whether to go
    // backwards in tab order. DefWindowProcW does not move the focus for a window that is no
    // dialog, so the accelerator would have no effect without this branch.
    if (aMsg == WM_NEXTDLGCTL) {
        SetFocus(LOWORD(aL) ? reinterpret_cast<HWND>(aW) : GetNextDlgTabItem(aWnd, GetFocus(), aW != 0));
        return 0;
    }
    return DefWindowProcW(aWnd, aMsg, aW, aL);
}

struct TBilingual {
    std::u16string source, target;
};

TSegmentDataList Bilingual(const std::vector<TBilingual>& aSegments) {
    TSegmentDataList list;
    // The ids count up from 1, so the segments of one list have different ids and none is null.
    std::intptr_t id = 1;
    for (const TBilingual& s : aSegments)
        list.push_back(std::make_unique<TSegmentData>(reinterpret_cast<TSegId>(id++), s.source, s.target));
    return list;
}

// The pane's text with one CR per paragraph, as its positions count.
std::u16string PaneText(HWND aPane) {
    // GTL_PRECISE asks for the exact number instead of a quick estimate, and 1200 is the UTF-16
    // code page, so the result counts UTF-16 units, just as the buffer below does.
    GETTEXTLENGTHEX length{GTL_NUMCHARS | GTL_PRECISE, 1200};
    const LRESULT chars = SendMessageW(aPane, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0);
    std::vector<wchar_t> buffer(static_cast<std::size_t>(chars) + 1, L'\0');
    // The size is given in bytes, with room for the terminator. GT_DEFAULT leaves a paragraph end
    // as a single CR; translating it to CR LF would shift each later position by one and the marks
    // would no longer match.
    GETTEXTEX get{static_cast<DWORD>(buffer.size() * sizeof(wchar_t)), GT_DEFAULT, 1200, nullptr, nullptr};
    const LRESULT got = SendMessageW(aPane, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get),
                                     reinterpret_cast<LPARAM>(buffer.data()));
    return Narrow(std::wstring_view(buffer.data(), static_cast<std::size_t>(got)));
}

// Mixed stands for half a mark, such as bold without red. MarkedRuns reports it as a failure and
// does not count it as marked.
enum class TLook { Plain, Marked, Mixed };

// How the character at aPosition looks: plain, bold in pure red, or something between.
TLook LookAt(HWND aPane, int aPosition) {
    // The format can be asked for a selection, so the character is selected first. The pane's own
    // selection is lost by this: it ends up on the last character looked at.
    CHARRANGE range{aPosition, aPosition + 1};
    SendMessageW(aPane, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    SendMessageW(aPane, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    const bool bold = (format.dwEffects & CFE_BOLD) != 0;
    // With CFE_AUTOCOLOR set, the text has the system's colour and crTextColor carries no meaning,
    // so that flag has to be clear before the colour counts.
    const bool red = !(format.dwEffects & CFE_AUTOCOLOR) && format.crTextColor == RGB(255, 0, 0);
    if (bold && red) return TLook::Marked;
    if (!bold && !red) return TLook::Plain;
    return TLook::Mixed;
}

// The marked runs between two pane positions, from the characters' formats.
TRuns MarkedRuns(HWND aPane, int aFrom, int aTo) {
    TRuns runs;
    for (int i = aFrom; i < aTo; ++i) {
        const TLook look = LookAt(aPane, i);
        EXPECT_NE(look, TLook::Mixed) << "position " << i;
        if (look != TLook::Marked) continue;
        // A run grows while marked positions follow each other: 0, 1, 2, 3 become {0, 4}. If the
        // next marked position is 6, 0 + 4 is not 6 and a new run begins. Two marked words that
        // touch would therefore come out as one run.
        if (!runs.empty() && runs.back().Offset + runs.back().Length == i) ++runs.back().Length;
        else runs.push_back(TTextRun{i, 1});
    }
    return runs;
}

// Reads the format of the whole pane with two messages per character. For a very long text, the
// version with limits keeps the number of messages down.
TRuns MarkedRuns(HWND aPane) { return MarkedRuns(aPane, 0, static_cast<int>(PaneText(aPane).size())); }

std::wstring Text(HWND aWindow) { return Wide(ui::WindowText(aWindow)); }

std::pair<int, int> RangeOf(HWND aUpDown) {
    // The values start at -1, so a message that nobody answered cannot pass for the range 0..0
    // that the tests expect without a word.
    int low = -1, high = -1;
    SendMessageW(aUpDown, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
    return {low, high};
}

RECT RectOf(HWND aPanel, int aId) { return ui::ChildRect(aPanel, GetDlgItem(aPanel, aId)); }

class InstancePanelTest : public ::testing::Test {
protected:
    InstancePanelTest() {
        // The class is registered by the member hostClass, which is initialised before this body
        // runs. WS_EX_CONTROLPARENT lets the dialog functions look for controls inside child
        // windows, which the accelerator and tab order need here.
        host = CreateWindowExW(WS_EX_CONTROLPARENT, kHostClass, L"Instances", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                               40, 40, 640, 420, nullptr, nullptr, ui::ThisModule(), nullptr);
        speller->Known = {u"i", u"riječ"};
    }
    // The panel is a child of the host, so it is released while its parent still exists.
    ~InstancePanelTest() override {
        panel.reset();
        DestroyWindow(host);
        FreeProgressWindow();
    }

    // The review of these segments, and the panel over it.
    void Load(const std::vector<TBilingual>& aSegments) {
        // The old panel goes first: it was built over the review, whose segments are replaced in
        // the next line. With no panel left, nothing can show an old segment before the new check
        // is done.
        panel.reset();
        segments = Bilingual(aSegments);
        review.Initialize(options, segments, confirmed, discarded, speller);
        review.SpellCheck(false);
        TInstancePanel::THooks hooks;
        // The hook reads the member when it is called, so a test can take the focus from the word
        // list halfway through without building a new panel.
        hooks.WordListFocused = [this] { return wordListFocused; };
        hooks.RepaintWordList = [this] { ++repaints; };
        panel = std::make_unique<TInstancePanel>(host, idInstancePanel, review, hooks);
        panel->Place(0, 200, 620, ui::TDpiScale()(TInstancePanel::kInitialHeight));
        ShowWindow(host, SW_SHOWNA);
    }
    void FocusRow(const char16_t* aWord) {
        review.SetActiveList(TReviewModel::alWordList);
        review.ClearWordSelection();
        review.SelectAndFocusRow(review.UnknownWords().IndexOfText(aWord));
        // The test has no message loop, so this call takes the place of its idle time. The panel
        // shows a change of word or number after such a step.
        panel->OnIdle();
    }
    HWND Control(int aId) const { return GetDlgItem(panel->Handle(), aId); }
    // Replaces the whole text at once and then gives the panel its idle step. The text goes in as
    // it is, also when it is empty or out of range.
    void Type(const wchar_t* aNumber) {
        SetWindowTextW(Control(idInstanceEdit), aNumber);
        panel->OnIdle();
    }
    void Key(WPARAM aKey) {
        SendMessageW(Control(idInstanceEdit), WM_KEYDOWN, aKey, 0);
        SendMessageW(Control(idInstanceEdit), WM_KEYUP, aKey, 0);
        panel->OnIdle();
    }

    // Must stay declared above host and panel: members are destroyed in reverse order, so the
    // class is still registered while windows made from it exist.
    ui::TWindowClass hostClass{kHostClass, HostProc, GetSysColorBrush(COLOR_BTNFACE), nullptr};
    HWND host = nullptr;
    std::shared_ptr<FakeSpeller> speller = std::make_shared<FakeSpeller>();
    TSegmentDataList segments;
    TUnknownWordList confirmed, discarded;
    TReviewOptions options;
    TReviewModel review;
    std::unique_ptr<TInstancePanel> panel;
    bool wordListFocused = true;
    int repaints = 0;
};

TEST_F(InstancePanelTest, PanesShowTheSegmentWithTheWordMarked) {
    struct Case {
        const char* name;
        std::u16string source, target;
        const char16_t* word;
        std::u16string wantTarget;  // as the pane holds it
        TRuns wantMarks;            // pane positions
    };
    // The marks are counted by hand. In "Kuća, kuća i KUĆA" the words begin at 0, 6 and 13. In
    // "grad gradovi grad2", "gradovi" is another word, while the 2 ends the word at 13. CR LF and
    // a lone LF both take one position, which puts "grad" at 5 and 16. The string with a NUL needs
    // its length, 16, spelled out, and the pane holds U+FFFD in the NUL's place, so later
    // positions do not move.
    const Case cases[] = {
        {"every case of the word", u"House, house and HOUSE", u"Kuća, kuća i KUĆA", u"kuća",
         u"Kuća, kuća i KUĆA", {{0, 4}, {6, 4}, {13, 4}}},
        {"whole words; digits are boundaries", u"city", u"grad gradovi grad2", u"grad", u"grad gradovi grad2",
         {{0, 4}, {13, 4}}},
        {"line breaks are one position each", u"a\r\nb", u"prvi\r\ngrad\ndrugi grad", u"grad",
         u"prvi\rgrad\rdrugi grad", {{5, 4}, {16, 4}}},
        {"lone surrogates, a right-to-left mark and a NUL", u"\xDC00",
         std::u16string(u"grad \xD800grad\u200F\0grad", 16), u"grad", u"grad \xD800grad\u200F\uFFFDgrad",
         {{0, 4}, {6, 4}, {12, 4}}},
        {"text that looks like RTF stays text", u"{\\rtf1 x}", u"{\\rtf1 grad}", u"grad}", u"{\\rtf1 grad}", {{7, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load({{c.source, c.target}});
        FocusRow(c.word);
        EXPECT_EQ(PaneText(Control(idTargetPane)), c.wantTarget);
        // The source goes through the same conversion the panes use, so this compares the pane
        // with TPaneText; the target above is compared with text written out by hand.
        EXPECT_EQ(PaneText(Control(idSourcePane)), TPaneText(c.source).Text());
        EXPECT_EQ(MarkedRuns(Control(idTargetPane)), c.wantMarks);
        EXPECT_EQ(MarkedRuns(Control(idSourcePane)), TRuns{}) << "the source is never marked";
        // Instances are counted by segment, not by occurrence: the first case has the word three
        // times in its one segment and still shows 1.
        EXPECT_EQ(Text(Control(idInstanceCountLabel)), L"of 1");
    }
}

TEST_F(InstancePanelTest, CounterFollowsTheWordAndItsRange) {
    // "pet" is in five segments, "dva" in the first two and "jedan" in the first. The source texts
    // s1 to s5 name their segment, so the source pane tells which instance is shown.
    Load({{u"s1", u"pet dva jedan"}, {u"s2", u"pet dva"}, {u"s3", u"pet"}, {u"s4", u"pet"}, {u"s5", u"pet"}});
    HWND edit = Control(idInstanceEdit);
    HWND upDown = Control(idInstanceUpDown);
    EXPECT_EQ(Text(Control(idInstanceCountLabel)), L"of 0") << "before any list had the focus";
    EXPECT_EQ(Text(edit), L"0");

    FocusRow(u"pet");
    EXPECT_EQ(Text(edit), L"1");
    EXPECT_EQ(RangeOf(upDown), (std::pair{1, 5}));
    EXPECT_EQ(Text(Control(idInstanceCountLabel)), L"of 5");
    Type(L"4");
    EXPECT_EQ(PaneText(Control(idSourcePane)), u"s4");
    EXPECT_EQ(panel->Position(), 4);

    FocusRow(u"dva");  // 5 instances showing 4, then a word with 2: instance 2
    EXPECT_EQ(Text(edit), L"2");
    EXPECT_EQ(RangeOf(upDown), (std::pair{1, 2}));
    EXPECT_EQ(Text(Control(idInstanceCountLabel)), L"of 2");
    EXPECT_EQ(PaneText(Control(idSourcePane)), u"s2");
    // The second segment's target is "pet dva", where "dva" begins at position 4 and has 3
    // characters.
    EXPECT_EQ(MarkedRuns(Control(idTargetPane)), (TRuns{{4, 3}}));

    FocusRow(u"jedan");  // one instance
    EXPECT_EQ(RangeOf(upDown), (std::pair{1, 1}));
    EXPECT_EQ(Text(Control(idInstanceCountLabel)), L"of 1");
    // With the range 1..1 there is nowhere to go; the number, the position and the pane must be
    // the same after the idle step.
    panel->Next();
    panel->OnIdle();
    EXPECT_EQ(Text(edit), L"1");
    EXPECT_EQ(panel->Position(), 1);
    EXPECT_EQ(PaneText(Control(idSourcePane)), u"s1");

    // An empty excluded list as the active list: nothing to show.
    review.SetExcludedSelection({}, -1);
    // The word list still had "jedan" focused, so emptied panes show that the panel follows the
    // active list and does not fall back on the other one.
    review.SetActiveList(TReviewModel::alExcluded);
    panel->OnIdle();
    EXPECT_EQ(Text(Control(idInstanceCountLabel)), L"of 0");
    EXPECT_EQ(Text(edit), L"0");
    EXPECT_EQ(RangeOf(upDown), (std::pair{0, 0}));
    EXPECT_EQ(PaneText(Control(idSourcePane)), u"");
    EXPECT_EQ(PaneText(Control(idTargetPane)), u"");
    EXPECT_EQ(panel->Position(), 0);
}

TEST_F(InstancePanelTest, TypingStepsAndArrowsStayWithinTheRange) {
    Load({{u"s1", u"pet"}, {u"s2", u"pet"}, {u"s3", u"pet"}, {u"s4", u"pet"}, {u"s5", u"pet"}});
    FocusRow(u"pet");
    HWND edit = Control(idInstanceEdit);
    struct Step {
        const char* name;
        std::function<void()> act;
        int wantShown;
        const wchar_t* wantEdit;
    };
    // The steps run in sequence and each starts from the number before it. The shown instance and
    // the edit's text are checked apart because typing may leave them different: 99 shows instance
    // 5 and stays in the edit until it loses the focus; 0 shows instance 1, and the up arrow then
    // goes to 2. An empty edit keeps instance 2, and the next step leads to 3.
    const Step steps[] = {
        {"typed 3", [&] { Type(L"3"); }, 3, L"3"},
        {"next", [&] { panel->Next(), panel->OnIdle(); }, 4, L"4"},
        {"previous", [&] { panel->Previous(), panel->OnIdle(); }, 3, L"3"},
        {"typed beyond the last: the last, the typing left alone", [&] { Type(L"99"); }, 5, L"99"},
        {"the edit left: it shows the number", [&] { SendMessageW(panel->Handle(), WM_COMMAND,
                                                                 MAKEWPARAM(idInstanceEdit, EN_KILLFOCUS),
                                                                 reinterpret_cast<LPARAM>(edit)); },
         5, L"5"},
        {"up arrow at the last", [&] { Key(VK_UP); }, 5, L"5"},
        {"down arrow", [&] { Key(VK_DOWN); }, 4, L"4"},
        {"typed 0: the first", [&] { Type(L"0"); }, 1, L"0"},
        {"up arrow from what was typed", [&] { Key(VK_UP); }, 2, L"2"},
        {"typed nothing: the number stays", [&] { Type(L""); }, 2, L""},
        {"next after an empty edit", [&] { panel->Next(), panel->OnIdle(); }, 3, L"3"},
        {"previous at the first stays", [&] { Type(L"1"), panel->Previous(), panel->OnIdle(); }, 1, L"1"},
        {"next at the last stays", [&] { Type(L"5"), panel->Next(), panel->OnIdle(); }, 5, L"5"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Leaving the edit is the one step without a call of OnIdle, so its text has to be
        // corrected while the message is handled.
        s.act();
        EXPECT_EQ(panel->Position(), s.wantShown);
        // Builds the name of the expected segment from one digit, 3 giving "s3". This works for up
        // to nine segments.
        const char16_t source[] = {u's', static_cast<char16_t>(u'0' + s.wantShown), u'\0'};
        EXPECT_EQ(PaneText(Control(idSourcePane)), source);
        EXPECT_EQ(Text(edit), s.wantEdit);
    }
}

// The count of repaints adds up over the test. The number goes 1, 2, then stays 2 for "dva", which
// has two instances, and returns to 1. Two of these changes happen with the word list focused, so
// the count ends at 2.
TEST_F(InstancePanelTest, WordListRepaintsWhenItsFocusedRowsNumberChanges) {
    Load({{u"s1", u"pet dva"}, {u"s2", u"pet dva"}, {u"s3", u"pet"}});
    FocusRow(u"pet");
    EXPECT_EQ(repaints, 1) << "0 became 1";
    panel->OnIdle();
    EXPECT_EQ(repaints, 1) << "nothing changed";
    panel->Next();
    panel->OnIdle();
    EXPECT_EQ(repaints, 2);
    FocusRow(u"dva");
    EXPECT_EQ(repaints, 2) << "another word at the same number";
    // From here on the hook answers no, so the step back from 2 to 1 changes the panes but asks
    // for no repaint.
    wordListFocused = false;
    panel->Previous();
    panel->OnIdle();
    EXPECT_EQ(repaints, 2) << "the word list does not have the focus";
    EXPECT_EQ(panel->Position(), 1);
}

TEST_F(InstancePanelTest, AMegabyteSegmentShowsTheStretchAroundTheWord) {
    std::u16string target;
    while (target.size() < (1u << 20)) target += u"riječ ";
    // The word stands near the end, far beyond what the pane takes, and a CR LF comes shortly
    // before it. The marks are right only if both the cut at the front and the shortened line
    // break are counted in.
    target += u"x\r\ny grad kraj";
    Load({{u"source", target}});
    FocusRow(u"grad");
    HWND pane = Control(idTargetPane);
    const std::u16string shown = PaneText(pane);
    // A window of the text around the word, cut with an ellipsis.
    ASSERT_EQ(shown.size(), kMaxPaneText);
    // The ellipsis is part of the kMaxPaneText characters. There is none at the end, because the
    // stretch reaches the end of the segment.
    EXPECT_EQ(shown.front(), u'\u2026');
    // The last 19 characters are "riječ " with 6, "x", CR, "y" and a space with 4, and "grad kraj"
    // with 9.
    EXPECT_EQ(shown.substr(shown.size() - 19), u"riječ x\ry grad kraj");
    const int at = static_cast<int>(shown.size()) - 9;  // "grad kraj" ends it
    // Looking at 20 positions around the word is enough to see that the mark has its right start
    // and length, and it spares the messages for the rest of the text.
    EXPECT_EQ(MarkedRuns(pane, at - 10, at + 10), (TRuns{{at, 4}}));
    EXPECT_GT(SendMessageW(pane, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << "scrolled to the word";
    testing::SaveWindowShot(host, "instance_panel_long_segment");
}

TEST_F(InstancePanelTest, LayoutFollowsTheFont) {
    const std::u16string target = u"Grad je najveći grad u zemlji; gradovi oko njega su manji. Grad2 nije grad.";
    Load({{u"The city is the largest city of the country; the towns around it are smaller.", target}});
    FocusRow(u"grad");
    testing::SaveWindowShot(host, "instance_panel");
    const ui::TDpiScale s;
    auto check = [&](const char* aWhen) {
        SCOPED_TRACE(aWhen);
        RECT panelRect{};
        GetClientRect(panel->Handle(), &panelRect);
        const RECT edit = RectOf(panel->Handle(), idInstanceEdit);
        const RECT source = RectOf(panel->Handle(), idSourcePane);
        const RECT target = RectOf(panel->Handle(), idTargetPane);
        const int top = edit.bottom + s(6);
        // Half of the height below the counter row, less a gap of 10 units. At 96 dpi, with a
        // panel 200 high and the edit ending at 24, top is 30 and h is 170 / 2 - 10 = 75: the
        // source covers 30 to 105, the target 115 to 190, and 10 remain below it.
        const int h = (panelRect.bottom - top) / 2 - s(10);
        EXPECT_EQ(source.top, top);
        EXPECT_EQ(source.bottom - source.top, h);
        EXPECT_EQ(target.top, top + h + s(10));
        EXPECT_EQ(target.bottom - target.top, h);
        // The counter row does not overlap itself.
        const RECT label = RectOf(panel->Handle(), idInstanceLabel);
        const RECT upDown = RectOf(panel->Handle(), idInstanceUpDown);
        const RECT count = RectOf(panel->Handle(), idInstanceCountLabel);
        EXPECT_LE(label.right, edit.left);
        EXPECT_LE(edit.right, upDown.left + 2) << "the up-down may cover the edit's border";
        EXPECT_LE(upDown.right, count.left);
        // The edit's height goes back to the caller, which compares it between the two fonts; a
        // layout with fixed heights would pass the checks above and fail there.
        return edit.bottom - edit.top;
    };
    const int smallEdit = check("default font");
    ui::TFont large(L"Tahoma", 14);
    panel->ApplyFontSize(large.Handle());
    EXPECT_GT(check("14 points"), smallEdit);
    testing::SaveWindowShot(host, "instance_panel_14pt");
    for (int id : {idSourcePane, idTargetPane}) {
        CHARFORMAT2W format{};
        format.cbSize = sizeof(format);
        SendMessageW(Control(id), EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
        EXPECT_STREQ(format.szFaceName, L"Tahoma");
        // A rich edit measures font height in twips, 20 to the point, so 14 points are 280.
        EXPECT_EQ(format.yHeight, 14 * 20);
    }
    // Setting a new default font can wipe the format of single characters. The expected runs come
    // from the text itself, and their positions fit the pane because this text has no line breaks.
    EXPECT_EQ(MarkedRuns(Control(idTargetPane)), MarkedOccurrences(u"grad", target)) << "the marks survive the font";
    // "Grad", "grad", the "Grad" of "Grad2" and the last "grad" make four; "gradovi" does not
    // count.
    EXPECT_EQ(MarkedRuns(Control(idTargetPane)).size(), 4u);
}

TEST_F(InstancePanelTest, InstanceAcceleratorFocusesTheNumber) {
    Load({{u"s", u"grad"}});
    // The focus starts in another control, so finding it in the edit afterwards proves that it
    // moved.
    SetFocus(Control(idTargetPane));
    MSG msg{};
    msg.hwnd = Control(idTargetPane);
    msg.message = WM_SYSCHAR;
    msg.wParam = L'i';
    msg.lParam = static_cast<LPARAM>(1u << 29);  // Alt held
    // IsDialogMessageW looks for the label with this accelerator and asks the host through
    // WM_NEXTDLGCTL to focus the control that goes with it. HostProc does the actual SetFocus.
    IsDialogMessageW(host, &msg);
    EXPECT_EQ(GetFocus(), Control(idInstanceEdit));
}

TEST_F(InstancePanelTest, SplitterDragKeepsBothMinimums) {
    RECT client{};
    Load({{u"s", u"grad"}});
    GetClientRect(host, &client);
    std::vector<int> moved;
    // The callback records the height asked for and does not place anything, so the test itself
    // never moves the bar between two drags.
    ui::TSplitter splitter(host, idSegmentSplitter, [&](int aBelow) { moved.push_back(aBelow); });
    const ui::TDpiScale s;
    const int thickness = s(4);
    int below = s(TInstancePanel::kInitialHeight);
    splitter.SetSpan(0, client.bottom, s(100), s(TInstancePanel::kMinHeight));
    splitter.Place(0, client.bottom - below - thickness, client.right, thickness);
    auto drag = [&](int aDy) {
        moved.clear();
        HWND bar = splitter.Handle();
        SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 1));
        // For an upward drag the y value is negative, -29 for a move of -30. MAKELPARAM keeps its
        // low 16 bits, and the receiver has to read them as a signed number.
        SendMessageW(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 1 + aDy));
        SendMessageW(bar, WM_LBUTTONUP, 0, MAKELPARAM(10, 1 + aDy));
        SendMessageW(bar, WM_MOUSEMOVE, 0, MAKELPARAM(10, 1 + 2 * aDy));  // released: no more moves
        return moved;
    };
    EXPECT_EQ(drag(-30), std::vector<int>{below + 30}) << "up: the area below grows";
    // Far beyond the limit, the result no longer depends on the distance: what remains for the
    // area below is the client height less the bar and the 100 units kept above.
    EXPECT_EQ(drag(-1000), std::vector<int>{client.bottom - thickness - s(100)}) << "the area above keeps its minimum";
    EXPECT_EQ(drag(+1000), std::vector<int>{s(TInstancePanel::kMinHeight)}) << "the area below keeps its minimum";
    EXPECT_EQ(drag(0), std::vector<int>{}) << "no move, no report";
    // ClampBelow applies the same limits to a height that does not come from a drag.
    EXPECT_EQ(splitter.ClampBelow(10), s(TInstancePanel::kMinHeight));
    splitter.SetSpan(0, s(150), s(100), s(TInstancePanel::kMinHeight));
    EXPECT_EQ(splitter.ClampBelow(s(200)), s(TInstancePanel::kMinHeight)) << "too small for both: the panel wins";
}

// The expected answers come from the running system's IsCharAlphaW and not from a stored table.
// The comparison goes through the three ranges character by character, ends included, so a
// disagreement is reported with its own code.
TEST(InstanceText, AlphabeticAsTheSystemHasIt) {
    struct Range {
        char16_t first, last;
    };
    // Latin, Cyrillic and the general punctuation with its marks.
    for (Range r : {Range{0x20, 0x24F}, Range{0x400, 0x52F}, Range{0x2000, 0x206F}})
        for (char16_t c = r.first; c <= r.last; ++c)
            EXPECT_EQ(IsAlphabetic(c), IsCharAlphaW(static_cast<wchar_t>(c)) != FALSE) << "U+" << std::hex << int(c);
}

}  // namespace
}  // namespace tivrel
