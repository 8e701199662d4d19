// One Hunspell dictionary: a language code, the folder of its ".aff" and
// ".dic" files and the library to open it with. Opens lazily on the first
// question; any failure is shown once and then every word is misspelled.
// Its destruction hands the open dictionary to the library, which keeps it
// for the next THunSpell of the same files when asked to (see
// THunspellLibrary::SetKeepsDictionaryOpen), and closes it otherwise.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/notifier.h"
#include "speller/hunspell_dictionary.h"
#include "speller/hunspell_library.h"
#include "speller/speller_interface.h"

namespace tivrel {

class THunSpell {
public:
    // Describes the library, not the dictionary: see DictionaryOpen.
    enum TStatus { stUnloaded, stError, stLoaded };

    // 8-bit words in the system ANSI code page or in UTF-8.
    struct TAnsiText { std::string_view Bytes; };
    struct TUtf8Text { std::string_view Bytes; };

    // aLibPath "." stands for the default library in the module's folder;
    // an empty aDictPath for the module's folder. Opens nothing.
    THunSpell(THunspellLibrary& aLibrary, std::u16string aLang, std::u16string aDictPath,
              std::u16string aLibPath, platform::Notifier& aNotifier = platform::SystemNotifier());
    // Lets the dictionary go (see above); the library stays loaded.
    ~THunSpell();
    THunSpell(const THunSpell&) = delete;
    THunSpell& operator=(const THunSpell&) = delete;

    TStatus Status() const { return FStatus; }
    const std::u16string& LibPath() const { return FLibPath; }
    void SetLibPath(const std::u16string& aValue);
    const std::u16string& DictPath() const { return FDictPath; }
    void SetDictPath(const std::u16string& aValue);
    const std::u16string& Lang() const { return FLang; }
    void SetLang(const std::u16string& aValue);
    const std::string& Encoding() const { return FEncoding; }
    unsigned CodePage() const { return FCodePage; }
    bool DictionaryOpen() const { return FDictionary != nullptr; }
    // The open dictionary's rule for words with a hyphen; null when it has none.
    const THunHyphenRule* HyphenRule() const { return FDictionary ? FDictionary->HyphenRule() : nullptr; }

    // The folder actually used, absolute and ending with a delimiter.
    std::u16string ActualDictPath() const;
    std::u16string ActualDicFileName() const;
    std::u16string ActualAffFileName() const;

    // Opens the dictionary unless open; answers whether it is open.
    bool Load();
    // Closes the dictionary, and with aUnloadDLL releases the library.
    void Unload(bool aUnloadDLL);

    bool Check(TAnsiText aWord);
    bool Check(TUtf8Text aWord);
    // Looks the word up with apostrophes in place of right single quotation
    // marks. The answer is remembered: the same word again costs one lookup
    // (see also THunspellLibrary::ShareAnswers).
    bool Check(std::u16string_view aWord) {
        // A remembered answer of the open dictionary is the common case: one
        // probe, inline; anything else goes the long way with the same hash.
        const std::uint32_t hash = THunAnswers::HashOf(aWord);
        if (FDictionary && FLibraryGeneration == FLibrary.Generation())
            if (const std::optional<bool> known = FDictionary->Answers().Find(aWord, hash)) return *known;
        return Ask(aWord, hash);
    }

    int GetSuggestions(TAnsiText aWord, TStringArray& aSuggestions);
    int GetSuggestions(TUtf8Text aWord, TStringArray& aSuggestions);
    int GetSuggestions(std::u16string_view aWord, TStringArray& aSuggestions);

private:
    void InternalLoad();
    // Check beyond the open dictionary's remembered answers.
    bool Ask(std::u16string_view aWord, std::uint32_t aHash);
    // A new dictionary from the files, or nothing (and the state) as the
    // failure leaves it; shows what went wrong.
    std::unique_ptr<THunDictionary> OpenDictionary(const std::u16string& aAff, const std::u16string& aDic,
                                                   std::optional<TDictionaryFiles> aFiles);
    // The first word of the dictionary's own file, when the open dictionary
    // accepts it; nothing otherwise.
    std::optional<std::u16string> KnownFirstWord(THunHandle aHandle, const std::u16string& aDicFile);
    // The hyphen rule of the files that Hunspell has just read into aHandle
    // (aFiles: as they were before), aKnownWord being a word it knows.
    std::optional<THunHyphenRule> HyphenRuleOf(THunHandle aHandle, const std::u16string& aAff,
                                               const std::u16string& aDic,
                                               const std::optional<TDictionaryFiles>& aFiles,
                                               const std::u16string& aKnownWord) const;
    // Opens the dictionary when needed; answers whether one is open.
    bool EnsureDictionary();
    void Fail(std::u16string_view aMessage);
    // The word in the dictionary's encoding.
    std::string ToDictionaryBytes(unsigned aCodePage, std::string_view aWord) const;
    bool Spell(THunHandle aHandle, const std::string& aDictionaryWord) const;
    int Suggest(const std::string& aDictionaryWord, TStringArray& aSuggestions);

    THunspellLibrary& FLibrary;
    platform::Notifier& FNotifier;
    std::u16string FLibPath;
    std::u16string FDictPath;
    std::u16string FLang;
    TStatus FStatus = stUnloaded;
    std::unique_ptr<THunDictionary> FDictionary;
    // Those of FDictionary's files when the library shares answers; else null.
    IHunSharedAnswers* FSharedAnswers = nullptr;
    unsigned FCodePage = 0;
    std::string FEncoding;
    // The library's generation that FStatus stLoaded refers to.
    std::uint32_t FLibraryGeneration = 0;
    std::string FQuestion;  // reused by every UTF-16 question
};

}  // namespace tivrel
