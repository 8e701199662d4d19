// The plug-in and its spelling library link their C++ runtime statically
// (Win32 thread model), and that runtime creates locks that it never
// destroys: at load the lock of function-local statics and the unwinder's
// lock of registered frame tables, with the first exception the lock of
// emulated thread-local storage. Each is a semaphore, so every LoadLibrary
// and FreeLibrary of such a DLL left two or three kernel handles in the
// host; a load that threw also left the emulated thread-local storage's
// index allocated for good.
//
// - The runtime's lock functions are defined here in place of libgcc's (the
//   linker then leaves libgcc's out; should it ever need them, the duplicate
//   symbols stop the link), built on slim reader/writer locks, which hold no
//   kernel object and need no freeing.
// - The unwinder and the thread-local storage have their lock code built in
//   and create their semaphores through their import of CreateSemaphoreW;
//   the thread-local storage takes its index through its import of
//   TlsAlloc. Those import slots are defined here: they record what the
//   runtime creates, and the unload closes and frees it.
#include "plugin/static_runtime_win32.h"

#include <algorithm>
#include <cstddef>  // the runtime's configuration, before its lock header

#include <bits/gthr.h>
#include <windows.h>

#if !defined(__GTHREAD_HIDE_WIN32API) || defined(__GTHREAD_MUTEX_INIT) || \
    !defined(__GTHREAD_RECURSIVE_MUTEX_INIT_DEFAULT)
#error "this runtime code is for the Win32 thread model of GCC 12 (a toolchain with another lock layout needs its own review)"
#endif

namespace __gnu_cxx {
void __freeres() noexcept;  // the runtime's own, declared in no header
}

namespace {

// The lock lives in the semaphore's slot: one pointer, zero when free, so the
// runtime's static initialisers ({-1, 0}) give a valid unlocked lock.
static_assert(sizeof(SRWLOCK) == sizeof(void*));
static_assert(sizeof(LONG) == sizeof(long) && sizeof(LONG) == sizeof(int));
static_assert(sizeof(__gthread_mutex_t) == sizeof(long) + sizeof(void*));
static_assert(sizeof(__gthread_recursive_mutex_t) == 3 * sizeof(long) + sizeof(void*));

PSRWLOCK LockOf(void** aSlot) { return reinterpret_cast<PSRWLOCK>(aSlot); }

LONG Load(const volatile long* aValue) {
    return InterlockedCompareExchange(const_cast<volatile LONG*>(aValue), 0, 0);
}

// A few things of one kind that the runtime created, for the unload; any
// beyond that stay as before (a load creates at most two semaphores and one
// index).
template <class T>
class TRecorded {
public:
    void Add(T aItem) {
        const LONG slot = InterlockedIncrement(&FCount) - 1;
        if (slot < kMax) FItems[slot] = aItem;
    }
    // Only at unload, when nothing of the runtime runs any more.
    template <class TRelease>
    void ReleaseEach(TRelease aRelease) {
        const LONG count = std::min(FCount, kMax);
        for (LONG i = 0; i < count; ++i) aRelease(FItems[i]);
        FCount = 0;
    }

private:
    static constexpr LONG kMax = 4;
    T FItems[kMax] = {};
    LONG FCount = 0;
};

struct TRuntimeRecord {
    TRecorded<HANDLE> FSemaphores;  // the unwinder's and the thread-local storage's locks
    TRecorded<DWORD> FTlsIndices;   // the thread-local storage's, which it never frees
};

// The runtime calls the import slots without any context, so what they
// record lives in static storage: constant-initialised, it is there before
// the runtime's first call, with no constructor or guard to run.
TRuntimeRecord& Recorded() {
    static constinit TRuntimeRecord record;
    return record;
}

HANDLE WINAPI RecordedCreateSemaphore(LPSECURITY_ATTRIBUTES aAttributes, LONG aInitial,
                                      LONG aMaximum, LPCWSTR aName) {
    HANDLE semaphore =
        CreateSemaphoreExW(aAttributes, aInitial, aMaximum, aName, 0, SEMAPHORE_ALL_ACCESS);
    if (semaphore) Recorded().FSemaphores.Add(semaphore);
    return semaphore;
}

// The system's TlsAlloc, looked up: the import slot of that name is this
// file's own.
DWORD SystemTlsAlloc() {
    const auto allocate = reinterpret_cast<DWORD(WINAPI*)()>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "TlsAlloc")));
    if (!allocate) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return TLS_OUT_OF_INDEXES;
    }
    return allocate();
}

DWORD WINAPI RecordedTlsAlloc() {
    const DWORD index = SystemTlsAlloc();
    if (index != TLS_OUT_OF_INDEXES) Recorded().FTlsIndices.Add(index);
    return index;
}

}  // namespace

