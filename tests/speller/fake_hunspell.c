/* A stand-in for the Hunspell library, so that tests can watch what the
 * binding passes and make it fail on purpose. Built three ways:
 * FAKE_OWN_NAMES exports the plug-in's entry points, FAKE_HUNSPELL_NAMES
 * Hunspell's own C interface, FAKE_PARTIAL only the first three entry points.
 *
 * Behaviour: an affix path containing "fail" makes initialisation answer
 * null; the encoding is taken from a "SET name" first line of the affix
 * file; "known" and "it's" are correct words, as long as the affix file
 * could be opened (like Hunspell, a file it cannot open leaves it knowing
 * nothing); "sugg" has two suggestions.
 * fake_state() exposes counters and the last words for the tests. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "fake_state.h"

#ifdef _WIN32
#define FAKE_EXPORT __declspec(dllexport)
#else
#define FAKE_EXPORT __attribute__((visibility("default")))
#endif

/* The partial library leaves some of these unexported. */
#define FAKE_INTERNAL static __attribute__((unused))

static FakeState state;
static char encoding[80]; /* as long as the line it is read from */
static int dictionary; /* its address is the handle */
static int filesRead;

FAKE_EXPORT FakeState* fake_state(void) { return &state; }
FAKE_EXPORT void fake_reset(void) { memset(&state, 0, sizeof state); }

static void copy(char* to, size_t size, const char* from) {
    snprintf(to, size, "%s", from ? from : "");
}

FAKE_INTERNAL void* fake_initialize(const char* aff, const char* dic) {
    (void)dic;
    ++state.initializeCalls;
    copy(state.lastAffPath, sizeof state.lastAffPath, aff);
    if (strstr(aff, "fail")) return NULL;
    copy(encoding, sizeof encoding, "ISO8859-1");
    FILE* file = fopen(aff, "rb");
    filesRead = file != NULL;
    if (file) {
        char line[80] = {0};
        if (fgets(line, sizeof line, file) && strncmp(line, "SET ", 4) == 0) {
            line[strcspn(line, "\r\n")] = 0;
            copy(encoding, sizeof encoding, line + 4);
        }
        fclose(file);
    }
    return &dictionary;
}

FAKE_INTERNAL void fake_uninitialize(void* handle) {
    (void)handle;
    ++state.uninitializeCalls;
}

FAKE_INTERNAL int fake_spell(void* handle, const char* word) {
    (void)handle;
    ++state.spellCalls;
    copy(state.lastSpelled, sizeof state.lastSpelled, word);
    return filesRead && (strcmp(word, "known") == 0 || strcmp(word, "it's") == 0);
}

FAKE_INTERNAL int fake_suggest(void* handle, const char* word, char*** list) {
    (void)handle;
    ++state.suggestCalls;
    copy(state.lastSuggested, sizeof state.lastSuggested, word);
    *list = NULL;
    if (strcmp(word, "sugg") != 0) return 0;
    char** result = (char**)malloc(2 * sizeof(char*));
    result[0] = (char*)malloc(8);
    strcpy(result[0], "first");
    result[1] = (char*)malloc(8);
    strcpy(result[1], "second");
    *list = result;
    return 2;
}

FAKE_INTERNAL void fake_free(void* handle, char** list, int count) {
    (void)handle;
    ++state.freeCalls;
    state.lastFreeCount = count;
    for (int i = 0; i < count; ++i) free(list[i]);
    free(list);
}

FAKE_INTERNAL char* fake_encoding(void* handle) {
    (void)handle;
    return encoding;
}

#if defined(FAKE_OWN_NAMES) || defined(FAKE_PARTIAL)
FAKE_EXPORT void* hunspell_initialize(const char* aff, const char* dic) { return fake_initialize(aff, dic); }
FAKE_EXPORT void hunspell_uninitialize(void* handle) { fake_uninitialize(handle); }
FAKE_EXPORT int hunspell_spell(void* handle, const char* word) { return fake_spell(handle, word); }
#endif

#if defined(FAKE_OWN_NAMES)
FAKE_EXPORT int hunspell_suggest(void* handle, const char* word, char*** list) {
    return fake_suggest(handle, word, list);
}
FAKE_EXPORT void hunspell_suggest_free(void* handle, char** list, int count) { fake_free(handle, list, count); }
FAKE_EXPORT char* hunspell_get_dic_encoding(void* handle) { return fake_encoding(handle); }
FAKE_EXPORT int hunspell_add(void* handle, const char* word) {
    (void)handle;
    (void)word;
    return 0;
}
#endif

#if defined(FAKE_HUNSPELL_NAMES)
FAKE_EXPORT void* Hunspell_create(const char* aff, const char* dic) { return fake_initialize(aff, dic); }
FAKE_EXPORT void Hunspell_destroy(void* handle) { fake_uninitialize(handle); }
FAKE_EXPORT int Hunspell_spell(void* handle, const char* word) { return fake_spell(handle, word); }
FAKE_EXPORT int Hunspell_suggest(void* handle, char*** list, const char* word) {
    return fake_suggest(handle, word, list);
}
/* Takes the list's address and empties it, as Hunspell's own does. */
FAKE_EXPORT void Hunspell_free_list(void* handle, char*** list, int count) {
    fake_free(handle, *list, count);
    *list = NULL;
}
FAKE_EXPORT char* Hunspell_get_dic_encoding(void* handle) { return fake_encoding(handle); }
FAKE_EXPORT int Hunspell_add(void* handle, const char* word) {
    (void)handle;
    (void)word;
    return 0;
}
#endif
