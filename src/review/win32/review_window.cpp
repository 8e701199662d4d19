/*
 * Runs the spelling review as a modal window around a TReviewModel. Command buttons, menu items
 * and shortcuts arrive in OnCommand and go on to Execute, which checks that the command is
 * enabled, hands the controls' selection to the model and then carries the command out. The model
 * reports back through the small methods in the middle, which pass the change to the control
 * concerned. Between commands the selection belongs to the controls, and IdleUpdate works out
 * afresh which buttons are enabled. ShowModal pumps messages until the model says that it is
 * closed; the window itself lives until the destructor.
 */
#include "review/win32/review_window.h"

#include <versionhelpers.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/system.h"
#include "platform/win32/version_info.h"
#include "platform/win32/wide.h"
#include "review/win32/about_box.h"
#include "review/win32/review_control_ids.h"
#include "review/win32/word_list_exporter.h"
#include "ui/win32/focusless_button.h"

namespace tivrel {

using namespace review_controls;
using namespace review_actions;
using platform::detail::Wide;
using word_list_export::TTarget;

namespace {

constexpr wchar_t kDefaultCaption[] = L"Qelmar Tivrel Spell Checker";

// Design places in the word-list panel (595 x 320 at 96 DPI), measured from
// the edges that each control follows.
constexpr int kListsLeft = 5;
constexpr int kWordListLabelLeft = 8;
// In the 595 wide design panel the word list runs from 5 to 398, the discard button starts at 404,
// its menu button at 428, and the excluded list covers 448 to 588. Layout takes these distances
// from the panel's current right edge, so of these columns only the word list grows with the
// window.
constexpr int kWordListRightMargin = 197;     // the word list ends 197 before the panel's right edge
constexpr int kDiscardButtonFromRight = 191;  // the buttons' lefts, from the panel's right edge
constexpr int kMenuButtonFromRight = 167;
constexpr int kExcludedFromRight = 147;
constexpr int kExcludedWidth = 140;
constexpr int kListsBottomMargin = 6;
constexpr int kLabelGap = 8;      // between the options frame and the labels
constexpr int kListBelowLabel = 3;
// The buttons are 25 high, so a step of 32 leaves 7 between the two pairs.
constexpr int kAcceptBelowDiscard = 32;
// An arrow button at 404 reaches to 429, one past the start of its menu button at 428, so that the
// two join without a gap.
constexpr int kArrowButton = 25, kMenuButtonWidth = 17;
// The right panel's buttons.
constexpr int kPanelButtonLeft = 8, kPanelButtonWidth = 65, kPanelButtonHeight = 25;
constexpr int kOkTop = 8, kCancelTop = 40, kHelpTop = 71, kAboutTop = 102;

// For letters the virtual key code is the code of the capital letter, so the character constants
// serve directly. A value outside the enumeration gives 0.
WORD VirtualKeyOf(TKey aKey) {
    switch (aKey) {
    case TKey::B: return 'B';
    case TKey::S: return 'S';
    case TKey::M: return 'M';
    case TKey::W: return 'W';
    case TKey::E: return 'E';
    case TKey::C: return 'C';
    case TKey::F1: return VK_F1;
    case TKey::F5: return VK_F5;
    case TKey::Up: return VK_UP;
    case TKey::Down: return VK_DOWN;
    case TKey::Left: return VK_LEFT;
    case TKey::Right: return VK_RIGHT;
    }
    return 0;
}

// The command that a button carries.
int CommandOfButton(int aId) {
    // 0 stands for "no command": OnCommand then tries the id as a menu command. OK and Cancel are
    // left out because OnCommand answers them before it asks here.
    switch (aId) {
    case idDiscardButton: return cmDiscardSelection;
    case idDiscardMenuButton: return cmDiscardMenu;
    case idAcceptButton: return cmAcceptSelection;
    case idAcceptMenuButton: return cmAcceptMenu;
    case idHelpButton: return cmHelpHelp;
    case idAboutButton: return cmHelpAbout;
    default: return 0;
    }
}

// The size of a label's caption; the ampersand marks the accelerator and takes no room.
SIZE CaptionExtent(HFONT aFont, std::wstring_view aCaption) {
    // Every ampersand is dropped, so "&Unknown Words" is measured as "Unknown Words". A doubled
    // ampersand, which a label shows as one, would be measured too narrow; the captions used here
    // have none.
    std::wstring shown;
    for (wchar_t c : aCaption)
        if (c != L'&') shown.push_back(c);
    return ui::TextExtent(aFont, shown);
}

// IsChild is false for the window itself, hence the separate comparison. GetFocus gives null when
// no window of this thread has the focus.
bool HasFocusWithin(HWND aControl) {
    const HWND focus = GetFocus();
    return focus != nullptr && (focus == aControl || IsChild(aControl, focus));
}

}  // namespace

std::wstring ReviewDialogCaption() {
    // The caption comes from the module's own version resource, with the constant as the fallback
    // when there is no description.
    const std::u16string description =
        platform::VersionInfoString(platform::OwnModuleFileName(), L"FileDescription");
    return description.empty() ? kDefaultCaption : Wide(description);
}

// Builds one accelerator table for each place the focus can be, so that the same key can mean
// different commands in the two lists. A shortcut whose scope covers several places is entered in
// several tables.
TReviewWindow::TAccelerators::TAccelerators() {
    const TFocus focuses[] = {TFocus::Elsewhere, TFocus::WordList, TFocus::Excluded};
    // ShowModal picks a table by casting ListFocus() to int, so the order of the focuses above
    // must match the numeric values of TFocus.
    for (int i = 0; i < 3; ++i) {
        std::vector<ACCEL> keys;
        for (const TShortcut& s : Shortcuts()) {
            if (!Applies(s.Scope, focuses[i])) continue;
            // FVIRTKEY makes the entry a virtual key instead of a character; the Ctrl and Shift
            // flags count only together with it.
            BYTE flags = FVIRTKEY;
            if (s.Ctrl) flags |= FCONTROL;
            if (s.Shift) flags |= FSHIFT;
            keys.push_back(ACCEL{flags, VirtualKeyOf(s.Key), static_cast<WORD>(s.Command)});
        }
        Tables[i] = CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
    }
}

TReviewWindow::TAccelerators::~TAccelerators() {
    for (HACCEL table : Tables)
        if (table != nullptr) DestroyAcceleratorTable(table);
}

// Members are initialised in the order of their declaration, not of this list: FFontFace has to be
// declared before the fonts made from it, and FScale before FSegmentPanelHeight. The window class
// must be registered before the form is created in the body.
TReviewWindow::TReviewWindow(TReviewModel& aModel, HWND aOwner)
    : FModel(aModel),
      FOwner(aOwner),
      FFontFace(IsWindowsVistaOrGreater() ? L"Segoe UI" : L"Tahoma"),
      FFont(std::make_unique<ui::TFont>(FFontFace, 8)),
      FButtonFont(FFontFace, TReviewModel::kActiveFontSize),
      FArrowFont(L"Arial", 19, ui::TFont::Unit::DesignPixels),
      FMenuArrowFont(L"Arial", 8, ui::TFont::Unit::DesignPixels),
      FClass(kFormClassName, ui::GuardedWindowProc<TReviewWindow>, GetSysColorBrush(COLOR_BTNFACE),
             LoadIconW(nullptr, IDI_APPLICATION)),
      FSegmentPanelHeight(FScale(kSegmentPanelHeight)) {
    // The list view, status bar and progress bar classes must be registered before CreateControls
    // asks for them.
    ui::InitCommonControlClasses(ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES | ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES);
    // WS_CLIPCHILDREN keeps the form's background from painting over the controls. The control
    // parent style below lets the dialog keys walk through the form's children.
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX | WS_THICKFRAME | WS_CLIPCHILDREN;
    const DWORD exStyle = WS_EX_CONTROLPARENT | WS_EX_DLGMODALFRAME;
    // Four fifths of the desktop, all monitors together, centred over the owner.
    const int width = std::max(FScale(kMinWidth), MulDiv(GetSystemMetrics(SM_CXVIRTUALSCREEN), 4, 5));
    // With a desktop 1080 high this gives 864; on a small desktop the minimum wins.
    const int height = std::max(FScale(kMinHeight), MulDiv(GetSystemMetrics(SM_CYVIRTUALSCREEN), 4, 5));
    // Without an owner the form is centred over the whole desktop, whose left or top is negative
    // when a monitor lies left of or above the primary one.
    RECT over{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN), 0, 0};
    over.right = over.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    over.bottom = over.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    if (FOwner != nullptr) GetWindowRect(FOwner, &over);
    // For an owner from 100 to 1900 and a width of 1536 this gives 100 + (1800 - 1536) / 2 = 232.
    const int left = over.left + (over.right - over.left - width) / 2;
    const int top = over.top + (over.bottom - over.top - height) / 2;
    const std::wstring caption = ReviewDialogCaption();
    FForm = CreateWindowExW(exStyle, kFormClassName, caption.c_str(), style, left, top, width, height, FOwner,
                            FMenus.Main(), ui::ThisModule(), this);
    // FForm stays null after a failure. Layout, ApplyFontSize, IdleUpdate, ShowModal and the
    // destructor test for that, since no control exists then.
    if (FForm == nullptr) return;
    // The controls come first because ApplyFontSize below hands the font to them and then calls
    // Layout, which places them all.
    CreateControls();
    // The addendum commands open their dialogs over this form.
    FAddendumDialogs = std::make_unique<TAddendumDialogsWin32>(FForm, TAddendumDialogServices(FModel.Notifier()));
    // The model gets a plain pointer while this window keeps the ownership, so the destructor has
    // to take it back from the model.
    FModel.SetAddendumDialogs(FAddendumDialogs.get());
    ApplyFontSize(FModel.FontSize());
    IdleUpdate();
}

