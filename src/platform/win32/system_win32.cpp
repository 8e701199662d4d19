// Environment, folders, clock, files and registry on Windows.
#include "platform/system.h"

#include "platform/text.h"
#include "platform/win32/handles.h"
#include "platform/win32/wide.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tivrel::platform {
namespace {

using detail::FileHandle;
using detail::RegistryKey;
using detail::Wide;

// The length leaves out any terminating NUL, so callers subtract it where the API counts it. The
// cast relies on wchar_t and char16_t having one size, which wide.h asserts.
std::u16string FromBuffer(const wchar_t* text, std::size_t length) {
    return std::u16string(reinterpret_cast<const char16_t*>(text), length);
}

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// Loops because WriteFile takes a 32-bit count and reports how much it took. A call that succeeds
// but writes nothing counts as a failure, since the loop would otherwise never end. Empty input
// succeeds without a call.
bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        // At most 256 MiB go out per call, so that the count fits a DWORD: 600 MiB are written as
        // 256, 256 and 88.
        const DWORD chunk = bytes.size() > 0x10000000 ? 0x10000000 : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

// Opens (creating it if needed) a key of the current user's hive.
bool OpenUserKey(std::u16string_view key, REGSAM access, RegistryKey& out) {
    return RegCreateKeyExW(HKEY_CURRENT_USER, Wide(key).c_str(), 0, nullptr, 0, access, nullptr, out.Out(),
                           nullptr) == ERROR_SUCCESS;
}

}  // namespace

char16_t PathSeparator() { return u'\\'; }

// Falls back to the unexpanded text when the system call fails or when four buffers in a row were
// too small.
std::u16string ExpandEnvironment(std::u16string_view text) {
    const std::wstring source = Wide(text);
    std::wstring out(source.size() + 64, L'\0');
    for (int attempt = 0; attempt < 4; ++attempt) {
        const DWORD needed = ExpandEnvironmentStringsW(source.c_str(), out.data(), static_cast<DWORD>(out.size()));
        if (needed == 0) return std::u16string(text);
        // The returned count includes the NUL: a result of 5 characters reports 6, and 5 are
        // copied.
        if (needed <= out.size()) return FromBuffer(out.data(), needed - 1);
        // The count is now the size required. The value can grow again before the next call, hence
        // a loop and not just one retry.
        out.assign(needed, L'\0');
    }
    return std::u16string(text);
}

std::u16string TempFolder() {
    // A longer path than the first buffer holds is asked for again with the
    // size the system names; no answer means no temporary folder.
    DWORD size = MAX_PATH + 1;
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::vector<wchar_t> buffer(size);
        const DWORD length = GetTempPathW(size, buffer.data());
        if (length == 0) return {};
        // On success the length excludes the NUL and is below size; when the buffer is too small
        // it is the size required, which is not.
        if (length < size) {
            std::u16string folder = FromBuffer(buffer.data(), length);
            // The length is not zero here, so back() has a character to look at. Callers can
            // append a file name directly to the result.
            if (!IsSeparator(static_cast<wchar_t>(folder.back()))) folder.push_back(u'\\');
            return folder;
        }
        size = length + 1;
    }
    return {};
}

std::u16string AppDataFolder() {
    wchar_t buffer[MAX_PATH];
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, buffer))) return {};
    std::u16string folder = FromBuffer(buffer, wcslen(buffer));
    while (folder.size() > 3 && IsSeparator(static_cast<wchar_t>(folder.back()))) folder.pop_back();
    return folder;
}

// Looks up the module that contains this very function, so inside a DLL the result is the DLL's
// path and not that of the host's executable.
std::u16string OwnModuleFileName() {
    HMODULE module = nullptr;
    // The reference count stays unchanged, so there is no handle to free on any of the return
    // paths.
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&OwnModuleFileName), &module)) {
        return {};
    }
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(module, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        // A truncated name reports a length equal to the buffer size, so only a strictly smaller
        // length proves the name complete.
        if (length < buffer.size()) return FromBuffer(buffer.data(), length);
        // The buffer doubles from 260 characters up to 33280; a name that fills even that one
        // gives an empty result.
        if (buffer.size() >= 32768) return {};
        buffer.assign(buffer.size() * 2, L'\0');
    }
}

// Keeps the trailing separator: C:\a\b.dll gives C:\a\. An empty module name has no separator and
// so gives an empty folder.
std::u16string OwnModuleFolder() {
    const std::u16string module = OwnModuleFileName();
    const std::size_t separator = module.find_last_of(u"\\/");
    return separator == std::u16string::npos ? std::u16string() : module.substr(0, separator + 1);
}

std::uint32_t TickCount() { return GetTickCount(); }

bool FileExists(const std::u16string& path) {
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// INVALID_FILE_ATTRIBUTES has every bit set, the directory bit included; without the first test a
// missing path would pass as a directory.
bool DirectoryExists(const std::u16string& path) {
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool CreateDirectories(const std::u16string& path) {
    // Every prefix that ends before a separator, then the whole path; prefixes
    // that exist already (or are drives and shares) fail harmlessly.
    const std::wstring native = Wide(path);
    // For C:\a\b this tries C:, C:\a and C:\a\b. Starting at 1 keeps a leading separator from
    // producing an empty prefix.
    for (std::size_t i = 1; i <= native.size(); ++i) {
        if (i == native.size() || IsSeparator(native[i])) {
            CreateDirectoryW(native.substr(0, i).c_str(), nullptr);
        }
    }
    // The final state decides, not the single calls, so a folder that was already there counts as
    // success.
    return DirectoryExists(path);
}

// An empty file gives an empty string; nullopt means that the file could not be opened or read, or
// exceeds the limit.
std::optional<std::string> ReadFileBytes(const std::u16string& path, std::uint64_t maxBytes) {
    FileHandle file(CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) return std::nullopt;
    maxBytes = std::min<std::uint64_t>(maxBytes, 0x7FFFFFFF);
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.Get(), &size) || static_cast<std::uint64_t>(size.QuadPart) > maxBytes)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr)) return std::nullopt;
        if (got == 0) break;
        // The file may have grown since its size was checked, so the limit is applied again. The
        // string never exceeds maxBytes, so the subtraction cannot wrap: with a limit of 100000
        // and 65536 bytes held, 34464 more are accepted.
        if (got > maxBytes - bytes.size()) return std::nullopt;
        bytes.append(buffer, got);
    }
    return bytes;
}

