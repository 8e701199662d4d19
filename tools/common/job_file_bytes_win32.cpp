#include "tools/common/job_file_bytes.h"

#include "tools/common/job_reader.h"

namespace tivrel::tools {

// Read whole: under Wine, where the Windows tool runs, one worker is the one to use.
struct TJobFileBytes::THeld {
    std::string Read;
};

std::optional<TJobFileBytes> TJobFileBytes::Open(const std::u16string& aPath, std::string& aError) {
    std::optional<std::string> bytes = ReadJobBytes(aPath, aError);
    if (!bytes) return std::nullopt;
    auto held = std::make_unique<THeld>();
    held->Read = std::move(*bytes);
    return TJobFileBytes(std::move(held));
}

TJobFileBytes::TJobFileBytes(std::unique_ptr<THeld> aHeld) : FHeld(std::move(aHeld)), FText(FHeld->Read) {}
TJobFileBytes::TJobFileBytes(TJobFileBytes&&) noexcept = default;
TJobFileBytes& TJobFileBytes::operator=(TJobFileBytes&&) noexcept = default;
TJobFileBytes::~TJobFileBytes() = default;

}  // namespace tivrel::tools
