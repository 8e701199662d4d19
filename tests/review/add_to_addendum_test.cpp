// Adding review words to an addendum: the spellings found in the targets,
// the user's choice, the instances that stay, the rows that leave, and the
// addendum on disk, also when it cannot be written.
#include "review/add_to_addendum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "addendums/addendum_files_list.h"
#include "platform/system.h"
#include "progress/progress_global.h"
#include "review/review_actions.h"
#include "recording_view.h"
#include "review_fixture.h"
#include "speller/test_support.h"

namespace tivrel {
namespace {

using testing::FakeSpeller;
using testing::ScriptedReview;
using testing::Segments;
using test::CountingNotifier;
using test::TempFolder;

// Tests the way of a word from the review into an addendum file, step by step: gathering
// spellings, AddToAddendum on a single word, the review's commands on selected rows and entries,
// and the ids of the menu items. AddendumFixture supplies a list of addendums in a temporary
// folder, and FakeDialogs answers the dialogs through a replaceable function.
// AddToAddendumReviewTest joins both to a ScriptedReview, whose User callback runs a test's steps
// while the review is open. The checks compare the entries in memory with the bytes on disk, since
// a word can be added without being saved.
constexpr char16_t kBase[] = u"TivrelQASpellerH_sr_BA_cyr.";
// A UTF-8 byte order mark and two comment lines ending in CRLF; the words follow directly after
// them.
constexpr char kHeaderBytes[] = "\xEF\xBB\xBF# Addendum file for Qelmar Tivrel Spell Checker\r\n#\r\n";

using TTexts = std::vector<std::u16string>;

TTexts TextsOf(const std::vector<TSpelling>& aSpellings) {
    TTexts out;
    for (const TSpelling& s : aSpellings) out.push_back(s.Text);
    return out;
}

// For comparisons where order does not matter. It sorts by code unit, so capitals come first:
// BEOGRAD, Beograd, beograd.
TTexts Sorted(TTexts aTexts) {
    std::sort(aTexts.begin(), aTexts.end());
    return aTexts;
}

// The word with one instance per target.
struct TWordIn {
    TSegmentDataList Segments;
    TUnknownWord Word;
    // Each target gives exactly one instance, whether the word stands in it twice or not at all.
    // The word is given plain pointers into Segments, so Segments has to live as long as the word
    // is used.
    TWordIn(std::u16string aText, std::initializer_list<const char16_t*> aTargets)
        : Segments(testing::Segments(aTargets)), Word(std::move(aText)) {
        for (const auto& segment : Segments) Word.Add(segment.get());
    }
    // Lists the targets of the instances the word still has, which shows after an add which ones
    // stayed.
    TTexts Targets() const {
        TTexts out;
        for (const TSegmentData* s : Word.Data()) out.push_back(s->Target());
        return out;
    }
};

TEST(AddendumSpellings, WholeWordsIgnoringCaseTakenAsWritten) {
    struct Case {
        const char16_t* word;
        std::initializer_list<const char16_t*> targets;
        TTexts spellings;
    };
    for (const Case& c : {
             Case{u"beograd", {u"Beograd je", u"u beograd", u"BEOGRAD!"}, {u"BEOGRAD", u"Beograd", u"beograd"}},
             // Repeated spellings count once.
             Case{u"beograd", {u"Beograd i Beograd", u"(Beograd)"}, {u"Beograd"}},
             // Letters and digits on either side join the word; signs and ends do not.
             Case{u"beograd", {u"beogradski Beograd", u"2beograd beograd2 Nbeograd"}, {u"Beograd"}},
             Case{u"beograd", {u"-beograd-", u"\"BeoGrad\""}, {u"BeoGrad", u"beograd"}},
             Case{u"београд", {u"Београд, БЕОГРАД.", u"београдски"}, {u"БЕОГРАД", u"Београд"}},
             // Nowhere as a whole word: the word's own text.
             Case{u"NATO", {u"NATOu", u"xNATO"}, {u"NATO"}},
             Case{u"a", {u"aa aaa", u"ba"}, {u"a"}},
         }) {
        TWordIn in(c.word, c.targets);
        const std::vector<TSpelling> spellings = GatherSpellings(in.Word);
        EXPECT_EQ(Sorted(TextsOf(spellings)), Sorted(c.spellings)) << platform::ToUtf8(c.word);
        // Spellings start out marked, so pressing OK without touching anything adds them all.
        for (const TSpelling& s : spellings) EXPECT_TRUE(s.Marked);
    }
    // An instance without a segment has no target to look in.
    TUnknownWord word(u"xyz");
    word.Add(nullptr);
    EXPECT_EQ(TextsOf(GatherSpellings(word)), TTexts{u"xyz"});
}

// The selection dialog as a test answers it.
struct FakeDialogs : IAddendumDialogs {
    // The default answer is OK with the marks left as they came; tests put their own answer here.
    std::function<bool(std::vector<TSpelling>&)> Choose = [](std::vector<TSpelling>&) { return true; };
    std::vector<TTexts> Shown;
    int Manages = 0;
    std::vector<std::u16string> FoldersShown;
    // Empty stands for Cancel in the folder dialog.
    std::optional<std::u16string> Folder;
    bool ChooseSpellings(std::vector<TSpelling>& aSpellings) override {
        // Recorded before the answer runs, so Shown holds the spellings as they were offered.
        Shown.push_back(TextsOf(aSpellings));
        return Choose(aSpellings);
    }
    void ManageAddendums(TQmAddendumFilesList& aAddendums) override {
        ++Manages;
        // The new addendum lets a test see that the dialog was given the review's own set.
        aAddendums.AddAddendum(u"Added");
    }
    std::optional<std::u16string> ChooseAddendumFolder(const std::u16string& aFolder) override {
        FoldersShown.push_back(aFolder);
        return Folder;
    }
};

// Unchecks these spellings and presses OK.
std::function<bool(std::vector<TSpelling>&)> Unchecking(TTexts aTexts) {
    // The texts are captured by copy because the returned function outlives this call. Spellings
    // not listed keep their marks, so an empty list means plain OK.
    return [aTexts](std::vector<TSpelling>& aSpellings) {
        for (TSpelling& s : aSpellings)
            if (std::find(aTexts.begin(), aTexts.end(), s.Text) != aTexts.end()) s.Marked = false;
        return true;
    };
}

// The folder and the notifier are declared before the list, so they exist when it is built and are
// destroyed after it.
struct AddendumFixture {
    TempFolder folder;
    CountingNotifier notifier;
    TQmAddendumFilesList list{kBase, std::nullopt, notifier};
    AddendumFixture() { list.SetBaseDir(folder.Path()); }
    std::string FileBytes(const std::u16string& aName) const {
        return platform::ReadFileBytes(folder / (kBase + aName + u".txt")).value_or("<none>");
    }
    TTexts Words(const std::u16string& aName) const {
        const auto& entries = list.FindAddendum(aName)->Entries();
        // The first two entries are the comment lines of the header. The addendum must exist, as
        // the found pointer is used unchecked.
        return TTexts(entries.begin() + 2, entries.end());
    }
};

TEST(AddToAddendum, TheChoiceDecidesWhatIsAddedAndWhichInstancesStay) {
    // The row with one spelling uses this answer too: if the dialog were shown there after all,
    // the expected add would become a cancel.
    const auto cancel = [](std::vector<TSpelling>& aSpellings) {
        aSpellings[0].Marked = false;  // the marks are rewritten also on Cancel
        return false;
    };
    // The added field is the expected return value: true once the choice is confirmed, even with
    // nothing checked, and false on Cancel.
    struct Case {
        const char* name;
        std::initializer_list<const char16_t*> targets;
        std::function<bool(std::vector<TSpelling>&)> choose;  // none: no dialogs
        bool shown, added;
        TTexts words, instancesLeft;
    };
    // In the first row only "Beograd" is added. The target "Beograd je" is then covered and its
    // instance leaves, while "u beograd" and "Beograd i beograd" still contain the unchecked
    // spelling and stay.
    for (const Case& c : {
             Case{"one of two spellings", {u"Beograd je", u"u beograd", u"Beograd i beograd"}, Unchecking({u"beograd"}),
                  true, true, {u"Beograd"}, {u"u beograd", u"Beograd i beograd"}},
             Case{"both", {u"Beograd je", u"u beograd"}, Unchecking({}), true, true, {u"Beograd", u"beograd"}, {}},
             Case{"none checked", {u"Beograd je", u"u beograd"}, Unchecking({u"Beograd", u"beograd"}), true, true, {},
                  {u"Beograd je", u"u beograd"}},
             Case{"cancelled", {u"Beograd je", u"u beograd"}, cancel, true, false, {}, {u"Beograd je", u"u beograd"}},
             Case{"one spelling, no question", {u"Beograd je", u"Beograd, Beograd"}, cancel, false, true,
                  {u"Beograd"}, {}},
             Case{"no dialogs: every spelling", {u"Beograd je", u"u beograd"}, nullptr, false, true,
                  {u"Beograd", u"beograd"}, {}},
             // An unchecked spelling keeps only the instances where it stands as a whole word.
             Case{"unchecked only inside a longer word", {u"Beograd je", u"beogradski beograd_x"},
                  Unchecking({u"beograd"}), true, true, {u"Beograd"}, {u"beogradski beograd_x"}},
         }) {
        SCOPED_TRACE(c.name);
        // Built anew for each row, so the addendum starts without words.
        AddendumFixture f;
        TQmAddendumFile& addendum = *f.list.AddAddendum(u"Medical");
        TWordIn in(u"beograd", c.targets);
        FakeDialogs dialogs;
        if (c.choose) dialogs.Choose = c.choose;
        EXPECT_EQ(AddToAddendum(in.Word, addendum, c.choose ? &dialogs : nullptr), c.added);
        EXPECT_EQ(dialogs.Shown.size(), c.shown ? 1u : 0u);
        if (c.shown) {
            // The rows that show the dialog all offer these two. In the last row "beograd" comes
            // from "beograd_x", because an underscore does not join a word as a letter would.
            EXPECT_EQ(Sorted(dialogs.Shown[0]), (TTexts{u"Beograd", u"beograd"}));
        }
        EXPECT_EQ(Sorted(f.Words(u"Medical")), Sorted(c.words));
        // AddToAddendum itself does not save: the addendum is left dirty exactly when words went
        // in.
        EXPECT_EQ(addendum.IsDirty(), !c.words.empty());
        EXPECT_EQ(in.Targets(), c.instancesLeft);
    }
}

class AddToAddendumReviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With these two known, the segments below leave four unknown words: abc, beograd, qqq and
        // xyz. Of these, beograd and xyz have two instances each.
        speller->Known = {u"je", u"i"};
        options.Addendums = &f.list;
        // An inactive addendum still takes position 0, so the tests reach Medical as position 1.
        f.list.AddAddendum(u"Legal")->SetIsActive(false);
        f.list.AddAddendum(u"Medical");
        review.SetNotifier(f.notifier);
        review.SetAddendumDialogs(&dialogs);
    }
    void TearDown() override { FreeProgressWindow(); }

