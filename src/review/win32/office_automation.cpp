/*
 * Starts Word or Excel through COM, pastes the clipboard into a new document or workbook and makes
 * the application visible. The steps go through TObject, which looks a member up by name, packs
 * the arguments into VARIANTs and wraps an answered object as another TObject, so calls can be
 * chained. A failed step throws TCallFailed; the two public functions catch it, show its message
 * and quit the application, while a failure to create the application leaves them as
 * TAutomationError. Both declare the apartment first, so that the automation objects are released
 * before COM is uninitialised.
 */
#include "review/win32/office_automation.h"

#include <windows.h>

#include <oleauto.h>

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "platform/win32/wide.h"

namespace tivrel::office_automation {

namespace {

using platform::detail::Narrow;

// COM for this thread while it lives; left alone when the thread already had
// another apartment.
class TComApartment {
public:
    // S_FALSE, meaning COM was already initialised in this mode, counts as success and needs its
    // own CoUninitialize. RPC_E_CHANGED_MODE is a failure, and the destructor then leaves the
    // other apartment's count untouched.
    TComApartment() : FResult(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~TComApartment() {
        if (SUCCEEDED(FResult)) CoUninitialize();
    }
    TComApartment(const TComApartment&) = delete;
    TComApartment& operator=(const TComApartment&) = delete;

private:
    HRESULT FResult;
};

// Owns one VARIANT: clearing it frees the string or releases the object it holds. It cannot be
// copied, since two owners would free the same content twice.
class TVariant {
public:
    TVariant() { VariantInit(&FValue); }
    ~TVariant() { VariantClear(&FValue); }
    TVariant(const TVariant&) = delete;
    TVariant& operator=(const TVariant&) = delete;
    VARIANT& Value() { return FValue; }

private:
    VARIANT FValue;
};

// Gives the system's text followed by the code, as in "... (error 0x80020006)", or "Automation
// error 0x80020006" when the system has no text for it. In that case the buffer stays null and the
// length is 0.
std::u16string SystemMessage(HRESULT aResult) {
    wchar_t* buffer = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, static_cast<DWORD>(aResult), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text(buffer != nullptr ? buffer : L"", length);
    if (buffer != nullptr) LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) text.pop_back();
    char code[32];
    std::snprintf(code, sizeof(code), "error 0x%08lX", static_cast<unsigned long>(aResult));
    // The code is plain ASCII, so widening it char by char gives valid UTF-16.
    const std::u16string codeText(code, code + std::char_traits<char>::length(code));
    return text.empty() ? u"Automation " + codeText : Narrow(text) + u" (" + codeText + u")";
}

// What a failed Invoke says: the server's own description when it gave one.
std::u16string CallMessage(HRESULT aResult, EXCEPINFO& aException) {
    // A server may put off filling in the strings until asked, so this must run before the
    // description is read.
    if (aResult == DISP_E_EXCEPTION && aException.pfnDeferredFillIn != nullptr) aException.pfnDeferredFillIn(&aException);
    std::u16string message;
    if (aResult == DISP_E_EXCEPTION && aException.bstrDescription != nullptr)
        message = reinterpret_cast<const char16_t*>(aException.bstrDescription);
    // The caller of Invoke owns these three strings. The description was copied above, and
    // SysFreeString accepts null.
    SysFreeString(aException.bstrSource);
    SysFreeString(aException.bstrDescription);
    SysFreeString(aException.bstrHelpFile);
    if (!message.empty()) return message;
    // DISP_E_EXCEPTION only says that the server raised an error; scode holds the actual one if
    // the server set it.
    return SystemMessage(aResult == DISP_E_EXCEPTION && FAILED(aException.scode) ? aException.scode : aResult);
}

// A call after the application started failed.
struct TCallFailed {
    std::u16string Message;
};

using TArgument = std::variant<bool, int, const wchar_t*>;

// One automation object, its members called by name.
class TObject {
public:
    TObject() = default;
    // Takes over the caller's reference without AddRef; the destructor gives it back.
    explicit TObject(IDispatch* aTaken) : FDispatch(aTaken) {}
    ~TObject() {
        if (FDispatch != nullptr) FDispatch->Release();
    }
    // The source is left empty, so the reference is released once.
    TObject(TObject&& aOther) noexcept : FDispatch(std::exchange(aOther.FDispatch, nullptr)) {}
    TObject& operator=(TObject&&) = delete;
    TObject(const TObject&) = delete;

