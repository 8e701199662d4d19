/*
 * Turns the nullable text pointers of a host segment into owned strings, converting between ANSI
 * and UTF-16 when the preferred form is null.
 */
#include "host/host_records.h"

#include "platform/text.h"

namespace tivrel {
namespace {

// Only null leads to the fallback: an empty wide text wins over a filled ANSI one.
std::u16string Wide(const char16_t* wide, const char* ansi) {
    if (wide) return std::u16string(wide);
    if (ansi) return platform::FromAnsi(ansi);
    return {};
}

std::string Ansi(const char* ansi, const char16_t* wide) {
    if (ansi) return std::string(ansi);
    if (wide) return platform::ToAnsi(wide);
    return {};
}

}  // namespace

std::u16string TQASegmentInfo::SourceAsString() const { return Wide(WSource, Source); }
std::u16string TQASegmentInfo::TargetAsString() const { return Wide(WTarget, Target); }
std::string TQASegmentInfo::SourceAsAnsiString() const { return Ansi(Source, WSource); }
std::string TQASegmentInfo::TargetAsAnsiString() const { return Ansi(Target, WTarget); }

}  // namespace tivrel