    // Runs a review whose user sorts by word, which makes row numbers predictable, carries out the
    // steps and presses OK. A failed ASSERT inside the steps ends only the steps; the review still
    // finishes with OK.
    int Run(std::function<void(ScriptedReview&)> aSteps) {
        review.User = [&](ScriptedReview& r) {
            r.SetSort(TReviewModel::LsWord, false);
            aSteps(r);
            return TReviewModel::mrOk;
        };
        return review.Run(options, segments, confirmed, discarded, speller);
    }
    // Rows are looked up by text because earlier steps may have moved them. The first text gets
    // the focus, so the list must not be empty.
    void Select(ScriptedReview& r, TTexts aTexts) {
        std::vector<int> rows;
        for (const auto& t : aTexts) rows.push_back(r.IndexOfWord(t));
        r.SetWordSelection(rows, rows.front());
    }

    // Declared before options and review, which are given pointers to its list and to the dialogs,
    // so these outlive both.
    AddendumFixture f;
    FakeDialogs dialogs;
    std::shared_ptr<FakeSpeller> speller = std::make_shared<FakeSpeller>();
    TSegmentDataList segments = Segments({u"Beograd je xyz", u"beograd i abc", u"qqq xyz"});
    TUnknownWordList confirmed, discarded;
    TReviewOptions options;
    ScriptedReview review;
};