    TObject Get(const wchar_t* aName, std::initializer_list<TArgument> aArguments = {}) const {
        return ObjectOf(Invoke(aName, DISPATCH_PROPERTYGET, aArguments));
    }
    TObject Call(const wchar_t* aName, std::initializer_list<TArgument> aArguments = {}) const {
        return ObjectOf(Invoke(aName, DISPATCH_METHOD, aArguments));
    }
    void Put(const wchar_t* aName, TArgument aValue) const { Invoke(aName, DISPATCH_PROPERTYPUT, {aValue}); }
    // Converts the result in place, so a property answered in another numeric type, or as numeric
    // text, is accepted too.
    LONG_PTR GetInteger(const wchar_t* aName) const {
        Result result = Invoke(aName, DISPATCH_PROPERTYGET, {});
        if (FAILED(VariantChangeType(&result->Value(), &result->Value(), 0, VT_I4)))
            throw TCallFailed{Narrow(aName) + u" is not a number."};
        return result->Value().lVal;
    }

private:
    using Result = std::unique_ptr<TVariant>;

    // Resolves the name on each call, then invokes the member. A missing object, an unknown name
    // and a failed call all end in TCallFailed, so callers need no result checks.
    Result Invoke(const wchar_t* aName, WORD aFlags, std::initializer_list<TArgument> aArguments) const {
        if (FDispatch == nullptr) throw TCallFailed{u"No object to call " + Narrow(aName) + u" on."};
        DISPID id = DISPID_UNKNOWN;
        auto* name = const_cast<LPOLESTR>(aName);
        if (const HRESULT found = FDispatch->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id); FAILED(found))
            throw TCallFailed{Narrow(aName) + u": " + SystemMessage(found)};
        // Arguments go last to first.
        std::vector<TVariant> arguments(aArguments.size());
        // Filled from the back: for Cells with {2, 1}, the 2 goes to arguments[1] and the 1 to
        // arguments[0].
        std::size_t slot = aArguments.size();
        for (const TArgument& argument : aArguments) {
            VARIANT& value = arguments[--slot].Value();
            if (const bool* flag = std::get_if<bool>(&argument)) {
                value.vt = VT_BOOL;
                value.boolVal = *flag ? VARIANT_TRUE : VARIANT_FALSE;
            } else if (const int* number = std::get_if<int>(&argument)) {
                value.vt = VT_I4;
                value.lVal = *number;
            } else {
                value.vt = VT_BSTR;
                value.bstrVal = SysAllocString(std::get<const wchar_t*>(argument));
            }
        }
        // A property put must pass its new value as an argument named DISPID_PROPERTYPUT.
        DISPID putId = DISPID_PROPERTYPUT;
        DISPPARAMS parameters{};
        parameters.cArgs = static_cast<UINT>(arguments.size());
        parameters.rgvarg = arguments.empty() ? nullptr : &arguments[0].Value();
        if (aFlags == DISPATCH_PROPERTYPUT) {
            parameters.cNamedArgs = 1;
            parameters.rgdispidNamedArgs = &putId;
        }
        // Stays VT_EMPTY for a property put, which is given no place for a result.
        auto result = std::make_unique<TVariant>();
        EXCEPINFO exception{};
        UINT badArgument = 0;
        const HRESULT called = FDispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, aFlags, &parameters,
                                                 aFlags == DISPATCH_PROPERTYPUT ? nullptr : &result->Value(), &exception,
                                                 &badArgument);
        if (FAILED(called)) throw TCallFailed{CallMessage(called, exception)};
        return result;
    }

    // The object a member answered, or none (calling on none fails).
    static TObject ObjectOf(const Result& aResult) {
        VARIANT& value = aResult->Value();
        if (value.vt == VT_DISPATCH && value.pdispVal != nullptr) {
            // The result releases its own reference when it is destroyed, so the returned object
            // needs one of its own.
            value.pdispVal->AddRef();
            return TObject(value.pdispVal);
        }
        return TObject();
    }

