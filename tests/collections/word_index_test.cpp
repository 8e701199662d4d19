#include "collections/word_index.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tivrel {
namespace {

struct Filed {
    std::u16string key;
    std::unique_ptr<TUnknownWord> word;
};

std::vector<Filed> Words(const std::vector<std::u16string>& aKeys) {
    std::vector<Filed> words;
    for (const auto& key : aKeys) words.push_back({key, std::make_unique<TUnknownWord>(key)});
    return words;
}

// Keys that share a hash, and keys that share a length or a prefix, are told
// apart by their text; erasing one keeps the others found.
TEST(WordIndex, CollidingHashesAreToldApartByTheKey) {
    std::vector<std::u16string> keys = {u"ab", u"ba", u"abc", u"a", u"", u"abd"};
    // Around the length up to which a key is held in its slot: keys that
    // differ in their last unit only, or in one unit of the middle.
    for (std::size_t length = 4; length <= 14; ++length) {
        const std::u16string stem(length - 1, u'ш');
        keys.push_back(stem + u'x');
        keys.push_back(stem + u'y');
        keys.push_back(std::u16string(length / 2, u'ш') + u'z' + std::u16string(length - length / 2 - 1, u'ш'));
    }
    const std::vector<Filed> words = Words(keys);
    constexpr std::uint64_t kHash = 7;
    TWordIndex index;
    for (const Filed& f : words) EXPECT_TRUE(index.Insert(f.key, kHash, f.word.get(), true));
    for (const Filed& f : words) EXPECT_EQ(index.Find(f.key, kHash), f.word.get()) << f.key.size();
    EXPECT_EQ(index.Find(u"b", kHash), nullptr);
    EXPECT_EQ(index.Find(std::u16string(9, u'ш'), kHash), nullptr);
    EXPECT_EQ(index.Find(u"ab", kHash + 1), nullptr);

    // A second word under an equal key is not filed.
    TUnknownWord other(u"ab");
    EXPECT_FALSE(index.Insert(u"ab", kHash, &other, true));
    EXPECT_EQ(index.Find(u"ab", kHash), words[0].word.get());

    index.Erase(kHash, words[1].word.get());
    EXPECT_EQ(index.Find(u"ba", kHash), nullptr);
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i == 1) continue;
        EXPECT_EQ(index.Find(words[i].key, kHash), words[i].word.get()) << i;
    }
}

// The index keeps its own copy of each key: a word answers to the key it was
// filed under after its text (and so its own key) changes, and the copies of
// erased words are dropped without losing the live ones.
TEST(WordIndex, AnswersToTheFiledKeyThroughErasesAndGrowth) {
    TWordIndex index;
    TUnknownWord renamed(u"beograd");
    index.Insert(u"beograd", TWordIndex::HashOf(u"beograd"), &renamed, true);
    renamed.SetText(u"Niš");
    EXPECT_EQ(index.Find(u"beograd", TWordIndex::HashOf(u"beograd")), &renamed);
    EXPECT_EQ(index.Find(u"niš", TWordIndex::HashOf(u"niš")), nullptr);

    // Enough churn to pack the keys again several times, and growth on top.
    const std::u16string stem(40, u'ж');
    std::vector<std::unique_ptr<TUnknownWord>> kept;
    for (int round = 0; round < 2000; ++round) {
        const std::u16string key = stem + std::u16string(1, static_cast<char16_t>(u'a' + round % 26)) +
                                   std::u16string(static_cast<std::size_t>(round / 26 + 1), u'x');
        auto word = std::make_unique<TUnknownWord>(key);
        index.Insert(key, TWordIndex::HashOf(key), word.get(), true);
        if (round % 3 == 0) {
            kept.push_back(std::move(word));
        } else {
            index.Erase(TWordIndex::HashOf(key), word.get());
            EXPECT_EQ(index.Find(key, TWordIndex::HashOf(key)), nullptr);
        }
    }
    for (const auto& word : kept) EXPECT_EQ(index.Find(word->Text(), TWordIndex::HashOf(word->Text())), word.get());
    EXPECT_EQ(index.Find(u"beograd", TWordIndex::HashOf(u"beograd")), &renamed);
    index.Clear();
    EXPECT_EQ(index.Find(u"beograd", TWordIndex::HashOf(u"beograd")), nullptr);
}

// A word is found by a spelling when that spelling was filed for it, or when
// the spelling is a key that is its own key; by a key only under its key.
// Entries of both kinds under one hash stay apart through inserts and erases.
TEST(WordIndex, SpellingsAndKeysAreFiledApart) {
    constexpr std::uint64_t kHash = 3;
    TUnknownWord beograd(u"Beograd"), nato(u"NATO"), odd(u"odd");
    TWordIndex index;
    EXPECT_TRUE(index.Insert(u"beograd", kHash, &beograd, true));
    EXPECT_TRUE(index.InsertSpelling(u"Beograd", kHash, &beograd));
    EXPECT_FALSE(index.InsertSpelling(u"Beograd", kHash, &nato));  // filed already
    EXPECT_TRUE(index.Insert(u"NATO", kHash, &nato, true));
    EXPECT_TRUE(index.Insert(u"Odd", kHash, &odd, false));  // a key that is not its own key
    EXPECT_TRUE(index.InsertSpelling(u"odd", kHash, &odd));  // a spelling equal to a key of another kind

    struct Case {
        std::u16string text;
        TUnknownWord* byKey;
        TUnknownWord* bySpelling;
        bool filedSpelling;
    } cases[] = {
        {u"beograd", &beograd, &beograd, false}, {u"Beograd", nullptr, &beograd, true},
        {u"NATO", &nato, &nato, false},          {u"Odd", &odd, nullptr, false},
        {u"odd", nullptr, &odd, true},           {u"BEOGRAD", nullptr, nullptr, false},
    };
    const auto check = [&](const char* aWhen) {
        for (const Case& c : cases) {
            bool filed = !c.filedSpelling;
            EXPECT_EQ(index.Find(c.text, kHash), c.byKey) << aWhen;
            EXPECT_EQ(index.FindSpelling(c.text, kHash, filed), c.bySpelling) << aWhen;
            if (c.bySpelling) {
                EXPECT_EQ(filed, c.filedSpelling) << aWhen;
            }
        }
    };
    check("filed");
    index.Erase(kHash, &beograd);  // the key only
    cases[0] = {u"beograd", nullptr, nullptr, false};
    check("key erased");
    index.EraseSpelling(kHash, &odd);  // the spelling only
    cases[4] = {u"odd", nullptr, nullptr, false};
    check("spelling erased");
    index.EraseSpelling(kHash, &beograd);
    index.Erase(kHash, &odd);
    cases[1] = {u"Beograd", nullptr, nullptr, false};
    cases[3] = {u"Odd", nullptr, nullptr, false};
    check("all but one erased");
}

// Every unit counts, the last ones (read apart from the four-unit steps) too.
TEST(WordHash, EveryUnitOfTheWordChangesTheHash) {
    for (std::size_t length = 1; length <= 9; ++length) {
        const std::u16string word(length, u'ж');
        for (std::size_t at = 0; at < length; ++at) {
            std::u16string other = word;
            other[at] = u'з';
            EXPECT_NE(WordHash(word), WordHash(other)) << length << " " << at;
        }
        EXPECT_NE(WordHash(word), WordHash(word.substr(1))) << length;
    }
}

}  // namespace
}  // namespace tivrel
