// Environment, folders, clock, files and settings on POSIX.
// Paths are UTF-8 on this side.
#include "platform/system.h"

#include "platform/posix/settings_store.h"
#include "platform/text.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <string>

namespace tivrel::platform {
namespace {

std::string Native(const std::u16string& path) { return ToUtf8(path); }

// Copies the value, because a later change to the environment can invalidate getenv's pointer. A
// variable that is set but empty gives an empty string, not nullopt.
std::optional<std::string> Environment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

// Environment names on Windows ignore case; here the exact name wins, then
// its upper-case form, and %USERNAME% falls back to the POSIX names and
// then to the account's name.
std::optional<std::string> LookUp(const std::string& name) {
    // A variable that is set but empty counts as found and ends the search.
    if (auto value = Environment(name)) return value;
    const std::string upper = ToUtf8(UpperInvariant(FromUtf8(name)));
    if (auto value = Environment(upper)) return value;
    if (upper == "USERNAME") {
        if (auto value = Environment("USER")) return value;
        if (auto value = Environment("LOGNAME")) return value;
        if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_name != nullptr) {
            return std::string(entry->pw_name);
        }
    }
    return std::nullopt;
}

std::string HomeFolder() {
    // Here an empty HOME counts as missing, unlike in LookUp, because paths are built on the
    // result.
    if (auto home = Environment("HOME"); home && !home->empty()) return *home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
    return "/";
}

// Stops at one character, so the root "/" stays as it is.
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Follows symbolic links, so a dangling link fails like a missing file.
bool StatOf(const std::u16string& path, struct stat& info) { return ::stat(Native(path).c_str(), &info) == 0; }

// Owns a file descriptor.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    bool IsValid() const { return fd_ >= 0; }
    void Reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Reports the result that the destructor drops, since some write errors surface only at close.
    // The member is cleared first so that the destructor does not close the same number again,
    // which may by then belong to another file. Needs a valid descriptor.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // write may accept fewer bytes than offered, so the loop goes on with the rest. EINTR
        // means that nothing was written, and the same bytes are tried again.
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A fresh file beside `target`, created with the default permissions.
std::string CreateSibling(const std::string& target, FileDescriptor& fd) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        // Staying in the target's folder keeps both names on one file system, which rename
        // requires. The process id and clock value make a clash unlikely.
        std::string name = target + "." + std::to_string(::getpid()) + "." + std::to_string(stamp + attempt) + ".tmp";
        // O_EXCL fails on an existing name, so another writer's file is never opened. Only that
        // clash is worth another attempt; other errors, such as a missing folder, end the loop.
        const int opened = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (opened >= 0) {
            fd.Reset(opened);
            return name;
        }
        if (errno != EEXIST) break;
    }
    return {};
}

std::u16string SettingsFile() { return AppDataFolder() + u"/tivrel/settings.ini"; }

detail::SettingsStore LoadSettings() {
    // A missing file gives an empty store, so reading finds nothing and the first write starts a
    // new file.
    const auto bytes = ReadFileBytes(SettingsFile());
    return detail::SettingsStore::Parse(bytes ? *bytes : std::string{});
}

}  // namespace

char16_t PathSeparator() { return u'/'; }

// Replaces each %name% that LookUp resolves. Inserted values are not scanned again, so a '%'
// inside a value starts no further expansion.
std::u16string ExpandEnvironment(std::u16string_view text) {
    std::u16string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find(u'%', i);
        const std::size_t close = open == std::u16string_view::npos ? open : text.find(u'%', open + 1);
        if (close == std::u16string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, open - i));
        const std::u16string_view name = text.substr(open + 1, close - open - 1);
        // An empty name is not looked up, so the text "%%" comes out unchanged.
        const auto value = name.empty() ? std::nullopt : LookUp(ToUtf8(name));
        if (value) {
            out += FromUtf8(*value);
            i = close + 1;
        } else {
            // Left as written; the closing '%' may open the next reference.
            out.append(text.substr(open, close - open));
            // In "50% of %USER%" the first pair encloses " of ". If no such variable exists, "% of
            // " is copied and the scan resumes at the second '%', which then opens %USER%.
            i = close;
        }
    }
    return out;
}

