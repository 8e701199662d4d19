// The rules of the exclusion options frame: a one-line bar that sums up the
// exclusion options the check pass uses, with a button that drops down a
// panel of a check box per option, "Apply" and "Defaults". The applied set and the
// boxes are two things: the boxes are edited freely and become the applied
// set only through Apply. A window shows this state and hands it what the
// user does; sizes are in design pixels (96 DPI).
#pragma once

#include <array>
#include <functional>
#include <string>

#include "collections/speller_options.h"

namespace tivrel {

// A box for each option: the six of old, then the two opt-in ones.
inline constexpr int kOptionsFrameBoxCount = kWQSpellerOptionCount;

struct TFrameRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
    friend bool operator==(const TFrameRect&, const TFrameRect&) = default;
};

// Where the frame's controls go, in the frame's coordinates.
struct TOptionsFrameLayout {
    TFrameRect ExpandButton, SettingsLabel, SettingsBevel;
    TFrameRect MainPanel, ExcludeGroupBox;
    std::array<TFrameRect, kOptionsFrameBoxCount> CheckBoxes;  // in option order
    TFrameRect ApplyButton, DefaultsButton;
    int CollapsedHeight = 0;  // the bar alone
    int ExpandedWidth = 0, ExpandedHeight = 0;
};

// The layout for a bar button caption aCaptionWidth wide, a label font
// aLabelHeight high, and a frame aFrameWidth wide (the label and its bevel
// keep to the frame's right edge).
TOptionsFrameLayout LayOutOptionsFrame(int aCaptionWidth, int aLabelHeight, int aFrameWidth);

// "Currently Excluding: " and the names of the boxed options in the set, in
// option order; "UPPERCASE words" covers "UPPERCASE words in source".
std::u16string SummaryText(TWQSpellerOptions aOptions);
// An option's name in the summary; empty for a value that has no box.
std::u16string OptionCaption(int aOption);
// The caption of the option's check box; empty for an option without one.
std::u16string CheckBoxCaption(TWQSpellerOption aOption);

// What the frame's idle update shows.
struct TOptionsFrameIdleState {
    std::u16string SettingsLabel;
    bool CheckBox5Enabled = true;
    bool DefaultsEnabled = true;
};

class TOptionsFrameModel {
public:
    struct TSize {
        int Width = 0, Height = 0;
        friend bool operator==(TSize, TSize) = default;
    };

    // Collapsed, nothing applied, the boxes as designed (the first three
    // checked). aWindows2000: the bar's glyphs are plain letters, which that
    // system's fonts have.
    explicit TOptionsFrameModel(bool aWindows2000 = false);

    // --- the applied set ---
    TWQSpellerOptions Options() const { return FOptions; }
    // A different set is stored and shown in the boxes; an equal set changes
    // nothing, not even the boxes. Answers whether it changed anything.
    bool SetOptions(TWQSpellerOptions aOptions);
    // The boxes show the applied set again.
    void Undo() { SetChecks(FOptions); }

    // --- the boxes ---
    void SetChecks(TWQSpellerOptions aOptions) { FChecks = aOptions; }
    TWQSpellerOptions GetChecks() const { return FChecks; }
    bool Checked(TWQSpellerOption aOption) const { return FChecks.Contains(aOption); }
    // The user set a box to aChecked; the box of uppercase words carries the
    // box of uppercase words in source with it.
    void CheckBoxClicked(TWQSpellerOption aOption, bool aChecked);

    // --- the drop-down ---
    bool Expanded() const { return FExpanded; }
    void SetExpanded(bool aExpanded);
    // The bar's button.
    void ToggleExpanded() { SetExpanded(!FExpanded); }
    // The button's caption, its glyph pointing the way the panel will go.
    std::u16string SettingsCaption() const;
    // The focus went elsewhere while the panel was down (aFocusInside false):
    // the unapplied changes are dropped and the panel closes. Answers whether
    // it closed.
    bool CollapseOnLeaving(bool aFocusInside);

    // --- the panel's commands ---
    // The boxes become the applied set, the panel closes, then OnApply runs,
    // also when nothing changed (the check pass runs again).
    void Apply();
    // The boxes show the default set; nothing is applied.
    void SetDefaults();
    void SetOnApply(std::function<void()> aOnApply) { FOnApply = std::move(aOnApply); }

    TOptionsFrameIdleState IdleUpdate() const;

    // --- sizes ---
    // Lays the frame out for a caption width and a label height (see
    // LayOutOptionsFrame) at the frame's present width.
    void SetFontSize(int aCaptionWidth, int aLabelHeight);
    // The width the bar is given while collapsed.
    void SetCollapsedWidth(int aWidth);
    // The frame's size: the bar's while collapsed, the panel's while expanded.
    TSize Size() const;
    TSize CollapsedSize() const { return {FWidth, FLayout.CollapsedHeight}; }
    TSize ExpandedSize() const { return {FLayout.ExpandedWidth, FLayout.ExpandedHeight}; }
    const TOptionsFrameLayout& Layout() const { return FLayout; }

private:
    void LayOut();

    bool FExpanded = false;
    int FWidth = 0;  // the bar's; its height and the expanded size come from the layout
    TWQSpellerOptions FChecks = kDefaultSpellerOptions;
    TWQSpellerOptions FOptions;
    std::function<void()> FOnApply;
    bool FWindows2000;
    int FCaptionWidth = 0, FLabelHeight = 0;
    TOptionsFrameLayout FLayout;
};

}  // namespace tivrel