// A file longer than maxBytes is cut here, where ReadFileBytes refuses it; a shorter one gives all
// it has.
std::optional<std::string> ReadFilePrefix(const std::u16string& path, std::size_t maxBytes) {
    FileHandle file(CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) return std::nullopt;
    maxBytes = std::min<std::size_t>(maxBytes, 0x7FFFFFFF);
    // The whole limit is allocated up front, whatever the file's size, so callers should pass a
    // modest one.
    std::string bytes(maxBytes, '\0');
    std::size_t filled = 0;
    while (filled < maxBytes) {
        DWORD got = 0;
        if (!ReadFile(file.Get(), bytes.data() + filled, static_cast<DWORD>(maxBytes - filled), &got, nullptr))
            return std::nullopt;
        if (got == 0) break;
        filled += got;
    }
    bytes.resize(filled);
    return bytes;
}

bool WriteFileBytes(const std::u16string& path, std::string_view bytes) {
    // Written beside and moved over the target, so that a failure leaves
    // either the old contents or the new ones, never a truncated file.
    if (DirectoryExists(path)) return false;
    std::wstring target = Wide(path);
    std::wstring temporary;
    HANDLE created = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && created == INVALID_HANDLE_VALUE; ++attempt) {
        // For a.txt, process 1234 and tick 5000 the name is a.txt.1234.5000.tmp, and the next
        // attempt uses 5001. CREATE_NEW refuses a name already taken, and only that error leads to
        // another attempt.
        temporary = target + L"." + std::to_wstring(GetCurrentProcessId()) + L"." +
                    std::to_wstring(GetTickCount() + attempt) + L".tmp";
        created = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (created == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) return false;
    }
    FileHandle file(created);
    if (!file.IsValid()) return false;
    // Flushed before the move, so that the target's name does not come to stand for data still in
    // the cache.
    const bool written = WriteAll(file.Get(), bytes) && FlushFileBuffers(file.Get());
    // Close must come first, even after a failed write: the file was opened without sharing, so
    // neither the move nor the deletion would work while the handle is open.
    if (!file.Close() || !written ||
        !MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

bool DeleteFileAt(const std::u16string& path) { return DeleteFileW(Wide(path).c_str()) != 0; }

std::u16string ShortPathName(const std::u16string& path) {
    const std::wstring native = Wide(path);
    // Without a buffer the call returns the size needed, NUL included. Zero means failure, for
    // instance a missing path; the loop is then skipped and the result is empty.
    DWORD size = GetShortPathNameW(native.c_str(), nullptr, 0);
    for (int attempt = 0; attempt < 3 && size > 0; ++attempt) {
        std::vector<wchar_t> buffer(size);
        const DWORD length = GetShortPathNameW(native.c_str(), buffer.data(), size);
        if (length == 0) return {};
        if (length < size) return FromBuffer(buffer.data(), length);
        size = length + 1;
    }
    return {};
}

std::optional<std::string> NarrowPath(const std::u16string& path) {
    return ToCodePageLossless(kAnsiCodePage, path);
}

// Counts 100-nanosecond steps since 1601 in UTC, as FILETIME does, and not Unix time.
std::optional<std::int64_t> FileModificationTime(const std::u16string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                                     data.ftLastWriteTime.dwLowDateTime);
}

std::optional<std::uint64_t> FileSize(const std::u16string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    // Joins the two halves: high 1 and low 5 give 4294967301.
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::optional<std::u16string> ReadUserSetting(std::u16string_view key, std::u16string_view name) {
    RegistryKey handle;
    if (!OpenUserKey(key, KEY_QUERY_VALUE, handle)) return std::nullopt;
    const std::wstring valueName = Wide(name);
    DWORD type = 0;
    DWORD size = 0;
    // The first query fetches only type and size. Types other than the two string ones are
    // refused, and a REG_EXPAND_SZ value comes back with its variables unexpanded.
    if (RegQueryValueExW(handle.Get(), valueName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ)) {
        return std::nullopt;
    }
    // Sizes are in bytes. The text ab stored with its NUL takes 6: the buffer gets 4 units, is cut
    // to the 3 that were read, and then loses the NUL.
    std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    if (RegQueryValueExW(handle.Get(), valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value.data()),
                         &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    value.resize(size / sizeof(wchar_t));
    while (!value.empty() && value.back() == L'\0') value.pop_back();  // stored with or without its NUL
    return FromBuffer(value.data(), value.size());
}

bool WriteUserSetting(std::u16string_view key, std::u16string_view name, std::u16string_view value) {
    RegistryKey handle;
    if (!OpenUserKey(key, KEY_SET_VALUE, handle)) return false;
    const std::wstring data = Wide(value);
    // The registry expects a byte count that includes the NUL: ab gives 6.
    const auto size = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(handle.Get(), Wide(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                          size) == ERROR_SUCCESS;
}

}  // namespace tivrel::platform
