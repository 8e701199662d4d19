// The Hunspell library, loaded at run time and shared by every dictionary of
// the plug-in. One object per plug-in module: its owner keeps it alive until
// every THunSpell bound to it is gone, then its destruction closes the kept
// dictionary and releases the library.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/library.h"
#include "platform/notifier.h"
#include "platform/system.h"
#include "speller/hunspell_dictionary.h"
#include "speller/hunspell_path.h"

namespace tivrel {

class IHunSharedAnswers;

class THunspellLibrary {
public:
    // aShortPathName stands in for the system's short names (tests turn them off).
    explicit THunspellLibrary(platform::Notifier& aNotifier = platform::SystemNotifier(),
                              TShortPathNameFn aShortPathName = platform::ShortPathName);
    ~THunspellLibrary();
    THunspellLibrary(const THunspellLibrary&) = delete;
    THunspellLibrary& operator=(const THunspellLibrary&) = delete;

    // The library's file name when none is given: "libhunspell.dll" on
    // Windows, Debian's "libhunspell-1.7.so.0" elsewhere.
    static std::u16string DefaultFileName();

    // Loads the library and resolves its entry points; true when all are
    // there. Answers true at once when already loaded. A failure is shown in
    // one message. Outside Windows, a missing file of the default name is
    // loaded from the system's library path instead.
    bool LoadHunspellLibrary(const std::u16string& aFileName);
    // Closes the kept dictionary and releases the library; every dictionary
    // opened from it is then gone.
    void FreeHunspellLibrary();

    // While set, the dictionary that a THunSpell lets go (by its destruction)
    // stays open here, so that the next THunSpell of the same unchanged files
    // takes it over with its answers instead of opening them again. One at a
    // time; for a library used from one thread. Clearing it closes the kept one.
    void SetKeepsDictionaryOpen(bool aKeep);
    // The kept dictionary when it was opened from exactly aFiles; else
    // nothing, and a kept dictionary of other files is closed.
    std::unique_ptr<THunDictionary> TakeKeptDictionary(const TDictionaryFiles& aFiles);
    // Keeps a dictionary let go, in place of an earlier one, or closes it
    // when nothing is kept or its files are unknown.
    void KeepDictionary(std::unique_ptr<THunDictionary> aDictionary);
    bool HoldsKeptDictionary() const { return FKept != nullptr; }

    // While set, a dictionary opened from this library asks aAnswers after
    // its own answers and files there what it asked Hunspell, when aAnswers
    // serves its files: for threads that check side by side with
    // dictionaries of their own. Set before they start; may be null.
    void ShareAnswers(IHunSharedAnswers* aAnswers) { FSharedAnswers = aAnswers; }
    IHunSharedAnswers* SharedAnswers() const { return FSharedAnswers; }

    bool Loaded() const { return FLoaded; }
    // Grows with every release, so that a dictionary can tell whether the
    // library it was opened from is still the one loaded.
    std::uint32_t Generation() const { return FGeneration; }

    // A file's path as the library's file functions take it.
    THunspellPath FilePath(const std::u16string& aPath) const { return HunspellPathOf(aPath, FShortPathName); }

    // The entry points. A call whose entry point is not resolved is skipped
    // and answers null, zero or an empty name.
    THunHandle Initialize(const char* aAffPath, const char* aDicPath) const;
    void Uninitialize(THunHandle aHandle) const;
    bool Spell(THunHandle aHandle, const char* aWord) const;
    int Suggest(THunHandle aHandle, const char* aWord, char*** aList) const;
    void SuggestFree(THunHandle aHandle, char** aList, int aCount) const;
    std::string DicEncoding(THunHandle aHandle) const;

private:
    // The plug-in's own convention (what the table of entry points names).
    using InitializeFn = THunHandle (*)(const char*, const char*);
    using UninitializeFn = void (*)(THunHandle);
    using SpellFn = int (*)(THunHandle, const char*);
    using SuggestFn = int (*)(THunHandle, const char*, char***);
    using SuggestFreeFn = void (*)(THunHandle, char**, int);
    using EncodingFn = char* (*)(THunHandle);
    using AddFn = int (*)(THunHandle, const char*);
    // Hunspell's own C interface differs in two calls.
    using HunSuggestFn = int (*)(THunHandle, char***, const char*);
    using HunFreeListFn = void (*)(THunHandle, char***, int);

    void Fail(std::u16string_view aMessage) const;
    bool ResolveEntryPoints();
    void ForgetEntryPoints();

    platform::Notifier& FNotifier;
    TShortPathNameFn FShortPathName;
    platform::DynamicLibrary FLibrary;
    bool FLoaded = false;
    std::uint32_t FGeneration = 0;
    bool FKeepsDictionaryOpen = false;
    // Declared after FLibrary: closed before the library goes.
    std::unique_ptr<THunDictionary> FKept;
    IHunSharedAnswers* FSharedAnswers = nullptr;

    InitializeFn FInitialize = nullptr;
    UninitializeFn FUninitialize = nullptr;
    SpellFn FSpell = nullptr;
    SuggestFn FSuggest = nullptr;
    HunSuggestFn FHunSuggest = nullptr;
    SuggestFreeFn FSuggestFree = nullptr;
    HunFreeListFn FHunFreeList = nullptr;
    EncodingFn FGetDicEncoding = nullptr;
    AddFn FAdd = nullptr;
};

}  // namespace tivrel
