/*
 * Builds the declaration record and function table that the host reads, and routes the host's
 * numbered calls to the callbacks registered through AddFunction. Function indexes start at 1, and
 * 0 means none. Every dispatch looks its entry up through FunctionAt, so a bad index or an empty
 * callback does nothing or gives null. Enumeration keeps its position in the object:
 * GetFirstFunction rewinds the cursor and GetNextFunction moves it on.
 */
#include "host/declare_info.h"

#include <algorithm>

#include "platform/global_ref.h"
#include "platform/system.h"
#include "platform/text.h"

namespace tivrel {
namespace {

constinit platform::TGlobalRef<TDeclareInfo> gDeclaration;

// Same size as the buffer the host's own plug-ins expand %username% into.
constexpr std::size_t kUserNameBuffer = 200;

void CopyDescription(TQAPluginDescription& aField, std::u16string_view aText) {
    // One unit is kept back for the terminator: a text of 300 code units is cut to its first 255.
    const std::size_t n = std::min<std::size_t>(aText.size(), kDescriptionLength - 1);
    std::copy_n(aText.begin(), n, aField);
    aField[n] = u'\0';
}

}  // namespace

TDeclareInfo* GlobalDeclaration() { return gDeclaration.Get(); }

TDeclareInfo* ReleaseGlobalDeclaration() { return gDeclaration.Release(); }

TDeclareInfo::TDeclareInfo(std::u16string aName, std::u16string_view aDescription,
                           std::u16string_view aKeywords)
    : FName(std::move(aName)) {
    gDeclaration.SetIfEmpty(this);
    SetAllowsUnicode(false);
    SetAllowsAnsi(false);
    CopyDescription(FInfo.Description, aDescription);
    CopyDescription(FInfo.Keywords, aKeywords);
    std::u16string user = platform::ExpandEnvironment(u"%username%");
    // The limit counts the terminator, so at most 199 code units of the name reach the file name.
    if (user.size() >= kUserNameBuffer) user.resize(kUserNameBuffer - 1);
    FConfigFile = u"TivrelPlugin." + FName + u"." + user + u".xml";
}

// Forget compares pointers, so destroying a declaration that never became the global one leaves
// the reference alone.
TDeclareInfo::~TDeclareInfo() { gDeclaration.Forget(this); }

int TDeclareInfo::AddFunction(std::string aName, TProcessBegin aProcessBegin,
                              TProcessEnd aProcessEnd, TProcessSegment aProcessSegment,
                              TGetFirstResult aGetFirstResult, TGetNextResult aGetNextResult) {
    // The trailing {} leaves FGetFunctionName empty. Growth may move the entries, so a pointer
    // from FunctionAt or GetFunctionName must not be kept across a later AddFunction.
    FFunctions.push_back(TQAPluginFunctionInfo{std::move(aName), std::move(aProcessBegin),
                                               std::move(aProcessEnd), std::move(aProcessSegment),
                                               std::move(aGetFirstResult),
                                               std::move(aGetNextResult), {}});
    return FunctionCount();
}

int TDeclareInfo::GetFirstFunction() {
    FCurrentFunc = 1;
    return GetNextFunction();
}

int TDeclareInfo::GetNextFunction() {
    // The cursor stops one past the end, so repeated calls keep giving 0. With two functions the
    // enumeration yields 1, 2, 0, 0. It also yields 0 while the cursor still has its initial 0.
    if (FCurrentFunc < 1 || FCurrentFunc > FunctionCount()) return 0;
    return FCurrentFunc++;
}

const TQAPluginFunctionInfo* TDeclareInfo::FunctionAt(int aIndex) const {
    if (aIndex < 1 || aIndex > FunctionCount()) return nullptr;
    return &FFunctions[static_cast<std::size_t>(aIndex - 1)];
}

const char* TDeclareInfo::GetFunctionName(int aIndex) const {
    const TQAPluginFunctionInfo* f = FunctionAt(aIndex);
    return f ? f->FName.c_str() : "";
}

void TDeclareInfo::SetConfigFile(const char* aFileName) {
    FConfigFile = aFileName ? platform::FromAnsi(aFileName) : std::u16string();
}

void TDeclareInfo::ProcessBegin(int aIndex, void* aParams) {
    if (const TQAPluginFunctionInfo* f = FunctionAt(aIndex); f && f->FProcessBegin)
        f->FProcessBegin(aParams);
}

void TDeclareInfo::ProcessEnd(int aIndex) {
    if (const TQAPluginFunctionInfo* f = FunctionAt(aIndex); f && f->FProcessEnd) f->FProcessEnd();
}

void* TDeclareInfo::ProcessSegment(int aIndex, TQASegmentInfo aSegInfo) {
    const TQAPluginFunctionInfo* f = FunctionAt(aIndex);
    // The record is passed by value, but its texts are still the host's memory.
    return f && f->FProcessSegment ? f->FProcessSegment(aSegInfo) : nullptr;
}

TQAPluginResult* TDeclareInfo::GetFirstResult(int aIndex) {
    const TQAPluginFunctionInfo* f = FunctionAt(aIndex);
    return f && f->FGetFirstResult ? f->FGetFirstResult() : nullptr;
}

TQAPluginResult* TDeclareInfo::GetNextResult(int aIndex) {
    const TQAPluginFunctionInfo* f = FunctionAt(aIndex);
    return f && f->FGetNextResult ? f->FGetNextResult() : nullptr;
}

}  // namespace tivrel
