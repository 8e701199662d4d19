// A module-level reference to one object that something else owns (the
// plug-in's declaration, the current progress window). Two rules keep it
// from dangling: whoever frees the object empties the reference first
// (Release), and the object's destructor empties it if it still points to
// the object (Forget). Constant-initialised and trivially destructible, so
// static construction and destruction order never matter.
#pragma once

namespace tivrel::platform {

template <class T>
class TGlobalRef {
public:
    constexpr TGlobalRef() = default;
    TGlobalRef(const TGlobalRef&) = delete;
    TGlobalRef& operator=(const TGlobalRef&) = delete;

    T* Get() const { return FObject; }
    // Stores aObject when the reference is empty; a later object leaves it unchanged.
    void SetIfEmpty(T* aObject) {
        if (!FObject) FObject = aObject;
    }
    // Empties the reference and hands the object over to the caller.
    T* Release() {
        T* object = FObject;
        FObject = nullptr;
        return object;
    }
    // For a destructor: empties the reference if it still points to aObject.
    void Forget(const T* aObject) {
        if (FObject == aObject) FObject = nullptr;
    }

private:
    T* FObject = nullptr;
};

}  // namespace tivrel::platform
