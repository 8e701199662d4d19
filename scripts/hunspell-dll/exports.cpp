// The entry points that the plug-in resolves by name (exported through
// libhunspell.def). They forward to Hunspell's C API, reorder arguments where
// the plug-in's convention differs, and stop every C++ exception here: the
// caller is plain C and cannot unwind it.
#include "hunspell.h"

extern "C" {

Hunhandle* hunspell_initialize(const char* affPath, const char* dicPath) {
    try {
        return Hunspell_create(affPath, dicPath);
    } catch (...) {
        return nullptr;
    }
}

void hunspell_uninitialize(Hunhandle* handle) {
    try {
        Hunspell_destroy(handle);
    } catch (...) {
    }
}

// Nonzero when the word is correct; a failure counts as misspelled.
int hunspell_spell(Hunhandle* handle, const char* word) {
    try {
        return Hunspell_spell(handle, word);
    } catch (...) {
        return 0;
    }
}

int hunspell_suggest(Hunhandle* handle, const char* word, char*** suggestions) {
    *suggestions = nullptr;
    try {
        return Hunspell_suggest(handle, suggestions, word);
    } catch (...) {
        *suggestions = nullptr;
        return 0;
    }
}

// Takes the array itself (not its address) and frees it with its strings.
void hunspell_suggest_free(Hunhandle* handle, char** suggestions, int count) {
    try {
        Hunspell_free_list(handle, &suggestions, count);
    } catch (...) {
    }
}

char* hunspell_get_dic_encoding(Hunhandle* handle) {
    try {
        return Hunspell_get_dic_encoding(handle);
    } catch (...) {
        return nullptr;
    }
}

// Adds a word to the run-time dictionary; nonzero on failure.
int hunspell_add(Hunhandle* handle, const char* word) {
    try {
        return Hunspell_add(handle, word);
    } catch (...) {
        return 1;
    }
}

}  // extern "C"
