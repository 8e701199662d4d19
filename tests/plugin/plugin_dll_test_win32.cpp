// The built plug-in DLL, seen exactly as the host sees it: loaded with
// LoadLibrary, every export called through typed stdcall pointers.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "plugin/exports_win32.h"
#include "process_resources_win32.h"
#include "tools/host/plugin_module.h"
#include "tools/host/review_driver_win32.h"
#include "ui/win32/activation_context.h"

namespace tivrel {
namespace {

std::wstring PluginPath() {
    wchar_t exe[MAX_PATH];
    // Passing no module gives the path of the test program, beside which the DLL is expected.
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring path(exe);
    // The +1 keeps the separator itself, so the DLL name can be appended directly.
    return path.substr(0, path.find_last_of(L"\\/") + 1) + L"TivrelQASpellerH_sr_BA_cyr.dll";
}

// A fresh load per test: the declaration object is built on load.
class PluginDll : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        const std::wstring path = PluginPath();
        ASSERT_TRUE(plugin.Load(std::u16string(path.begin(), path.end()), error)) << error;
        // GetModuleHandleW adds no reference: the handle is valid only while the plug-in object
        // keeps the DLL loaded, and it must not be freed here. The call also has to follow Load,
        // as it finds only modules already in the process.
        module = GetModuleHandleW(path.c_str());
        ASSERT_NE(module, nullptr);
    }
    tools::PluginModule plugin;
    HMODULE module = nullptr;
};

TEST_F(PluginDll, ExportsByOrdinalAreTheNamedOnes) {
    // The ordinals are part of the interface just like the names, because a caller may look up a
    // function by either. Renumbering an export breaks the first kind of caller even though every
    // name still resolves.
    const struct {
        int ordinal;
        const char* name;
    } table[] = {{11, "GetDeclareName"}, {8, "GetDeclareInfo"},  {10, "GetFirstFunction"},
                 {9, "GetNextFunction"}, {1, "GetFunctionName"}, {7, "SetConfigFile"},
                 {6, "ProcessBegin"},    {4, "ProcessSegment"},  {3, "GetFirstResult"},
                 {2, "GetNextResult"},   {5, "ProcessEnd"}};
    for (const auto& e : table) {
        FARPROC byName = GetProcAddress(module, e.name);
        // MAKEINTRESOURCEA puts the number in the place of the name pointer, which GetProcAddress
        // recognises as an ordinal.
        FARPROC byOrdinal = GetProcAddress(module, MAKEINTRESOURCEA(e.ordinal));
        EXPECT_NE(byName, nullptr) << e.name;
        EXPECT_EQ(byName, byOrdinal) << e.name;
    }
    // Only undecorated names are exported.
    EXPECT_EQ(GetProcAddress(module, "GetDeclareName@0"), nullptr);
    // The decorated stdcall form adds an underscore and the byte size of the arguments, here 24.
    EXPECT_EQ(GetProcAddress(module, "_ProcessSegment@24"), nullptr);
}

TEST_F(PluginDll, ExportDirectoryCarriesTheModuleName) {
    // A module handle is the address at which the image is mapped, so the offsets in its headers
    // can be added to it directly.
    const auto* base = reinterpret_cast<const BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    // Has to be checked before the optional header is used: a 64-bit image lays it out
    // differently, and the data directory would be read from the wrong place.
    ASSERT_EQ(nt->FileHeader.Machine, IMAGE_FILE_MACHINE_I386);
    const auto& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
    EXPECT_STREQ(reinterpret_cast<const char*>(base + exports->Name),
                 "TivrelQASpellerH_sr_BA_cyr.dll");
    // This counts the slots of the address table, gaps between ordinals included. Eleven therefore
    // means that ordinals 1 to 11 are used without a hole.
    EXPECT_EQ(exports->NumberOfFunctions, 11u);
}

