// What a module's load and unload leave behind in this process: handles,
// committed memory, thread-local storage indices.
#pragma once

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <climits>

namespace tivrel::tests {

// Handles open in this process. Wine's GetProcessHandleCount reports 0, so
// the handle table is probed.
inline int OpenHandles() {
    int count = 0;
    for (ULONG_PTR value = 4; value < 0x10000; value += 4) {
        DWORD flags = 0;
        count += GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) ? 1 : 0;
    }
    return count;
}

// The private memory committed to this process.
inline long long CommittedBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<long long>(counters.PagefileUsage);  // the commit charge; Wine leaves PrivateUsage at 0
}

// The index the next allocation of thread-local storage gets: indices that
// are never freed make it climb.
inline DWORD NextTlsIndex() {
    const DWORD index = TlsAlloc();
    if (index != TLS_OUT_OF_INDEXES) TlsFree(index);
    return index;
}

struct TKept {
    int handles;
    long long bytes;
};

// What a load and unload leaves behind shows in every round of cycles; the
// heap growing by a step now and then shows in one. So the quietest of the
// rounds tells what one round of aCycles cycles keeps.
template <class TCycle>
TKept KeptByQuietestRound(TCycle&& aCycle, int aRounds, int aCycles) {
    TKept least{INT_MAX, LLONG_MAX};
    for (int round = 0; round < aRounds; ++round) {
        const int handles = OpenHandles();
        const long long bytes = CommittedBytes();
        for (int i = 0; i < aCycles; ++i) aCycle();
        least.handles = std::min(least.handles, OpenHandles() - handles);
        least.bytes = std::min(least.bytes, CommittedBytes() - bytes);
    }
    return least;
}

}  // namespace tivrel::tests
