/*
 * Shows one instance of a word at a time: a counter row above a source pane and a target pane,
 * with the occurrences marked in the target. OnIdle drives it: the tracker takes a step from the
 * model and the counter, and when that step asks for it ShowInstance rewrites the count and both
 * panes. The arrows, Previous, Next and typing change just the counter, so the text follows at a
 * later idle call. A new font passes through ApplyFontSize, which lays the controls out again and
 * then shows the current instance anew.
 */
#include "review/win32/instance_panel.h"

#include <commctrl.h>
#include <richedit.h>

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <vector>

#include "platform/win32/wide.h"
#include "review/instance_text.h"

namespace tivrel {

using namespace instance_controls;

namespace {

// Design pixels of the counter row and the panes.
constexpr int kMargin = 5;
constexpr int kCounterTop = 4;
constexpr int kGap = 6;
constexpr int kPaneGap = 10;
constexpr int kUpDownWidth = 17;

// The panes' text as a stream: one call, any length, and never read as RTF
// (a text that starts like RTF stays text).
struct TStreamSource {
    // Borrowed: the text must outlive the streaming call, which moves this pointer on as it reads.
    const unsigned char* Next;
    std::size_t BytesLeft;
};

// The control calls this again and again until it is given zero bytes; the return value 0 just
// means no error.
DWORD CALLBACK ReadStream(DWORD_PTR aCookie, LPBYTE aBuffer, LONG aWanted, LONG* aGiven) {
    auto* source = reinterpret_cast<TStreamSource*>(aCookie);
    // Whole code units only.
    const std::size_t wanted = static_cast<std::size_t>(std::max(aWanted, 0L)) & ~std::size_t{1};
    // An odd request of 4095 bytes is served with 4094, so no code unit is split between calls.
    // With 10 bytes left the call gives 10 and the next one 0, which ends the stream.
    const std::size_t bytes = std::min(source->BytesLeft, wanted);
    std::memcpy(aBuffer, source->Next, bytes);
    source->Next += bytes;
    source->BytesLeft -= bytes;
    *aGiven = static_cast<LONG>(bytes);
    return 0;
}

// The mask names the fields that count; the control ignores the others, which stay zero.
CHARFORMAT2W Format(DWORD aMask) {
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    format.dwMask = aMask;
    return format;
}

void Select(HWND aPane, TTextRun aRun) {
    // The end is exclusive: offset 5 and length 3 select 5 to 8. A length of 0 just places the
    // caret.
    CHARRANGE range{aRun.Offset, aRun.Offset + aRun.Length};
    SendMessageW(aPane, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

// Replaces the pane's text and marks the runs (text offsets of aText; a
// long text shows the window around the first of them).
void ShowPaneText(HWND aPane, std::u16string_view aText, const std::vector<TTextRun>& aMarks,
                  const CHARFORMAT2W& aPlain) {
    // Selecting and formatting run by run would be seen on screen, so drawing stops until the
    // caret is in place.
    SendMessageW(aPane, WM_SETREDRAW, FALSE, 0);
    const TPaneText text(aText, aMarks.empty() ? 0 : aMarks.front().Offset);
    // Emptied first, the pane's text starts plain whatever the old one left behind.
    SetWindowTextW(aPane, L"");
    SendMessageW(aPane, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&aPlain));
    TStreamSource source{reinterpret_cast<const unsigned char*>(text.Text().data()),
                         text.Text().size() * sizeof(char16_t)};
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, ReadStream};
    // Without the selection flag the stream replaces the whole contents. The call returns only
    // when the reading is over, so the local source and text live long enough.
    SendMessageW(aPane, EM_STREAMIN, SF_TEXT | SF_UNICODE, reinterpret_cast<LPARAM>(&stream));
    // With only bold and colour in the mask, a marked run keeps the face and size of the plain
    // text.
    CHARFORMAT2W marked = Format(CFM_BOLD | CFM_COLOR);
    marked.dwEffects = CFE_BOLD;
    marked.crTextColor = RGB(255, 0, 0);
    for (const TTextRun& run : aMarks) {
        // A run outside the part of a long text that is shown has no position in the pane.
        if (!text.Shows(run)) continue;
        Select(aPane, text.ToPane(run));
        SendMessageW(aPane, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&marked));
    }
    // The caret before the first mark, scrolled into view.
    Select(aPane, TTextRun{aMarks.empty() ? 0 : text.ToPane(aMarks.front().Offset), 0});
    SendMessageW(aPane, EM_SCROLLCARET, 0, 0);
    SendMessageW(aPane, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(aPane, nullptr, TRUE);
}

int TextWidth(HFONT aFont, std::wstring_view aText) { return ui::TextExtent(aFont, aText).cx; }

}  // namespace

// --- the rich-text library ------------------------------------------------------

TRichEditLibrary::TRichEditLibrary() {
    wchar_t system[MAX_PATH] = L"";
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    // A full path keeps the loader from picking up a file of the same name elsewhere. A length of
    // MAX_PATH or more means that the buffer was too small; then, as on failure, the bare file
    // name is used.
    const std::wstring folder = length > 0 && length < MAX_PATH ? std::wstring(system, length) + L"\\" : L"";
    struct TChoice {
        const wchar_t* file;
        const wchar_t* className;
    };
    // Tried in this order, each file with the window class it registers. The class name must match
    // the library that was loaded, or the panes cannot be created.
    const TChoice choices[] = {{L"Msftedit.dll", MSFTEDIT_CLASS}, {L"Riched20.dll", RICHEDIT_CLASSW}};
    for (const TChoice& choice : choices) {
        FModule = LoadLibraryW((folder + choice.file).c_str());
        if (FModule != nullptr) {
            FClassName = choice.className;
            return;
        }
    }
}

TRichEditLibrary::~TRichEditLibrary() {
    if (FModule != nullptr) FreeLibrary(FModule);
}

// --- the counter ------------------------------------------------------------------

void TInstancePanel::TUpDownCounter::Attach(HWND aUpDown, HWND aEdit) {
    FUpDown = aUpDown;
    FEdit = aEdit;
}

int TInstancePanel::TUpDownCounter::Position() const {
    // An up-down accepts a range whose minimum is above its maximum, while the clamp below needs
    // its bounds in order.
    const int low = std::min(Minimum(), Maximum());
    const int high = std::max(Minimum(), Maximum());
    wchar_t text[32] = L"";
    GetWindowTextW(FEdit, text, 32);
    // The typed number, however far out of the range; else the control's own.
    long long typed = 0;
    bool digits = false;
    for (const wchar_t* p = text; *p != L'\0'; ++p) {
        // Spaces are skipped, so "1 2" reads as 12. Any other character, a minus sign included,
        // discards the typed number, and like an empty edit it falls back to the control's
        // position.
        if (*p == L' ') continue;
        if (*p < L'0' || *p > L'9') {
            digits = false;
            break;
        }
        digits = true;
        // The cap stops a long row of digits from overflowing; it is still above every int, so the
        // clamp turns it into the upper bound.
        typed = std::min(typed * 10 + (*p - L'0'), 1LL << 40);
    }
    if (!digits) {
        BOOL failed = FALSE;
        typed = static_cast<int>(SendMessageW(FUpDown, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&failed)));
    }
    // With a range of 1 to 12, a typed 99 counts as 12 and a typed 0 as 1.
    return static_cast<int>(std::clamp<long long>(typed, low, high));
}

