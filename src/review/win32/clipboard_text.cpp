/*
 * Moves UTF-16 text to and from the system clipboard, with two guards that close the clipboard and
 * free the memory on every way out. Put fills its memory block before it opens the clipboard, so a
 * failed allocation leaves the old contents alone. Get copies the text while the clipboard is
 * still open, because the handle it reads belongs to the clipboard.
 */
#include "review/win32/clipboard_text.h"

#include <cstring>
#include <utility>

namespace tivrel::clipboard_text {

namespace {

constexpr int kOpenAttempts = 10;
constexpr DWORD kOpenRetryMs = 30;

class TOpenClipboard {
public:
    explicit TOpenClipboard(HWND aOwner) {
        // A wait comes before each attempt but the first: at most nine waits of 30 ms, so a busy
        // clipboard holds up the calling thread for about 270 ms.
        for (int attempt = 0; attempt < kOpenAttempts && !FOpen; ++attempt) {
            if (attempt > 0) Sleep(kOpenRetryMs);
            FOpen = OpenClipboard(aOwner) != FALSE;
        }
    }
    ~TOpenClipboard() {
        if (FOpen) CloseClipboard();
    }
    TOpenClipboard(const TOpenClipboard&) = delete;
    TOpenClipboard& operator=(const TOpenClipboard&) = delete;
    bool Open() const { return FOpen; }

private:
    bool FOpen = false;
};

// Global memory that is freed unless the clipboard took it over.
class TGlobalText {
public:
    explicit TGlobalText(std::u16string_view aText)
        : FHandle(GlobalAlloc(GMEM_MOVEABLE, (aText.size() + 1) * sizeof(char16_t))) {
        if (FHandle == nullptr) return;
        auto* target = static_cast<char16_t*>(GlobalLock(FHandle));
        // Emptying the handle here makes Put see a failed lock as it sees a failed allocation, and
        // keeps the destructor from freeing twice.
        if (target == nullptr) {
            GlobalFree(std::exchange(FHandle, nullptr));
            return;
        }
        std::memcpy(target, aText.data(), aText.size() * sizeof(char16_t));
        target[aText.size()] = u'\0';
        GlobalUnlock(FHandle);
    }
    ~TGlobalText() {
        if (FHandle != nullptr) GlobalFree(FHandle);
    }
    TGlobalText(const TGlobalText&) = delete;
    TGlobalText& operator=(const TGlobalText&) = delete;
    HGLOBAL Handle() const { return FHandle; }
    void Release() { FHandle = nullptr; }

private:
    HGLOBAL FHandle;
};

}  // namespace

bool Put(HWND aOwner, std::u16string_view aText) {
    TGlobalText memory(aText);
    if (memory.Handle() == nullptr) return false;
    TOpenClipboard clipboard(aOwner);
    if (!clipboard.Open() || !EmptyClipboard()) return false;
    if (SetClipboardData(CF_UNICODETEXT, memory.Handle()) == nullptr) return false;
    // From here on the system owns the block; freeing it as well would destroy the data just put
    // on the clipboard.
    memory.Release();
    return true;
}

std::u16string Get() {
    TOpenClipboard clipboard(nullptr);
    if (!clipboard.Open()) return {};
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (data == nullptr) return {};
    const auto* text = static_cast<const char16_t*>(GlobalLock(data));
    if (text == nullptr) return {};
    std::u16string copy(text);
    GlobalUnlock(data);
    return copy;
}

}  // namespace tivrel::clipboard_text
