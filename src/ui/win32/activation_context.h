// The common controls of the running Windows (version 6, themed) for the
// plug-in's own windows, whatever the host's manifest asks for: the plug-in
// carries a manifest that names them, and its windows are created and their
// messages handled while that manifest is the thread's activation context.
#pragma once

#include <windows.h>

#include "ui/win32/window_kit.h"

namespace tivrel::ui {

// The manifest resource of a DLL that its windows use.
inline constexpr ULONG_PTR kModuleManifestId = 2;

// A module's manifest as an activation context, released with its owner.
// When the module has no such manifest (or the system refuses it) the
// context is invalid and activating it does nothing: the windows then get
// whatever controls the host's context gives them.
class TActivationContext {
public:
    explicit TActivationContext(HMODULE aModule = ThisModule(), ULONG_PTR aResourceId = kModuleManifestId);
    ~TActivationContext();
    TActivationContext(const TActivationContext&) = delete;
    TActivationContext& operator=(const TActivationContext&) = delete;
    bool Valid() const { return FHandle != INVALID_HANDLE_VALUE; }
    HANDLE Handle() const { return FHandle; }

private:
    HANDLE FHandle = INVALID_HANDLE_VALUE;
};

// The context active on this thread for a scope; scopes nest and end in the
// reverse order, as the system requires.
class TActivationScope {
public:
    explicit TActivationScope(const TActivationContext& aContext);
    ~TActivationScope();
    TActivationScope(const TActivationScope&) = delete;
    TActivationScope& operator=(const TActivationScope&) = delete;
    bool Active() const { return FActive; }

private:
    ULONG_PTR FCookie = 0;
    bool FActive = false;
};

// The module's own context, active for as long as this lives (window
// creation and modal loops).
class TOwnControls {
public:
    explicit TOwnControls(HMODULE aModule = ThisModule()) : FContext(aModule), FScope(FContext) {}
    bool Active() const { return FScope.Active(); }
    const TActivationContext& Context() const { return FContext; }

private:
    TActivationContext FContext;
    TActivationScope FScope;
};

}  // namespace tivrel::ui
