/*
 * Wraps a manifest resource as an activation context and makes it current for a scope. The context
 * must outlive each scope that uses it, and an invalid one leaves the thread's current context in
 * force.
 */
#include "ui/win32/activation_context.h"

namespace tivrel::ui {

TActivationContext::TActivationContext(HMODULE aModule, ULONG_PTR aResourceId) {
    if (aModule == nullptr) return;
    ACTCTXW context{};
    context.cbSize = sizeof(context);
    context.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
    context.hModule = aModule;
    context.lpResourceName = MAKEINTRESOURCEW(aResourceId);
    // Without a manifest resource this fails: the windows keep the host's controls.
    FHandle = CreateActCtxW(&context);
}

TActivationContext::~TActivationContext() {
    if (Valid()) ReleaseActCtx(FHandle);
}

TActivationScope::TActivationScope(const TActivationContext& aContext) {
    if (aContext.Valid()) FActive = ActivateActCtx(aContext.Handle(), &FCookie) != FALSE;
}

TActivationScope::~TActivationScope() {
    // The cookie belongs to the activating thread, so the scope must end there.
    if (FActive) DeactivateActCtx(0, FCookie);
}

}  // namespace tivrel::ui
