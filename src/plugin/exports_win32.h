// Signatures of the plug-in's exports (stdcall, undecorated names in the
// export table). The host and the tests call them through these types.
#pragma once

#include <cstdint>

#include "host/host_records.h"

extern "C" {
const char16_t* __stdcall GetDeclareName();
tivrel::TQAPluginDeclareInfo* __stdcall GetDeclareInfo();
std::int32_t __stdcall GetFirstFunction();
std::int32_t __stdcall GetNextFunction();
const char* __stdcall GetFunctionName(std::int32_t aIndex);
void __stdcall SetConfigFile(const char* aFileName);
void __stdcall ProcessBegin(std::int32_t aIndex, void* aParams);
void* __stdcall ProcessSegment(std::int32_t aIndex, tivrel::TQASegmentInfo aSegInfo);
tivrel::TQAPluginResult* __stdcall GetFirstResult(std::int32_t aIndex);
tivrel::TQAPluginResult* __stdcall GetNextResult(std::int32_t aIndex);
void __stdcall ProcessEnd(std::int32_t aIndex);
}

namespace tivrel {
// Pointer types for LoadLibrary/GetProcAddress users (the test host, tests).
using PGetDeclareName = decltype(&::GetDeclareName);
using PGetDeclareInfo = decltype(&::GetDeclareInfo);
using PGetFirstFunction = decltype(&::GetFirstFunction);
using PGetNextFunction = decltype(&::GetNextFunction);
using PGetFunctionName = decltype(&::GetFunctionName);
using PSetConfigFile = decltype(&::SetConfigFile);
using PProcessBegin = decltype(&::ProcessBegin);
using PProcessSegment = decltype(&::ProcessSegment);
using PGetFirstResult = decltype(&::GetFirstResult);
using PGetNextResult = decltype(&::GetNextResult);
using PProcessEnd = decltype(&::ProcessEnd);
}  // namespace tivrel