    IDispatch* FDispatch = nullptr;
};

static_assert(sizeof(TVariant) == sizeof(VARIANT), "arguments are passed as an array of VARIANT");

// The application, or none when the created object has no dispatch interface.
std::optional<TObject> CreateApplication(const wchar_t* aProgId) {
    // A failed lookup of the program's name skips the creation and is reported by the same throw
    // below.
    CLSID id{};
    HRESULT result = CLSIDFromProgID(aProgId, &id);
    IDispatch* dispatch = nullptr;
    if (SUCCEEDED(result))
        result = CoCreateInstance(id, nullptr, CLSCTX_SERVER, IID_IDispatch, reinterpret_cast<void**>(&dispatch));
    if (result == E_NOINTERFACE) return std::nullopt;
    if (FAILED(result)) throw TAutomationError(Narrow(aProgId) + u" could not be started: " + SystemMessage(result));
    return std::optional<TObject>(std::in_place, dispatch);
}

// Closing after a failure: the application may be in any state, so its own
// failures are not shown again.
void Quietly(const TObject& aObject, const wchar_t* aName, std::initializer_list<TArgument> aArguments) {
    try {
        aObject.Call(aName, aArguments);
    } catch (const TCallFailed&) {
    }
}

}  // namespace

void OpenInWord(platform::Notifier& aNotifier, std::u16string_view aCaption) {
    TComApartment apartment;
    const std::optional<TObject> application = CreateApplication(L"Word.Application");
    if (!application) return;
    try {
        const TObject document = application->Get(L"Documents").Call(L"Add");
        document.Call(L"Activate");
        document.Get(L"Content").Call(L"Paste");
        // Must follow the paste, which marks the document as changed again.
        document.Put(L"Saved", true);
        // Comes last, so that the user does not see a half-built document.
        application->Put(L"Visible", true);
    } catch (const TCallFailed& failure) {
        aNotifier.Show(failure.Message, aCaption, platform::Notifier::Kind::Error);
        // The false is Word's SaveChanges argument: without it a changed document could raise a
        // save prompt.
        Quietly(*application, L"Quit", {false});
    }
}

void OpenInExcel(platform::Notifier& aNotifier, std::u16string_view aCaption) {
    TComApartment apartment;
    const std::optional<TObject> application = CreateApplication(L"Excel.Application");
    if (!application) return;
    // Declared outside the try block so that the handler can close it; it is empty there if adding
    // the workbook failed.
    std::optional<TObject> workbook;
    try {
        workbook.emplace(application->Get(L"WorkBooks").Call(L"Add"));
        workbook->Call(L"Activate");
        const TObject sheet = workbook->Get(L"WorkSheets", {1});
        sheet.Call(L"Activate");
        // Cells takes the row before the column: {1, 2} is B1, which gets "Count".
        for (const auto& [column, header] : {std::pair{1, L"Word"}, std::pair{2, L"Count"}}) {
            const TObject cell = sheet.Get(L"Cells", {1, column});
            cell.Get(L"Font").Put(L"Bold", true);
            cell.Put(L"Value", header);
        }
        // Paste without a destination goes to the selection, so A2 is selected first to keep the
        // headers in row 1.
        sheet.Get(L"Cells", {2, 1}).Call(L"Select");
        sheet.Call(L"Paste");
        sheet.Get(L"Cells").Call(L"AutoFilter");
        sheet.Get(L"Columns", {1}).Call(L"AutoFit");
        sheet.Get(L"Columns", {2}).Call(L"AutoFit");
        // Reduces the selection to one cell, since the pasted range is still selected.
        sheet.Get(L"Cells", {2, 1}).Call(L"Select");
        workbook->Put(L"Saved", true);
        application->Put(L"Visible", true);
        SetForegroundWindow(reinterpret_cast<HWND>(application->GetInteger(L"HWnd")));
    } catch (const TCallFailed& failure) {
        aNotifier.Show(failure.Message, aCaption, platform::Notifier::Kind::Error);
        // The workbook is closed unsaved first, because Excel's Quit takes no argument to suppress
        // its save prompt.
        if (workbook) Quietly(*workbook, L"Close", {false});
        Quietly(*application, L"Quit", {});
    }
}

}  // namespace tivrel::office_automation