std::u16string TempFolder() {
    std::string folder = "/tmp";
    if (auto tmp = Environment("TMPDIR"); tmp && !tmp->empty()) folder = *tmp;
    folder = WithoutTrailingSlash(folder);
    // Only the root still ends in a slash here. The result thus has exactly one at its end, so a
    // file name can be appended directly.
    if (folder.back() != '/') folder.push_back('/');
    return FromUtf8(folder);
}

std::u16string AppDataFolder() {
    // A relative path is ignored, as the XDG base directory rules demand. The result carries no
    // trailing slash unless it is the root.
    if (auto config = Environment("XDG_CONFIG_HOME"); config && !config->empty() && config->front() == '/') {
        return FromUtf8(WithoutTrailingSlash(*config));
    }
    return FromUtf8(WithoutTrailingSlash(HomeFolder()) + "/.config");
}

std::u16string OwnModuleFileName() {
    Dl_info info{};
    // Asking for the address of this very function finds the module that contains it: inside a
    // shared library that is the library, not the program that loaded it.
    if (dladdr(reinterpret_cast<void*>(&OwnModuleFileName), &info) != 0 && info.dli_fname != nullptr &&
        info.dli_fname[0] != '\0') {
        char resolved[PATH_MAX];
        if (::realpath(info.dli_fname, resolved) != nullptr) return FromUtf8(resolved);
    }
    char buffer[PATH_MAX];
    // readlink writes no terminator, so the text is built from the returned length.
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return {};
    return FromUtf8(std::string_view(buffer, static_cast<std::size_t>(length)));
}

std::u16string OwnModuleFolder() {
    const std::u16string module = OwnModuleFileName();
    const std::size_t separator = module.rfind(u'/');
    // Keeps the last slash: "/opt/p/lib.so" gives "/opt/p/". An unknown module gives an empty
    // string.
    return separator == std::u16string::npos ? std::u16string() : module.substr(0, separator + 1);
}

std::uint32_t TickCount() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The count wraps after about 49.7 days. Subtracting two readings as unsigned 32-bit numbers
    // still gives the right interval if it is shorter than that. The starting point is arbitrary,
    // so a single reading means nothing.
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

bool FileExists(const std::u16string& path) {
    struct stat info;
    // Anything that is not a folder counts, devices and pipes included.
    return StatOf(path, info) && !S_ISDIR(info.st_mode);
}

bool DirectoryExists(const std::u16string& path) {
    struct stat info;
    return StatOf(path, info) && S_ISDIR(info.st_mode);
}

bool CreateDirectories(const std::u16string& path) {
    const std::string native = Native(path);
    // Creates each prefix in turn: "/a/b/c" makes "/a", "/a/b" and then the whole path. Starting
    // at position 1 skips the leading slash, which would give an empty prefix.
    for (std::size_t end = native.find('/', 1); ; end = native.find('/', end + 1)) {
        const std::string prefix = native.substr(0, end);
        if (!prefix.empty()) ::mkdir(prefix.c_str(), 0777);  // existing parents fail harmlessly
        if (end == std::string::npos) break;
    }
    // This check alone decides the result, so a folder that was already there counts as success.
    return DirectoryExists(path);
}

