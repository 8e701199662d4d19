/* Loads libhunspell.dll the way the plug-in does (by path, entry points by
 * name) and checks a known word, a misspelling and its suggestions against
 * a real dictionary. Usage: smoke DLL AFF DIC; exit code 0 when all hold. */
#include <windows.h>
#include <stdio.h>
#include <string.h>

/* Runs the library's checks in stages: missing exports or a failed initialization end the run at
   once, while the checks on encoding, spelling and suggestions add to one failure count, so a
   single run reports them all. The function types repeat the library's signatures by hand, and a
   mismatch would go unnoticed by the compiler because the pointers are cast. */
typedef void* (*InitializeFn)(const char*, const char*);
typedef void (*UninitializeFn)(void*);
typedef int (*SpellFn)(void*, const char*);
typedef int (*SuggestFn)(void*, const char*, char***);
typedef void (*SuggestFreeFn)(void*, char**, int);
typedef char* (*EncodingFn)(void*);

/* Both the plug-in's names and Hunspell's own C API must be exported; hunspell_add is only looked
   up here, not called. */
static const char* const kEntryPoints[] = {
    "hunspell_initialize", "hunspell_uninitialize", "hunspell_spell", "hunspell_suggest",
    "hunspell_suggest_free", "hunspell_get_dic_encoding", "hunspell_add",
    "Hunspell_create", "Hunspell_destroy", "Hunspell_spell", "Hunspell_suggest",
    "Hunspell_free_list", "Hunspell_get_dic_encoding", "Hunspell_add"};

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: smoke DLL AFF DIC\n");
        return 2;
    }
    HMODULE dll = LoadLibraryA(argv[1]);
    if (!dll) {
        fprintf(stderr, "LoadLibrary failed: %lu\n", GetLastError());
        return 1;
    }
    int failures = 0;
    for (size_t i = 0; i < sizeof kEntryPoints / sizeof kEntryPoints[0]; ++i) {
        if (!GetProcAddress(dll, kEntryPoints[i])) {
            fprintf(stderr, "missing export %s\n", kEntryPoints[i]);
            ++failures;
        }
    }
    /* The pointers fetched below are called without a null test, so no missing export may get past
       here. */
    if (failures) return 1;

    InitializeFn initialize = (InitializeFn)(void*)GetProcAddress(dll, "hunspell_initialize");
    UninitializeFn uninitialize = (UninitializeFn)(void*)GetProcAddress(dll, "hunspell_uninitialize");
    SpellFn spell = (SpellFn)(void*)GetProcAddress(dll, "hunspell_spell");
    SuggestFn suggest = (SuggestFn)(void*)GetProcAddress(dll, "hunspell_suggest");
    SuggestFreeFn suggestFree = (SuggestFreeFn)(void*)GetProcAddress(dll, "hunspell_suggest_free");
    EncodingFn encoding = (EncodingFn)(void*)GetProcAddress(dll, "hunspell_get_dic_encoding");

    void* handle = initialize(argv[2], argv[3]);
    if (!handle) {
        fprintf(stderr, "hunspell_initialize failed\n");
        return 1;
    }
    const char* known = "\xD0\xBA\xD1\x83\xD1\x9B\xD0\xB0";           /* кућа */
    const char* misspelt = "\xD0\xBA\xD1\x83\xD1\x9B\xD0\xB0\xD0\xB0"; /* кућаа */
    /* The test words are UTF-8 bytes, so the results below mean something only with a UTF-8
       dictionary. */
    if (strcmp(encoding(handle), "UTF-8") != 0) {
        fprintf(stderr, "encoding is %s, expected UTF-8\n", encoding(handle));
        ++failures;
    }
    if (!spell(handle, known)) {
        fprintf(stderr, "known word rejected\n");
        ++failures;
    }
    if (spell(handle, misspelt)) {
        fprintf(stderr, "misspelling accepted\n");
        ++failures;
    }
    char** list = NULL;
    int count = suggest(handle, misspelt, &list);
    int found = 0;
    /* A count of 0, which hunspell_suggest also returns after an exception, leaves found at 0 and
       counts as a failure. */
    for (int i = 0; i < count; ++i) found |= strcmp(list[i], known) == 0;
    if (!found) {
        fprintf(stderr, "known word not among %d suggestions\n", count);
        ++failures;
    }
    /* The order matters: the list goes while its handle lives, and both before the library that
       allocated them is unloaded. */
    suggestFree(handle, list, count);
    uninitialize(handle);
    FreeLibrary(dll);
    if (!failures) printf("libhunspell.dll: exports, spell and suggest work\n");
    /* Several failures still give 1, which keeps 2 for wrong usage. */
    return failures ? 1 : 0;
}