int TInstancePanel::TUpDownCounter::Minimum() const {
    int low = 0;
    // The other end is passed as null, which the message allows when just one is wanted.
    SendMessageW(FUpDown, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), 0);
    return low;
}

int TInstancePanel::TUpDownCounter::Maximum() const {
    int high = 0;
    SendMessageW(FUpDown, UDM_GETRANGE32, 0, reinterpret_cast<LPARAM>(&high));
    return high;
}

void TInstancePanel::TUpDownCounter::SetPosition(int aPosition) {
    // The control also writes the number into the edit, through UDS_SETBUDDYINT.
    SendMessageW(FUpDown, UDM_SETPOS32, 0, aPosition);
}

void TInstancePanel::TUpDownCounter::SetMinimum(int aMinimum) {
    // The message sets both ends at once, so the other end is read and passed back unchanged.
    SendMessageW(FUpDown, UDM_SETRANGE32, static_cast<WPARAM>(aMinimum), Maximum());
}

void TInstancePanel::TUpDownCounter::SetMaximum(int aMaximum) {
    SendMessageW(FUpDown, UDM_SETRANGE32, static_cast<WPARAM>(Minimum()), aMaximum);
}

void TInstancePanel::TUpDownCounter::ShowPosition() {
    const int position = Position();
    const std::wstring text = std::to_wstring(position);
    SendMessageW(FUpDown, UDM_SETPOS32, 0, position);
    // Written only if the text still differs, such as "007" for 7, which spares the edit needless
    // change notifications.
    if (platform::detail::Wide(ui::WindowText(FEdit)) != text) SetWindowTextW(FEdit, text.c_str());
}

