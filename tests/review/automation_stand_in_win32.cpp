// A stand-in automation server for the export tests: every object answers
// every member by name, and each call is appended to the file named by
// TIVREL_STAND_IN_LOG as one line:
//   Label.Member              a property read (Label.Member[1,2] with arguments)
//   Label.Member(a,b)         a method call
//   Label.Member := value     a property write
// An object's label is the line of the call that answered it, so a line shows
// the whole path from the application. The call whose line equals
// TIVREL_STAND_IN_FAIL fails with "Stand-in failure at LINE". Served classes:
// the ids of tests/review/automation_stand_in.h, as "Word.Application" and
// "Excel.Application".
#include <windows.h>

#include <oleauto.h>

#include <cstdio>
#include <string>
#include <vector>

#include "automation_stand_in.h"

namespace {

// Answers late-bound automation calls without any object model behind them and logs each one.
// DllGetClassObject hands out one of two static factories, and a factory creates a TRecorder
// labelled with its application's name. Invoke on a recorder builds the line for the call, logs it
// and usually answers with a new recorder labelled with that line, so a chain of calls can go on
// to any depth. The counter holds the number of living recorders, which DllCanUnloadNow reads.
LONG gObjects = 0;

std::wstring Environment(const wchar_t* aName) {
    wchar_t buffer[1024] = L"";
    const DWORD length = GetEnvironmentVariableW(aName, buffer, 1024);
    // A value that does not fit makes the call return the size it needs, 1024 or more here, and is
    // treated like an unset variable.
    return length > 0 && length < 1024 ? std::wstring(buffer, length) : std::wstring();
}

void Record(const std::wstring& aLine) {
    const std::wstring path = Environment(L"TIVREL_STAND_IN_LOG");
    if (path.empty()) return;
    // Opened and closed for each line, so the log can be read between calls and keeps its lines if
    // the process ends early.
    FILE* file = _wfopen(path.c_str(), L"ab");
    if (file == nullptr) return;
    const std::wstring line = aLine + L"\n";
    // The first call only measures. The length is passed explicitly, so no terminating null is
    // counted or written.
    const int size = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), bytes.data(), size, nullptr, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// Quotes keep the text "1" apart from the number 1. Other types show only their type number, so an
// object passed as an argument appears as ?9.
std::wstring Shown(const VARIANT& aValue) {
    switch (aValue.vt) {
    case VT_BOOL: return aValue.boolVal != VARIANT_FALSE ? L"true" : L"false";
    case VT_I4: return std::to_wstring(aValue.lVal);
    case VT_I2: return std::to_wstring(aValue.iVal);
    case VT_BSTR: return L"\"" + std::wstring(aValue.bstrVal != nullptr ? aValue.bstrVal : L"") + L"\"";
    default: return L"?" + std::to_wstring(aValue.vt);
    }
}

// Starts with one reference, owned by its creator, and deletes itself when the last one is
// released. Member ids belong to the single object, so an id obtained from one recorder means
// nothing to another.
class TRecorder final : public IDispatch {
public:
    explicit TRecorder(std::wstring aLabel) : FLabel(std::move(aLabel)) { InterlockedIncrement(&gObjects); }
    ~TRecorder() { InterlockedDecrement(&gObjects); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID aId, void** aObject) override {
        if (aObject == nullptr) return E_POINTER;
        if (IsEqualIID(aId, IID_IUnknown) || IsEqualIID(aId, IID_IDispatch)) {
            *aObject = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *aObject = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&FReferences)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&FReferences);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* aCount) override {
        *aCount = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    // Hands out ids as names are first asked for: the first name gets 1, the second 2, and a
    // repeated name its earlier id. Names are compared by exact case.
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* aNames, UINT aCount, LCID, DISPID* aIds) override {
        // More than one name means named arguments, which are not supported.
        if (aCount != 1) return DISP_E_UNKNOWNNAME;
        for (std::size_t i = 0; i < FNames.size(); ++i)
            if (FNames[i] == aNames[0]) {
                aIds[0] = static_cast<DISPID>(i + 1);
                return S_OK;
            }
        FNames.emplace_back(aNames[0]);
        aIds[0] = static_cast<DISPID>(FNames.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID aId, REFIID, LCID, WORD aFlags, DISPPARAMS* aParameters,
                                     VARIANT* aResult, EXCEPINFO* aException, UINT*) override {
        // Ids start at 1, so 0, the default member, and the negative standard ids are refused.
        if (aId < 1 || static_cast<std::size_t>(aId) > FNames.size()) return DISP_E_MEMBERNOTFOUND;
        std::wstring line = FLabel + L"." + FNames[static_cast<std::size_t>(aId - 1)];
        const UINT count = aParameters != nullptr ? aParameters->cArgs : 0;
        if (aFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
            line += L" := " + (count > 0 ? Shown(aParameters->rgvarg[0]) : L"?");
        } else {
            std::wstring arguments;
            // Arguments arrive last first, so for a call with (1,2) element 0 is 2. Counting down
            // restores the written order, and testing before the decrement keeps the unsigned
            // index valid when there are none.
            for (UINT i = count; i-- > 0;) arguments += (arguments.empty() ? L"" : L",") + Shown(aParameters->rgvarg[i]);
            // A call flagged as both method and property read is logged as a method.
            if (aFlags & DISPATCH_METHOD) line += L"(" + arguments + L")";
            else if (!arguments.empty()) line += L"[" + arguments + L"]";
        }
        // Logged before the failure check, so a call that is made to fail appears in the log too.
        Record(line);
        // With the variable unset this compares with an empty string, which no line equals, as
        // each has at least a dot.
        if (line == Environment(L"TIVREL_STAND_IN_FAIL")) {
            if (aException != nullptr) {
                *aException = EXCEPINFO{};
                aException->bstrSource = SysAllocString(L"Stand-in");
                // The caller takes over these strings and frees them.
                aException->bstrDescription = SysAllocString((L"Stand-in failure at " + line).c_str());
                aException->scode = E_FAIL;
            }
            return DISP_E_EXCEPTION;
        }
        if (aResult != nullptr) {
            VariantInit(aResult);
            // Answered with the number 0, because a caller reading a window handle expects a
            // number and not an object.
            if (FNames[static_cast<std::size_t>(aId - 1)] == L"HWnd") {
                aResult->vt = VT_I4;
                aResult->lVal = 0;
            } else if (!(aFlags & DISPATCH_PROPERTYPUT)) {
                aResult->vt = VT_DISPATCH;
                // The recorder's first reference passes to the caller with the result, so no
                // AddRef is needed.
                aResult->pdispVal = new TRecorder(line);
            }
        }
        return S_OK;
    }

private:
    LONG FReferences = 1;
    std::wstring FLabel;
    std::vector<std::wstring> FNames;
};

// Lives as a static object for as long as the module is loaded, which is why QueryInterface hands
// out the pointer without counting.
class TFactory final : public IClassFactory {
public:
    explicit TFactory(const wchar_t* aProgId) : FProgId(aProgId) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID aId, void** aObject) override {
        if (IsEqualIID(aId, IID_IUnknown) || IsEqualIID(aId, IID_IClassFactory)) {
            *aObject = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *aObject = nullptr;
        return E_NOINTERFACE;
    }
    // Static objects: counting references would only say what the module knows.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* aOuter, REFIID aId, void** aObject) override {
        if (aOuter != nullptr) return CLASS_E_NOAGGREGATION;
        Record(L"new " + std::wstring(FProgId));
        auto* application = new TRecorder(FProgId);
        // On success the caller holds a second reference and the Release below drops the
        // creator's. If the interface is refused, that Release deletes the recorder.
        const HRESULT result = application->QueryInterface(aId, aObject);
        application->Release();
        return result;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    // The pointer is kept, not the text, so it must be given a string that lasts, such as a
    // literal.
    const wchar_t* FProgId;
};

TFactory gWordFactory(L"Word.Application");
TFactory gExcelFactory(L"Excel.Application");

}  // namespace

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID aClass, REFIID aId, void** aObject) {
    if (IsEqualCLSID(aClass, tivrel::testing::kStandInWordClass)) return gWordFactory.QueryInterface(aId, aObject);
    if (IsEqualCLSID(aClass, tivrel::testing::kStandInExcelClass)) return gExcelFactory.QueryInterface(aId, aObject);
    *aObject = nullptr;
    return CLASS_E_CLASSNOTAVAILABLE;
}

// Neither the factories nor LockServer count here; only living recorders keep the module loaded.
extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllCanUnloadNow() { return gObjects == 0 ? S_OK : S_FALSE; }