TReviewWindow::~TReviewWindow() {
    if (FAddendumDialogs) FModel.SetAddendumDialogs(nullptr);
    if (FForm == nullptr) return;
    // DestroyWindow destroys a menu that is still attached to the window, and the destructor of
    // FMenus would then destroy the same handle a second time.
    SetMenu(FForm, nullptr);  // FMenus destroys it
    DestroyWindow(FForm);
}

void TReviewWindow::CreateControls() {
    const ui::TDpiScale& s = FScale;
    const HFONT font = FFont->Handle();
    // Created in tab order; a label's accelerator focuses the control after it.
    // The options frame drops down over the lists, which clip it out.
    FOptionsFrame = std::make_unique<TOptionsFrame>(
        FForm, options_frame_controls::idOptionsFrame, TOptionsFrameHooks{[this](TWQSpellerOptions aOptions) {
            FModel.ApplySpellerOptions(aOptions);
            SetFocus(FWordListView);
        }},
        FScale);
    FWordListLabel = ui::CreateControl(FForm, WC_STATICW, L"&Unknown Words", SS_LEFT | WS_CLIPSIBLINGS, 0, s(8), s(32),
                                       s(120), s(15), idWordListLabel, font);
    // The hooks capture this and read the members when they are called, so they may name controls
    // that are created further down.
    TWordListHooks hooks;
    // The word list exists before the instance panel does, so a call in between gets position 0.
    hooks.InstancePosition = [this] { return FInstancePanel ? FInstancePanel->Position() : 0; };
    hooks.DoubleClick = [this] { Execute(cmDiscardSelection); };
    hooks.FocusEntered = [this] { FModel.SetActiveList(TReviewModel::alWordList); };
    FWordList = std::make_unique<TWordListView>(FForm, idWordListView, FModel, std::move(hooks));
    FWordListView = FWordList->Handle();
    // The arrow buttons carry commands and leave the keyboard focus in the lists.
    FDiscardButton = ui::CreateControl(FForm, WC_BUTTONW, L"\u25BA", BS_PUSHBUTTON, 0, s(404), s(48), s(25), s(25),
                                       idDiscardButton, FArrowFont.Handle());
    FDiscardMenuButton = ui::CreateControl(FForm, WC_BUTTONW, L"\u25BC", BS_PUSHBUTTON, 0, s(428), s(48), s(17),
                                           s(25), idDiscardMenuButton, FMenuArrowFont.Handle());
    FAcceptButton = ui::CreateControl(FForm, WC_BUTTONW, L"\u25C4", BS_PUSHBUTTON, 0, s(404), s(80), s(25), s(25),
                                      idAcceptButton, FArrowFont.Handle());
    FAcceptMenuButton = ui::CreateControl(FForm, WC_BUTTONW, L"\u25BC", BS_PUSHBUTTON, 0, s(428), s(80), s(17),
                                          s(25), idAcceptMenuButton, FMenuArrowFont.Handle());
    for (HWND button : {FDiscardButton, FDiscardMenuButton, FAcceptButton, FAcceptMenuButton})
        ui::MakeFocusless(button);
    FExcludedLabel = ui::CreateControl(FForm, WC_STATICW, L"&Discarded Words", SS_LEFT | WS_CLIPSIBLINGS, 0, s(448),
                                       s(32), s(140), s(15), idExcludedLabel, font);
    FExcludedBox = std::make_unique<TExcludedListBox>(FForm, idExcludedListBox, FModel, FScale);
    FExcludedListBox = FExcludedBox->Handle();
    FExcludedBox->SetFont(font);
    // The segment panel under its splitter, after the lists in tab order.
    FSplitter = std::make_unique<ui::TSplitter>(FForm, instance_controls::idSegmentSplitter, [this](int aHeight) {
        // The splitter reports the height it was dragged to; Layout clamps it to the allowed range
        // and moves everything that depends on it.
        FSegmentPanelHeight = aHeight;
        Layout();
    });
    FInstancePanel = std::make_unique<TInstancePanel>(
        FForm, instance_controls::idInstancePanel, FModel,
        TInstancePanel::THooks{[this] { return GetFocus() == FWordListView; },
                               [this] { FWordList->InstanceChanged(); }});
    const HFONT buttons = FButtonFont.Handle();
    // Its place, like that of the three buttons below, has a provisional left of 0 until Layout
    // knows the width of the form.
    FOkButton = ui::CreateControl(FForm, WC_BUTTONW, L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0, s(kOkTop),
                                  s(kPanelButtonWidth), s(kPanelButtonHeight), idOk, buttons);
    FCancelButton = ui::CreateControl(FForm, WC_BUTTONW, L"Cancel", WS_TABSTOP | BS_PUSHBUTTON, 0, 0, s(kCancelTop),
                                      s(kPanelButtonWidth), s(kPanelButtonHeight), idCancel, buttons);
    FHelpButton = ui::CreateControl(FForm, WC_BUTTONW, L"Help", WS_TABSTOP | BS_PUSHBUTTON, 0, 0, s(kHelpTop),
                                    s(kPanelButtonWidth), s(kPanelButtonHeight), idHelpButton, buttons);
    FAboutButton = ui::CreateControl(FForm, WC_BUTTONW, L"About", WS_TABSTOP | BS_PUSHBUTTON, 0, 0,
                                     s(kAboutTop), s(kPanelButtonWidth), s(kPanelButtonHeight), idAboutButton,
                                     buttons);
    // Created without a size: a status bar takes its own height and place when it receives
    // WM_SIZE, which Layout sends.
    FMainStatusBar =
        ui::CreateControl(FForm, STATUSCLASSNAMEW, L"", SBARS_SIZEGRIP, 0, 0, 0, 0, 0, idMainStatusBar, font);
    // Created without WS_VISIBLE; it appears only between ShowOwnProgress and HideOwnProgress.
    FMainProgressBar = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD, 0, 0, s(150), s(17), FForm,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(idMainProgressBar)),
                                       ui::ThisModule(), nullptr);
}