TEST_F(AddToAddendumReviewTest, CoveredWordsLeaveTheReviewAndTheAddendumIsSavedAtOnce) {
    Run([&](ScriptedReview& r) {
        ASSERT_EQ(r.WordTexts(), (TTexts{u"abc", u"beograd", u"qqq", u"xyz"}));
        // Only beograd has two spellings and raises the question. Its instance with the unchecked
        // spelling keeps the row, while xyz is added whole and its row leaves.
        dialogs.Choose = Unchecking({u"beograd"});
        // The last row goes: the current row is the new last row.
        Select(r, {u"beograd", u"xyz"});
        r.AddSelectedRowsToAddendum(1);
        EXPECT_EQ(r.WordTexts(), (TTexts{u"abc", u"beograd", u"qqq"}));
        EXPECT_EQ(r.UnknownWords()[1]->Data().size(), 1u);  // the instance with "beograd"
        // Row 3 was removed and three rows remain, so the selection moves up to row 2.
        EXPECT_EQ(r.SelectedRows(), std::vector<int>{2});
        EXPECT_EQ(r.FocusedRow(), 2);
        EXPECT_EQ(r.Pending().Count(), 3);
        EXPECT_TRUE(r.View.ShowsTheModel());
        // The lower row, xyz, is written before Beograd although it was selected second.
        EXPECT_EQ(f.FileBytes(u"Medical"), std::string(kHeaderBytes) + "xyz\r\nBeograd\r\n");
        EXPECT_FALSE(f.list.FindAddendum(u"Medical")->IsDirty());

        // From the excluded list: the entry at the removed place becomes current.
        r.MoveToExcluded(r.IndexOfWord(u"abc"));
        r.MoveToExcluded(r.IndexOfWord(u"qqq"));
        // Entry 0 is abc; once it has left, qqq moves up into its place.
        r.SetExcludedSelection({0}, 0);
        r.AddSelectedEntriesToAddendum(1);
        EXPECT_EQ(r.ExcludedTexts(), TTexts{u"qqq"});
        EXPECT_EQ(r.ExcludedCaret(), 0);
        EXPECT_TRUE(r.Excluded()[0].Selected);
        EXPECT_EQ(f.FileBytes(u"Medical"), std::string(kHeaderBytes) + "xyz\r\nBeograd\r\nabc\r\n");
        // No addendum at a position, or nothing selected: nothing happens.
        r.AddSelectedRowsToAddendum(5);
        r.ClearWordSelection();
        r.AddSelectedRowsToAddendum(1);
        EXPECT_EQ(r.WordTexts(), TTexts{u"beograd"});
    });
    EXPECT_EQ(f.notifier.Count(), 0u);
    // Words that left the review reach neither run list.
    EXPECT_EQ(testing::Contents(confirmed), (testing::TContents{{u"beograd", 1}}));
    // qqq was still in the excluded list when the review ended, so it counts as discarded.
    EXPECT_EQ(testing::Contents(discarded), (testing::TContents{{u"qqq", 1}}));
}

