#include "speller/speller_spanish.h"

#include <vector>

#include "addendums/addendum_files_list.h"
#include "platform/system.h"
#include "platform/text.h"
#include "segment/special_word_list.h"
#include "segment/word_list.h"
#include "speller/speller_messages.h"
#include "speller/speller_text.h"

namespace tivrel {
namespace {

using segment::TQmLWord;

std::u16string ModuleFolder() {
    const std::u16string module = platform::OwnModuleFileName();
    const std::size_t slash = module.find_last_of(u"/\\");
    return slash == std::u16string::npos ? std::u16string() : module.substr(0, slash + 1);
}

bool Joins(const TQmLWord& aWord) {
    return aWord.FClass == TQmLWord::wcWord || aWord.FClass == TQmLWord::wcSymbol;
}

}  // namespace

TSpellerSpanish::TSpellerSpanish(THunspellLibrary& aLibrary, TQmAddendumFilesList* aAddendumFilesList,
                                 const TSpellerFiles& aFiles, platform::Notifier& aNotifier)
    : FDict(aLibrary, kSpellerLanguage, aFiles.DictPath, aFiles.LibPath, aNotifier),
      FSpecialWordsFile(aFiles.SpecialWordsFile.empty()
                            ? ModuleFolder() + FDict.Lang() + u".wqsw"
                            : aFiles.SpecialWordsFile),
      FAddendumFiles(aAddendumFilesList),
      FNotifier(aNotifier) {}

TSpellerSpanish::~TSpellerSpanish() = default;

int TSpellerSpanish::Check(const TSegmentData& aSegment, TWQSpellerOptions aOptions, int& aTotalWords,
                           const TWQSpellerReportProc& aProc) {
    return Check(aSegment.Source(), aSegment.Target(), aOptions, aTotalWords, aProc);
}

int TSpellerSpanish::GetSuggestions(const std::u16string& aWord, TStringArray& aSuggestions) {
    const std::string utf8 = platform::ToUtf8(aWord);
    return FDict.GetSuggestions(THunSpell::TUtf8Text{utf8}, aSuggestions);
}

namespace {

std::u16string UnreadableWordFilesMessage(const std::vector<std::u16string>& aFileNames) {
    std::u16string text = aFileNames.size() == 1 ? u"This file cannot be read (another program may have it open); "
                                                   u"this check leaves its words out:"
                                                 : u"These files cannot be read (another program may have them "
                                                   u"open); this check leaves their words out:";
    for (const std::u16string& name : aFileNames) text += u"\n" + name;
    return text;
}

}  // namespace

void TSpellerSpanish::ReloadSpecialWords() {
    FSpecialWords.reset();
    FSpecialWords = std::make_unique<segment::TQmLSpecialWordList>();
    // A file that another program holds open costs its own words for this
    // pass, not the pass: the others still count, and the user hears which.
    std::vector<std::u16string> unreadable;
    const auto load = [&](const std::u16string& aFileName, bool aIsAddendum) {
        try {
            FSpecialWords->LoadFromFile(aFileName, aIsAddendum);
        } catch (const segment::ESpecialWordsReadError& e) {
            unreadable.push_back(e.FileName());
        }
    };
    load(FSpecialWordsFile, false);
    // Only what is saved counts: the files, not the lists in memory.
    if (FAddendumFiles && !FAddendumFiles->BaseDir().empty()) {
        for (int i = 0; i < FAddendumFiles->AddendumCount(); ++i) {
            TQmAddendumFile* addendum = FAddendumFiles->GetAddendum(i);
            if (!addendum->IsActive()) continue;
            const std::u16string fileName = addendum->FileName();
            if (platform::FileExists(fileName)) load(fileName, true);
        }
    }
    if (!unreadable.empty())
        FNotifier.Show(UnreadableWordFilesMessage(unreadable), kSpellerMessageCaption,
                       platform::Notifier::Kind::Warning);
}

int TSpellerSpanish::Check(std::u16string_view aSource, std::u16string_view aTarget, TWQSpellerOptions aOptions,
                           int& aTotalWords, const TWQSpellerReportProc& aProc) {
    aTotalWords = 0;
    int reported = 0;
    if (aOptions.Contains(CWqsoExcludeSegmentsWithSimilarSource) && IsSimilarText(aSource, aTarget)) return 0;

    const segment::TQmLWordList list(aTarget, segment::opCleanAllRTFEscapedChars, FSpecialWords.get());
    const auto& words = list.Words();
    const bool withoutNumbers = aOptions.Contains(CWqsoExcludeWordsWithNumbers);
    for (std::size_t i = 0; i < words.size(); ++i) {
        const TQmLWord& w = words[i];
        const bool selected = w.IsAbbreviation() || (withoutNumbers ? w.IsNormal() : w.IsNormalWithNumbers());
        if (!selected) continue;
        ++aTotalWords;

        std::u16string s(w.TextIn(aTarget));
        std::u16string lower = platform::LowerInvariant(s);
        // Known as written or in lower case; a lower-case word is asked once.
        // The lower-case form goes first: it is usually remembered already
        // from the word's lower-case occurrences, and the verdict is the same.
        bool known = FDict.Check(lower);
        if (!known && s != lower) known = FDict.Check(s);

        if (!known && w.IsAbbreviation()) {
            s.pop_back();
            lower.pop_back();
            known = aOptions.Contains(CWqsoExcludeAbbreviations) || FDict.Check(lower);
        }
        if (!known && w.IsMixedCase() && aOptions.Contains(CWqsoExcludeMixedCase)) {
            std::size_t position = 0;
            if (FindWholeWord(s, aSource, position)) {
                // Capitalised only because it starts both sentences: no excuse.
                const bool startsBoth = (w.FFlags & segment::wfUpper) == 0 && w.FPos == 0 && position == 1;
                known = !startsBoth;
            }
        }
        if (!known && (w.IsUpperCase() || w.IsAposUpperCase())) {
            std::size_t position = 0;
            if (aOptions.Contains(CWqsoExcludeUppercaseWords))
                known = true;
            else if (aOptions.Contains(CWqsoExcludeUppercaseWordsInSource))
                known = FindWholeWord(s, aSource, position);
        }
        if (!known) {
            // The run of word and symbol tokens around w, asked as one text.
            std::size_t first = i;
            while (first > 0 && Joins(words[first - 1])) --first;
            std::size_t last = first;
            while (last + 1 < words.size() && Joins(words[last + 1])) ++last;
            if (last != i) {
                const std::int32_t start = words[first].FPos;
                const std::u16string joined(aTarget.substr(start, words[last].End() - start));
                if (FDict.Check(joined)) {
                    known = true;
                    i = last;
                }
            }
        }
        if (!known) {
            if (w.IsAbbreviation() && !s.ends_with(u'.')) s += u'.';
            aProc(s);
            ++reported;
        }
    }
    return reported;
}

}  // namespace tivrel
