// The speller of a run: tokenizes a segment's target, hides special words
// and addendum words, asks the dictionary about the plain words, retries
// them in lower case, without their final period and joined with their
// neighbours, and reports what the exclusion options do not excuse.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/notifier.h"
#include "segment/placeholders.h"
#include "segment/word.h"
#include "speller/hunspell.h"
#include "speller/hunspell_library.h"
#include "speller/speller_interface.h"

namespace tivrel {

class TQmAddendumFilesList;
namespace segment {
class TQmLSpecialWordList;
class TQmLWordList;
}

// Where the speller finds its files; the defaults are the plug-in's own
// ("sr_BA_cyr" dictionary, library and special words beside the module).
struct TSpellerFiles {
    std::u16string DictPath;          // empty: the module's folder
    std::u16string LibPath = u".";    // ".": the default library in the module's folder
    std::u16string SpecialWordsFile;  // empty: "sr_BA_cyr.wqsw" in the module's folder
    // Further word lists, read as the addendums' word files are (one word a
    // line, '#' starts a comment): a project's own terms.
    std::vector<std::u16string> WordLists = {};
};

inline constexpr char16_t kSpellerLanguage[] = u"sr_BA_cyr";

// What the check of a segment finds before it asks the dictionary anything:
// the target's tokens, special words marked, and its placeholders when they
// are excluded; or that the whole segment is excused. Views of what made it.
struct TTargetWords {
    bool Excused = false;
    std::span<const segment::TQmLWord> Words;
    const std::vector<segment::TTextSpan>* Placeholders = nullptr;  // null: none
};

// Where the tokens of one target at a time are kept: one for each thread
// that tokenizes, its buffers reused from target to target.
class TTargetTokenizer {
public:
    TTargetTokenizer();
    ~TTargetTokenizer();
    TTargetTokenizer(const TTargetTokenizer&) = delete;
    TTargetTokenizer& operator=(const TTargetTokenizer&) = delete;

    // Valid until the next call. aSpecialWords is borrowed for the call and
    // may be null.
    TTargetWords Tokenize(std::u16string_view aSource, std::u16string_view aTarget, TWQSpellerOptions aOptions,
                          const segment::TQmLSpecialWordList* aSpecialWords);

private:
    std::unique_ptr<segment::TQmLWordList> FWordList;
    std::vector<segment::TTextSpan> FPlaceholders;
};

class TSpellerSpanish final : public IWQSpeller {
public:
    // aAddendumFilesList is borrowed and may be null; aLibrary must outlive
    // the speller.
    explicit TSpellerSpanish(THunspellLibrary& aLibrary, TQmAddendumFilesList* aAddendumFilesList = nullptr,
                             const TSpellerFiles& aFiles = {},
                             platform::Notifier& aNotifier = platform::SystemNotifier());
    ~TSpellerSpanish() override;
    TSpellerSpanish(const TSpellerSpanish&) = delete;
    TSpellerSpanish& operator=(const TSpellerSpanish&) = delete;

    // A missing dictionary shows itself through its message and through
    // every word being unknown, never here.
    bool Enabled() override { return true; }
    int Check(const TSegmentData& aSegment, TWQSpellerOptions aOptions, int& aTotalWords,
              const TWQSpellerReportProc& aProc) override;
    int GetSuggestions(const std::u16string& aWord, TStringArray& aSuggestions) override;
    void ReloadSpecialWords() override;
    TSpellerFacts Facts() const override;

    // The check of one segment's texts: Ask(Tokenize(...)). Not reentrant:
    // see FTokenizer.
    int Check(std::u16string_view aSource, std::u16string_view aTarget, TWQSpellerOptions aOptions,
              int& aTotalWords, const TWQSpellerReportProc& aProc);

    // The check's two steps. The first needs no dictionary: another thread
    // may tokenize while the dictionary opens or this one asks, but not
    // while the special words are reloaded.
    TTargetWords Tokenize(std::u16string_view aSource, std::u16string_view aTarget, TWQSpellerOptions aOptions,
                          TTargetTokenizer& aTokenizer) const {
        return aTokenizer.Tokenize(aSource, aTarget, aOptions, FSpecialWords.get());
    }
    // aWords as Tokenize gave them for the same texts and options.
    int Ask(std::u16string_view aSource, std::u16string_view aTarget, const TTargetWords& aWords,
            TWQSpellerOptions aOptions, int& aTotalWords, const TWQSpellerReportProc& aProc);
    // What a file that cannot be read costs is told to aNotifier: a thread
    // that reads them while the dictionary opens has its own.
    void ReloadSpecialWords(platform::Notifier& aNotifier);

    // Opens the dictionary now instead of at the first question.
    bool LoadDictionary() { return FDict.Load(); }
    const std::u16string& SpecialWordsFile() const { return FSpecialWordsFile; }
    const THunSpell& Dictionary() const { return FDict; }
    // Where the word being reported starts in the target; valid while the
    // report procedure runs.
    std::size_t ReportedOffset() const { return FReportedOffset; }

private:
    THunSpell FDict;
    std::unique_ptr<segment::TQmLSpecialWordList> FSpecialWords;
    std::u16string FSpecialWordsFile;
    int FSpecialWordsLoaded = 0;  // of FSpecialWordsFile, at the last reload
    std::vector<std::u16string> FWordLists;
    TQmAddendumFilesList* FAddendumFiles;
    platform::Notifier& FNotifier;
    // Reused by every segment, so that the words of a pass cost no
    // allocation; so a report procedure must not check with this speller.
    TTargetTokenizer FTokenizer;
    std::u16string FLowerCase;  // the lower case of the word being checked, when it differs
    std::u16string FReported;   // the word being reported
    std::size_t FReportedOffset = 0;
};

}  // namespace tivrel