// --- the panel ----------------------------------------------------------------------

TInstancePanel::TInstancePanel(HWND aParent, int aId, TReviewModel& aModel, THooks aHooks)
    : FModel(aModel),
      FHooks(std::move(aHooks)),
      FClass(kPanelClassName, ui::GuardedWindowProc<TInstancePanel>, GetSysColorBrush(COLOR_BTNFACE), nullptr) {
    ui::InitCommonControlClasses(ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES);
    // Taken from the parent once, so the parent needs its font before this; later changes must
    // come through ApplyFontSize.
    FFont = reinterpret_cast<HFONT>(SendMessageW(aParent, WM_GETFONT, 0, 0));
    if (FFont == nullptr) FFont = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    // WS_EX_CONTROLPARENT lets the dialog's Tab key reach the controls inside the panel.
    FPanel = CreateWindowExW(WS_EX_CONTROLPARENT, kPanelClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                             0, FScale(kInitialHeight), aParent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(aId)),
                             ui::ThisModule(), this);
    if (FPanel == nullptr) return;
    CreateControls();
    // Besides the font, this gives the controls their first layout and shows the first state.
    ApplyFontSize(FFont);
}

TInstancePanel::~TInstancePanel() {
    // Destroyed while the members still live: the panes need the rich-text library, which its own
    // member frees only after this body.
    if (FPanel != nullptr) DestroyWindow(FPanel);
}