std::optional<std::string> ReadFileBytes(const std::u16string& path, std::uint64_t maxBytes) {
    FileDescriptor fd(::open(Native(path).c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.IsValid()) return std::nullopt;
    struct stat info;
    // Examines the opened descriptor, so the check and the reads concern the same file even if the
    // path is replaced meanwhile. A folder can be opened for reading and has to be turned away
    // here.
    if (::fstat(fd.Get(), &info) != 0 || S_ISDIR(info.st_mode)) return std::nullopt;
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > maxBytes) return std::nullopt;
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        // The file may grow after fstat, and some special files report size 0, so the limit is
        // checked again as data arrives. The subtraction cannot wrap, because bytes never exceeds
        // maxBytes.
        if (static_cast<std::uint64_t>(got) > maxBytes - bytes.size()) return std::nullopt;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

std::optional<std::string> ReadFilePrefix(const std::u16string& path, std::size_t maxBytes) {
    FileDescriptor fd(::open(Native(path).c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.IsValid()) return std::nullopt;
    struct stat info;
    if (::fstat(fd.Get(), &info) != 0 || S_ISDIR(info.st_mode)) return std::nullopt;
    std::string bytes(maxBytes, '\0');
    std::size_t filled = 0;
    // read may return less than asked before the end of the file, so it is repeated until the
    // prefix is full or the file ends. A shorter file gives just what it holds.
    while (filled < maxBytes) {
        const ssize_t got = ::read(fd.Get(), bytes.data() + filled, maxBytes - filled);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

bool WriteFileBytes(const std::u16string& path, std::string_view bytes) {
    // Written beside and renamed over the target, so that a failure leaves
    // either the old contents or the new ones, never a truncated file.
    const std::string target = Native(path);
    FileDescriptor fd(-1);
    const std::string temporary = CreateSibling(target, fd);
    if (temporary.empty()) return false;
    struct stat existing;
    // The rename puts a new file in the target's place, so an existing target's permission bits
    // are carried over. A folder cannot be replaced and is refused.
    if (::stat(target.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode)) {
            fd.Close();
            ::unlink(temporary.c_str());
            return false;
        }
        ::fchmod(fd.Get(), existing.st_mode & 07777);
    }
    // The data is flushed before the rename; otherwise a system crash could leave the new name on
    // a file whose contents never reached the disk.
    const bool written = WriteAll(fd.Get(), bytes) && ::fsync(fd.Get()) == 0;
    // Close stands first so that it runs even after a failed write. The rename is reached only
    // when everything before it succeeded.
    if (!fd.Close() || !written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

// A symbolic link to a folder also counts as a folder and is refused.
bool DeleteFileAt(const std::u16string& path) { return !DirectoryExists(path) && ::unlink(Native(path).c_str()) == 0; }

std::u16string ShortPathName(const std::u16string&) { return {}; }

std::optional<std::string> NarrowPath(const std::u16string& path) { return ToCodePageLossless(kUtf8CodePage, path); }

std::optional<std::int64_t> FileModificationTime(const std::u16string& path) {
    struct stat info;
    if (!StatOf(path, info)) return std::nullopt;
    // Nanoseconds since 1970: 2 s and 5 ns give 2000000005. The cast comes first so that the
    // product is computed in 64 bits.
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
}

std::optional<std::uint64_t> FileSize(const std::u16string& path) {
    struct stat info;
    if (!StatOf(path, info) || S_ISDIR(info.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(info.st_size);
}

std::optional<std::u16string> ReadUserSetting(std::u16string_view key, std::u16string_view name) {
    return LoadSettings().Get(key, name);
}

bool WriteUserSetting(std::u16string_view key, std::u16string_view name, std::u16string_view value) {
    // Rejected before anything is read or written, because a line break in the key would split its
    // section line.
    if (!detail::SettingsStore::IsValidKey(key)) return false;
    // The whole file is loaded, changed and written back, which is how the other settings survive.
    detail::SettingsStore store = LoadSettings();
    store.Set(key, name, value);
    const std::u16string file = SettingsFile();
    // The folder has to exist first, since the temporary file is created inside it.
    return CreateDirectories(file.substr(0, file.rfind(u'/'))) && WriteFileBytes(file, store.Serialize());
}

}  // namespace tivrel::platform