TEST_F(PluginDll, DeclarationAsTheHostReadsIt) {
    EXPECT_EQ(std::u16string(plugin.GetDeclareName()), u"Spellcheck");
    TQAPluginDeclareInfo* info = plugin.GetDeclareInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(plugin.GetDeclareInfo(), info);  // stable address
    const auto* bytes = reinterpret_cast<const BYTE*>(info);
    // The fields are read at fixed byte offsets, not through the struct, so that a changed packing
    // or field size shows up here. The first number takes 2 bytes and the two texts 512 each (256
    // UTF-16 units), which gives 2 + 512 = 514 and 514 + 512 = 1026. Three 16-bit fields follow,
    // and the 32-bit ones start at 1032.
    auto u16 = [&](int offset) { std::uint16_t v; std::memcpy(&v, bytes + offset, 2); return v; };
    auto u32 = [&](int offset) { std::uint32_t v; std::memcpy(&v, bytes + offset, 4); return v; };
    EXPECT_EQ(u16(0), 0);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(bytes + 2)), u"Spell checker");
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(bytes + 514)),
              u"Spelling, spell check");
    EXPECT_EQ(u16(1026), 0);
    EXPECT_EQ(u16(1028), 0);
    EXPECT_EQ(u16(1030), 0);
    EXPECT_EQ(u32(1032), 0u);
    EXPECT_EQ(u32(1036), 0xFFFFFFFFu);
}

TEST_F(PluginDll, FunctionEnumerationOnAFreshLoad) {
    EXPECT_EQ(plugin.GetNextFunction(), 0);  // before GetFirstFunction
    EXPECT_EQ(plugin.GetFirstFunction(), 1);
    // Once the single function has been given out, further calls keep returning 0 and don't start
    // over.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(plugin.GetNextFunction(), 0);
    EXPECT_STREQ(plugin.GetFunctionName(1), "Serbian (Cyrillic)");
    // An unknown index yields an empty string and never null, so a host may read the name without
    // checking.
    for (int bad : {0, 2, -1}) {
        const char* name = plugin.GetFunctionName(bad);
        ASSERT_NE(name, nullptr);
        EXPECT_STREQ(name, "");
    }
    // Nothing comes back to compare; the calls only have to return, with null as well as with a
    // path.
    plugin.SetConfigFile(nullptr);
    plugin.SetConfigFile("C:\\cfg\\TivrelPlugin.xml");
}

TEST_F(PluginDll, InvalidIndicesReachNoCallback) {
    // Function 1 is the only one, so the calls below use indices on both sides of it, and the
    // results must be null.
    TQASegmentInfo info{"a", "b", u"a", u"b", reinterpret_cast<void*>(7)};
    plugin.ProcessBegin(-1, nullptr);
    EXPECT_EQ(plugin.ProcessSegment(2, info), nullptr);
    EXPECT_EQ(plugin.ProcessSegment(0, info), nullptr);
    EXPECT_EQ(plugin.GetFirstResult(0), nullptr);
    EXPECT_EQ(plugin.GetNextResult(2), nullptr);
    plugin.ProcessEnd(5);
}

TEST_F(PluginDll, IntakeOfOddSegmentsNeitherCrashesNorReports) {
    // 1 << 20 characters make a text of 2 MB in UTF-16.
    const std::u16string big(1 << 20, u'ш');
    // The high half is followed by a space and the low half preceded by one, so neither can be
    // joined into a pair.
    const std::u16string lone(u"\xD800 реч \xDC00");
    const TQASegmentInfo segments[] = {
        {nullptr, nullptr, nullptr, nullptr, nullptr},
        {"", "", u"", u"", reinterpret_cast<void*>(1)},
        {nullptr, "ansi only", nullptr, nullptr, reinterpret_cast<void*>(2)},
        {nullptr, nullptr, u"", big.c_str(), reinterpret_cast<void*>(3)},
        {nullptr, nullptr, lone.c_str(), lone.c_str(), reinterpret_cast<void*>(4)},
    };
    // The review dialog opens on GetFirstResult; it is answered with Cancel.
    tools::ReviewDriver driver(tools::ReviewDriver::Answer::ReviewCancel);
    // The second run shows that ProcessEnd leaves the plug-in ready for another ProcessBegin.
    for (int run = 0; run < 2; ++run) {
        plugin.ProcessBegin(1, nullptr);
        for (const TQASegmentInfo& s : segments) EXPECT_EQ(plugin.ProcessSegment(1, s), nullptr);
        // The results are asked for only after all segments are in, since this call starts the
        // review.
        EXPECT_EQ(plugin.GetFirstResult(1), nullptr);
        EXPECT_EQ(plugin.GetNextResult(1), nullptr);
        plugin.ProcessEnd(1);
    }
}

