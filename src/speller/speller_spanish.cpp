#include "speller/speller_spanish.h"

#include <optional>
#include <span>
#include <vector>

#include "addendums/addendum_files_list.h"
#include "collections/lower_case.h"
#include "platform/system.h"
#include "platform/text.h"
#include "segment/placeholders.h"
#include "segment/special_word_list.h"
#include "segment/word_list.h"
#include "speller/speller_messages.h"
#include "speller/speller_text.h"

namespace tivrel {
namespace {

using segment::TQmLWord;

bool Joins(const TQmLWord& aWord) {
    return aWord.FClass == TQmLWord::wcWord || aWord.FClass == TQmLWord::wcSymbol;
}

// The run of word and symbol tokens around an unknown word. Every word of a
// run has the same run and so the same joined text: it is found and asked
// once per run, which keeps a long text without spaces linear.
class TJoinedRun {
public:
    TJoinedRun(std::span<const TQmLWord> aWords, std::u16string_view aTarget)
        : FWords(aWords), FTarget(aTarget) {}

    // The last token of the run when its joined text is known and aIndex is
    // not that last token; nothing otherwise.
    std::optional<std::size_t> KnownEnd(std::size_t aIndex, THunSpell& aDict) {
        if (!FFound || aIndex > FLast) Find(aIndex);
        if (aIndex == FLast) return std::nullopt;
        // Asked once: a known run ends the check of its words, an unknown
        // one stays unknown for every later word of it.
        if (!FUnknown) {
            const std::int32_t start = FWords[FFirst].FPos;
            FUnknown = !aDict.Check(FTarget.substr(start, FWords[FLast].End() - start));
        }
        return FUnknown ? std::nullopt : std::optional<std::size_t>(FLast);
    }

private:
    // A new run starts past the last one, so no token is walked twice.
    void Find(std::size_t aIndex) {
        FFirst = aIndex;
        while (FFirst > 0 && Joins(FWords[FFirst - 1])) --FFirst;
        FLast = aIndex;
        while (FLast + 1 < FWords.size() && Joins(FWords[FLast + 1])) ++FLast;
        FFound = true;
        FUnknown = false;
    }

