/*
 * Checks the sorted list of unknown words, in which each word is filed under a key and collects
 * the segments it was seen in. The key comes from TUnknownWord::KeyOf: a spelling with a
 * lower-case letter is lowered, any other stays as it is. Small tests fix one rule each for
 * merging, lookup, ownership, bulk insertion and handing over. Larger ones run the list beside a
 * plain sorted vector and compare the two. Expected orders are computed with the platform's
 * linguistic comparer, not written out.
 */
#include "collections/unknown_word_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/text.h"

namespace tivrel {
namespace {

// The tests tell segments apart by address, so a segment must outlive the comparisons made with
// it.
TSegmentData Seg(int id) { return TSegmentData(reinterpret_cast<TSegId>(id), u"", u""); }

// Copies the filed keys in list order. These are not the display texts: a word added as "Beograd"
// shows up here as "beograd".
std::vector<std::u16string> Keys(const TUnknownWordList& list) {
    std::vector<std::u16string> keys;
    for (int i = 0; i < list.Count(); ++i) keys.emplace_back(list.GetText(i));
    return keys;
}

// "Srbija" has lower-case letters and gets the key "srbija", so the second add joins it. "SRBIJA"
// has none, is its own key and makes the second entry.
TEST(UnknownWordList, MergesSpellingsThatShareAKey) {
    const TSegmentData a = Seg(1), b = Seg(2), c = Seg(3);
    TUnknownWordList list;
    list.Add(u"Srbija", &a);
    list.Add(u"srbija", &b);
    list.Add(u"SRBIJA", &c);
    ASSERT_EQ(list.Count(), 2);

    int i = -1;
    ASSERT_TRUE(list.Find(u"srbija", i));
    TUnknownWord* lower = list.GetUnknownWord(i);
    EXPECT_EQ(lower->Text(), u"srbija");
    // One entry holds the segments of both spellings, in the order of the adds.
    EXPECT_EQ(lower->Data(), (std::vector<const TSegmentData*>{&a, &b}));

    ASSERT_TRUE(list.Find(u"SRBIJA", i));
    EXPECT_EQ(list.GetUnknownWord(i)->Text(), u"SRBIJA");
    EXPECT_EQ(list.GetUnknownWord(i)->Data(), (std::vector<const TSegmentData*>{&c}));
}

// The first spelling is shown for as long as no other one comes. A different spelling turns the
// text into its key, and a text that is already its key stays: "beograd" followed by "Beograd"
// remains "beograd".
TEST(UnknownWordList, DisplayTextFollowsTheSpellingsSeen) {
    struct Case {
        std::vector<std::u16string> spellings;
        std::u16string text;
    } cases[] = {
        {{u"Beograd", u"Beograd"}, u"Beograd"},
        {{u"Beograd", u"beograd"}, u"beograd"},
        {{u"beograd", u"Beograd"}, u"beograd"},
        {{u"Београд", u"БеоГрад"}, u"београд"},
        {{u"Београд"}, u"Београд"},
    };
    for (const Case& c : cases) {
        TUnknownWordList list;
        for (const auto& s : c.spellings) list.Add(s, nullptr);
        ASSERT_EQ(list.Count(), 1);
        EXPECT_EQ(list.GetUnknownWord(0)->Text(), c.text);
        // Repeats are not dropped: each add leaves one record, here a null one.
        EXPECT_EQ(list.GetUnknownWord(0)->Data().size(), c.spellings.size());
    }
}

TEST(UnknownWordList, NilSegmentIsRecorded) {
    TUnknownWordList list;
    list.Add(u"реч", nullptr);
    ASSERT_EQ(list.Count(), 1);
    ASSERT_EQ(list.GetUnknownWord(0)->Data().size(), 1u);
    EXPECT_EQ(list.GetUnknownWord(0)->Data()[0], nullptr);
}

// Find compares the text as given and does not lower it, so "Beograd" misses the entry "beograd".
// On a miss the index says where the key would go: "ada" before both at 0, "novi sad" between them
// at 1, "zzz" after both at 2, which equals Count.
TEST(UnknownWordList, FindNeedsTheKeyAndReportsTheInsertionPoint) {
    TUnknownWordList list;
    list.Add(u"beograd", nullptr);
    list.Add(u"zagreb", nullptr);
    int i = -1;
    EXPECT_FALSE(list.Find(u"Beograd", i));
    EXPECT_TRUE(list.Find(u"beograd", i));
    EXPECT_EQ(i, 0);
    EXPECT_FALSE(list.Find(u"novi sad", i));
    EXPECT_EQ(i, 1);
    EXPECT_FALSE(list.Find(u"ada", i));
    EXPECT_EQ(i, 0);
    EXPECT_FALSE(list.Find(u"zzz", i));
    EXPECT_EQ(i, 2);
}

TEST(UnknownWordList, OrdersByTheLinguisticComparison) {
    const std::vector<std::u16string> words = {u"шума", u"ана", u"ђак", u"Љубав", u"бор", u"жаба",
                                               u"ћевап", u"абвгд", u"џак", u"вук"};
    TUnknownWordList list;
    for (const auto& w : words) list.Add(w, nullptr);
    std::vector<std::u16string> expected;
    // "Љубав" is filed in lower case, so the expected values must pass through KeyOf too.
    for (const auto& w : words) expected.push_back(TUnknownWord::KeyOf(w));
    platform::LinguisticComparer cmp;
    std::sort(expected.begin(), expected.end(),
              [&](const auto& a, const auto& b) { return cmp.Compare(a, b) < 0; });
    EXPECT_EQ(Keys(list), expected);
}

// Keys that agree in their first letters (and so in the first bytes of their
// sort keys) are still ordered, found and told apart by the whole key.
TEST(UnknownWordList, KeysWithALongCommonBeginningKeepTheirOrder) {
    const std::u16string stem = u"противуставни";
    const std::vector<std::u16string> words = {stem + u"ји", stem,         stem + u"ја", u"против", stem + u"јаа",
                                               u"ПРОТИВ",    stem + u"а", stem + u"јб", stem + u"ја"};
    TUnknownWordList list;
    for (const auto& w : words) list.Add(w, nullptr);
    std::vector<std::u16string> expected;
    // Nine words give eight keys, as one is there twice. Each is its own key and needs no KeyOf;
    // "ПРОТИВ" stays an entry beside "против".
    for (const auto& w : words)
        if (std::find(expected.begin(), expected.end(), w) == expected.end()) expected.push_back(w);
    platform::LinguisticComparer cmp;
    std::sort(expected.begin(), expected.end(), [&](const auto& a, const auto& b) { return cmp.Compare(a, b) < 0; });
    ASSERT_EQ(Keys(list), expected);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        int at = -1;
        EXPECT_TRUE(list.Find(expected[i], at));
        EXPECT_EQ(at, static_cast<int>(i));
    }
    int at = -1;
    EXPECT_FALSE(list.Find(stem + u"јв", at));
    // The missing key belongs directly behind its neighbour ending in "јб", hence that position
    // plus one.
    EXPECT_EQ(at, static_cast<int>(std::find(expected.begin(), expected.end(), stem + u"јб") - expected.begin()) + 1);
}

// Add with a unique_ptr returns null when the list took the word, and the word itself when its key
// is already there. "BeoGrad" has the key "beograd", which "Beograd" already holds.
TEST(UnknownWordList, AddingAWordWhoseKeyIsPresentHandsItBack) {
    TUnknownWordList list;
    list.Add(u"Beograd", nullptr);
    auto word = std::make_unique<TUnknownWord>(u"BeoGrad");
    TUnknownWord* raw = word.get();
    auto back = list.Add(std::move(word));
    EXPECT_EQ(back.get(), raw);  // not freed, still the caller's
    EXPECT_EQ(back->Text(), u"BeoGrad");
    EXPECT_EQ(list.Count(), 1);

    EXPECT_EQ(list.Add(std::make_unique<TUnknownWord>(u"NATO")), nullptr);
    EXPECT_EQ(list.Count(), 2);
}

TEST(UnknownWordList, ExtractHandsOverDeleteFrees) {
    const TSegmentData a = Seg(7);
    TUnknownWordList list;
    list.Add(u"Ниш", &a);
    // Extract removes the entry and passes ownership to the caller; text and segments come along
    // unchanged.
    std::unique_ptr<TUnknownWord> word = list.Extract(0);
    EXPECT_EQ(list.Count(), 0);
    ASSERT_TRUE(word);
    EXPECT_EQ(word->Text(), u"Ниш");
    EXPECT_EQ(word->Data().front(), &a);

    // The extracted word moves into another list, which now owns it.
    TUnknownWordList other;
    EXPECT_EQ(other.Add(std::move(word)), nullptr);
    EXPECT_EQ(other.Count(), 1);

    // Delete by text wants the key, as Find does. "Ниш" is filed under "ниш", so the capitalised
    // form removes nothing.
    other.Delete(u"ниш");
    EXPECT_EQ(other.Count(), 0);
    other.Add(u"Ниш", nullptr);
    other.Delete(u"Ниш");  // not the key: nothing happens
    EXPECT_EQ(other.Count(), 1);
    other.Delete(0);
    EXPECT_EQ(other.Count(), 0);
}

TEST(UnknownWordList, OutOfRangeIndexIsAnErrorNotACrash) {
    TUnknownWordList list;
    EXPECT_THROW(list.GetText(0), std::out_of_range);
    EXPECT_THROW(list.Extract(-1), std::out_of_range);
    list.Add(u"a", nullptr);
    // With one word in the list, 1 is the first index past the end.
    EXPECT_THROW(list.Delete(1), std::out_of_range);
}

// Bulk inserts nest. Inside them Add appends without looking for the key, so "а" is filed twice.
// The first EndBulkInsert only closes the inner level and leaves the order alone; the second
// sorts, and the duplicate stays.
TEST(UnknownWordList, BulkInsertAppendsAndSortsWhenTheOutermostCloses) {
    TUnknownWordList list;
    list.BeginBulkInsert();
    list.BeginBulkInsert();
    list.Add(std::make_unique<TUnknownWord>(u"в"));
    list.Add(std::make_unique<TUnknownWord>(u"а"));
    EXPECT_EQ(list.Add(std::make_unique<TUnknownWord>(u"а")), nullptr);  // no test while bulk
    EXPECT_EQ(Keys(list), (std::vector<std::u16string>{u"в", u"а", u"а"}));
    list.EndBulkInsert();
    EXPECT_FALSE(list.IsSorted());
    EXPECT_EQ(Keys(list), (std::vector<std::u16string>{u"в", u"а", u"а"}));
    list.EndBulkInsert();
    EXPECT_TRUE(list.IsSorted());
    EXPECT_EQ(Keys(list), (std::vector<std::u16string>{u"а", u"а", u"в"}));
}

// While bulk, a key can be filed twice; a spelling then finds the word its
// key finds (the first one filed), after the bulk insert as before it.
TEST(UnknownWordList, ASpellingFindsWhatItsKeyFindsAfterABulkInsert) {
    TUnknownWordList list;
    list.BeginBulkInsert();
    list.Add(std::make_unique<TUnknownWord>(u"вв"));
    list.Add(std::make_unique<TUnknownWord>(u"аб"));
    TUnknownWord* second = list.Add(u"Аб", nullptr);  // not found among unsorted words: filed again
    list.EndBulkInsert();
    ASSERT_EQ(Keys(list), (std::vector<std::u16string>{u"аб", u"аб", u"вв"}));
    // Returns the word filed first, so sorting must not swap entries with equal keys.
    TUnknownWord* first = list.Add(u"аб", nullptr);
    EXPECT_NE(first, second);
    // This spelling was last filed with the second word, yet it must now lead to the first, as the
    // key does.
    EXPECT_EQ(list.Add(u"Аб", nullptr), first);
    EXPECT_EQ(list.Add(u"АБ", nullptr)->Text(), u"АБ");  // a key of its own
}

// Surplus calls must not push the nesting count below zero, or the later BeginBulkInsert would not
// switch bulk mode on.
TEST(UnknownWordList, StrayEndBulkInsertIsHarmless) {
    TUnknownWordList list;
    list.EndBulkInsert();
    list.EndBulkInsert();
    EXPECT_TRUE(list.IsSorted());
    list.Add(u"б", nullptr);
    list.Add(u"а", nullptr);
    EXPECT_EQ(Keys(list), (std::vector<std::u16string>{u"а", u"б"}));
    list.BeginBulkInsert();  // starts again from zero
    list.Add(std::make_unique<TUnknownWord>(u"0"));
    EXPECT_FALSE(list.IsSorted());
    list.EndBulkInsert();
    EXPECT_TRUE(list.IsSorted());
    // The digit was appended behind the letters, so finding it in front proves that the sort took
    // place.
    EXPECT_EQ(list.GetText(0), u"0");
}

// Many words across many blocks: order, lookups, positions and removals must
// agree with a plain sorted model.
TEST(UnknownWordList, AgreesWithASortedModelAcrossBlocks) {
    platform::LinguisticComparer cmp;
    // The seed is fixed and mt19937 is defined by the standard, so a failure comes back on every
    // run.
    std::mt19937 rng(42);
    // With lower-case letters only, each word is its own key and the model can store it directly.
    const std::u16string letters = u"абвгдђежзијклљмнњопрстћуфхцчџш";
    std::vector<std::u16string> model;
    TUnknownWordList list;
    for (int n = 0; n < 4000; ++n) {
        std::u16string w;
        const int len = 1 + static_cast<int>(rng() % 6);
        for (int k = 0; k < len; ++k) w += letters[rng() % letters.size()];
        list.Add(w, nullptr);
        if (std::find(model.begin(), model.end(), w) == model.end()) model.push_back(w);
    }
    auto less = [&](const auto& a, const auto& b) { return cmp.Compare(a, b) < 0; };
    std::sort(model.begin(), model.end(), less);
    ASSERT_EQ(Keys(list), model);
    for (std::size_t i = 0; i < model.size(); i += 97) {
        int at = -1;
        ASSERT_TRUE(list.Find(model[i], at));
        EXPECT_EQ(at, static_cast<int>(i));
    }
    // Remove every third entry from the front half and compare again.
    for (int i = static_cast<int>(model.size() / 2); i >= 0; i -= 3) {
        list.Delete(i);
        model.erase(model.begin() + i);
    }
    EXPECT_EQ(Keys(list), model);
    // Every remaining word is still found as a recurring word (no new entry),
    // and a removed one is filed anew.
    for (const auto& w : model) {
        int at = -1;
        ASSERT_TRUE(list.Find(w, at));
        TUnknownWord* filed = list.GetUnknownWord(at);
        // Read before the add, which appends to this very word.
        const std::size_t seen = filed->Data().size();
        EXPECT_EQ(list.Add(w, nullptr), filed);
        EXPECT_EQ(filed->Data().size(), seen + 1);
    }
    EXPECT_EQ(list.Count(), static_cast<int>(model.size()));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    list.Add(model.front(), nullptr);
    // A single segment shows that Clear also forgot how to find the old word; otherwise the add
    // would have gone to it.
    EXPECT_EQ(list.GetUnknownWord(0)->Data().size(), 1u);
}

// A word whose text changes keeps its entry under the old key: the entry is
// still found under that key, and the new key is not a match.
TEST(UnknownWordList, RenamedWordStaysFiledUnderItsOldKey) {
    TUnknownWordList list;
    TUnknownWord* word = list.Add(u"beograd", nullptr);
    list.Add(u"zagreb", nullptr);
    word->SetText(u"Niš");
    int i = -1;
    EXPECT_TRUE(list.Find(u"beograd", i));
    // The lookup goes by the filed key, so the word is found although its text is now "Niš".
    EXPECT_EQ(list.Add(u"beograd", nullptr), word);
    EXPECT_EQ(list.Count(), 2);
    // "niš" would be the key of the new text, but nothing is filed under it, so a third entry
    // appears.
    EXPECT_NE(list.Add(u"niš", nullptr), word);
    EXPECT_EQ(list.Count(), 3);
}

}  // namespace
}  // namespace tivrel