// The panel is measured up from the top of the status bar and leaves the right panel's strip free.
// If the status bar has no height yet, the design height stands in for it. With the bar's top at
// 780 and a panel height of 150 the panel runs from 630 to 780. The top follows
// FSegmentPanelHeight, so a rectangle taken before that changes is out of date.
RECT TReviewWindow::SegmentPanelRect() const {
    RECT client{};
    GetClientRect(FForm, &client);
    const RECT status = ui::ChildRect(FForm, FMainStatusBar);
    const int bottom = status.bottom > status.top ? status.top : client.bottom - FScale(kStatusBarHeight);
    return RECT{0, bottom - FSegmentPanelHeight, client.right - FScale(kRightPanelWidth), bottom};
}

RECT TReviewWindow::OptionsFrameRect() const {
    const ui::TDpiScale& s = FScale;
    const RECT segments = SegmentPanelRect();
    // Design: 584 wide in a panel 595 wide, following its left and right edges.
    const int height = FOptionsFrame ? FOptionsFrame->CollapsedHeight() : s(kOptionsFrameHeight);
    // The collapsed height is used even while the frame is dropped down, so the lists below do not
    // move when the panel opens over them.
    return RECT{s(kOptionsFrameLeft), s(kOptionsFrameTop), segments.right - s(6), s(kOptionsFrameTop) + height};
}