    std::span<const TQmLWord> FWords;
    std::u16string_view FTarget;
    std::size_t FFirst = 0;
    std::size_t FLast = 0;
    bool FFound = false;
    bool FUnknown = false;
};

}  // namespace

TSpellerSpanish::TSpellerSpanish(THunspellLibrary& aLibrary, TQmAddendumFilesList* aAddendumFilesList,
                                 const TSpellerFiles& aFiles, platform::Notifier& aNotifier)
    : FDict(aLibrary, kSpellerLanguage, aFiles.DictPath, aFiles.LibPath, aNotifier),
      FSpecialWordsFile(aFiles.SpecialWordsFile.empty()
                            ? platform::OwnModuleFolder() + FDict.Lang() + u".wqsw"
                            : aFiles.SpecialWordsFile),
      FWordLists(aFiles.WordLists),
      FAddendumFiles(aAddendumFilesList),
      FNotifier(aNotifier) {}

TSpellerSpanish::~TSpellerSpanish() = default;

TTargetTokenizer::TTargetTokenizer()
    : FWordList(std::make_unique<segment::TQmLWordList>(u"", segment::opCleanAllRTFEscapedChars, nullptr)) {}

TTargetTokenizer::~TTargetTokenizer() = default;

TTargetWords TTargetTokenizer::Tokenize(std::u16string_view aSource, std::u16string_view aTarget,
                                        TWQSpellerOptions aOptions, const segment::TQmLSpecialWordList* aSpecialWords) {
    if (aOptions.Contains(CWqsoExcludeSegmentsWithSimilarSource) && IsSimilarText(aSource, aTarget))
        return TTargetWords{.Excused = true, .Words = {}, .Placeholders = nullptr};
    FWordList->FromSegment(aTarget, segment::opCleanAllRTFEscapedChars, aSpecialWords);
    FPlaceholders.clear();
    if (aOptions.Contains(CWqsoExcludePlaceholders)) segment::FindPlaceholders(aTarget, FPlaceholders);
    return TTargetWords{.Words = FWordList->Words(), .Placeholders = &FPlaceholders};
}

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

void TSpellerSpanish::ReloadSpecialWords() { ReloadSpecialWords(FNotifier); }

void TSpellerSpanish::ReloadSpecialWords(platform::Notifier& aNotifier) {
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
    FSpecialWordsLoaded = FSpecialWords->Count();
    for (const std::u16string& list : FWordLists) load(list, true);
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
        aNotifier.Show(UnreadableWordFilesMessage(unreadable), kSpellerMessageCaption,
                       platform::Notifier::Kind::Warning);
}

TSpellerFacts TSpellerSpanish::Facts() const {
    return TSpellerFacts{FDict.LibPath(), FDict.ActualDicFileName(), FSpecialWordsLoaded};
}

int TSpellerSpanish::Check(std::u16string_view aSource, std::u16string_view aTarget, TWQSpellerOptions aOptions,
                           int& aTotalWords, const TWQSpellerReportProc& aProc) {
    return Ask(aSource, aTarget, Tokenize(aSource, aTarget, aOptions, FTokenizer), aOptions, aTotalWords, aProc);
}

int TSpellerSpanish::Ask(std::u16string_view aSource, std::u16string_view aTarget, const TTargetWords& aWords,
                         TWQSpellerOptions aOptions, int& aTotalWords, const TWQSpellerReportProc& aProc) {
    aTotalWords = 0;
    int reported = 0;
    if (aWords.Excused) return 0;

    const std::span<const TQmLWord> words = aWords.Words;
    const bool withoutNumbers = aOptions.Contains(CWqsoExcludeWordsWithNumbers);
    const bool withoutOtherScript = aOptions.Contains(CWqsoExcludeOtherScript);
    const bool withPlaceholders = aWords.Placeholders && !aWords.Placeholders->empty();
    TJoinedRun run(words, aTarget);
    const std::size_t count = words.size();  // read once: the list does not change here
    for (std::size_t i = 0; i < count; ++i) {
        const TQmLWord& w = words[i];
        const bool selected = w.IsAbbreviation() || (withoutNumbers ? w.IsNormal() : w.IsNormalWithNumbers());
        if (!selected) continue;
        // Views of the segment text or of the reused lower-case buffer: no
        // copy of the word unless it is reported.
        std::u16string_view s = w.TextIn(aTarget);
        // Kept from the dictionary like a tag: neither asked nor counted.
        if (withPlaceholders && segment::InsideSpan(*aWords.Placeholders, w.FPos, w.FLen)) continue;
        if (withoutOtherScript && !HasCyrillicLetter(s)) continue;
        ++aTotalWords;

        std::u16string_view lower = LowerInvariantIn(s, FLowerCase);
        // Known as written or in lower case; a lower-case word is asked once.
        // The lower-case form goes first: it is usually remembered already
        // from the word's lower-case occurrences, and the verdict is the same.
        bool known = FDict.Check(lower);
        if (!known && lower.data() != s.data()) known = FDict.Check(s);

        if (!known && w.IsAbbreviation()) {
            s.remove_suffix(1);
            lower.remove_suffix(1);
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
            // Known as one text with its neighbours: the rest of the run is
            // neither checked nor counted.
            if (const std::optional<std::size_t> end = run.KnownEnd(i, FDict)) {
                known = true;
                i = *end;
            }
        }
        if (!known) {
            FReported.assign(s);
            FReportedOffset = static_cast<std::size_t>(s.data() - aTarget.data());
            if (w.IsAbbreviation() && !FReported.ends_with(u'.')) FReported += u'.';
            aProc(FReported);
            ++reported;
        }
    }
    return reported;
}

}  // namespace tivrel
