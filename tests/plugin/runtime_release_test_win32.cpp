// What the DLLs with a static C++ runtime leave in the host after they are
// unloaded: the spelling library as the plug-in uses it, and a probe that
// throws.
#include <windows.h>

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>

#include "process_resources_win32.h"

namespace tivrel {
namespace {

std::wstring BinFolder() {
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring path(exe);
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

template <class TFunction>
TFunction* Entry(HMODULE aModule, const char* aName) {
    return reinterpret_cast<TFunction*>(reinterpret_cast<void*>(GetProcAddress(aModule, aName)));
}

// Each load opens the dictionary and checks a word, as a run of the plug-in
// does: the library's runtime then has created its locks.
TEST(HunspellDllLifetime, LoadCheckAndUnloadCyclesLeaveNothingBehind) {
    const std::wstring bin = BinFolder();
    const std::wstring dll = bin + L"libhunspell.dll";
    const std::string folder(bin.begin(), bin.end());  // the build folder is ASCII
    const std::string aff = folder + "sr_BA_cyr.aff", dic = folder + "sr_BA_cyr.dic";
    auto cycle = [&] {
        HMODULE m = LoadLibraryW(dll.c_str());
        ASSERT_NE(m, nullptr);
        auto initialize = Entry<void*(const char*, const char*)>(m, "hunspell_initialize");
        auto spell = Entry<int(void*, const char*)>(m, "hunspell_spell");
        auto uninitialize = Entry<void(void*)>(m, "hunspell_uninitialize");
        ASSERT_TRUE(initialize && spell && uninitialize);
        void* handle = initialize(aff.c_str(), dic.c_str());
        ASSERT_NE(handle, nullptr);
        EXPECT_NE(spell(handle, "\xD0\xBA\xD1\x83\xD1\x9B\xD0\xB0"), 0);  // кућа
        uninitialize(handle);
        EXPECT_TRUE(FreeLibrary(m));
    };
    for (int i = 0; i < 3; ++i) cycle();  // the first loads fill caches
    constexpr int kCycles = 6;  // each opens the whole dictionary
    const tests::TKept kept = tests::KeptByQuietestRound(cycle, 3, kCycles);
    EXPECT_LE(kept.handles, 0) << "handles kept by " << kCycles << " cycles";
    EXPECT_LE(kept.bytes, 16 * 1024) << "bytes kept by " << kCycles << " cycles";
}

std::wstring ProbePath() { return BinFolder() + L"tivrel_runtime_probe.dll"; }

// The runtime keeps its thread-local data under an index of its own, taken
// with the first exception of a load.
TEST(RuntimeProbeLifetime, ThrowingLoadsLeaveNoThreadLocalIndexNorHandle) {
    const std::wstring dll = ProbePath();
    auto cycle = [&dll] {
        HMODULE m = LoadLibraryW(dll.c_str());
        ASSERT_NE(m, nullptr);
        auto throwAndCatch = Entry<int(int)>(m, "ThrowAndCatch");
        ASSERT_NE(throwAndCatch, nullptr);
        EXPECT_EQ(throwAndCatch(1), 1);
        EXPECT_EQ(throwAndCatch(0), 0);
        EXPECT_TRUE(FreeLibrary(m));
    };
    for (int i = 0; i < 3; ++i) cycle();
    constexpr int kCycles = 20;
    const DWORD index = tests::NextTlsIndex();
    const tests::TKept kept = tests::KeptByQuietestRound(cycle, 1, kCycles);
    EXPECT_EQ(tests::NextTlsIndex(), index) << "indices kept by " << kCycles << " cycles";
    EXPECT_LE(kept.handles, 0) << "handles kept by " << kCycles << " cycles";
}

// A host thread that threw inside the DLL may end only after the unload: its
// thread-local data is then never visited again, and the index is still freed.
TEST(RuntimeProbeLifetime, AThreadThatThrewMayOutliveTheUnload) {
    const std::wstring dll = ProbePath();
    const DWORD index = tests::NextTlsIndex();
    for (int i = 0; i < 5; ++i) {
        HMODULE m = LoadLibraryW(dll.c_str());
        ASSERT_NE(m, nullptr);
        auto throwAndCatch = Entry<int(int)>(m, "ThrowAndCatch");
        ASSERT_NE(throwAndCatch, nullptr);
        std::promise<int> thrown;
        std::promise<void> unloaded;
        std::thread host([&, unloadedLater = unloaded.get_future()] {
            thrown.set_value(throwAndCatch(1));
            unloadedLater.wait();
        });
        EXPECT_EQ(thrown.get_future().get(), 1);
        EXPECT_TRUE(FreeLibrary(m));
        unloaded.set_value();
        host.join();
    }
    EXPECT_EQ(tests::NextTlsIndex(), index);
}

}  // namespace
}  // namespace tivrel
