// The plug-in links its C++ runtime statically (Win32 thread model), and
// that runtime creates locks that it never destroys: at load the lock of
// function-local statics and the unwinder's lock of registered frame tables,
// with the first exception the lock of emulated thread-local storage. Each
// is a semaphore, so every LoadLibrary and FreeLibrary of the plug-in left
// two or three kernel handles in the host.
//
// - The runtime's lock functions are defined here in place of libgcc's (the
//   linker then leaves libgcc's out; should it ever need them, the duplicate
//   symbols stop the link), built on slim reader/writer locks, which hold no
//   kernel object and need no freeing.
// - The unwinder and the thread-local storage have their lock code built in
//   and create their semaphores through their import of CreateSemaphoreW.
//   That import slot is defined here: it records what the runtime creates,
//   and the unload closes it.
#include "plugin/static_runtime_win32.h"

#include <algorithm>
#include <cstddef>  // the runtime's configuration, before its lock header

#include <bits/gthr.h>
#include <windows.h>

#if !defined(__GTHREAD_HIDE_WIN32API) || defined(__GTHREAD_MUTEX_INIT) || \
    !defined(__GTHREAD_RECURSIVE_MUTEX_INIT_DEFAULT)
#error "the plug-in is built with the Win32 thread model of GCC 12 (a toolchain with another lock layout needs its own review)"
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

// Semaphores the runtime created through its import: the unwinder's and the
// thread-local storage's locks.
constexpr LONG kRecordedMax = 4;
HANDLE gRecorded[kRecordedMax] = {};
LONG gRecordedCount = 0;

HANDLE WINAPI RecordedCreateSemaphore(LPSECURITY_ATTRIBUTES aAttributes, LONG aInitial,
                                      LONG aMaximum, LPCWSTR aName) {
    HANDLE semaphore =
        CreateSemaphoreExW(aAttributes, aInitial, aMaximum, aName, 0, SEMAPHORE_ALL_ACCESS);
    if (semaphore) {
        const LONG slot = InterlockedIncrement(&gRecordedCount) - 1;
        if (slot < kRecordedMax) gRecorded[slot] = semaphore;  // beyond: left open
    }
    return semaphore;
}

}  // namespace

extern "C" {

// The slot that the runtime's calls of CreateSemaphoreW go through; defined
// here, the system's import of that function is not linked at all.
extern decltype(&CreateSemaphoreW) const RuntimeCreateSemaphoreSlot asm("__imp__CreateSemaphoreW@16");
decltype(&CreateSemaphoreW) const RuntimeCreateSemaphoreSlot = &RecordedCreateSemaphore;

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

int __gthr_win32_key_create(__gthread_key_t* aKey, void (*aDestructor)(void*)) {
    const DWORD index = TlsAlloc();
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
    const LONG count = std::min(gRecordedCount, kRecordedMax);
    for (LONG i = 0; i < count; ++i) CloseHandle(gRecorded[i]);
    gRecordedCount = 0;
}

}  // namespace tivrel