// Places everything from the client size, the DPI scale and FSegmentPanelHeight. The order
// matters: the status bar goes first, because SegmentPanelRect reads its place; then the panel
// height is clamped; only then can the lists be fitted into what remains. The labels must have
// their final size beforehand, because the lists start below them.
void TReviewWindow::Layout() {
    if (FForm == nullptr) return;
    const ui::TDpiScale& s = FScale;
    RECT client;
    GetClientRect(FForm, &client);
    // The bar places itself along the bottom; its old grip must not stay painted.
    SendMessageW(FMainStatusBar, WM_SIZE, 0, 0);
    InvalidateRect(FMainStatusBar, nullptr, TRUE);
    // The right panel holds the buttons; the main panel takes the rest above
    // the status bar: the word-list panel, the splitter, the segment panel.
    const int buttonsLeft = client.right - s(kRightPanelWidth) + s(kPanelButtonLeft);
    ui::Place(FOkButton, buttonsLeft, s(kOkTop), s(kPanelButtonWidth), s(kPanelButtonHeight));
    ui::Place(FCancelButton, buttonsLeft, s(kCancelTop), s(kPanelButtonWidth), s(kPanelButtonHeight));
    ui::Place(FHelpButton, buttonsLeft, s(kHelpTop), s(kPanelButtonWidth), s(kPanelButtonHeight));
    ui::Place(FAboutButton, buttonsLeft, s(kAboutTop), s(kPanelButtonWidth), s(kPanelButtonHeight));

    // The segment panel keeps its height within what the splitter allows:
    // its own minimum first, then room for the lists above it.
    const RECT frame = OptionsFrameRect();
    {
        const RECT whole = SegmentPanelRect();
        // Only the bottom of the rectangle is used, and that does not depend on the height about
        // to be clamped.
        FSplitter->SetSpan(frame.bottom, whole.bottom, s(kMinListsHeight) + s(kSplitterHeight),
                           s(TInstancePanel::kMinHeight));
        FSegmentPanelHeight = FSplitter->ClampBelow(FSegmentPanelHeight);
    }
    // Asked for again, because the clamp may have changed the height and with it the top.
    const RECT segments = SegmentPanelRect();
    const int panelWidth = segments.right;
    // The splitter fills the gap between the word-list panel and the segment panel, so the lists
    // end above it.
    const int panelBottom = segments.top - s(kSplitterHeight);
    FSplitter->Place(0, panelBottom, panelWidth, s(kSplitterHeight));
    FInstancePanel->Place(0, segments.top, panelWidth, segments.bottom - segments.top);

    // The labels under the options frame, the lists and buttons under the labels.
    const int labelTop = frame.bottom + s(kLabelGap);
    // Layout moves the labels but keeps their sizes, which ApplyFontSize and UpdateExcludedLabel
    // set from the captions.
    const RECT label = ui::ChildRect(FForm, FWordListLabel);
    const int labelHeight = label.bottom - label.top;
    ui::Place(FWordListLabel, s(kWordListLabelLeft), labelTop, label.right - label.left, labelHeight);
    const int excludedLeft = panelWidth - s(kExcludedFromRight);
    const RECT excludedLabel = ui::ChildRect(FForm, FExcludedLabel);
    ui::Place(FExcludedLabel, excludedLeft, labelTop, excludedLabel.right - excludedLabel.left,
              excludedLabel.bottom - excludedLabel.top);
    const int listTop = labelTop + labelHeight + s(kListBelowLabel);
    // With a panel 320 high and lists starting at 48 this leaves 320 - 6 - 48 = 266.
    const int listHeight = panelBottom - s(kListsBottomMargin) - listTop;
    FOptionsFrame->Place(frame.left, frame.top, frame.right - frame.left);
    // At the design width this is 595 - 197 - 5 = 393.
    FWordList->Place(s(kListsLeft), listTop, panelWidth - s(kWordListRightMargin) - s(kListsLeft), listHeight);
    const int arrowLeft = panelWidth - s(kDiscardButtonFromRight);
    const int menuLeft = panelWidth - s(kMenuButtonFromRight);
    const int acceptTop = listTop + s(kAcceptBelowDiscard);
    ui::Place(FDiscardButton, arrowLeft, listTop, s(kArrowButton), s(kArrowButton));
    ui::Place(FDiscardMenuButton, menuLeft, listTop, s(kMenuButtonWidth), s(kArrowButton));
    ui::Place(FAcceptButton, arrowLeft, acceptTop, s(kArrowButton), s(kArrowButton));
    ui::Place(FAcceptMenuButton, menuLeft, acceptTop, s(kMenuButtonWidth), s(kArrowButton));
    ui::Place(FExcludedListBox, excludedLeft, listTop, s(kExcludedWidth), listHeight);
}

