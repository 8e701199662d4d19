#include "tools/common/job_file_bytes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/text.h"
#include "tools/common/job_reader.h"

namespace tivrel::tools {

struct TJobFileBytes::THeld {
    void* Mapped = nullptr;
    std::size_t Size = 0;
    std::string Read;  // a file that is not mapped

    THeld() = default;
    THeld(const THeld&) = delete;
    THeld& operator=(const THeld&) = delete;
    ~THeld() {
        if (Mapped) ::munmap(Mapped, Size);
    }
    std::string_view Text() const {
        return Mapped ? std::string_view(static_cast<const char*>(Mapped), Size) : std::string_view(Read);
    }
};

std::optional<TJobFileBytes> TJobFileBytes::Open(const std::u16string& aPath, std::string& aError) {
    auto held = std::make_unique<THeld>();
    const int fd = ::open(platform::ToUtf8(aPath).c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    const bool regular = fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
    if (regular) {
        // Populated at once: the pages are the file cache's, only their entries are made.
        void* mapped = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE,
                              fd, 0);
        if (mapped != MAP_FAILED) {
            held->Mapped = mapped;
            held->Size = static_cast<std::size_t>(info.st_size);
        }
    }
    if (fd >= 0) ::close(fd);
    if (!held->Mapped) {
        // Empty, a pipe, or a file the system will not map: read, with the reader's errors.
        std::optional<std::string> bytes = ReadJobBytes(aPath, aError);
        if (!bytes) return std::nullopt;
        held->Read = std::move(*bytes);
    }
    return TJobFileBytes(std::move(held));
}

TJobFileBytes::TJobFileBytes(std::unique_ptr<THeld> aHeld) : FHeld(std::move(aHeld)), FText(FHeld->Text()) {}
TJobFileBytes::TJobFileBytes(TJobFileBytes&&) noexcept = default;
TJobFileBytes& TJobFileBytes::operator=(TJobFileBytes&&) noexcept = default;
TJobFileBytes::~TJobFileBytes() = default;

}  // namespace tivrel::tools
