// The declaration object: what the host reads about the plug-in (name,
// declaration record, function table) and the dispatcher of the run exports.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/host_records.h"

namespace tivrel {

using TProcessBegin = std::function<void(void* aParams)>;
using TProcessEnd = std::function<void()>;
using TProcessSegment = std::function<void*(TQASegmentInfo aSegInfo)>;
using TGetFirstResult = std::function<TQAPluginResult*()>;
using TGetNextResult = std::function<TQAPluginResult*()>;
using TGetFunctionName = std::function<const char*()>;

struct TQAPluginFunctionInfo {
    std::string FName;  // ANSI display name
    TProcessBegin FProcessBegin;
    TProcessEnd FProcessEnd;
    TProcessSegment FProcessSegment;
    TGetFirstResult FGetFirstResult;
    TGetNextResult FGetNextResult;
    TGetFunctionName FGetFunctionName;  // part of the table's shape; never set nor called
};

class TDeclareInfo {
public:
    // The first declaration constructed while the global reference is empty
    // becomes the global declaration; its destructor empties the reference.
    TDeclareInfo(std::u16string aName, std::u16string_view aDescription,
                 std::u16string_view aKeywords);
    virtual ~TDeclareInfo();
    TDeclareInfo(const TDeclareInfo&) = delete;
    TDeclareInfo& operator=(const TDeclareInfo&) = delete;

    virtual void LoadConfig() {}
    virtual void SaveConfig() {}

    const std::u16string& Name() const { return FName; }
    const char16_t* Description() const { return FInfo.Description; }
    std::uint16_t Version() const { return FInfo.Version; }
    std::uint16_t SourceLang() const { return FInfo.SourceLang; }
    std::uint16_t TargetLang() const { return FInfo.TargetLang; }
    int CurrentFunc() const { return FCurrentFunc; }
    void SetCurrentFunc(int aValue) { FCurrentFunc = aValue; }
    bool AllowsUnicode() const { return FInfo.AllowsUnicode != 0; }
    void SetAllowsUnicode(bool aValue) { FInfo.AllowsUnicode = aValue ? kQATrue : kQAFalse; }
    bool AllowsAnsi() const { return FInfo.AllowsAnsi != 0; }
    void SetAllowsAnsi(bool aValue) { FInfo.AllowsAnsi = aValue ? kQATrue : kQAFalse; }
    const std::u16string& ConfigFile() const { return FConfigFile; }

    // Appends a function; its index is the new table length.
    int AddFunction(std::string aName, TProcessBegin aProcessBegin, TProcessEnd aProcessEnd,
                    TProcessSegment aProcessSegment, TGetFirstResult aGetFirstResult,
                    TGetNextResult aGetNextResult);
    int FunctionCount() const { return static_cast<int>(FFunctions.size()); }

    // What the exports do with a valid declaration.
    TQAPluginDeclareInfo* Info() { return &FInfo; }
    int GetFirstFunction();
    int GetNextFunction();
    const char* GetFunctionName(int aIndex) const;  // "" for an invalid index
    void SetConfigFile(const char* aFileName);      // ANSI; nil gives ""
    void ProcessBegin(int aIndex, void* aParams);
    void ProcessEnd(int aIndex);
    void* ProcessSegment(int aIndex, TQASegmentInfo aSegInfo);
    TQAPluginResult* GetFirstResult(int aIndex);
    TQAPluginResult* GetNextResult(int aIndex);

private:
    const TQAPluginFunctionInfo* FunctionAt(int aIndex) const;

    std::u16string FName;
    TQAPluginDeclareInfo FInfo{};
    std::vector<TQAPluginFunctionInfo> FFunctions;
    std::int32_t FCurrentFunc = 0;
    std::u16string FConfigFile;
};

// The global declaration: empty until a declaration is constructed, emptied
// by whoever frees it (ReleaseGlobalDeclaration hands the object over) and,
// failing that, by the declaration's destructor.
TDeclareInfo* GlobalDeclaration();
TDeclareInfo* ReleaseGlobalDeclaration();

}  // namespace tivrel
