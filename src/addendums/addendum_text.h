// The byte forms of the addendum files: word files (read with any byte-order
// mark, written as UTF-8 with one) and the UTF-16LE configuration text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tivrel {

// Text of a file whose byte-order mark (UTF-8, UTF-16LE, UTF-16BE) names its
// encoding; without one, UTF-8 when the bytes are valid UTF-8, else the
// system ANSI code page.
std::u16string DecodeMarkedText(std::string_view aBytes);

// Lines ended by CR, LF or CR LF; a final line break adds no empty line.
std::vector<std::u16string> SplitLines(std::u16string_view aText);

// UTF-8 with a byte-order mark, every line followed by CR LF.
std::string EncodeWordFile(const std::vector<std::u16string>& aLines);

// The text of a configuration file, every line (the last one too) ended by
// CR LF; nothing when the bytes do not decode. A byte-order mark names the
// encoding; without one, bytes with a NUL are UTF-16LE (the file's own
// form), others must be UTF-8.
std::optional<std::u16string> DecodeConfiguration(std::string_view aBytes);

// UTF-16 little-endian code units; a last odd byte is ignored.
std::u16string DecodeUtf16Le(std::string_view aBytes);
std::string EncodeUtf16Le(std::u16string_view aText);

}  // namespace tivrel
