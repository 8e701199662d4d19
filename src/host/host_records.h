// Records shared with the host application. Their binary layout is fixed: the
// host is a 32-bit program that reads and writes them at these offsets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tivrel {

// 32-bit boolean of the host interface: 0 is false, anything else true.
using TQABool = std::uint32_t;
inline constexpr TQABool kQATrue = 0xFFFFFFFFu;
inline constexpr TQABool kQAFalse = 0;

struct TQASegmentInfo {
    const char* Source;       // ANSI source text or nil
    const char* Target;       // ANSI target text or nil
    const char16_t* WSource;  // UTF-16 source text or nil
    const char16_t* WTarget;  // UTF-16 target text or nil
    void* SegId;              // the host's identifier, handed back untouched

    // Each prefers one form and falls back to the other; nil gives "".
    std::u16string SourceAsString() const;
    std::u16string TargetAsString() const;
    std::string SourceAsAnsiString() const;
    std::string TargetAsAnsiString() const;
};

#pragma pack(push, 1)
struct TQAPluginResultOptions {
    std::uint16_t StructVersion;
    TQABool Sorted;
    TQABool Groupable;
};
#pragma pack(pop)

struct TQAPluginResult {
    const char16_t* Text;
    void* SegId;
    TQAPluginResultOptions* Options;
};

inline constexpr int kDescriptionLength = 256;  // code units, NUL included
using TQAPluginDescription = char16_t[kDescriptionLength];

#pragma pack(push, 1)
struct TQAPluginDeclareInfo {
    std::uint16_t StructVersion;
    TQAPluginDescription Description;
    TQAPluginDescription Keywords;
    std::uint16_t Version;
    std::uint16_t SourceLang;
    std::uint16_t TargetLang;
    TQABool AllowsUnicode;
    TQABool AllowsAnsi;
};
#pragma pack(pop)

static_assert(sizeof(TQAPluginResultOptions) == 10);
static_assert(offsetof(TQAPluginResultOptions, Sorted) == 2);
static_assert(offsetof(TQAPluginResultOptions, Groupable) == 6);
static_assert(sizeof(TQAPluginDescription) == 512);
static_assert(sizeof(TQAPluginDeclareInfo) == 1040);
static_assert(offsetof(TQAPluginDeclareInfo, Description) == 2);
static_assert(offsetof(TQAPluginDeclareInfo, Keywords) == 514);
static_assert(offsetof(TQAPluginDeclareInfo, Version) == 1026);
static_assert(offsetof(TQAPluginDeclareInfo, SourceLang) == 1028);
static_assert(offsetof(TQAPluginDeclareInfo, TargetLang) == 1030);
static_assert(offsetof(TQAPluginDeclareInfo, AllowsUnicode) == 1032);
static_assert(offsetof(TQAPluginDeclareInfo, AllowsAnsi) == 1036);

// The pointer-bearing records match the host only in the 32-bit build.
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(TQASegmentInfo) == 20);
static_assert(offsetof(TQASegmentInfo, Target) == 4);
static_assert(offsetof(TQASegmentInfo, WSource) == 8);
static_assert(offsetof(TQASegmentInfo, WTarget) == 12);
static_assert(offsetof(TQASegmentInfo, SegId) == 16);
static_assert(sizeof(TQAPluginResult) == 12);
static_assert(offsetof(TQAPluginResult, SegId) == 4);
static_assert(offsetof(TQAPluginResult, Options) == 8);
#endif

}  // namespace tivrel