void TInstancePanel::CreateControls() {
    // Tab order: the label first, so that its accelerator focuses the edit after it.
    FLabel = ui::CreateControl(FPanel, WC_STATICW, L"&Instance", SS_LEFT, 0, 0, 0, 0, 0, idInstanceLabel, FFont);
    FEdit = ui::CreateControl(FPanel, WC_EDITW, L"0", WS_TABSTOP | ES_RIGHT | ES_NUMBER | ES_AUTOHSCROLL,
                              WS_EX_CLIENTEDGE, 0, 0, 0, 0, idInstanceEdit, FFont);
    FUpDown = ui::CreateControl(FPanel, UPDOWN_CLASSW, L"",
                                UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, 0, 0, 0, 0, 0,
                                idInstanceUpDown, nullptr);
    SendMessageW(FUpDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(FEdit), 0);
    // An up-down starts with a default range of its own; 0 to 0 agrees with the "of 0" shown at
    // first.
    SendMessageW(FUpDown, UDM_SETRANGE32, 0, 0);
    FCounter.Attach(FUpDown, FEdit);
    FCountLabel = ui::CreateControl(FPanel, WC_STATICW, L"of 0", SS_LEFT, 0, 0, 0, 0, 0, idInstanceCountLabel, FFont);
    const DWORD paneStyle = WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL;
    for (auto [pane, id] : {std::pair{&FSourcePane, idSourcePane}, std::pair{&FTargetPane, idTargetPane}}) {
        *pane = ui::CreateControl(FPanel, FRichEdit.ClassName(), L"", paneStyle, WS_EX_CLIENTEDGE, 0, 0, 0, 0, id,
                                  FFont);
        // Texts of any length; formatting a read-only pane needs no undo.
        SendMessageW(*pane, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
        SendMessageW(*pane, EM_SETUNDOLIMIT, 0, 0);
    }
}

void TInstancePanel::Place(int aLeft, int aTop, int aWidth, int aHeight) {
    ui::Place(FPanel, aLeft, aTop, aWidth, aHeight);
}

void TInstancePanel::ApplyFontSize(HFONT aFont) {
    if (FPanel == nullptr || aFont == nullptr) return;
    // Only the handle is kept, and each layout measures with it, so the caller must keep the font
    // alive as long as the panel uses it.
    FFont = aFont;
    for (HWND control : {FLabel, FEdit, FCountLabel, FSourcePane, FTargetPane})
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(aFont), FALSE);
    // The panes' text takes the font's face and size: their text is shown again in it.
    LOGFONTW font{};
    GetObjectW(aFont, sizeof(font), &font);
    // Bold and colour are in the mask so that the plain format also switches off the bold and the
    // red of earlier marks.
    FPlainFormat = Format(CFM_FACE | CFM_SIZE | CFM_CHARSET | CFM_BOLD | CFM_COLOR);
    FPlainFormat.dwEffects = CFE_AUTOCOLOR;
    // Whole points, as font sizes are chosen; in twips.
    FPlainFormat.yHeight = MulDiv(std::abs(font.lfHeight), 72, FScale.Dpi()) * 20;
    FPlainFormat.bCharSet = font.lfCharSet;
    lstrcpynW(FPlainFormat.szFaceName, font.lfFaceName, LF_FACESIZE);
    for (HWND pane : {FSourcePane, FTargetPane})
        SendMessageW(pane, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&FPlainFormat));
    // Before the text is shown, so that scrolling to the first mark goes by the new pane size.
    SegmentPanelResize();
    ShowInstance(FTracker.Shown());
}

void TInstancePanel::SegmentPanelResize() {
    // A size message can arrive while the panel is still being created, before its handle is
    // stored; the layout then follows from ApplyFontSize.
    if (FPanel == nullptr) return;
    const ui::TDpiScale& s = FScale;
    RECT client{};
    GetClientRect(FPanel, &client);
    const int textHeight = ui::TextHeight(FFont);
    const int editHeight = textHeight + s(8);
    const int editTop = s(kCounterTop);
    const int labelWidth = TextWidth(FFont, L"Instance");
    ui::Place(FLabel, s(kMargin), editTop + (editHeight - textHeight) / 2, labelWidth, textHeight);
    // Room for six digits; the up-down takes its place at the edit's right.
    const int editLeft = s(kMargin) + labelWidth + s(kGap);
    const int editWidth = TextWidth(FFont, L"000000") + s(8);
    ui::Place(FEdit, editLeft, editTop, editWidth + s(kUpDownWidth), editHeight);
    // The up-down aligns itself when it is given its buddy, and not when the edit moves, so the
    // buddy is set again at each layout. It takes its width out of the edit, which is why the edit
    // was placed wider by that much.
    SendMessageW(FUpDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(FEdit), 0);
    const RECT upDown = ui::ChildRect(FPanel, FUpDown);
    const int countLeft = std::max<int>(upDown.right, editLeft + editWidth) + s(kGap);
    // In a narrow panel the width left over can be negative; it then becomes 0.
    ui::Place(FCountLabel, countLeft, editTop + (editHeight - textHeight) / 2,
              std::max<int>(0, client.right - countLeft - s(kMargin)), textHeight);

    const int top = editTop + editHeight + s(kGap);
    // With 300 pixels left at 96 dpi each pane gets 150 - 10 = 140: the second starts 150 below
    // the first and ends 10 above the bottom.
    const int height = (client.bottom - top) / 2 - s(kPaneGap);
    const int width = client.right - 2 * s(kMargin);
    ui::Place(FSourcePane, s(kMargin), top, width, height);
    ui::Place(FTargetPane, s(kMargin), top + height + s(kPaneGap), width, height);
}

