/* What the stand-in Hunspell library records for the tests; shared by the
 * library (C) and the tests (C++), so the layout cannot drift apart. */
#ifndef TIVREL_TESTS_SPELLER_FAKE_STATE_H
#define TIVREL_TESTS_SPELLER_FAKE_STATE_H

typedef struct FakeState {
    int initializeCalls;
    int uninitializeCalls;
    int spellCalls;
    int suggestCalls;
    int freeCalls;
    int lastFreeCount;
    char lastSpelled[256];
    char lastSuggested[256];
    char lastAffPath[1024];
} FakeState;

#endif
