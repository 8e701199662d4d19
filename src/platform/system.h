// Operating-system services other than text: environment, files, the per-user
// settings store (the registry on Windows), the clock and the plug-in's own
// module. Paths are UTF-16 strings with the system's separator.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tivrel::platform {

// Folder separator of this system ('\\' on Windows, '/' elsewhere).
char16_t PathSeparator();

// Expands %NAME% references; an undefined variable is left as written.
std::u16string ExpandEnvironment(std::u16string_view text);

// The temporary folder, ending with a separator (GetTempPath on Windows);
// empty when the system names none.
std::u16string TempFolder();

// The per-user application-data folder, without a trailing separator.
std::u16string AppDataFolder();

// Full file name of the module that contains this code (the plug-in DLL on
// Windows, the executable or shared object elsewhere).
std::u16string OwnModuleFileName();
// The folder of that file, ending with a separator; empty when unknown.
std::u16string OwnModuleFolder();

// Milliseconds since an arbitrary start; wraps around after 2^32 ms.
std::uint32_t TickCount();

// --- files ---------------------------------------------------------------
bool FileExists(const std::u16string& path);
bool DirectoryExists(const std::u16string& path);
// Creates the folder and any missing parents; true when it exists afterwards.
bool CreateDirectories(const std::u16string& path);
// The whole file, or nothing when it cannot be read or holds more than
// maxBytes; a file's size is checked before anything of it is read, and no
// more than maxBytes are ever read (a file that grows meanwhile is refused).
std::optional<std::string> ReadFileBytes(const std::u16string& path,
                                         std::uint64_t maxBytes = UINT64_MAX);
// The file's first maxBytes (all of it when it is shorter), or nothing when
// it cannot be read; the rest of the file is never read.
std::optional<std::string> ReadFilePrefix(const std::u16string& path, std::size_t maxBytes);
// Replaces the file's contents; false when it cannot be written.
bool WriteFileBytes(const std::u16string& path, std::string_view bytes);
bool DeleteFileAt(const std::u16string& path);
// The short (8.3) form of an existing path (GetShortPathName); a part
// without a short name (volumes may have them turned off) stays long. Empty
// when the system cannot tell, and on POSIX, which has no short names.
std::u16string ShortPathName(const std::u16string& path);
// The path as the C library's 8-bit file functions (fopen) take it: the ANSI
// code page on Windows, UTF-8 elsewhere. Nothing when a character of the
// path has no such form, since a substitute would name another file.
std::optional<std::string> NarrowPath(const std::u16string& path);
// Last modification time as a number that grows with time, or nothing.
std::optional<std::int64_t> FileModificationTime(const std::u16string& path);
// Size in bytes of a file (not a folder), or nothing.
std::optional<std::uint64_t> FileSize(const std::u16string& path);

// --- per-user settings (HKEY_CURRENT_USER on Windows; a file store under
// the user's configuration folder elsewhere, with the same key and names) ---
std::optional<std::u16string> ReadUserSetting(std::u16string_view key, std::u16string_view name);
bool WriteUserSetting(std::u16string_view key, std::u16string_view name, std::u16string_view value);

}  // namespace tivrel::platform