void TInstancePanel::OnIdle() {
    if (FPanel == nullptr) return;
    // Hooks are optional; without this one the word list counts as not focused.
    const bool wordListFocused = FHooks.WordListFocused && FHooks.WordListFocused();
    const TInstanceTracker::TStep step = FTracker.Step(FModel, FCounter, wordListFocused);
    // Nothing is rewritten without need, as that would undo the user's scrolling and selection in
    // the panes.
    if (!step.Show) return;
    if (step.RepaintWordList && FHooks.RepaintWordList) FHooks.RepaintWordList();
    ShowInstance(FTracker.Shown());
}

void TInstancePanel::Previous() {
    StepCounter(FCounter, -1);
    FCounter.ShowPosition();
}

void TInstancePanel::Next() {
    StepCounter(FCounter, +1);
    FCounter.ShowPosition();
}

void TInstancePanel::ShowInstance(const TInstance& aInstance) {
    if (aInstance.Word == nullptr || aInstance.Number == 0) {
        SetWindowTextW(FCountLabel, L"of 0");
        SetWindowTextW(FSourcePane, L"");
        SetWindowTextW(FTargetPane, L"");
        return;
    }
    SetWindowTextW(FCountLabel, (L"of " + std::to_wstring(aInstance.Count)).c_str());
    const TSegmentData* segment = aInstance.Segment();
    // Without a segment both panes go empty while the count stays.
    const std::u16string_view source = segment != nullptr ? std::u16string_view(segment->Source()) : u"";
    const std::u16string_view target = segment != nullptr ? std::u16string_view(segment->Target()) : u"";
    ShowPaneText(FSourcePane, source, {}, FPlainFormat);
    // Only the target is searched for the text; the source has no marks, so it is shown from its
    // start.
    ShowPaneText(FTargetPane, target, MarkedOccurrences(aInstance.Text, target), FPlainFormat);
}

LRESULT TInstancePanel::OnNotify(const NMHDR& aHeader) {
    if (aHeader.hwndFrom == FUpDown && aHeader.code == UDN_DELTAPOS) {
        // The arrows step from the number shown, also one just typed.
        const auto& change = reinterpret_cast<const NMUPDOWN&>(aHeader);
        // The signed step that the control proposes, used as Previous and Next use -1 and +1.
        StepCounter(FCounter, change.iDelta);
        FCounter.ShowPosition();
        return TRUE;  // done here: the control does not step on its own
    }
    return 0;
}

LRESULT TInstancePanel::WindowProc(HWND aWnd, UINT aMsg, WPARAM aW, LPARAM aL) {
    switch (aMsg) {
    case WM_SIZE:
        SegmentPanelResize();
        return 0;
    case WM_NOTIFY:
        return OnNotify(*reinterpret_cast<const NMHDR*>(aL));
    // The edit is corrected when it loses the focus and not while typing: with a range of 10 to
    // 40, the 2 of "25" would otherwise turn into 10 at once.
    case WM_COMMAND:
        // A number left out of the range reads as the number shown.
        if (reinterpret_cast<HWND>(aL) == FEdit && HIWORD(aW) == EN_KILLFOCUS) FCounter.ShowPosition();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(aWnd, aMsg, aW, aL);
}

}  // namespace tivrel