// Gives a new font to everything that follows the user's font size, then measures the labels and
// lays the form out again. The new font is made first and the old one is kept until no control
// refers to it, because WM_SETFONT only lends the handle to a control.
void TReviewWindow::ApplyFontSize(int aSize) {
    if (FForm == nullptr) return;
    auto font = std::make_unique<ui::TFont>(FFontFace, aSize);
    const HFONT handle = font->Handle();
    // The right panel's buttons keep the font they were made with: their
    // fixed size holds their captions at no larger one.
    for (HWND control : {FWordListLabel, FExcludedLabel, FMainStatusBar})
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(handle), TRUE);
    FWordList->SetFont(handle);
    FExcludedBox->SetFont(handle);
    FOptionsFrame->SetFont(handle);
    FInstancePanel->ApplyFontSize(handle);
    // The swap also has to come before UpdateExcludedLabel, which measures its captions with
    // FFont.
    FFont = std::move(font);  // the controls no longer use the old one
    // The labels are as large as their texts; the lists start right below them.
    const SIZE size = CaptionExtent(handle, Wide(ui::WindowText(FWordListLabel)));
    // Without SWP_NOCOPYBITS Windows would copy the old pixels into the resized label.
    SetWindowPos(FWordListLabel, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    UpdateExcludedLabel();
    Layout();
    // Labels that grew keep no bits of their old text.
    RedrawWindow(FForm, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Chooses the caption for the working mode, in its short form if the full one is wider than the
// list below it: with a list 140 wide, a full caption of 150 gives way to the short one. The label
// is resized in place. No layout is needed after a change of mode alone, since the font and so the
// label's height are the same.
void TReviewWindow::UpdateExcludedLabel() {
    const bool discarding = FModel.WorkingMode() == wmDiscard;
    const wchar_t* full = discarding ? L"&False Alarms" : L"Real &Misspellings";
    const wchar_t* shorter = discarding ? L"&False Al." : L"&Misspellings";
    const RECT list = ui::ChildRect(FForm, FExcludedListBox);
    auto width = [this](const wchar_t* aText) { return CaptionExtent(FFont->Handle(), aText); };
    const wchar_t* text = width(full).cx > list.right - list.left ? shorter : full;
    const SIZE size = width(text);
    SetWindowTextW(FExcludedLabel, text);
    SetWindowPos(FExcludedLabel, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    RedrawWindow(FExcludedLabel, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    // A label that became narrower uncovers a strip of the form, which has to be erased.
    InvalidateRect(FForm, nullptr, TRUE);
}

// --- what the model reports ---------------------------------------------------

void TReviewWindow::BeginUpdateWordList() { FWordList->BeginUpdate(); }

// Each of the following methods passes one report of the model to the control that shows it; they
// keep no state of their own.
void TReviewWindow::EndUpdateWordList() { FWordList->EndUpdate(); }

void TReviewWindow::BeginUpdateExcluded() { FExcludedBox->BeginUpdate(); }

void TReviewWindow::EndUpdateExcluded() { FExcludedBox->EndUpdate(); }

void TReviewWindow::WordListChanged() { FWordList->RowsChanged(); }

void TReviewWindow::ShowWordRow(int aRow) { FWordList->ShowRow(aRow); }

void TReviewWindow::ExcludedInserted(int aIndex) { FExcludedBox->Inserted(aIndex); }

void TReviewWindow::ExcludedDeleted(int aIndex) { FExcludedBox->Deleted(aIndex); }

void TReviewWindow::ExcludedReset() { FExcludedBox->Reset(); }

void TReviewWindow::ExcludedSelectionChanged(int aIndex) {
    // During HandSelectionToModel the selection has just been read from this list box, so it is
    // not written back into it.
    if (!FHandingOver) FExcludedBox->SelectionChanged(aIndex);
}

void TReviewWindow::StatusTextChanged() {
    // The converted text is a temporary that lives until SendMessageW returns, which is long
    // enough because the call is synchronous.
    SendMessageW(FMainStatusBar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(Wide(FModel.StatusText()).c_str()));
}

// Every check pass ends here: the instance shown is of words that are gone.
void TReviewWindow::RelayoutWordList() {
    FWordList->Relayout();
    FInstancePanel->Forget();
}

void TReviewWindow::WorkingModeChanged() { UpdateExcludedLabel(); }

// Brings the options frame in line with the model, also when the change came from the frame's own
// Apply.
void TReviewWindow::SpellerOptionsChanged() { FOptionsFrame->SetOptions(FModel.Options().Speller); }

void TReviewWindow::FontSizeChanged() { ApplyFontSize(FModel.FontSize()); }

void TReviewWindow::FocusWordList() {
    // IsWindowVisible also looks at the parents, so nothing happens while the form is still
    // hidden.
    if (IsWindowVisible(FWordListView)) SetFocus(FWordListView);
}

void TReviewWindow::FocusExcluded() {
    if (IsWindowVisible(FExcludedListBox)) SetFocus(FExcludedListBox);
}

// Lays the progress bar over the left two thirds of the status bar: on one 900 wide and 20 high it
// becomes 600 by 18, set in by 1 and 2. HWND_TOP is needed because the two are siblings and would
// otherwise overlap in the wrong order.
void TReviewWindow::ShowOwnProgress(int aMaximum) {
    const RECT status = ui::ChildRect(FForm, FMainStatusBar);
    const int width = status.right - status.left;
    const int height = status.bottom - status.top;
    SetWindowPos(FMainProgressBar, HWND_TOP, status.left + 1, status.top + 2, width * 2 / 3, height - 2,
                 SWP_NOACTIVATE);
    // The range goes first, because a position is held within the range in force when it is set.
    SendMessageW(FMainProgressBar, PBM_SETRANGE32, 0, aMaximum);
    SendMessageW(FMainProgressBar, PBM_SETPOS, 0, 0);
    ShowWindow(FMainProgressBar, SW_SHOWNA);
    UpdateWindow(FMainProgressBar);
}

void TReviewWindow::SetOwnProgress(int aPosition) {
    SendMessageW(FMainProgressBar, PBM_SETPOS, static_cast<WPARAM>(aPosition), 0);
    // Paints at once, so the bar moves even while the caller is busy and no messages are being
    // handled.
    UpdateWindow(FMainProgressBar);
}

void TReviewWindow::HideOwnProgress() { ShowWindow(FMainProgressBar, SW_HIDE); }

// --- what the user does ---------------------------------------------------------

void TReviewWindow::HandSelectionToModel() {
    // Hands over both lists, whichever of them the command is about, so the model does not work
    // with an old selection in either.
    FWordList->HandSelectionToModel();
    std::vector<int> entries;
    // An error comes back as -1, and the test below treats it like an empty selection.
    const int count = static_cast<int>(SendMessageW(FExcludedListBox, LB_GETSELCOUNT, 0, 0));
    if (count > 0) {
        entries.resize(static_cast<std::size_t>(count));
        // The result is the number of indexes really stored; an error of -1 becomes an empty list
        // through the max.
        const int got = static_cast<int>(SendMessageW(FExcludedListBox, LB_GETSELITEMS, static_cast<WPARAM>(count),
                                                      reinterpret_cast<LPARAM>(entries.data())));
        entries.resize(static_cast<std::size_t>(std::max(got, 0)));
    }
    // The controls show this already: the model's echo is not shown again.
    struct THandingOver {
        // Clears the flag on leaving the scope, also by an exception; a flag left set would cut
        // the list box off from the model's later selection changes.
        bool& flag;
        explicit THandingOver(bool& aFlag) : flag(aFlag) { flag = true; }
        ~THandingOver() { flag = false; }
    } handingOver(FHandingOver);
    const int caret = static_cast<int>(SendMessageW(FExcludedListBox, LB_GETCARETINDEX, 0, 0));
    FModel.SetExcludedSelection(entries, caret);
}

// The answer selects the accelerator table in ShowModal and the shortcut texts that a menu shows,
// so both follow the same focus.
TFocus TReviewWindow::ListFocus() const {
    if (HasFocusWithin(FWordListView)) return TFocus::WordList;
    if (HasFocusWithin(FExcludedListBox)) return TFocus::Excluded;
    return TFocus::Elsewhere;
}

TState TReviewWindow::ActionState() const {
    // The rest of the state is the model's; only the two selection counts are replaced by what the
    // controls show now.
    TState state = StateOf(FModel);
    // The user's selection is the controls' until a command hands it over.
    state.SelectedRows = static_cast<int>(SendMessageW(FWordListView, LVM_GETSELECTEDCOUNT, 0, 0));
    // LB_GETSELCOUNT answers -1 on an error, which counts as nothing selected.
    state.SelectedEntries = std::max(0, static_cast<int>(SendMessageW(FExcludedListBox, LB_GETSELCOUNT, 0, 0)));
    return state;
}

void TReviewWindow::IdleUpdate() {
    if (FForm == nullptr) return;
    // In this order: the options frame closes when the focus left it, the
    // word list's selection follows its focus and its columns re-fit; then
    // the enabling; then the instance panes.
    FOptionsFrame->CollapseIfFocusLeft();
    FOptionsFrame->OnIdle();
    FWordList->OnIdle();
    // Taken after the word list's idle update, which may change the selection that the enabling
    // depends on.
    const TState state = ActionState();
    for (HWND button : {FDiscardButton, FDiscardMenuButton, FAcceptButton, FAcceptMenuButton, FHelpButton,
                        FAboutButton}) {
        const bool enabled = Enabled(CommandOfButton(GetDlgCtrlID(button)), state);
        // EnableWindow is called only on a change, as this runs whenever the message queue is
        // empty. IsWindowEnabled gives a BOOL, hence the comparison with FALSE before the two are
        // compared.
        if ((IsWindowEnabled(button) != FALSE) != enabled) EnableWindow(button, enabled);
    }
    FInstancePanel->OnIdle();
}

void TReviewWindow::Execute(int aCommand) {
    // The enabling is checked again here because shortcuts and double clicks get here without a
    // button or menu item that could be grayed.
    if (!Enabled(aCommand, ActionState())) return;
    // A command works on what the user selected: the model learns it first.
    HandSelectionToModel();
    switch (aCommand) {
    case cmDiscardSelection: FModel.DiscardSelection(); break;
    // The popup only offers commands. The one chosen comes back as a WM_COMMAND of its own and
    // passes through Execute with its own check.
    case cmDiscardMenu: PopUpBelow(FDiscardMenuButton, TMenu::DiscardPopup); break;
    case cmDiscardAll: FModel.DiscardAll(); break;
    case cmDiscardUpper: FModel.DiscardUpperCase(); break;
    case cmDiscardUpperInSource: FModel.DiscardUpperCaseInSource(); break;
    case cmDiscardAbbreviations: FModel.DiscardAbbreviations(); break;
    case cmAcceptSelection: FModel.AcceptSelection(); break;
    case cmAcceptAll: FModel.AcceptAll(); break;
    case cmAcceptMenu: PopUpBelow(FAcceptMenuButton, TMenu::AcceptPopup); break;
    case cmAcceptUpper: FModel.AcceptUpperCase(); break;
    case cmAcceptUpperInSource: FModel.AcceptUpperCaseInSource(); break;
    case cmAcceptAbbreviations: FModel.AcceptAbbreviations(); break;
    case cmLayoutIncFontSize: FModel.EnlargeFont(); break;
    case cmLayoutDecFontSize: FModel.ReduceFont(); break;
    case cmLayoutSwapWorkingMode: FModel.SwapWorkingMode(); break;
    case cmSpellerCheck: FModel.SpellCheck(true); break;
    case cmHelpHelp: FModel.ShowHelp(); break;
    case cmHelpAbout: RunAboutBox(FForm, AboutDetailsOf(FModel), FModel.Notifier()); break;
    // Moving between instances is left to the panel, which keeps the position.
    case cmInstancePrevious: FInstancePanel->Previous(); break;
    case cmInstanceNext: FInstancePanel->Next(); break;
    case cmDiscardCopy: Export(TExportedList::WordList, TTarget::Clipboard); break;
    case cmDiscardOpenMSWord: Export(TExportedList::WordList, TTarget::Word); break;
    case cmDiscardOpenMSExcel: Export(TExportedList::WordList, TTarget::Excel); break;
    case cmAcceptCopy: Export(TExportedList::Excluded, TTarget::Clipboard); break;
    case cmAcceptOpenMSWord: Export(TExportedList::Excluded, TTarget::Word); break;
    case cmAcceptOpenMSExcel: Export(TExportedList::Excluded, TTarget::Excel); break;
    case cmManageAddendums: FModel.ManageAddendums(); break;
    case cmAddendumsDir: FModel.SetAddendumFolder(); break;
    default: break;
    }
    // Brings buttons and panes up to date at once instead of waiting for the message loop to run
    // idle.
    IdleUpdate();
}

void TReviewWindow::Export(TExportedList aList, word_list_export::TTarget aTarget) {
    ExportWords(FModel, aList, aTarget, FForm, ui::WindowText(FForm));
}

// The counterpart of Execute for the addendum items, whose ids are made at run time. aItem serves
// only for the enabling check, aPopup tells which list's selection is added, and aAddendum tells
// where to.
void TReviewWindow::AddToAddendum(int aItem, TMenu aPopup, int aAddendum) {
    if (!Enabled(aItem, ActionState())) return;
    HandSelectionToModel();
    if (aPopup == TMenu::WordListPopup) FModel.AddSelectedRowsToAddendum(aAddendum);
    else FModel.AddSelectedEntriesToAddendum(aAddendum);
    IdleUpdate();
}

void TReviewWindow::PopUpBelow(HWND aButton, TMenu aMenu) {
    RECT button{};
    GetWindowRect(aButton, &button);
    // The coordinates are screen coordinates, as GetWindowRect gives them. With FForm as the
    // menu's owner, WM_INITMENUPOPUP reaches WindowProc and the menu is filled before it shows.
    TrackPopupMenu(FMenus.Handle(aMenu), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, button.left + 1,
                   button.bottom + 1, 0, FForm, nullptr);
}

void TReviewWindow::OnContextMenu(HWND aTarget, LPARAM aPoint) {
    TMenu menu = TMenu::MainPopup;
    HWND list = nullptr;
    // The children count as well, so that a click on a window inside the list view opens the
    // list's menu.
    if (aTarget == FWordListView || IsChild(FWordListView, aTarget)) {
        menu = TMenu::WordListPopup;
        list = FWordListView;
    } else if (aTarget == FExcludedListBox) {
        menu = TMenu::ExcludedPopup;
        list = FExcludedListBox;
    }
    // The halves are signed: on a monitor left of the primary one a word of 0xFF38 means -200, not
    // 65336.
    POINT at{static_cast<short>(LOWORD(aPoint)), static_cast<short>(HIWORD(aPoint))};
    // Shift+F10 and the menu key send -1 in place of a point.
    if (aPoint == -1) {
        // From the keyboard: under the list's focused item, else at the top
        // left of the list or of the form.
        RECT item{};
        if (list == FWordListView) {
            const int row = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
            // LVM_GETITEMRECT reads from the left field which part of the item is wanted and then
            // overwrites it with the result.
            item.left = LVIR_BOUNDS;
            // With no focused item, or if the request fails, the empty rectangle puts the menu at
            // the list's top left.
            if (row < 0 || !SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)))
                item = RECT{};
        } else if (list == FExcludedListBox) {
            const LRESULT caret = SendMessageW(list, LB_GETCARETINDEX, 0, 0);
            if (caret < 0 || SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(caret),
                                          reinterpret_cast<LPARAM>(&item)) == LB_ERR)
                item = RECT{};
        }
        // An item whose left is 0 and bottom is 60 gives (8, 62) at 96 DPI; the empty rectangle
        // gives (8, 2).
        at = POINT{item.left + FScale(8), item.bottom + FScale(2)};
        // The item's rectangle is in the list's client coordinates, so the same window has to do
        // the conversion.
        ClientToScreen(list != nullptr ? list : FForm, &at);
    }
    TrackPopupMenu(FMenus.Handle(menu), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, FForm,
                   nullptr);
}

// Sorts out what WM_COMMAND brought by its id: first the notifications of the excluded list, then
// OK and Cancel, then the buttons that carry a command, the menu and shortcut commands, and last
// the addendum items. An id that fits none of these is ignored.
void TReviewWindow::OnCommand(int aId, int aCode) {
    if (aId == idExcludedListBox) {
        if (aCode == LBN_SETFOCUS) FModel.SetActiveList(TReviewModel::alExcluded);
        else if (aCode == LBN_DBLCLK) Execute(cmAcceptSelection);
        return;
    }
    if (aId == idWordListView) return;  // its notifications come as WM_NOTIFY
    // IsDialogMessage turns Enter and Esc into IDOK and IDCANCEL, which are the values of these
    // two ids, so the keys end up here like the buttons.
    switch (aId) {
    case idOk:
        // OK needs the current selection in the model; Cancel goes without it.
        HandSelectionToModel();
        FModel.Ok();
        return;
    case idCancel:
        FModel.Cancel();
        return;
    default:
        break;
    }
    TMenu popup{};
    int addendum = 0;
    // The notification code plays no part from here on: a shortcut brings 1 and a menu item 0, and
    // both mean the same command.
    if (const int command = CommandOfButton(aId)) Execute(command);
    else if (FindAction(aId) != nullptr) Execute(aId);
    else if (IsAddendumItem(aId, popup, addendum)) AddToAddendum(aId, popup, addendum);
}

// FWordList is still null while its own constructor runs, and the list view can already send
// notifications then; these get the answer 0.
LRESULT TReviewWindow::OnNotify(NMHDR& aHeader) {
    // The word list answers its own notifications (type-ahead through the result).
    if (FWordList && aHeader.hwndFrom == FWordList->Handle()) return FWordList->OnNotify(aHeader);
    return 0;
}

LRESULT TReviewWindow::WindowProc(HWND aWnd, UINT aMsg, WPARAM aW, LPARAM aL) {
    switch (aMsg) {
    case WM_SIZE:
        Layout();
        return 0;
    // Sets the smallest size the user can drag the form to, which is the same minimum that the
    // constructor applies.
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(aL);
        info->ptMinTrackSize.x = FScale(kMinWidth);
        info->ptMinTrackSize.y = FScale(kMinHeight);
        return 0;
    }
    // DefWindowProc would destroy the window here. Instead the model is told to cancel, the loop
    // in ShowModal ends when the model is closed, and the destructor destroys the form.
    case WM_CLOSE:
        FModel.Cancel();
        return 0;
    case WM_COMMAND:
        OnCommand(LOWORD(aW), HIWORD(aW));
        return 0;
    case WM_NOTIFY:
        return OnNotify(*reinterpret_cast<NMHDR*>(aL));
    case WM_DRAWITEM:
        if (reinterpret_cast<DRAWITEMSTRUCT*>(aL)->hwndItem == FExcludedListBox) {
            FExcludedBox->OnDrawItem(*reinterpret_cast<DRAWITEMSTRUCT*>(aL));
            return TRUE;
        }
        break;
    // Sent by a list box for a typed character: the low word is the key, the high word the caret's
    // index, and the result tells the list box what to do next.
    case WM_CHARTOITEM:
        if (reinterpret_cast<HWND>(aL) == FExcludedListBox) return FExcludedBox->OnCharToItem(LOWORD(aW), HIWORD(aW));
        break;
    case WM_CONTEXTMENU:
        OnContextMenu(reinterpret_cast<HWND>(aW), aL);
        return 0;
    // A low word of aL other than 0 means that aW is the window to focus; otherwise aW tells the
    // direction, where 0 is the next tab stop and any other value the previous one.
    case WM_NEXTDLGCTL: {
        // The dialog keys (Tab, the labels' accelerators) move the focus with
        // this message, which only a dialog's own window procedure answers.
        const HWND target = LOWORD(aL) ? reinterpret_cast<HWND>(aW) : GetNextDlgTabItem(aWnd, GetFocus(), aW != 0);
        if (target != nullptr) SetFocus(target);
        return 0;
    }
    // Refresh answers false for menus that are not ours, such as the system menu, and these go on
    // to the default procedure.
    case WM_INITMENUPOPUP:
        if (FMenus.Refresh(reinterpret_cast<HMENU>(aW), ActionState(), ListFocus(), FModel.Options().Addendums))
            return 0;
        break;
    default:
        break;
    }
    return DefWindowProcW(aWnd, aMsg, aW, aL);
}