extern "C" {

// The slots that the runtime's calls of CreateSemaphoreW and TlsAlloc go
// through; defined here, the system's imports of those functions are not
// linked at all (and the slots must be globals of these names).
extern decltype(&CreateSemaphoreW) const RuntimeCreateSemaphoreSlot asm("__imp__CreateSemaphoreW@16");
decltype(&CreateSemaphoreW) const RuntimeCreateSemaphoreSlot = &RecordedCreateSemaphore;
extern decltype(&TlsAlloc) const RuntimeTlsAllocSlot asm("__imp__TlsAlloc@0");
decltype(&TlsAlloc) const RuntimeTlsAllocSlot = &RecordedTlsAlloc;

// The C runtime's: forgets the destructor that it runs for a key whenever a
// thread ends.
int __mingwthr_remove_key_dtor(DWORD aKey);

int __gthr_win32_once(__gthread_once_t* aOnce, void (*aFunc)()) {
    if (!aOnce || !aFunc) return ERROR_INVALID_PARAMETER;
    volatile LONG* done = reinterpret_cast<volatile LONG*>(&aOnce->done);
    if (InterlockedCompareExchange(done, 0, 0)) return 0;
    if (InterlockedIncrement(&aOnce->started) == 0) {  // starts at -1
        aFunc();
        InterlockedExchange(done, TRUE);
    } else {
        while (!InterlockedCompareExchange(done, 0, 0)) Sleep(0);
    }
    return 0;
}

// Keys that the C++ library creates through this function it also deletes
// (from static destructors, after the unload's release): they are not
// recorded.
int __gthr_win32_key_create(__gthread_key_t* aKey, void (*aDestructor)(void*)) {
    const DWORD index = SystemTlsAlloc();
    if (index == TLS_OUT_OF_INDEXES) return static_cast<int>(GetLastError());
    *aKey = index;
    // The C runtime runs the destructor for each thread that ends.
    return __mingwthr_key_dtor(index, aDestructor);
}

int __gthr_win32_key_delete(__gthread_key_t aKey) {
    return TlsFree(aKey) ? 0 : static_cast<int>(GetLastError());
}

void* __gthr_win32_getspecific(__gthread_key_t aKey) {
    const DWORD error = GetLastError();  // TlsGetValue clobbers it
    void* value = TlsGetValue(aKey);
    SetLastError(error);
    return value;
}

int __gthr_win32_setspecific(__gthread_key_t aKey, const void* aValue) {
    return TlsSetValue(aKey, const_cast<void*>(aValue)) ? 0 : static_cast<int>(GetLastError());
}

void __gthr_win32_mutex_init_function(__gthread_mutex_t* aMutex) {
    aMutex->counter = -1;
    InitializeSRWLock(LockOf(&aMutex->sema));
}

void __gthr_win32_mutex_destroy(__gthread_mutex_t*) {}

int __gthr_win32_mutex_lock(__gthread_mutex_t* aMutex) {
    AcquireSRWLockExclusive(LockOf(&aMutex->sema));
    return 0;
}

int __gthr_win32_mutex_trylock(__gthread_mutex_t* aMutex) {
    return TryAcquireSRWLockExclusive(LockOf(&aMutex->sema)) ? 0 : 1;
}

int __gthr_win32_mutex_unlock(__gthread_mutex_t* aMutex) {
    ReleaseSRWLockExclusive(LockOf(&aMutex->sema));
    return 0;
}

// A recursive lock: the owning thread's id and its depth beside the lock;
// only the owner ever finds its own id there.
void __gthr_win32_recursive_mutex_init_function(__gthread_recursive_mutex_t* aMutex) {
    aMutex->counter = -1;
    aMutex->depth = 0;
    aMutex->owner = 0;
    InitializeSRWLock(LockOf(&aMutex->sema));
}

int __gthr_win32_recursive_mutex_destroy(__gthread_recursive_mutex_t*) { return 0; }

int __gthr_win32_recursive_mutex_lock(__gthread_recursive_mutex_t* aMutex) {
    const DWORD self = GetCurrentThreadId();
    if (static_cast<DWORD>(Load(reinterpret_cast<volatile long*>(&aMutex->owner))) != self) {
        AcquireSRWLockExclusive(LockOf(&aMutex->sema));
        InterlockedExchange(reinterpret_cast<volatile LONG*>(&aMutex->owner), static_cast<LONG>(self));
    }
    ++aMutex->depth;
    return 0;
}

int __gthr_win32_recursive_mutex_trylock(__gthread_recursive_mutex_t* aMutex) {
    const DWORD self = GetCurrentThreadId();
    if (static_cast<DWORD>(Load(reinterpret_cast<volatile long*>(&aMutex->owner))) != self) {
        if (!TryAcquireSRWLockExclusive(LockOf(&aMutex->sema))) return 1;
        InterlockedExchange(reinterpret_cast<volatile LONG*>(&aMutex->owner), static_cast<LONG>(self));
    }
    ++aMutex->depth;
    return 0;
}

int __gthr_win32_recursive_mutex_unlock(__gthread_recursive_mutex_t* aMutex) {
    if (--aMutex->depth == 0) {
        InterlockedExchange(reinterpret_cast<volatile LONG*>(&aMutex->owner), 0);
        ReleaseSRWLockExclusive(LockOf(&aMutex->sema));
    }
    return 0;
}

}  // extern "C"

namespace tivrel {

void ReleaseStaticRuntime() noexcept {
    __gnu_cxx::__freeres();
    // The unwinder still takes its lock while its frame tables are
    // deregistered after this; a lock that nobody contends never touches its
    // semaphore.
    Recorded().FSemaphores.ReleaseEach([](HANDLE aSemaphore) { CloseHandle(aSemaphore); });
    // The C runtime ran the index's destructor for this thread just before
    // (in its thread-local storage callback) and no thread runs it after.
    // Freeing the index clears it in every thread; what other threads kept
    // under it stays theirs, as it did before.
    Recorded().FTlsIndices.ReleaseEach([](DWORD aIndex) {
        __mingwthr_remove_key_dtor(aIndex);
        TlsFree(aIndex);
    });
}

}  // namespace tivrel
