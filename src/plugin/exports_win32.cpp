// The eleven functions the host calls. Each one catches everything: no C++
// exception may unwind into the host's stack frames.
#include <windows.h>

#include "host/declare_info.h"
#include "plugin/exports_win32.h"

using tivrel::GlobalDeclaration;
using tivrel::TQAPluginDeclareInfo;
using tivrel::TQAPluginResult;
using tivrel::TQASegmentInfo;

namespace {

// Callers name Result explicitly, because a plain nullptr as fallback would otherwise be deduced
// as its own type and not as the pointer returned.
template <typename Result, typename Body>
Result Guarded(Result aFallback, Body aBody) noexcept {
    try {
        return aBody();
    } catch (...) {
        return aFallback;
    }
}

// For exports without a result: an exception ends the call quietly, and the host gets no sign of
// it.
template <typename Body>
void Guarded(Body aBody) noexcept {
    try {
        aBody();
    } catch (...) {
    }
}

}  // namespace

extern "C" {

const char16_t* __stdcall GetDeclareName() {
    return Guarded<const char16_t*>(nullptr, [] {
        auto* d = GlobalDeclaration();
        return d ? d->Name().c_str() : nullptr;
    });
}

TQAPluginDeclareInfo* __stdcall GetDeclareInfo() {
    return Guarded<TQAPluginDeclareInfo*>(nullptr, [] {
        auto* d = GlobalDeclaration();
        return d ? d->Info() : nullptr;
    });
}

// Zero stands for a missing declaration and for an exception alike; the host cannot tell them
// apart.
std::int32_t __stdcall GetFirstFunction() {
    return Guarded<std::int32_t>(0, [] {
        auto* d = GlobalDeclaration();
        return d ? d->GetFirstFunction() : 0;
    });
}

std::int32_t __stdcall GetNextFunction() {
    return Guarded<std::int32_t>(0, [] {
        auto* d = GlobalDeclaration();
        return d ? d->GetNextFunction() : 0;
    });
}

// The fallback is an empty string rather than null, and as a literal it outlives the call.
const char* __stdcall GetFunctionName(std::int32_t aIndex) {
    return Guarded<const char*>("", [aIndex] {
        auto* d = GlobalDeclaration();
        return d ? d->GetFunctionName(aIndex) : "";
    });
}

void __stdcall SetConfigFile(const char* aFileName) {
    Guarded([aFileName] {
        if (auto* d = GlobalDeclaration()) d->SetConfigFile(aFileName);
    });
}

void __stdcall ProcessBegin(std::int32_t aIndex, void* aParams) {
    Guarded([aIndex, aParams] {
        if (auto* d = GlobalDeclaration()) d->ProcessBegin(aIndex, aParams);
    });
}

// The record arrives by value, and under stdcall this function removes it from the stack, so its
// layout must match the host's exactly. Capturing it by reference is enough, as the body runs
// before the return.
void* __stdcall ProcessSegment(std::int32_t aIndex, TQASegmentInfo aSegInfo) {
    return Guarded<void*>(nullptr, [aIndex, &aSegInfo] {
        auto* d = GlobalDeclaration();
        return d ? d->ProcessSegment(aIndex, aSegInfo) : nullptr;
    });
}

TQAPluginResult* __stdcall GetFirstResult(std::int32_t aIndex) {
    return Guarded<TQAPluginResult*>(nullptr, [aIndex] {
        auto* d = GlobalDeclaration();
        return d ? d->GetFirstResult(aIndex) : nullptr;
    });
}

// Null is also the answer when the declaration is missing or the body throws.
TQAPluginResult* __stdcall GetNextResult(std::int32_t aIndex) {
    return Guarded<TQAPluginResult*>(nullptr, [aIndex] {
        auto* d = GlobalDeclaration();
        return d ? d->GetNextResult(aIndex) : nullptr;
    });
}

// Without a declaration this does nothing, like the other exports that return void.
void __stdcall ProcessEnd(std::int32_t aIndex) {
    Guarded([aIndex] {
        if (auto* d = GlobalDeclaration()) d->ProcessEnd(aIndex);
    });
}

}  // extern "C"
