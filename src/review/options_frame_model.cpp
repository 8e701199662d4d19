/*
 * Holds the state of the exclusion options panel and computes its geometry and texts without
 * touching any control. Two option sets are kept apart: FOptions is what is in force, FChecks is
 * what the boxes show while the user edits. Clicks and SetDefaults change only the checks, and
 * Apply carries them over to the options. Changes of font, width or expansion end in LayOut, which
 * recomputes every rectangle, and IdleUpdate derives the label and the enabled states from both
 * sets.
 */
#include "review/options_frame_model.h"

namespace tivrel {

namespace {

// The box text stands beside the check box, and the summary text is used in the line that lists
// the current exclusions.
struct TOptionTexts {
    const char16_t* box;
    const char16_t* summary;
};

// In option order.
constexpr TOptionTexts kOptionTexts[kOptionsFrameBoxCount] = {
    {u"Words with numbers", u"Words with numbers"},
    {u"Words in mixed case with a match in source text", u"Mixed case words in source"},
    {u"Segments where target text matches source text", u"Segments with source=target"},
    {u"Words in UPPERCASE", u"UPPERCASE words"},
    {u"Words in UPPERCASE with a match in source text", u"UPPERCASE words in source"},
    {u"Abbreviations", u"Abbreviations"},
    {u"Format placeholders (%s, {0}, $name)", u"Format placeholders"},
    {u"Words without a Cyrillic letter", u"Words in another script"},
};

// Inside the group box: the boxes' left edge, and how far the dependent box
// stands in under the box it depends on.
constexpr int kBoxLeft = 8;
constexpr int kBoxIndent = 16;
// The group box and the buttons inside the panel.
constexpr int kPanelMargin = 8;
constexpr int kGroupTop = 4;

// One low bit per box. The assertion stops the build when the option set keeps a bit that has no
// box, or lacks one that has.
constexpr std::uint32_t kBoxBits = (1u << kOptionsFrameBoxCount) - 1;
static_assert(kBoxBits == TWQSpellerOptions::FromBits(~0u).Bits(), "a box for every option");

TWQSpellerOptions Boxed(TWQSpellerOptions aOptions) { return TWQSpellerOptions::FromBits(aOptions.Bits() & kBoxBits); }

}  // namespace

// Everything grows from the measured caption and label height. A caption 60 wide and 13 high gives
// a button of 84 by 21, a bar height of 22, a group box 336 wide and an expanded width of 352.
// aFrameWidth affects only the label and its bevel.
TOptionsFrameLayout LayOutOptionsFrame(int aCaptionWidth, int aLabelHeight, int aFrameWidth) {
    const int W = aCaptionWidth, H = aLabelHeight;
    TOptionsFrameLayout l;
    l.ExpandButton = {0, 0, W + 24, H + 8};
    const TFrameRect& button = l.ExpandButton;
    const int topHeight = button.Height + 1;
    l.CollapsedHeight = topHeight;
    const int labelLeft = button.Right() + 16;
    l.SettingsLabel = {labelLeft, button.Top, aFrameWidth - labelLeft - 4, button.Height};
    l.SettingsBevel = {labelLeft - 2, button.Top, l.SettingsLabel.Width + 4, l.SettingsLabel.Height + 1};

    // Below the bar, in panel coordinates first.
    const TFrameRect group{kPanelMargin, kGroupTop, 4 * button.Width, (kOptionsFrameBoxCount + 1) * (H + 3) + 3};
    const TFrameRect apply{kPanelMargin, group.Bottom() + 4, button.Width, button.Height + 3};
    const int panelHeight = apply.Bottom() + 6;
    l.ExpandedWidth = group.Width + 2 * kPanelMargin;
    l.ExpandedHeight = topHeight + panelHeight;

    // Shifts a rectangle from panel to frame coordinates. It must be applied once to each, so
    // later rectangles are derived from the unshifted group and apply.
    auto below = [topHeight](TFrameRect r) {
        r.Top += topHeight;
        return r;
    };
    l.MainPanel = {0, topHeight, l.ExpandedWidth, panelHeight};
    l.ExcludeGroupBox = below(group);
    for (int i = 0; i < kOptionsFrameBoxCount; ++i) {
        // The dependent box starts further right, but its width is reduced by the same amount, so
        // all boxes end at the same right edge.
        const int left = group.Left + kBoxLeft + (i == CWqsoExcludeUppercaseWordsInSource ? kBoxIndent : 0);
        // Row i + 1 leaves the first row free at the top of the group box, which is why its height
        // counts one row more than there are boxes.
        l.CheckBoxes[i] = below({left, group.Top + (H + 3) * (i + 1), group.Right() - kBoxLeft - left, H + 3});
    }
    l.ApplyButton = below(apply);
    l.DefaultsButton = below({apply.Right() + 6, apply.Top, apply.Width, apply.Height});
    return l;
}

std::u16string OptionCaption(int aOption) {
    if (aOption < 0 || aOption >= kOptionsFrameBoxCount) return {};
    return kOptionTexts[aOption].summary;
}

std::u16string CheckBoxCaption(TWQSpellerOption aOption) {
    if (aOption >= kOptionsFrameBoxCount) return {};
    return kOptionTexts[aOption].box;
}

std::u16string SummaryText(TWQSpellerOptions aOptions) {
    std::u16string text = u"Currently Excluding: ";
    bool first = true;
    for (int i = 0; i < kOptionsFrameBoxCount; ++i) {
        const auto option = static_cast<TWQSpellerOption>(i);
        if (!aOptions.Contains(option)) continue;
        // The wider uppercase option already covers this one, so naming both would be redundant.
        if (option == CWqsoExcludeUppercaseWordsInSource && aOptions.Contains(CWqsoExcludeUppercaseWords))
            continue;
        if (!first) text += u", ";
        text += OptionCaption(i);
        // Cleared only after a text was appended, so skipped options leave no stray comma.
        first = false;
    }
    return text;
}

TOptionsFrameModel::TOptionsFrameModel(bool aWindows2000) : FWindows2000(aWindows2000) {}

// An equal set returns before SetChecks, so edits pending in the boxes stay as they are.
bool TOptionsFrameModel::SetOptions(TWQSpellerOptions aOptions) {
    if (aOptions == FOptions) return false;
    FOptions = aOptions;
    SetChecks(aOptions);
    return true;
}

void TOptionsFrameModel::CheckBoxClicked(TWQSpellerOption aOption, bool aChecked) {
    auto set = [this](TWQSpellerOption aBox, bool aOn) {
        if (aOn)
            FChecks.Include(aBox);
        else
            FChecks.Exclude(aBox);
    };
    set(aOption, aChecked);
    // The dependent box follows in both directions: checking the wider option checks it too, and
    // IdleUpdate then disables it; unchecking clears it and enables it again.
    if (aOption == CWqsoExcludeUppercaseWords) set(CWqsoExcludeUppercaseWordsInSource, aChecked);
}

void TOptionsFrameModel::SetDefaults() {
    // Replaces the bits that have a box and carries any others over from the present checks.
    // FOptions stays unchanged until Apply.
    SetChecks(TWQSpellerOptions::FromBits(kDefaultSpellerOptions.Bits() | (FChecks.Bits() & ~kBoxBits)));
}

void TOptionsFrameModel::SetExpanded(bool aExpanded) {
    FExpanded = aExpanded;
    LayOut();
}

std::u16string TOptionsFrameModel::SettingsCaption() const {
    if (FWindows2000) return FExpanded ? u"Exclusions ^" : u"Exclusions v";
    return FExpanded ? u"Exclusions \u25B2" : u"Exclusions \u25BC";
}

bool TOptionsFrameModel::CollapseOnLeaving(bool aFocusInside) {
    // The result tells the caller whether the panel really collapsed and its size changed.
    if (!FExpanded || aFocusInside) return false;
    Undo();
    SetExpanded(false);
    return true;
}

void TOptionsFrameModel::Apply() {
    // The options and the collapsed layout are set before the callback, so a handler that reads
    // the model sees the new state. The callback runs even when the options did not change.
    SetOptions(GetChecks());
    SetExpanded(false);
    if (FOnApply) FOnApply();
}

TOptionsFrameIdleState TOptionsFrameModel::IdleUpdate() const {
    TOptionsFrameIdleState state;
    // While collapsed, the label describes the options in force, whereas the two enabled states
    // follow the checks being edited.
    state.SettingsLabel = FExpanded ? u"Editing..." : SummaryText(FOptions);
    state.CheckBox5Enabled = !Checked(CWqsoExcludeUppercaseWords);
    state.DefaultsEnabled = Boxed(GetChecks()) != kDefaultSpellerOptions;
    return state;
}

void TOptionsFrameModel::SetFontSize(int aCaptionWidth, int aLabelHeight) {
    FCaptionWidth = aCaptionWidth;
    FLabelHeight = aLabelHeight;
    LayOut();
}

void TOptionsFrameModel::SetCollapsedWidth(int aWidth) {
    // Stored even while expanded, when the label uses the expanded width instead; it takes effect
    // at the next collapse.
    FWidth = aWidth;
    LayOut();
}

TOptionsFrameModel::TSize TOptionsFrameModel::Size() const { return FExpanded ? ExpandedSize() : CollapsedSize(); }

void TOptionsFrameModel::LayOut() {
    // The sizes follow from the font alone; the label also from the width.
    FLayout = LayOutOptionsFrame(FCaptionWidth, FLabelHeight, FWidth);
    // The first pass supplies the expanded width, which does not depend on the width passed in, so
    // a second pass is enough to fit the label to it.
    if (FExpanded) FLayout = LayOutOptionsFrame(FCaptionWidth, FLabelHeight, FLayout.ExpandedWidth);
}

}  // namespace tivrel
