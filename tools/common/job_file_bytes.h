// A job file's bytes for workers that parse its pieces side by side: mapped
// where the system maps files, so that nothing is copied before it is parsed
// and the pages are the system's file cache, not the process's own.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tivrel::tools {

class TJobFileBytes {
public:
    // Nothing, with aError set as ReadJobBytes sets it, when the file cannot be read.
    static std::optional<TJobFileBytes> Open(const std::u16string& aPath, std::string& aError);

    TJobFileBytes(TJobFileBytes&&) noexcept;
    TJobFileBytes& operator=(TJobFileBytes&&) noexcept;
    ~TJobFileBytes();

    std::string_view Text() const { return FText; }

private:
    struct THeld;  // the mapping, or the bytes read
    explicit TJobFileBytes(std::unique_ptr<THeld> aHeld);

    std::unique_ptr<THeld> FHeld;
    std::string_view FText;
};

}  // namespace tivrel::tools
