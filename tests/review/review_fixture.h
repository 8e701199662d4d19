// A fake speller, segments and run-list contents for the review's tests.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "review/review_model.h"
#include "collections/segment_data.h"
#include "collections/unknown_word_list.h"
#include "speller/speller_interface.h"

namespace tivrel::testing {

// Splits the target at spaces; every word not in Known is unknown.
class FakeSpeller : public IWQSpeller {
public:
    std::set<std::u16string> Known;
    bool IsEnabled = true;
    int Reloads = 0;
    int Checks = 0;
    std::vector<TWQSpellerOptions> OptionsSeen;
    // Runs after each segment is checked (e.g. to press Cancel).
    std::function<void(int aChecks)> AfterCheck;

    bool Enabled() override { return IsEnabled; }
    int Check(const TSegmentData& aSegment, TWQSpellerOptions aOptions, int& aTotalWords,
              const TWQSpellerReportProc& aProc) override {
        ++Checks;
        OptionsSeen.push_back(aOptions);
        aTotalWords = 0;
        int unknown = 0;
        std::u16string word;
        auto flush = [&] {
            if (word.empty()) return;
            ++aTotalWords;
            if (!Known.count(word)) {
                ++unknown;
                aProc(word);
            }
            word.clear();
        };
        for (char16_t c : aSegment.Target()) {
            if (c == u' ') flush();
            else word.push_back(c);
        }
        flush();
        if (AfterCheck) AfterCheck(Checks);
        return unknown;
    }
    int GetSuggestions(const std::u16string&, TStringArray& aSuggestions) override {
        aSuggestions.clear();
        return 0;
    }
    void ReloadSpecialWords() override { ++Reloads; }
};

inline TSegmentDataList Segments(std::initializer_list<const char16_t*> aTargets) {
    TSegmentDataList list;
    std::intptr_t id = 1;
    for (const char16_t* t : aTargets)
        list.push_back(std::make_unique<TSegmentData>(reinterpret_cast<TSegId>(id++), u"", t));
    return list;
}

// Texts of a run list with the number of segments of each.
using TContents = std::map<std::u16string, std::size_t>;
inline TContents Contents(const TUnknownWordList& aList) {
    TContents out;
    for (int i = 0; i < aList.Count(); ++i)
        out.emplace(aList.GetUnknownWord(i)->Text(), aList.GetUnknownWord(i)->Data().size());
    return out;
}

}  // namespace tivrel::testing
