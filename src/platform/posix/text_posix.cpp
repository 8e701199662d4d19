// Code pages through iconv (UTF-8 by the shared codec) and case mapping
// through the generated Unicode tables, so that both builds map alike.
#include "platform/text.h"
#include "platform/unicode.h"
#include "platform/utf8_codec.h"

#include <iconv.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace tivrel::platform {
namespace {

constexpr unsigned kDefaultAnsiCodePage = 1252;

// iconv's name for a Windows code page number.
std::string IconvName(unsigned codePage) {
    if (codePage >= 28591 && codePage <= 28605) return "ISO-8859-" + std::to_string(codePage - 28590);
    switch (codePage) {
        case 20866: return "KOI8-R";
        case 21866: return "KOI8-U";
        case 20127: return "ASCII";
        case kUtf8CodePage: return "UTF-8";
        default: return "CP" + std::to_string(codePage);
    }
}

unsigned Resolve(unsigned codePage) { return codePage == kAnsiCodePage ? AnsiCodePage() : codePage; }

// Owns one iconv conversion descriptor.
class Converter {
public:
    Converter(const std::string& to, const std::string& from) : cd_(iconv_open(to.c_str(), from.c_str())) {}
    ~Converter() {
        if (IsValid()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool IsValid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as possible; returns false (with errno) where iconv stops.
    bool Run(const char*& in, std::size_t& inLeft, std::string& out) {
        char buffer[1024];
        while (inLeft > 0) {
            char* dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            const std::size_t rc = iconv(cd_, const_cast<char**>(&in), &inLeft, &dst, &dstLeft);
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
        }
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        iconv(cd_, nullptr, nullptr, &dst, &dstLeft);  // flush shift state
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        return true;
    }

private:
    iconv_t cd_;
};

std::u16string Utf16FromLittleEndian(const std::string& bytes) {
    std::u16string out(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                       (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    }
    return out;
}

std::string LittleEndianFromUtf16(std::u16string_view text) {
    std::string out(text.size() * 2, '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        out[2 * i] = static_cast<char>(text[i] & 0xFF);
        out[2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
    return out;
}

void AppendUtf16Le(std::string& out, char16_t c) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
}

// Windows' invariant mapping leaves İ, ı, ſ and the Kelvin sign alone: it
// never turns a non-ASCII letter into an ASCII one. Doing the same keeps
// lookup keys equal in both builds.
template <char16_t (*Map)(char16_t)>
std::u16string MapEach(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out) {
        const char16_t mapped = Map(c);
        if (mapped >= 0x80 || c < 0x80) c = mapped;
    }
    return out;
}

}  // namespace

unsigned AnsiCodePage() {
    if (const char* value = std::getenv("TIVREL_ANSI_CODEPAGE")) {
        char* end = nullptr;
        const unsigned long parsed = std::strtoul(value, &end, 10);
        if (end != value && *end == '\0' && parsed > 0 && parsed < 65536) return static_cast<unsigned>(parsed);
    }
    return kDefaultAnsiCodePage;
}

std::u16string FromCodePage(unsigned codePage, std::string_view bytes) {
    codePage = Resolve(codePage);
    if (codePage == kUtf8CodePage) return detail::DecodeUtf8(bytes);
    Converter converter("UTF-16LE", IconvName(codePage));
    if (!converter.IsValid()) return std::u16string(bytes.size(), u'\uFFFD');
    std::string wide;
    wide.reserve(bytes.size() * 2);
    const char* in = bytes.data();
    std::size_t left = bytes.size();
    while (!converter.Run(in, left, wide)) {
        // An undecodable or truncated sequence: one replacement per byte skipped.
        AppendUtf16Le(wide, u'\uFFFD');
        ++in;
        --left;
    }
    return Utf16FromLittleEndian(wide);
}

std::string ToCodePage(unsigned codePage, std::u16string_view text) {
    codePage = Resolve(codePage);
    if (codePage == kUtf8CodePage) return detail::EncodeUtf8(text);
    Converter converter(IconvName(codePage), "UTF-16LE");
    if (!converter.IsValid()) return std::string(text.size(), '?');
    const std::string wide = LittleEndianFromUtf16(text);
    std::string out;
    out.reserve(text.size());
    const char* in = wide.data();
    std::size_t left = wide.size();
    while (!converter.Run(in, left, out)) {
        // A code unit the code page lacks; like Windows, each half of a
        // surrogate pair gets its own mark.
        const std::size_t skip = left < 2 ? left : 2;
        out.push_back('?');
        in += skip;
        left -= skip;
    }
    return out;
}

bool IsCodePageSupported(unsigned codePage) {
    codePage = Resolve(codePage);
    if (codePage == kUtf8CodePage) return true;
    return Converter("UTF-16LE", IconvName(codePage)).IsValid() &&
           Converter(IconvName(codePage), "UTF-16LE").IsValid();
}

std::u16string LowerInvariant(std::u16string_view text) { return MapEach<unicode::SimpleLower>(text); }
std::u16string UpperInvariant(std::u16string_view text) { return MapEach<unicode::SimpleUpper>(text); }
std::u16string LowerUser(std::u16string_view text) { return LowerInvariant(text); }
std::u16string UpperUser(std::u16string_view text) { return UpperInvariant(text); }

}  // namespace tivrel::platform
