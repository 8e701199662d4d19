#include "speller/hunspell_library.h"

#include "platform/system.h"
#include "speller/speller_messages.h"

namespace tivrel {
namespace {

template <typename Fn>
Fn Resolve(const platform::DynamicLibrary& aLibrary, const char* aName) {
    return reinterpret_cast<Fn>(aLibrary.Symbol(aName));
}

#ifndef _WIN32
std::u16string FileNamePart(const std::u16string& aPath) {
    const std::size_t slash = aPath.find_last_of(u"/\\");
    return slash == std::u16string::npos ? aPath : aPath.substr(slash + 1);
}
#endif

}  // namespace

THunspellLibrary::THunspellLibrary(platform::Notifier& aNotifier, TShortPathNameFn aShortPathName)
    : FNotifier(aNotifier), FShortPathName(aShortPathName) {}

THunspellLibrary::~THunspellLibrary() { FreeHunspellLibrary(); }

std::u16string THunspellLibrary::DefaultFileName() {
#ifdef _WIN32
    return u"libhunspell.dll";
#else
    return u"libhunspell-1.7.so.0";
#endif
}

bool THunspellLibrary::LoadHunspellLibrary(const std::u16string& aFileName) {
    std::u16string fileName = aFileName.empty() ? DefaultFileName() : aFileName;
    if (FLoaded) return true;
#ifndef _WIN32
    // Debian installs the library system-wide; one beside the module wins.
    if (!platform::FileExists(fileName) && FileNamePart(fileName) == DefaultFileName())
        fileName = DefaultFileName();
#endif
    // A library kept after a failed resolution is not the one asked for now.
    FreeHunspellLibrary();
    if (!FLibrary.Open(fileName)) {
        // The system's text does not always name the file.
        std::u16string reason = FLibrary.LastError();
        if (reason.find(fileName) == std::u16string::npos) reason += (reason.empty() ? u"" : u"\n") + fileName;
        Fail(u"LoadLibrary: " + reason);
        return false;
    }
    if (!ResolveEntryPoints()) {
        Fail(u"Cannot load library: " + fileName);
        return false;
    }
    FLoaded = true;
    return true;
}

void THunspellLibrary::Fail(std::u16string_view aMessage) const {
    FNotifier.Show(aMessage, kSpellerMessageCaption, platform::Notifier::Kind::Error);
}

bool THunspellLibrary::ResolveEntryPoints() {
    // The plug-in's names first; Hunspell's own C interface where a library
    // offers only that. The first missing one ends the load.
    FInitialize = Resolve<InitializeFn>(FLibrary, "hunspell_initialize");
    if (!FInitialize) FInitialize = Resolve<InitializeFn>(FLibrary, "Hunspell_create");
    if (!FInitialize) return false;

    FUninitialize = Resolve<UninitializeFn>(FLibrary, "hunspell_uninitialize");
    if (!FUninitialize) FUninitialize = Resolve<UninitializeFn>(FLibrary, "Hunspell_destroy");
    if (!FUninitialize) return false;

    FSpell = Resolve<SpellFn>(FLibrary, "hunspell_spell");
    if (!FSpell) FSpell = Resolve<SpellFn>(FLibrary, "Hunspell_spell");
    if (!FSpell) return false;

    FSuggest = Resolve<SuggestFn>(FLibrary, "hunspell_suggest");
    if (!FSuggest) FHunSuggest = Resolve<HunSuggestFn>(FLibrary, "Hunspell_suggest");
    if (!FSuggest && !FHunSuggest) return false;

    FSuggestFree = Resolve<SuggestFreeFn>(FLibrary, "hunspell_suggest_free");
    if (!FSuggestFree) FHunFreeList = Resolve<HunFreeListFn>(FLibrary, "Hunspell_free_list");
    if (!FSuggestFree && !FHunFreeList) return false;

    FGetDicEncoding = Resolve<EncodingFn>(FLibrary, "hunspell_get_dic_encoding");
    if (!FGetDicEncoding) FGetDicEncoding = Resolve<EncodingFn>(FLibrary, "Hunspell_get_dic_encoding");
    if (!FGetDicEncoding) return false;

    // Never called; a library without it is not the one we expect.
    FAdd = Resolve<AddFn>(FLibrary, "hunspell_add");
    if (!FAdd) FAdd = Resolve<AddFn>(FLibrary, "Hunspell_add");
    return FAdd != nullptr;
}

void THunspellLibrary::ForgetEntryPoints() {
    FInitialize = nullptr;
    FUninitialize = nullptr;
    FSpell = nullptr;
    FSuggest = nullptr;
    FHunSuggest = nullptr;
    FSuggestFree = nullptr;
    FHunFreeList = nullptr;
    FGetDicEncoding = nullptr;
    FAdd = nullptr;
}

void THunspellLibrary::SetKeepsDictionaryOpen(bool aKeep) {
    FKeepsDictionaryOpen = aKeep;
    if (!aKeep) FKept.reset();
}

// A library that keeps nothing is never written to here: the batch checker's
// workers share one library, each with dictionaries of its own.
std::unique_ptr<THunDictionary> THunspellLibrary::TakeKeptDictionary(const TDictionaryFiles& aFiles) {
    if (!FKept) return nullptr;
    if (FKept->Files() == aFiles) return std::move(FKept);
    FKept.reset();
    return nullptr;
}

void THunspellLibrary::KeepDictionary(std::unique_ptr<THunDictionary> aDictionary) {
    if (!FKeepsDictionaryOpen) return;  // aDictionary closes as it goes
    FKept.reset();
    if (aDictionary && aDictionary->Alive() && aDictionary->Files())
        FKept = std::move(aDictionary);
}

void THunspellLibrary::FreeHunspellLibrary() {
    FKept.reset();  // while its handle is still the library's
    if (!FLibrary.IsOpen()) return;
    // Pointers into the released code must not be called again.
    ForgetEntryPoints();
    FLibrary.Close();
    FLoaded = false;
    ++FGeneration;
}

THunHandle THunspellLibrary::Initialize(const char* aAffPath, const char* aDicPath) const {
    return FInitialize ? FInitialize(aAffPath, aDicPath) : nullptr;
}

void THunspellLibrary::Uninitialize(THunHandle aHandle) const {
    if (FUninitialize) FUninitialize(aHandle);
}

bool THunspellLibrary::Spell(THunHandle aHandle, const char* aWord) const {
    return FSpell && FSpell(aHandle, aWord) != 0;
}

int THunspellLibrary::Suggest(THunHandle aHandle, const char* aWord, char*** aList) const {
    *aList = nullptr;
    if (FSuggest) return FSuggest(aHandle, aWord, aList);
    if (FHunSuggest) return FHunSuggest(aHandle, aList, aWord);
    return 0;
}

void THunspellLibrary::SuggestFree(THunHandle aHandle, char** aList, int aCount) const {
    if (FSuggestFree) {
        FSuggestFree(aHandle, aList, aCount);
    } else if (FHunFreeList) {
        // Hunspell's own call takes the list's address and empties it.
        FHunFreeList(aHandle, &aList, aCount);
    }
}

std::string THunspellLibrary::DicEncoding(THunHandle aHandle) const {
    if (!FGetDicEncoding) return {};
    const char* name = FGetDicEncoding(aHandle);
    return name ? std::string(name) : std::string();
}

}  // namespace tivrel
