// The exclusion options frame's rules: applied set and boxes, the coupled
// uppercase boxes, the summary, Apply, Defaults, leaving, and the layout.
#include "review/options_frame_model.h"

#include <gtest/gtest.h>

namespace tivrel {
namespace {

using TOptions = TWQSpellerOptions;
const TOptions kUppercaseBoth{CWqsoExcludeUppercaseWords, CWqsoExcludeUppercaseWordsInSource};
// Every option that has a box in the frame.
const TOptions kAll = TOptions::FromBits(0xFF);
// These two options are outside the default set, so a new frame and the Defaults button both leave
// their boxes unchecked.
const TOptions kOptIn{CWqsoExcludePlaceholders, CWqsoExcludeOtherScript};

// Joins two sets through their bit masks; an option present in both is simply kept once.
TOptions Union(TOptions a, TOptions b) { return TOptions::FromBits(a.Bits() | b.Bits()); }

// The frame holds two sets that start out different: the applied options are empty while the boxes
// show the defaults. The summary label follows the applied set, but the Defaults button follows
// the boxes.
TEST(OptionsFrameModel, NewFrameAppliesNothingAndShowsTheDesignedBoxes) {
    TOptionsFrameModel frame;
    EXPECT_TRUE(frame.Options().Empty());
    EXPECT_EQ(frame.GetChecks(), kDefaultSpellerOptions);
    EXPECT_FALSE(frame.Expanded());
    // The dialog assigns an empty set to a new frame: the boxes stay as designed.
    EXPECT_FALSE(frame.SetOptions({}));
    EXPECT_EQ(frame.GetChecks(), kDefaultSpellerOptions);
    const TOptionsFrameIdleState idle = frame.IdleUpdate();
    EXPECT_EQ(idle.SettingsLabel, u"Currently Excluding: ");
    EXPECT_FALSE(idle.DefaultsEnabled) << "the boxes show the default set";
    EXPECT_TRUE(idle.CheckBox5Enabled);
}

// SetOptions compares its argument with the applied set, not with the boxes. Assigning the same
// set again therefore keeps a pending edit, and Undo is what copies the applied set back over the
// boxes.
TEST(OptionsFrameModel, AssigningADifferentSetShowsItAnEqualOneLeavesTheBoxesAlone) {
    TOptionsFrameModel frame;
    const TOptions applied{CWqsoExcludeAbbreviations};
    EXPECT_TRUE(frame.SetOptions(applied));
    EXPECT_EQ(frame.Options(), applied);
    EXPECT_EQ(frame.GetChecks(), applied);

    frame.CheckBoxClicked(CWqsoExcludeWordsWithNumbers, true);  // an edit not yet applied
    EXPECT_FALSE(frame.SetOptions(applied));
    EXPECT_EQ(frame.GetChecks(), (TOptions{CWqsoExcludeWordsWithNumbers, CWqsoExcludeAbbreviations}));
    frame.Undo();
    EXPECT_EQ(frame.GetChecks(), applied);
    EXPECT_EQ(frame.Options(), applied);
}

// The coupling runs one way, from the uppercase box to the in-source box. Whether the in-source
// box is enabled depends on the uppercase box alone, so it stays greyed in the row where its own
// check is removed while uppercase is still set.
TEST(OptionsFrameModel, UppercaseBoxCarriesAndGreysTheInSourceBox) {
    struct Case {
        TOptions before;
        TWQSpellerOption box;
        bool checked;
        TOptions after;
        bool box5Enabled;
    };
    const Case cases[] = {
        // Checking "Words in UPPERCASE" checks and greys the box under it...
        {{}, CWqsoExcludeUppercaseWords, true, kUppercaseBoth, false},
        // ...unchecking it unchecks and enables the box again.
        {kUppercaseBoth, CWqsoExcludeUppercaseWords, false, {}, true},
        {{CWqsoExcludeUppercaseWordsInSource}, CWqsoExcludeUppercaseWords, false, {}, true},
        // The box under it alone does not move the one above.
        {{}, CWqsoExcludeUppercaseWordsInSource, true, {CWqsoExcludeUppercaseWordsInSource}, true},
        {kUppercaseBoth, CWqsoExcludeUppercaseWordsInSource, false, {CWqsoExcludeUppercaseWords}, false},
        // The other boxes are on their own.
        {{}, CWqsoExcludeAbbreviations, true, {CWqsoExcludeAbbreviations}, true},
        {kAll, CWqsoExcludeMixedCase, false, TOptions::FromBits(0xFF & ~2u), false},
    };
    for (const Case& c : cases) {
        // Each row gets a fresh frame, so no checks carry over and the applied set is known to be
        // empty for the last expectation.
        TOptionsFrameModel frame;
        frame.SetChecks(c.before);
        frame.CheckBoxClicked(c.box, c.checked);
        EXPECT_EQ(frame.GetChecks(), c.after) << int(c.box) << " " << c.checked;
        EXPECT_EQ(frame.IdleUpdate().CheckBox5Enabled, c.box5Enabled) << int(c.box) << " " << c.checked;
        EXPECT_TRUE(frame.Options().Empty()) << "a click applies nothing";
    }
}

// Names come in the order of the option bits, whatever order the set was written in. The in-source
// option is named only when the uppercase option is absent, since the wider one covers it; all
// eight options thus give seven names.
TEST(OptionsFrameModel, SummaryNamesTheOptionsInOrder) {
    struct Case {
        TOptions options;
        const char16_t* text;
    };
    const Case cases[] = {
        {{}, u"Currently Excluding: "},
        {kDefaultSpellerOptions,
         u"Currently Excluding: Words with numbers, Mixed case words in source, Segments with source=target"},
        {kUppercaseBoth, u"Currently Excluding: UPPERCASE words"},
        {{CWqsoExcludeUppercaseWordsInSource}, u"Currently Excluding: UPPERCASE words in source"},
        {{CWqsoExcludeAbbreviations, CWqsoExcludeWordsWithNumbers},
         u"Currently Excluding: Words with numbers, Abbreviations"},
        {{CWqsoExcludeUppercaseWordsInSource, CWqsoExcludeAbbreviations},
         u"Currently Excluding: UPPERCASE words in source, Abbreviations"},
        {kAll,
         u"Currently Excluding: Words with numbers, Mixed case words in source, Segments with source=target, "
         u"UPPERCASE words, Abbreviations, Format placeholders, Words in another script"},
    };
    for (const Case& c : cases) EXPECT_EQ(SummaryText(c.options), c.text) << int(c.options.Bits());
}

TEST(OptionsFrameModel, OptionCaptionsAreTheSummaryNamesAndEmptyBeyondTheOptions) {
    const char16_t* names[] = {u"Words with numbers",          u"Mixed case words in source",
                               u"Segments with source=target", u"UPPERCASE words",
                               u"UPPERCASE words in source",   u"Abbreviations",
                               u"Format placeholders",         u"Words in another script"};
    // Unlike the summary, the lookup by index gives the in-source option its own name even though
    // the uppercase option exists too.
    for (int i = 0; i < kOptionsFrameBoxCount; ++i) EXPECT_EQ(OptionCaption(i), names[i]) << i;
    // An index below zero or from 8 upwards gives an empty caption, so a caller can pass an
    // unchecked number without reading past the names.
    for (int bad : {-1, 8, 255, 1 << 20}) EXPECT_EQ(OptionCaption(bad), u"") << bad;
    // The text beside a box is separate from the summary name and may be longer, as these two
    // show.
    EXPECT_EQ(CheckBoxCaption(CWqsoExcludeUppercaseWordsInSource), u"Words in UPPERCASE with a match in source text");
    EXPECT_EQ(CheckBoxCaption(CWqsoExcludePlaceholders), u"Format placeholders (%s, {0}, $name)");
}

// Follows the two opt-in options through assigning, Defaults and Apply, to show that they behave
// like the rest except for being absent from the default set.
TEST(OptionsFrameModel, TheOptInOptionsHaveBoxesNamesAndAreNoDefault) {
    TOptionsFrameModel frame;
    frame.SetOptions(Union(kOptIn, {CWqsoExcludeAbbreviations}));
    EXPECT_EQ(frame.IdleUpdate().SettingsLabel,
              u"Currently Excluding: Abbreviations, Format placeholders, Words in another script");
    EXPECT_EQ(frame.GetChecks(), frame.Options());

    // Defaults turns them off with the rest; Apply keeps what the boxes say.
    frame.SetExpanded(true);
    // This changes the boxes only. Abbreviations was applied above and is unchecked here too,
    // which is why it is missing from the set that Apply stores at the end.
    frame.SetDefaults();
    EXPECT_EQ(frame.GetChecks(), kDefaultSpellerOptions);
    EXPECT_FALSE(frame.IdleUpdate().DefaultsEnabled);
    frame.CheckBoxClicked(CWqsoExcludeOtherScript, true);
    EXPECT_TRUE(frame.IdleUpdate().DefaultsEnabled);
    frame.Apply();
    EXPECT_EQ(frame.Options(), Union(kDefaultSpellerOptions, {CWqsoExcludeOtherScript}));
}

// Apply copies the boxes into the applied set, closes the panel and then calls the hook, in that
// order. The hook can therefore rely on the frame being closed.
TEST(OptionsFrameModel, ApplyStoresTheBoxesClosesAndAlwaysCallsOnApply) {
    TOptionsFrameModel frame;
    frame.SetOptions(kDefaultSpellerOptions);
    int applied = 0;
    // Starts as true so that the false expected later can only come from the hook having run and
    // seen the closed panel.
    bool expandedInHook = true;
    frame.SetOnApply([&] {
        ++applied;
        expandedInHook = frame.Expanded();
    });
    // Unchanged boxes still apply: the check pass runs again.
    frame.SetExpanded(true);
    frame.Apply();
    EXPECT_EQ(applied, 1);
    EXPECT_FALSE(expandedInHook) << "closed before the hook";
    EXPECT_EQ(frame.Options(), kDefaultSpellerOptions);

    frame.SetExpanded(true);
    // One click sets two options through the coupling. With the three defaults that makes five
    // applied options, yet the summary lists four names because the in-source one is left out.
    frame.CheckBoxClicked(CWqsoExcludeUppercaseWords, true);
    frame.Apply();
    EXPECT_EQ(applied, 2);
    EXPECT_EQ(frame.Options(), TOptions::FromBits(kDefaultSpellerOptions.Bits() | kUppercaseBoth.Bits()));
    EXPECT_EQ(frame.IdleUpdate().SettingsLabel,
              u"Currently Excluding: Words with numbers, Mixed case words in source, Segments with source=target, "
              u"UPPERCASE words");

    // The hook is optional. A new frame has nothing applied, so the default set found afterwards
    // shows that Apply still stored the boxes without one.
    TOptionsFrameModel withoutHook;
    withoutHook.SetExpanded(true);
    withoutHook.Apply();
    EXPECT_EQ(withoutHook.Options(), kDefaultSpellerOptions);
    EXPECT_FALSE(withoutHook.Expanded());
}

// The button is enabled whenever the boxes differ from the default set, in either direction. What
// has been applied plays no part: here only Abbreviations stays applied while the button is
// greyed.
TEST(OptionsFrameModel, DefaultsAreGreyedExactlyAtTheDefaultSetAndApplyNothing) {
    TOptionsFrameModel frame;
    frame.SetOptions({CWqsoExcludeAbbreviations});
    EXPECT_TRUE(frame.IdleUpdate().DefaultsEnabled);
    frame.SetDefaults();
    EXPECT_EQ(frame.GetChecks(), kDefaultSpellerOptions);
    EXPECT_FALSE(frame.IdleUpdate().DefaultsEnabled);
    EXPECT_EQ(frame.Options(), TOptions{CWqsoExcludeAbbreviations}) << "nothing applied";
    // One box more or less than the default set enables Defaults again.
    frame.CheckBoxClicked(CWqsoExcludeAbbreviations, true);
    EXPECT_TRUE(frame.IdleUpdate().DefaultsEnabled);
    // Unchecking brings the boxes back to exactly the default set, so the next click tests a set
    // with one option too few and not a mixture of both differences.
    frame.CheckBoxClicked(CWqsoExcludeAbbreviations, false);
    frame.CheckBoxClicked(CWqsoExcludeMixedCase, false);
    EXPECT_TRUE(frame.IdleUpdate().DefaultsEnabled);
}

// The argument says whether the focus is still inside the frame, and the result whether the panel
// was closed by the call. Closing this way returns the boxes to the applied set and does not call
// the hook, unlike Apply.
TEST(OptionsFrameModel, LeavingTheOpenPanelDropsTheChangesAndAppliesNothing) {
    TOptionsFrameModel frame;
    frame.SetOptions({CWqsoExcludeMixedCase});
    int applied = 0;
    frame.SetOnApply([&] { ++applied; });
    frame.SetExpanded(true);
    frame.CheckBoxClicked(CWqsoExcludeAbbreviations, true);

    EXPECT_FALSE(frame.CollapseOnLeaving(true)) << "the focus is still inside";
    EXPECT_TRUE(frame.Expanded());
    EXPECT_TRUE(frame.Checked(CWqsoExcludeAbbreviations));

    EXPECT_TRUE(frame.CollapseOnLeaving(false));
    EXPECT_FALSE(frame.Expanded());
    EXPECT_EQ(frame.GetChecks(), TOptions{CWqsoExcludeMixedCase});
    EXPECT_EQ(applied, 0);

    // A closed frame keeps what its boxes show when the focus is elsewhere.
    frame.CheckBoxClicked(CWqsoExcludeAbbreviations, true);
    // Dropping changes is tied to closing an open panel. On a closed frame the call does nothing
    // and returns false, so repeated calls while the focus is elsewhere cannot reset the boxes.
    EXPECT_FALSE(frame.CollapseOnLeaving(false));
    EXPECT_TRUE(frame.Checked(CWqsoExcludeAbbreviations));
}

// Runs the same steps with both glyph styles; the flag passed to the constructor selects plain "v"
// and "^" in place of the triangles and leaves the sizes alone.
TEST(OptionsFrameModel, ExpandingShowsEditingTheRaisedGlyphAndThePanelSize) {
    struct Case {
        bool windows2000;
        const char16_t* collapsed;
        const char16_t* expanded;
    };
    for (const Case& c : {Case{false, u"Exclusions \u25BC", u"Exclusions \u25B2"},
                          Case{true, u"Exclusions v", u"Exclusions ^"}}) {
        TOptionsFrameModel frame(c.windows2000);
        // The two numbers are the caption's width and the label's height. All the expected sizes
        // follow from them and the bar width: the open width is 4 * (70 + 24) + 16 = 392, whatever
        // the bar width.
        frame.SetFontSize(70, 13);
        frame.SetCollapsedWidth(584);
        EXPECT_EQ(frame.SettingsCaption(), c.collapsed);
        EXPECT_EQ(frame.Size(), (TOptionsFrameModel::TSize{584, 22}));

        frame.ToggleExpanded();
        EXPECT_TRUE(frame.Expanded());
        EXPECT_EQ(frame.SettingsCaption(), c.expanded);
        EXPECT_EQ(frame.IdleUpdate().SettingsLabel, u"Editing...");
        EXPECT_EQ(frame.Size(), (TOptionsFrameModel::TSize{392, 207}));
        // The bar is as wide as the panel now; its label keeps to the right edge.
        EXPECT_EQ(frame.Layout().SettingsLabel.Right(), 392 - 4);

        // The dialog resized while the panel was down: the bar gets the new width on closing.
        frame.SetCollapsedWidth(700);
        EXPECT_EQ(frame.Size(), (TOptionsFrameModel::TSize{392, 207}));
        frame.ToggleExpanded();
        EXPECT_EQ(frame.SettingsCaption(), c.collapsed);
        EXPECT_EQ(frame.Size(), (TOptionsFrameModel::TSize{700, 22}));
        EXPECT_EQ(frame.Layout().SettingsLabel.Right(), 700 - 4);
        EXPECT_NE(frame.IdleUpdate().SettingsLabel, u"Editing...");
    }
}

// Rectangles are left, top, width and height, measured from the top of the whole frame and not
// from the panel. That is why the Apply button, at 177 and 24 high, plus a margin of 6 gives the
// expanded height of 207.
TEST(OptionsFrameModel, LayoutFollowsTheCaptionWidthAndLabelHeight) {
    // Tahoma 8 at 96 DPI: "Exclusions ▼" 70 wide, the label 13 high; the bar 584 wide.
    const TOptionsFrameLayout l = LayOutOptionsFrame(70, 13, 584);
    EXPECT_EQ(l.ExpandButton, (TFrameRect{0, 0, 94, 21}));
    EXPECT_EQ(l.CollapsedHeight, 22);
    EXPECT_EQ(l.SettingsLabel, (TFrameRect{110, 0, 470, 21}));
    EXPECT_EQ(l.SettingsBevel, (TFrameRect{108, 0, 474, 22}));
    // A box row is the label height plus 3, here 16. The group is nine rows plus 3 high, 147, one
    // row more than the eight boxes need, and the first box starts one row below its top, at 26 +
    // 16 = 42.
    EXPECT_EQ(l.ExcludeGroupBox, (TFrameRect{8, 26, 376, 147}));
    const int tops[] = {42, 58, 74, 90, 106, 122, 138, 154};
    for (int i = 0; i < kOptionsFrameBoxCount; ++i) {
        const TFrameRect& box = l.CheckBoxes[i];
        EXPECT_EQ(box.Top, tops[i]) << i;
        EXPECT_EQ(box.Height, 16) << i;
        // The in-source box stands in under its uppercase box; all end inside the group.
        EXPECT_EQ(box.Left, i == CWqsoExcludeUppercaseWordsInSource ? 32 : 16) << i;
        EXPECT_EQ(box.Right(), 376) << i;
    }
    EXPECT_EQ(l.ApplyButton, (TFrameRect{8, 177, 94, 24}));
    EXPECT_EQ(l.DefaultsButton, (TFrameRect{108, 177, 94, 24}));
    // The panel begins where the closed bar ends, at 22, and 22 + 185 gives the expanded height.
    EXPECT_EQ(l.MainPanel, (TFrameRect{0, 22, 392, 185}));
    EXPECT_EQ(l.ExpandedWidth, 392);
    EXPECT_EQ(l.ExpandedHeight, 207);

    // A larger font: everything grows with it, nothing overlaps.
    const TOptionsFrameLayout big = LayOutOptionsFrame(120, 23, 584);
    EXPECT_EQ(big.ExpandButton, (TFrameRect{0, 0, 144, 31}));
    // With a label 23 high a row is 26, so the group grows from 147 to 237. The following checks
    // use relations between rectangles, which hold for any font, instead of fixed positions.
    EXPECT_EQ(big.ExcludeGroupBox.Height, 9 * 26 + 3);
    EXPECT_LE(big.CheckBoxes[kOptionsFrameBoxCount - 1].Bottom(), big.ExcludeGroupBox.Bottom());
    EXPECT_EQ(big.ApplyButton.Top, big.ExcludeGroupBox.Bottom() + 4);
    EXPECT_EQ(big.ExpandedHeight, big.ApplyButton.Bottom() + 6);
    // At this font the open frame is 592 wide, more than the 584 of the bar, because the width
    // comes from four button widths of 144 plus 16.
    EXPECT_EQ(big.ExpandedWidth, 4 * 144 + 16);
}

}  // namespace
}  // namespace tivrel