namespace tivrel {
namespace {

// Handing every word over keeps each list sorted and findable, into empty
// lists (in order, across blocks) as into lists that already hold words.
TEST(UnknownWordList, HandOverSplitsTheWordsIntoTwoListsOrFreesTheRest) {
    std::vector<std::u16string> texts;
    for (int i = 0; i < 700; ++i) {
        std::u16string text = platform::FromUtf8(std::to_string(i));
        // Gives "wa0" for 0 and "wb27" for 27. The number keeps all texts distinct, and they are
        // their own keys.
        text.insert(text.begin(), {u'w', static_cast<char16_t>(u'a' + i % 26)});
        texts.push_back(std::move(text));
    }
    struct Case {
        const char* what;
        bool othersNull, keptHoldsAWord;
    };
    for (const Case& c : {Case{"both empty", false, false}, Case{"others freed", true, false},
                          Case{"kept not empty", false, true}}) {
        SCOPED_TRACE(c.what);
        TUnknownWordList source, kept, others;
        for (const std::u16string& t : texts) source.Add(t, nullptr);
        if (c.keptHoldsAWord) kept.Add(u"wa0", nullptr);  // a key that comes over too: one stays
        // Digits have codes of the same parity as their value ('0' is 48), so this picks the texts
        // that end in an even digit, half of the 700.
        auto even = [](const TUnknownWord& w) { return w.Text().back() % 2 == 0; };
        // With a null third argument the words that fail the test are freed, and the source ends
        // up empty either way.
        source.HandOver(even, kept, c.othersNull ? nullptr : &others);
        EXPECT_EQ(source.Count(), 0);
        std::set<std::u16string> wantKept, wantOthers;
        for (const std::u16string& t : texts) (t.back() % 2 == 0 ? wantKept : wantOthers).insert(t);
        EXPECT_EQ(kept.Count(), static_cast<int>(wantKept.size()));
        EXPECT_EQ(others.Count(), c.othersNull ? 0 : static_cast<int>(wantOthers.size()));
        for (TUnknownWordList* list : {&kept, &others}) {
            std::vector<std::u16string> keys = Keys(*list);
            platform::LinguisticComparer comparer;
            // Equal neighbours would pass this check; the counts above are what rule out a key
            // filed twice.
            EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end(), [&](const std::u16string& a, const std::u16string& b) {
                return comparer.Compare(a, b) < 0;
            }));
            for (const std::u16string& k : keys) {
                int at = -1;
                EXPECT_TRUE(list->Find(k, at));
                EXPECT_EQ(list->GetText(at), k);
                // One record from the first add and one from this. It holds for "wa0" in the last
                // case as well, so the records of two words that meet under one key are not
                // joined.
                EXPECT_EQ(list->Add(k, nullptr)->Data().size(), 2u) << "found, not added again";
            }
        }
    }
}

