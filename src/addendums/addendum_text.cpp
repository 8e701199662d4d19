#include "addendums/addendum_text.h"

#include "platform/text.h"

namespace tivrel {
namespace {

std::u16string DecodeUtf16Be(std::string_view aBytes) {
    std::u16string text;
    text.reserve(aBytes.size() / 2);
    for (std::size_t i = 0; i + 1 < aBytes.size(); i += 2)
        text.push_back(static_cast<char16_t>((static_cast<unsigned char>(aBytes[i]) << 8) |
                                             static_cast<unsigned char>(aBytes[i + 1])));
    return text;
}

// Nothing when the bytes are not UTF-8.
std::optional<std::u16string> DecodeStrictUtf8(std::string_view aBytes) {
    std::u16string text = platform::FromUtf8(aBytes);
    if (platform::ToUtf8(text) != aBytes) return std::nullopt;
    return text;
}

}  // namespace

std::u16string DecodeUtf16Le(std::string_view aBytes) {
    std::u16string text;
    text.reserve(aBytes.size() / 2);
    for (std::size_t i = 0; i + 1 < aBytes.size(); i += 2)
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(aBytes[i]) |
                                             (static_cast<unsigned char>(aBytes[i + 1]) << 8)));
    return text;
}

std::string EncodeUtf16Le(std::u16string_view aText) {
    std::string bytes;
    bytes.reserve(aText.size() * 2);
    for (const char16_t c : aText) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

std::u16string DecodeMarkedText(std::string_view aBytes) {
    if (aBytes.starts_with("\xEF\xBB\xBF")) return platform::FromUtf8(aBytes.substr(3));
    if (aBytes.starts_with("\xFF\xFE")) return DecodeUtf16Le(aBytes.substr(2));
    if (aBytes.starts_with("\xFE\xFF")) return DecodeUtf16Be(aBytes.substr(2));
    // Editors save UTF-8 without a mark. Read as ANSI, its words would be
    // garbled and, at the next save, written back garbled for good. Real
    // ANSI text with letters beyond ASCII is practically never valid UTF-8.
    if (std::optional<std::u16string> utf8 = DecodeStrictUtf8(aBytes)) return std::move(*utf8);
    return platform::FromAnsi(aBytes);
}

std::optional<std::u16string> DecodeConfiguration(std::string_view aBytes) {
    std::optional<std::u16string> text;
    if (aBytes.starts_with("\xEF\xBB\xBF"))
        text = DecodeStrictUtf8(aBytes.substr(3));
    else if (aBytes.starts_with("\xFF\xFE"))
        text = DecodeUtf16Le(aBytes.substr(2));
    else if (aBytes.starts_with("\xFE\xFF"))
        text = DecodeUtf16Be(aBytes.substr(2));
    else if (aBytes.find('\0') != std::string_view::npos)
        text = DecodeUtf16Le(aBytes);  // the file's own form: its flags and line breaks hold NUL bytes
    else
        text = DecodeStrictUtf8(aBytes);  // what an editor saves; valid UTF-8 holds no NUL bytes
    if (!text) return std::nullopt;
    std::u16string lines;
    for (const std::u16string& line : SplitLines(*text)) {
        lines += line;
        lines += u"\r\n";
    }
    return lines;
}

std::vector<std::u16string> SplitLines(std::u16string_view aText) {
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    while (start < aText.size()) {
        const std::size_t end = aText.find_first_of(u"\r\n", start);
        if (end == std::u16string_view::npos) {
            lines.emplace_back(aText.substr(start));
            break;
        }
        lines.emplace_back(aText.substr(start, end - start));
        start = end + 1;
        if (aText[end] == u'\r' && start < aText.size() && aText[start] == u'\n') ++start;
    }
    return lines;
}

std::string EncodeWordFile(const std::vector<std::u16string>& aLines) {
    std::string bytes = "\xEF\xBB\xBF";
    for (const std::u16string& line : aLines) {
        bytes += platform::ToUtf8(line);
        bytes += "\r\n";
    }
    return bytes;
}

}  // namespace tivrel