TEST_F(AddToAddendumReviewTest, CancellingKeepsTheWordAndItsRow) {
    Run([&](ScriptedReview& r) {
        dialogs.Choose = [](std::vector<TSpelling>&) { return false; };
        Select(r, {u"beograd"});
        r.AddSelectedRowsToAddendum(1);
        EXPECT_EQ(r.WordTexts(), (TTexts{u"abc", u"beograd", u"qqq", u"xyz"}));
        EXPECT_EQ(r.UnknownWords()[1]->Data().size(), 2u);
        // The selection is dropped although nothing was added.
        EXPECT_TRUE(r.SelectedRows().empty());
        EXPECT_EQ(f.FileBytes(u"Medical"), "<none>");
    });
}

TEST_F(AddToAddendumReviewTest, AFailedSaveIsToldOnceAndTheWordsAreWrittenByTheNextSave) {
    Run([&](ScriptedReview& r) {
        // The folder vanished: the file cannot be written.
        const std::u16string gone = f.folder / u"gone";
        // Changing the folder replaces the set, so Medical is added again and is now at position
        // 0.
        f.list.SetBaseDir(gone);
        f.list.AddAddendum(u"Medical");
        Select(r, {u"xyz", u"qqq"});
        r.AddSelectedRowsToAddendum(0);
        // Two words were added, but the failed save is reported once for the addendum, not once
        // per word.
        ASSERT_EQ(f.notifier.Count(), 1u);
        EXPECT_NE(f.notifier.Texts[0].find(u"\"Medical\""), std::u16string::npos);
        EXPECT_EQ(f.notifier.Captions[0], u"Qelmar Tivrel SpellChecker");
        EXPECT_EQ(f.notifier.Kinds[0], platform::Notifier::Kind::Error);
        // The review changed all the same, and the words wait in memory.
        EXPECT_EQ(r.WordTexts(), (TTexts{u"abc", u"beograd"}));
        TQmAddendumFile& medical = *f.list.FindAddendum(u"Medical");
        EXPECT_TRUE(medical.IsDirty());
        EXPECT_EQ(Sorted(f.Words(u"Medical")), (TTexts{u"qqq", u"xyz"}));

        ASSERT_TRUE(platform::CreateDirectories(gone));
        // The same list is saved again, now that its folder exists, and the words still in memory
        // reach the file.
        f.list.SaveToDisk();
        EXPECT_EQ(platform::ReadFileBytes(gone + u"/" + kBase + u"Medical.txt").value_or("<none>"),
                  std::string(kHeaderBytes) + "xyz\r\nqqq\r\n");
    });
    // The save that succeeded added no message.
    EXPECT_EQ(f.notifier.Count(), 1u);
}