// Disables the owner, shows the form and pumps messages until the model is closed. The form is
// only hidden at the end, so its controls can still be used until the destructor runs.
void TReviewWindow::ShowModal() {
    if (FForm == nullptr) {
        // Without a form nobody could answer the review, so it ends as cancelled instead of
        // leaving the model open.
        FModel.Cancel();
        return;
    }
    auto disabled = std::make_unique<ui::TModalDisabler>(FForm, FOwner);
    // The font size of the first activation, applied while the form is still
    // hidden: it first shows at that size, not at its build size and then
    // laid out again (which showed as a flicker and cost the user a tenth
    // of a second and more).
    FModel.SetFontSize(TReviewModel::kActiveFontSize);
    ShowWindow(FForm, SW_SHOW);
    SetForegroundWindow(FForm);
    // The form has to be visible by now, since FocusWordList and FocusExcluded do nothing while it
    // is hidden.
    FModel.Activate();
    IdleUpdate();
    MSG msg;
    while (!FModel.Closed()) {
        // An empty queue is the idle moment: the window is brought up to date once and then sleeps
        // until the next message.
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            IdleUpdate();
            // The idle update may itself have led to the closing, and WaitMessage would then block
            // with nothing left to wait for.
            if (FModel.Closed()) break;
            WaitMessage();
            continue;
        }
        if (msg.message == WM_QUIT) {
            // Quit requested: end the review and let the host's loop see it.
            PostQuitMessage(static_cast<int>(msg.wParam));
            FModel.Cancel();
            break;
        }
        // Shortcuts first, with the table of the list that has the focus;
        // then the dialog keys (Tab, Enter, Esc, the labels' accelerators).
        const bool ours = msg.hwnd == FForm || IsChild(FForm, msg.hwnd);
        // This has to come before IsDialogMessageW, which would take the arrow keys for itself.
        // The table is chosen anew for each message, so it follows the focus.
        if (ours && TranslateAcceleratorW(FForm, FAccelerators.Tables[static_cast<int>(ListFocus())], &msg)) continue;
        // A message accepted here has already been dispatched and must not be dispatched again.
        if (IsDialogMessageW(FForm, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // The owner gets the activation back before the dialog disappears.
    disabled.reset();
    ShowWindow(FForm, SW_HIDE);
}

}  // namespace tivrel
