// The review that the review benchmarks judge: 100,000 distinct made-up
// Cyrillic words (a tenth capitalised, one in fifty all capitals, one in
// thirteen frequent) spread over segments of eight words, checked by a
// speller that knows no word, so that every word is a row of the word list.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "review/review_model.h"
#include "collections/segment_data.h"
#include "collections/unknown_word_list.h"
#include "speller/speller_interface.h"

namespace tivrel::bench {

inline constexpr int kReviewWords = 100000;

// Splits at spaces; no word is known.
class TKnowsNoWord : public IWQSpeller {
public:
    bool Enabled() override { return true; }
    int Check(const TSegmentData& aSegment, TWQSpellerOptions, int& aTotalWords,
              const TWQSpellerReportProc& aProc) override {
        aTotalWords = 0;
        std::u16string word;
        for (std::size_t i = 0; i <= aSegment.Target().size(); ++i) {
            if (i < aSegment.Target().size() && aSegment.Target()[i] != u' ') {
                word.push_back(aSegment.Target()[i]);
            } else if (!word.empty()) {
                ++aTotalWords;
                aProc(word);
                word.clear();
            }
        }
        return aTotalWords;
    }
    int GetSuggestions(const std::u16string&, TStringArray& aSuggestions) override {
        aSuggestions.clear();
        return 0;
    }
    void ReloadSpecialWords() override {}
};

// Word i: a random stem and i written in letters, so that every word differs.
inline std::u16string MadeUpWord(int aIndex, std::mt19937& aRandom) {
    static const std::u16string letters = u"абвгдђежзијклљмнњопрстћуфхцчџш";
    std::u16string word;
    const int stem = 2 + static_cast<int>(aRandom() % 6);
    for (int k = 0; k < stem; ++k) word.push_back(letters[aRandom() % letters.size()]);
    for (int n = aIndex; ; n /= static_cast<int>(letters.size())) {
        word.push_back(letters[static_cast<std::size_t>(n) % letters.size()]);
        if (n < static_cast<int>(letters.size())) break;
    }
    // Capital letters: а..я lie 0x20 below, ѐ..џ 0x50 below.
    auto capital = [](char16_t c) { return static_cast<char16_t>(c - (c >= 0x450 ? 0x50 : 0x20)); };
    if (aIndex % 50 == 0) std::transform(word.begin(), word.end(), word.begin(), capital);
    else if (aIndex % 10 == 0) word[0] = capital(word[0]);
    return word;
}

inline TSegmentDataList ReviewJob(int aWords = kReviewWords) {
    std::mt19937 random(9);
    std::vector<std::u16string> instances;
    for (int i = 0; i < aWords; ++i) {
        const std::u16string word = MadeUpWord(i, random);
        const int count = i % 13 == 0 ? 2 + i % 40 : 1 + i % 3;
        for (int k = 0; k < count; ++k) instances.push_back(word);
    }
    std::shuffle(instances.begin(), instances.end(), random);
    TSegmentDataList segments;
    for (std::size_t i = 0; i < instances.size(); i += 8) {
        std::u16string target;
        for (std::size_t k = i; k < std::min(instances.size(), i + 8); ++k) target += instances[k] + u' ';
        segments.push_back(std::make_unique<TSegmentData>(
            reinterpret_cast<TSegId>(static_cast<std::intptr_t>(segments.size() + 1)), u"", std::move(target)));
    }
    return segments;
}

// The run's side of a review: segments, speller, options and the two lists.
struct TReviewRun {
    TSegmentDataList segments = ReviewJob();
    std::shared_ptr<IWQSpeller> speller = std::make_shared<TKnowsNoWord>();
    TReviewOptions options;
    TUnknownWordList confirmed, discarded;

    // The model after its first check pass, as the dialog shows it.
    void Start(TReviewModel& aModel) {
        confirmed.Clear();
        discarded.Clear();
        aModel.Initialize(options, segments, confirmed, discarded, speller);
        aModel.SpellCheck(false);
    }
};

}  // namespace tivrel::bench