TEST_F(AddToAddendumReviewTest, AWordOfTenThousandCharactersIsWrittenWhole) {
    // Each of these letters takes two bytes in UTF-8, so the line in the file is 20000 bytes long
    // before its CRLF.
    const std::u16string longWord(10000, u'ж');
    segments = Segments({(u"je " + longWord + u" i").c_str()});
    Run([&](ScriptedReview& r) {
        ASSERT_EQ(r.WordTexts(), TTexts{longWord});
        Select(r, {longWord});
        r.AddSelectedRowsToAddendum(1);
        EXPECT_TRUE(r.WordTexts().empty());
    });
    EXPECT_EQ(f.FileBytes(u"Medical"), std::string(kHeaderBytes) + platform::ToUtf8(longWord) + "\r\n");
}

TEST_F(AddToAddendumReviewTest, TheDialogCommandsWorkOnTheSet) {
    Run([&](ScriptedReview& r) {
        r.ManageAddendums();
        EXPECT_EQ(dialogs.Manages, 1);
        EXPECT_NE(f.list.FindAddendum(u"Added"), nullptr);

        // Cancel keeps the folder; a new one is taken after the old set's words were written.
        f.list.FindAddendum(u"Medical")->Add(u"unsaved");
        r.SetAddendumFolder();
        EXPECT_EQ(f.list.BaseDir(), f.folder.Path());
        TempFolder other;
        dialogs.Folder = other.Path();
        r.SetAddendumFolder();
        // Both calls offer the same folder, because the first was cancelled and changed nothing.
        EXPECT_EQ(dialogs.FoldersShown, (TTexts{f.folder.Path(), f.folder.Path()}));
        EXPECT_EQ(f.list.BaseDir(), other.Path());
        // The new folder is empty, and no addendum is carried over from the old one.
        EXPECT_EQ(f.list.AddendumCount(), 0);
        EXPECT_EQ(f.FileBytes(u"Medical"), std::string(kHeaderBytes) + "unsaved\r\n");
    });
    EXPECT_EQ(f.notifier.Count(), 0u);
}

TEST(AddendumMenuItems, OnePerActiveAddendumWithIdsPerPopup) {
    using namespace review_actions;
    TQmAddendumFilesList list(kBase, std::nullopt);
    EXPECT_TRUE(AddendumItems(TMenu::WordListPopup, &list).empty());
    EXPECT_TRUE(AddendumItems(TMenu::WordListPopup, nullptr).empty());
    list.AddAddendum(u"Medical");
    list.AddAddendum(u"Legal")->SetIsActive(false);
    list.AddAddendum(u"R&D");
    // Positions 3 to 51, under names that differ in more than case.
    for (int i = 0; i < kAddendumItemsPerPopup - 1; ++i)
        list.AddAddendum(std::u16string(3, static_cast<char16_t>(u'\u0430' + i)));
    struct Case {
        TMenu popup;
        int first;
    };
    for (const Case& c : {Case{TMenu::WordListPopup, 2000}, Case{TMenu::ExcludedPopup, 2050}}) {
        const std::vector<TAddendumItem> items = AddendumItems(c.popup, &list);
        // A popup has ids for positions 0 to 49. Legal at position 1 is inactive and gets no item,
        // which leaves 49, and positions 50 and 51 are beyond the range.
        ASSERT_EQ(items.size(), static_cast<std::size_t>(kAddendumItemsPerPopup - 1));
        EXPECT_EQ(items[0].Id, c.first);
        EXPECT_EQ(items[0].Caption, u"Add to addendum: Medical");
        // The id follows the position in the list, not the place in the menu: R&D is the second
        // item but stands at position 2, so its id is 2002 in the first popup.
        EXPECT_EQ(items[1].Id, c.first + 2);
        // A single ampersand in a menu caption would mark an access key instead of being shown.
        EXPECT_EQ(items[1].Caption, u"Add to addendum: R&&D");
        EXPECT_EQ(items.back().Id, c.first + kAddendumItemsPerPopup - 1);
        // Takes each id back to its popup and position, which must lead to an active addendum.
        for (const TAddendumItem& item : items) {
            TMenu popup{};
            int position = -1;
            ASSERT_TRUE(IsAddendumItem(item.Id, popup, position));
            EXPECT_EQ(popup, c.popup);
            EXPECT_EQ(list.GetAddendum(position)->IsActive(), true);
        }
    }
    EXPECT_TRUE(AddendumItems(TMenu::MainPopup, &list).empty());
    TMenu popup{};
    int position = 0;
    // 1999 and 2100 lie just outside the two id ranges, 2000 to 2049 and 2050 to 2099.
    for (int id : {1999, 2100, int(cmManageAddendums)}) EXPECT_FALSE(IsAddendumItem(id, popup, position)) << id;
}

}  // namespace
}  // namespace tivrel
