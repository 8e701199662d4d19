#include "speller/hunspell.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/system.h"
#include "platform/text.h"
#include "speller/hunspell_encoding.h"
#include "speller/hunspell_first_word.h"
#include "speller/hunspell_shared_answers.h"
#include "speller/speller_messages.h"

namespace tivrel {
namespace {

// Far more than a ".dic" file's word count line.
constexpr std::size_t kFirstEntryBytes = 64 * 1024;

bool EndsWithDelimiter(std::u16string_view aPath) {
    if (aPath.empty()) return false;
    const char16_t last = aPath.back();
    return last == platform::PathSeparator() || last == u'/';
}

unsigned EffectiveCodePage(unsigned aCodePage) {
    return aCodePage == platform::kAnsiCodePage ? platform::AnsiCodePage() : aCodePage;
}

// Whether a dictionary word, read in the code page the dictionary declares,
// can be what its file holds: no undecodable bytes or control characters,
// and no UTF-8 text read as a single-byte code page.
bool IsPlausibleWord(std::u16string_view aText, std::string_view aBytes, unsigned aCodePage) {
    for (const char16_t c : aText)
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == u'\uFFFD') return false;
    if (aCodePage == platform::kUtf8CodePage) return true;
    const bool ascii = std::all_of(aBytes.begin(), aBytes.end(), [](char c) { return (c & 0x80) == 0; });
    return ascii || platform::FromUtf8(aBytes).find(u'\uFFFD') != std::u16string::npos;
}

// UTF-8 of the word with apostrophes for right single quotation marks, into
// a reused buffer: this runs for every question.
void EncodeQuestion(std::u16string_view aWord, std::string& aUtf8) {
    aUtf8.clear();
    for (const char16_t c : aWord) {
        if (c < 0x80) {
            aUtf8.push_back(static_cast<char>(c));
        } else if (c == u'\u2019') {
            aUtf8.push_back('\'');
        } else if (c < 0x800) {
            aUtf8.push_back(static_cast<char>(0xC0 | (c >> 6)));
            aUtf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // Pairs and strays alike as the platform encodes them.
            std::u16string word(aWord);
            for (char16_t& q : word)
                if (q == u'\u2019') q = u'\'';
            aUtf8 = platform::ToUtf8(word);
            return;
        } else {
            aUtf8.push_back(static_cast<char>(0xE0 | (c >> 12)));
            aUtf8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            aUtf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
}

// Frees the suggestion array whatever happens while it is read.
class SuggestionListGuard {
public:
    SuggestionListGuard(const THunspellLibrary& aLibrary, THunHandle aHandle, char** aList, int aCount)
        : FLibrary(aLibrary), FHandle(aHandle), FList(aList), FCount(aCount) {}
    ~SuggestionListGuard() { FLibrary.SuggestFree(FHandle, FList, FCount); }
    SuggestionListGuard(const SuggestionListGuard&) = delete;
    SuggestionListGuard& operator=(const SuggestionListGuard&) = delete;

private:
    const THunspellLibrary& FLibrary;
    THunHandle FHandle;
    char** FList;
    int FCount;
};

}  // namespace

THunSpell::THunSpell(THunspellLibrary& aLibrary, std::u16string aLang, std::u16string aDictPath,
                     std::u16string aLibPath, platform::Notifier& aNotifier)
    : FLibrary(aLibrary), FNotifier(aNotifier) {
    // Computed while DictPath is still empty: the module's own folder.
    FLibPath = aLibPath == u"." ? ActualDictPath() + THunspellLibrary::DefaultFileName()
                                : std::move(aLibPath);
    FDictPath = std::move(aDictPath);
    FLang = std::move(aLang);
}

THunSpell::~THunSpell() {
    if (FDictionary) FLibrary.KeepDictionary(std::move(FDictionary));
}

void THunSpell::SetLibPath(const std::u16string& aValue) {
    if (aValue == FLibPath) return;
    FLibPath = aValue;
    Unload(true);
}

void THunSpell::SetDictPath(const std::u16string& aValue) {
    if (aValue == FDictPath) return;
    FDictPath = aValue;
    Unload(false);
}

void THunSpell::SetLang(const std::u16string& aValue) {
    if (aValue == FLang) return;
    FLang = aValue;
    Unload(false);
}

std::u16string THunSpell::ActualDictPath() const {
    std::u16string folder = FDictPath.empty() ? platform::OwnModuleFolder() : FDictPath;
    try {
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(folder), error);
        if (!error) folder = absolute.u16string();
    } catch (const std::exception&) {
        // A path that does not convert stays as given; opening it then fails
        // with the usual message instead of an error escaping the question.
    }
    if (!EndsWithDelimiter(folder)) folder += platform::PathSeparator();
    return folder;
}

std::u16string THunSpell::ActualDicFileName() const {
    return FLang.empty() ? std::u16string() : ActualDictPath() + FLang + u".dic";
}

std::u16string THunSpell::ActualAffFileName() const {
    return FLang.empty() ? std::u16string() : ActualDictPath() + FLang + u".aff";
}

void THunSpell::Fail(std::u16string_view aMessage) {
    FNotifier.Show(aMessage, kSpellerMessageCaption, platform::Notifier::Kind::Error);
}

void THunSpell::InternalLoad() {
    if (FStatus == stError || FDictionary) return;
    if (FStatus == stUnloaded) {
        FEncoding.clear();
        FCodePage = 0;
        if (!FLibrary.LoadHunspellLibrary(FLibPath)) {
            FStatus = stError;  // the library has said why
            return;
        }
        FLibraryGeneration = FLibrary.Generation();
    }
    if (FLang.empty()) {
        FStatus = stError;
        return;
    }
    FStatus = stLoaded;
    const std::u16string dic = ActualDicFileName();
    const std::u16string aff = ActualAffFileName();
    if (!platform::FileExists(dic)) {
        Fail(u"File does not exist: " + dic);
        FStatus = stError;
        return;
    }
    if (!platform::FileExists(aff)) {
        Fail(u"File does not exist: " + aff);
        FStatus = stError;
        return;
    }
    std::optional<TDictionaryFiles> files = DictionaryFilesOf(aff, dic);
    // The same files, unchanged, as a dictionary let go earlier: open
    // already, and found sound when it was opened.
    if (files) FDictionary = FLibrary.TakeKeptDictionary(*files);
    if (FDictionary) {
        FEncoding = FLibrary.DicEncoding(FDictionary->Handle());
        FCodePage = FDictionary->CodePage();
    } else {
        FDictionary = OpenDictionary(aff, dic, std::move(files));
    }
    IHunSharedAnswers* const shared = FLibrary.SharedAnswers();
    FSharedAnswers = shared && FDictionary && FDictionary->Files() && shared->Serves(*FDictionary->Files())
                         ? shared : nullptr;
}

std::unique_ptr<THunDictionary> THunSpell::OpenDictionary(const std::u16string& aAff, const std::u16string& aDic,
                                                          std::optional<TDictionaryFiles> aFiles) {
    const THunspellPath affPath = FLibrary.FilePath(aAff);
    const THunspellPath dicPath = FLibrary.FilePath(aDic);
    const THunHandle handle = FLibrary.Initialize(affPath.Bytes.c_str(), dicPath.Bytes.c_str());
    if (!handle) {
        // Not an error state: the next question tries again.
        Fail(u"Cannot Initialize libhunspell.dll");
        return nullptr;
    }
    FEncoding = FLibrary.DicEncoding(handle);
    if (const std::optional<unsigned> codePage = CodePageOfDictionaryEncoding(FEncoding))
        FCodePage = *codePage;
    auto dictionary = std::make_unique<THunDictionary>(FLibrary, handle, std::move(aFiles), FCodePage);
    // Hunspell opens files it cannot read, or cannot make sense of, as an
    // empty dictionary: every word would be reported without a word of why.
    const std::optional<std::u16string> firstWord = KnownFirstWord(handle, aDic);
    if (!firstWord) {
        if (affPath.Extended || dicPath.Extended) {
            Fail(u"The Hunspell library cannot open files in this folder, whose name has characters outside "
                 u"the system's code page: " + ActualDictPath());
        } else {
            Fail(u"The dictionary is damaged or empty: " + aAff + u", " + aDic);
        }
        FStatus = stError;
        return nullptr;
    }
    dictionary->SetHyphenRule(HyphenRuleOf(handle, aAff, aDic, dictionary->Files(), *firstWord));
    return dictionary;
}

std::optional<std::u16string> THunSpell::KnownFirstWord(THunHandle aHandle, const std::u16string& aDicFile) {
    // The first entry follows the word count at once: the beginning of the
    // file is enough, without the line that the limit cuts.
    std::optional<std::string> bytes = platform::ReadFilePrefix(aDicFile, kFirstEntryBytes);
    if (bytes && bytes->size() == kFirstEntryBytes) {
        const std::size_t lastLineEnd = bytes->rfind('\n');
        bytes->resize(lastLineEnd == std::string::npos ? 0 : lastLineEnd + 1);
    }
    const std::optional<std::string> word = bytes ? FirstDictionaryWord(*bytes) : std::nullopt;
    if (!word) return std::nullopt;
    // Asked as a user's word would be: through the text it stands for.
    std::u16string text = platform::FromCodePage(FCodePage, *word);
    if (!IsPlausibleWord(text, *word, EffectiveCodePage(FCodePage))) return std::nullopt;
    if (!Spell(aHandle, platform::ToCodePage(FCodePage, text))) return std::nullopt;
    return text;
}

std::optional<THunHyphenRule> THunSpell::HyphenRuleOf(THunHandle aHandle, const std::u16string& aAff,
                                                     const std::u16string& aDic,
                                                     const std::optional<TDictionaryFiles>& aFiles,
                                                     const std::u16string& aKnownWord) const {
    if (!aFiles) return std::nullopt;
    const std::optional<std::string> aff = platform::ReadFileBytes(aAff);
    const std::optional<std::string> dic = aff ? platform::ReadFileBytes(aDic) : std::nullopt;
    // Read after Hunspell read them: the same files only if still unchanged.
    if (!dic || DictionaryFilesOf(aAff, aDic) != aFiles) return std::nullopt;
    std::optional<THunHyphenRule> rule = THunHyphenRule::Of(*aff, *dic);
    // Hunspell sets up its default break table only when it has read the
    // whole affix file; a line it could not read ends the reading early,
    // and then it splits nothing. A known word joined to itself shows it.
    const std::u16string joined = aKnownWord + u"-" + aKnownWord;
    if (rule && !(rule->Answers(joined) && Spell(aHandle, platform::ToCodePage(FCodePage, joined)))) rule.reset();
    return rule;
}

bool THunSpell::EnsureDictionary() {
    if (FStatus == stLoaded && FLibraryGeneration != FLibrary.Generation()) {
        // Another object released the library: this dictionary went with it.
        FDictionary.reset();
        FStatus = stUnloaded;
    }
    if (!FDictionary) InternalLoad();
    return FDictionary != nullptr;
}

bool THunSpell::Load() { return EnsureDictionary(); }

void THunSpell::Unload(bool aUnloadDLL) {
    if (FDictionary) {
        FDictionary.reset();
        FStatus = stLoaded;
    }
    if (aUnloadDLL) {
        FLibrary.FreeHunspellLibrary();
        FStatus = stUnloaded;
    }
}

std::string THunSpell::ToDictionaryBytes(unsigned aCodePage, std::string_view aWord) const {
    const unsigned from = EffectiveCodePage(aCodePage);
    const unsigned to = EffectiveCodePage(FCodePage);
    if (from == to) return std::string(aWord);
    return platform::ToCodePage(to, platform::FromCodePage(from, aWord));
}

bool THunSpell::Spell(THunHandle aHandle, const std::string& aDictionaryWord) const {
    return FLibrary.Spell(aHandle, aDictionaryWord.c_str());
}

bool THunSpell::Check(TAnsiText aWord) {
    if (!EnsureDictionary()) return false;
    return Spell(FDictionary->Handle(), ToDictionaryBytes(platform::kAnsiCodePage, aWord.Bytes));
}

bool THunSpell::Check(TUtf8Text aWord) {
    if (!EnsureDictionary()) return false;
    return Spell(FDictionary->Handle(), ToDictionaryBytes(platform::kUtf8CodePage, aWord.Bytes));
}

bool THunSpell::Ask(std::u16string_view aWord, std::uint32_t aHash) {
    if (!EnsureDictionary()) return false;
    // Keyed by the word as given: the apostrophe rule follows from it.
    THunAnswers& answers = FDictionary->Answers();
    if (const std::optional<bool> known = answers.Find(aWord, aHash)) return *known;
    if (FSharedAnswers) {
        if (const std::optional<bool> known = FSharedAnswers->Find(aWord, aHash)) {
            answers.Insert(aWord, aHash, *known);
            return *known;
        }
    }
    bool correct = false;
    if (const THunHyphenRule* rule = FDictionary->HyphenRule(); rule && rule->Answers(aWord)) {
        // Its parts asked as any word is: most are remembered already.
        correct = rule->Answer(aWord, [this](std::u16string_view aPart) { return Check(aPart); });
    } else {
        EncodeQuestion(aWord, FQuestion);
        correct = EffectiveCodePage(FCodePage) == platform::kUtf8CodePage
                      ? Spell(FDictionary->Handle(), FQuestion)
                      : Spell(FDictionary->Handle(), ToDictionaryBytes(platform::kUtf8CodePage, FQuestion));
    }
    answers.Insert(aWord, aHash, correct);
    if (FSharedAnswers) FSharedAnswers->Insert(aWord, aHash, correct);
    return correct;
}

int THunSpell::Suggest(const std::string& aDictionaryWord, TStringArray& aSuggestions) {
    char** list = nullptr;
    const THunHandle handle = FDictionary->Handle();
    const int count = FLibrary.Suggest(handle, aDictionaryWord.c_str(), &list);
    const SuggestionListGuard guard(FLibrary, handle, list, count);
    if (list && count > 0) {
        aSuggestions.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            aSuggestions.push_back(list[i] ? platform::FromCodePage(FCodePage, list[i]) : std::u16string());
    }
    return static_cast<int>(aSuggestions.size());
}

int THunSpell::GetSuggestions(TAnsiText aWord, TStringArray& aSuggestions) {
    aSuggestions.clear();
    if (!EnsureDictionary()) return 0;
    return Suggest(ToDictionaryBytes(platform::kAnsiCodePage, aWord.Bytes), aSuggestions);
}

int THunSpell::GetSuggestions(TUtf8Text aWord, TStringArray& aSuggestions) {
    aSuggestions.clear();
    if (!EnsureDictionary()) return 0;
    return Suggest(ToDictionaryBytes(platform::kUtf8CodePage, aWord.Bytes), aSuggestions);
}

int THunSpell::GetSuggestions(std::u16string_view aWord, TStringArray& aSuggestions) {
    const std::string utf8 = platform::ToUtf8(aWord);
    return GetSuggestions(TUtf8Text{utf8}, aSuggestions);
}

}  // namespace tivrel