// The plug-in's windows get the themed controls of version 6 from its own
// manifest, whatever the host's (here: the test program's, which has none).
TEST_F(PluginDll, ItsManifestGivesItsWindowsTheVersionSixControls) {
    // 24 is the resource type RT_MANIFEST.
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(ui::kModuleManifestId), MAKEINTRESOURCEW(24));
    ASSERT_NE(resource, nullptr) << "no manifest resource";
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, resource)));
    // Resource data has no closing zero, so the length must come from SizeofResource.
    const std::string manifest(bytes, SizeofResource(module, resource));
    EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);

    // A push button tells its ideal size only in version 6.
    auto idealSizeAnswered = [] {
        // Which version of the Button class is used depends on the activation context in force at
        // this moment, so a new button is made for every question. Without WS_VISIBLE it never
        // appears on screen.
        HWND button = CreateWindowExW(0, L"Button", L"Cancel", WS_POPUP | BS_PUSHBUTTON, 0, 0, 80, 25, nullptr,
                                      nullptr, GetModuleHandleW(nullptr), nullptr);
        SIZE size{};
        // The null check comes first so that no message is sent without a window. The size starts
        // at zero, and a positive width proves that the control really filled it in.
        const bool answered = button != nullptr && SendMessageW(button, BCM_GETIDEALSIZE, 0,
                                                                reinterpret_cast<LPARAM>(&size)) && size.cx > 0;
        if (button != nullptr) DestroyWindow(button);
        return answered;
    };
    EXPECT_FALSE(idealSizeAnswered()) << "the host's context has no version 6";
    {
        // The context is active only within this block. The same question before and after it must
        // fail, which shows that the host's own windows are not affected.
        const ui::TOwnControls themed(module);
        ASSERT_TRUE(themed.Active());
        // Called while the context is active, so that the classes come from version 6 of the
        // library.
        ui::InitCommonControlClasses(ICC_STANDARD_CLASSES);
        EXPECT_TRUE(idealSizeAnswered());
    }
    EXPECT_FALSE(idealSizeAnswered()) << "the context ends with its scope";
}

// A module without the manifest (or a system that refuses it) activates
// nothing, and windows are still made.
TEST(ActivationContext, WithoutAManifestNothingIsActivatedAndWindowsStillWork) {
    // The test program has no manifest of its own, so its module handle serves as the failing
    // case.
    const ui::TOwnControls none(GetModuleHandleW(nullptr));
    EXPECT_FALSE(none.Context().Valid());
    EXPECT_FALSE(none.Active());
    const ui::TActivationContext missing(nullptr);
    EXPECT_FALSE(missing.Valid());
    // A scope over an invalid context must be harmless both when it is made and when it ends.
    const ui::TActivationScope scope(missing);
    EXPECT_FALSE(scope.Active());
    HWND button = CreateWindowExW(0, L"Button", L"OK", WS_POPUP, 0, 0, 80, 25, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    EXPECT_NE(button, nullptr);
    DestroyWindow(button);
}

// The quietest round must keep neither a handle nor more than a few pages.
TEST(PluginDllLifetime, LoadAndUnloadCyclesLeaveNothingBehind) {
    const std::wstring path = PluginPath();
    auto cycle = [&path] {
        // Loads the DLL directly, so that the one FreeLibrary below matches the one reference
        // taken here.
        HMODULE m = LoadLibraryW(path.c_str());
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(FreeLibrary(m));
    };
    for (int i = 0; i < 10; ++i) cycle();  // the first loads fill caches
    constexpr int kCycles = 25;
    const tests::TKept kept = tests::KeptByQuietestRound(cycle, 4, kCycles);
    // At most zero and not exactly zero, because the process may also close handles of its own in
    // the meantime.
    EXPECT_LE(kept.handles, 0) << "handles kept by " << kCycles << " cycles";
    // 16 KB are four pages of 4 KB. A leak of just one page per cycle would come to 25 * 4 KB =
    // 100 KB and fail.
    EXPECT_LE(kept.bytes, 16 * 1024) << "bytes kept by " << kCycles << " cycles";
}

TEST(PluginDllLifetime, LoadingAndUnloadingRepeatedly) {
    const std::wstring path = PluginPath();
    for (int i = 0; i < 5; ++i) {
        HMODULE m = LoadLibraryW(path.c_str());
        ASSERT_NE(m, nullptr);
        // FARPROC says nothing about the real signature, so the pointer is cast to the declared
        // type before the call; otherwise the calling convention and result would not match.
        auto name = reinterpret_cast<PGetDeclareName>(
            reinterpret_cast<void*>(GetProcAddress(m, "GetDeclareName")));
        ASSERT_NE(name, nullptr);
        // The text is copied and compared before FreeLibrary, as the returned pointer may lead
        // into the DLL's own memory.
        EXPECT_EQ(std::u16string(name()), u"Spellcheck");
        EXPECT_TRUE(FreeLibrary(m));
    }
}

}  // namespace
}  // namespace tivrel
