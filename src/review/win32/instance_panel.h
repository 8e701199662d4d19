// The review dialog's segment panel: one instance of the current word, with
// its counter ("Instance [n] of m") and two read-only rich-text panes, the
// segment's source and its target with the word marked bold in red.
//
// How the dialog wires it:
//   - creates it with its form as parent, after the two lists (tab order):
//       TInstancePanel panel(form, idInstancePanel, model, hooks);
//     with hooks.WordListFocused (true while the word list has the keyboard
//     focus) and hooks.RepaintWordList (invalidates the word list);
//   - places it under a ui::TSplitter (id idSegmentSplitter) whose report
//     sets the panel's height: in the form's layout
//       splitter.SetSpan(listsTop, panelBottom, minListsHeight, scale(kMinHeight));
//       height = splitter.ClampBelow(height);   // initially scale(kInitialHeight)
//       splitter.Place(x, panelBottom - height - bar, w, bar);
//       panel.Place(x, panelBottom - height, w, height);
//   - calls panel.OnIdle() as the last step of its idle update, and
//     panel.Forget() after a check pass replaced the words;
//   - routes its "Previous Instance" / "Next Instance" commands to
//     panel.Previous() / panel.Next();
//   - reads panel.Position() for the word list's "n of m" cell of the focused row;
//   - calls panel.ApplyFontSize(font) after a font change (the panel lays
//     itself out again).
// The panel handles its children's notifications itself; the form's modal
// loop gives it dialog keys (IsDialogMessage: its own class is a control
// parent, so Tab and the "&Instance" accelerator reach its controls).
#pragma once

#include <windows.h>

#include <richedit.h>

#include <functional>
#include <string>

#include "review/current_instance.h"
#include "review/review_model.h"
#include "ui/win32/window_kit.h"

namespace tivrel {

namespace instance_controls {
enum : int {
    idInstancePanel = 350,
    idInstanceLabel,
    idInstanceEdit,
    idInstanceUpDown,
    idInstanceCountLabel,
    idSourcePane,
    idTargetPane,
    idSegmentSplitter,
};
inline constexpr wchar_t kPanelClassName[] = L"TivrelInstancePanel";
}  // namespace instance_controls

// The rich-text control's library while it lives, and the class it registers.
class TRichEditLibrary {
public:
    TRichEditLibrary();
    ~TRichEditLibrary();
    TRichEditLibrary(const TRichEditLibrary&) = delete;
    TRichEditLibrary& operator=(const TRichEditLibrary&) = delete;
    // Empty when neither library loads.
    const wchar_t* ClassName() const { return FClassName; }

private:
    HMODULE FModule = nullptr;
    const wchar_t* FClassName = L"";
};

class TInstancePanel {
public:
    static constexpr int kInitialHeight = 139;  // design pixels
    static constexpr int kMinHeight = 120;

    struct THooks {
        std::function<bool()> WordListFocused;
        std::function<void()> RepaintWordList;
    };

    TInstancePanel(HWND aParent, int aId, TReviewModel& aModel, THooks aHooks);
    ~TInstancePanel();
    TInstancePanel(const TInstancePanel&) = delete;
    TInstancePanel& operator=(const TInstancePanel&) = delete;

    HWND Handle() const { return FPanel; }
    void Place(int aLeft, int aTop, int aWidth, int aHeight);
    // The panel's controls and both panes' text take the font (owned by the caller).
    void ApplyFontSize(HFONT aFont);

    // The idle step: the counter clamped to the current word, and the
    // instance shown when it changed.
    void OnIdle();
    // The lists' words were replaced: the next idle step shows its instance anew.
    void Forget() { FTracker.Forget(); }
    void Previous();
    void Next();
    // The instance number shown (0 without a word).
    int Position() const { return FTracker.Shown().Number; }

    // Window procedure of the panel (through ui::GuardedWindowProc).
    LRESULT WindowProc(HWND aWnd, UINT aMsg, WPARAM aW, LPARAM aL);
    void WindowDestroyed() { FPanel = nullptr; }

private:
    // The up-down and its edit as the instance counter; a number typed into
    // the edit is its position, kept within the range.
    class TUpDownCounter final : public IInstanceCounter {
    public:
        void Attach(HWND aUpDown, HWND aEdit);
        int Position() const override;
        int Minimum() const override;
        int Maximum() const override;
        void SetPosition(int aPosition) override;
        void SetMinimum(int aMinimum) override;
        void SetMaximum(int aMaximum) override;
        // The edit shows the position again (after the user typed into it).
        void ShowPosition();

    private:
        HWND FUpDown = nullptr;
        HWND FEdit = nullptr;
    };

    void CreateControls();
    void ShowInstance(const TInstance& aInstance);
    // The counter row and the two panes for the panel's size.
    void SegmentPanelResize();
    LRESULT OnNotify(const NMHDR& aHeader);

    TReviewModel& FModel;
    THooks FHooks;
    ui::TDpiScale FScale;
    TRichEditLibrary FRichEdit;  // outlives the panes
    ui::TWindowClass FClass;
    HFONT FFont = nullptr;
    // The panes' text before marking: the font's face and size, regular, automatic colour.
    CHARFORMAT2W FPlainFormat{};
    HWND FPanel = nullptr;
    HWND FLabel = nullptr;
    HWND FEdit = nullptr;
    HWND FUpDown = nullptr;
    HWND FCountLabel = nullptr;
    HWND FSourcePane = nullptr;
    HWND FTargetPane = nullptr;
    TUpDownCounter FCounter;
    TInstanceTracker FTracker;
};

}  // namespace tivrel