// Random adds in mixed case (half of them spellings seen before), new texts,
// removals and extractions across many blocks against a plain model: a
// sorted vector of (key, display text, segments) that follows the list's
// rules literally.
TEST(UnknownWordList, AgreesWithAPlainModelUnderRandomAddsAndRemovals) {
    struct Filed {
        std::u16string key, text;
        std::vector<const TSegmentData*> data;
    };
    // Case must count here, since an all-capital word and its lower-case form are separate keys.
    platform::LinguisticComparer cmp(platform::LinguisticComparer::Case::Sensitive);
    std::mt19937 rng(11);
    const std::u16string letters = u"абвгдђежзијклљАБВГДЂЕЖЗabcdeABCDE";
    const TSegmentData segments[3] = {Seg(1), Seg(2), Seg(3)};
    std::vector<Filed> model;
    TUnknownWordList list;
    // Binary search, so the model has to stay sorted by key; inserting at the returned place keeps
    // it so.
    const auto modelAt = [&](std::u16string_view aKey) {
        return std::lower_bound(model.begin(), model.end(), aKey,
                                [&](const Filed& f, std::u16string_view k) { return cmp.Compare(f.key, k) < 0; });
    };
    std::vector<std::u16string> seen;  // spellings recur
    const auto randomWord = [&] {
        std::u16string w;
        const int len = 1 + static_cast<int>(rng() % 12);
        for (int k = 0; k < len; ++k) w += letters[rng() % letters.size()];
        return w;
    };
    for (int n = 0; n < 8000; ++n) {
        // Of 100 values, 0 to 87 add a word, 88 to 90 change a text, 91 to 94 delete and 95 to 99
        // extract. An empty model always adds, since the others need an entry to pick.
        const unsigned op = rng() % 100;
        if (op < 88 || model.empty()) {
            const std::u16string w = !seen.empty() && rng() % 2 == 0 ? seen[rng() % seen.size()] : randomWord();
            seen.push_back(w);
            const TSegmentData* seg = rng() % 4 == 0 ? nullptr : &segments[rng() % 3];
            const std::u16string key = TUnknownWord::KeyOf(w);
            auto at = modelAt(key);
            if (at == model.end() || at->key != key) {
                at = model.insert(at, Filed{key, w, {}});
            } else if (!TUnknownWord::IsOwnKey(at->text) && at->text != w) {
                at->text = TUnknownWord::KeyOf(at->text);  // a second spelling shows the key of the text
            }
            at->data.push_back(seg);
            TUnknownWord* filed = list.Add(w, seg);
            ASSERT_EQ(filed->Text(), at->text) << n;
            // Reading only now and then lets segments pile up between reads, so both the waiting
            // ones and those already listed are covered.
            if (rng() % 8 == 0) {
                ASSERT_EQ(filed->Data(), at->data) << n;  // read between adds too
            }
        } else {
            const std::size_t i = rng() % model.size();
            if (op < 91) {  // a new text: the word stays filed under its key
                const std::u16string text = rng() % 2 == 0 ? seen[rng() % seen.size()] : randomWord();
                list.GetUnknownWord(static_cast<int>(i))->SetText(text);
                model[i].text = text;
                continue;
            }
            if (op < 95) {
                list.Delete(static_cast<int>(i));
            } else {
                const std::unique_ptr<TUnknownWord> taken = list.Extract(static_cast<int>(i));
                ASSERT_EQ(taken->Text(), model[i].text);
                ASSERT_EQ(taken->Data(), model[i].data);
            }
            // Comes after the comparisons with the extracted word, which still need this entry.
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Stops here on a mismatch, as the loop below uses the model's indexes on the list.
    ASSERT_EQ(list.Count(), static_cast<int>(model.size()));
    for (std::size_t i = 0; i < model.size(); ++i) {
        ASSERT_EQ(list.GetText(static_cast<int>(i)), model[i].key) << i;
        EXPECT_EQ(list.GetText(static_cast<int>(i)).data()[model[i].key.size()], u'\0');  // handed to hosts as is
        EXPECT_EQ(list.GetUnknownWord(static_cast<int>(i))->Text(), model[i].text) << i;
        EXPECT_EQ(list.GetUnknownWord(static_cast<int>(i))->Data(), model[i].data) << i;
        int at = -1;
        EXPECT_TRUE(list.Find(model[i].key, at));
        EXPECT_EQ(at, static_cast<int>(i));
    }
}

}  // namespace
}  // namespace tivrel
