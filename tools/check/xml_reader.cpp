/*
 * Runs expat over XML bytes held in memory and turns its C callbacks into calls on a TXmlHandler.
 * ParseXml lends its parser to the handler for the length of the parse, and the callbacks reach
 * the handler through Guarded. A handler stops the parse by Fail or by throwing; both leave their
 * mark in the handler, where ParseXml looks once XML_Parse reports an error. TPlacedText collects
 * text as UTF-16 beside the places it came from.
 */
#include "tools/check/xml_reader.h"

#include <expat.h>

#include <cstring>
#include <exception>
#include <limits>

namespace tivrel::tools {
namespace {

// Expat hands well-formed UTF-8 only. Never more UTF-16 units than bytes:
// the room is made once and cut to what was written.
void AppendUtf8(std::u16string& aOut, std::string_view aUtf8) {
    const std::size_t start = aOut.size();
    aOut.resize(start + aUtf8.size());
    char16_t* out = aOut.data() + start;
    const auto* p = reinterpret_cast<const unsigned char*>(aUtf8.data());
    const auto* end = p + aUtf8.size();
    while (p < end) {
        const unsigned c = *p;
        if (c < 0x80) {
            *out++ = static_cast<char16_t>(c);
            ++p;
        } else if (c < 0xE0 && p + 1 < end) {
            *out++ = static_cast<char16_t>(((c & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
        } else if (c < 0xF0 && p + 2 < end) {
            *out++ = static_cast<char16_t>(((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
            p += 3;
        } else if (p + 3 < end) {
            // From 0x10000 up a surrogate pair is needed: bytes F0 9F 98 80 give 0x1F600, less
            // 0x10000 is 0xF600, so the units are 0xD83D and 0xDE00.
            const unsigned code = ((c & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
            *out++ = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            *out++ = static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
            p += 4;
        } else {
            // Reached only when the text ends inside a sequence: the tail is dropped, not read
            // past the end.
            break;
        }
    }
    aOut.resize(static_cast<std::size_t>(out - aOut.data()));
}

struct TParserDeleter {
    void operator()(XML_Parser aParser) const { XML_ParserFree(aParser); }
};

// A view into aName, good only as long as that string is: "x:g" gives "g", a name with no colon
// comes back whole.
std::string_view LocalName(const char* aName) {
    const std::string_view name(aName);
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

}  // namespace

void TPlacedText::Clear() {
    FText.clear();
    FPlaces.clear();
}

void TPlacedText::AddText(std::string_view aUtf8, std::uint32_t aLine, std::uint32_t aColumn) {
    // Taken before the append, so that the index is that of the text's first UTF-16 unit.
    FPlaces.push_back({static_cast<std::uint32_t>(FText.size()), aLine, aColumn});
    AppendUtf8(FText, aUtf8);
}

void TPlacedText::AddTag(std::string_view aName, bool aClosing, bool aEmpty) {
    FText += aClosing ? u"</" : u"<";
    AppendUtf8(FText, aName);
    FText += aEmpty ? u"/>" : u">";
}

std::string_view TXmlElement::Attribute(std::string_view aName) const {
    // aName need not end in a NUL, so its length bounds the compare, and the check for the NUL
    // behind it keeps "id" from matching "idx".
    for (const char** a = Attributes; a[0] != nullptr; a += 2)
        if (std::strncmp(a[0], aName.data(), aName.size()) == 0 && a[0][aName.size()] == '\0') return a[1];
    return {};
}

void TXmlHandler::Fail(std::string aMessage) {
    // The first failure wins. The position put in front keeps FFailure non-empty whatever the
    // message, which is how ParseXml tells it from expat's own errors.
    if (!FFailure.empty()) return;
    auto parser = static_cast<XML_Parser>(FParser);
    FFailure = std::to_string(XML_GetCurrentLineNumber(parser)) + ":" +
               std::to_string(XML_GetCurrentColumnNumber(parser) + 1) + ": " + std::move(aMessage);
    XML_StopParser(parser, XML_FALSE);
}

template <typename TStep>
void TXmlHandler::Guarded(const TStep& aStep) {
    // Expat may still deliver an event after XML_StopParser; once an exception is held, the
    // handler is not called again.
    if (FException) return;
    try {
        aStep(*this);
    } catch (...) {
        FException = std::current_exception();
        XML_StopParser(static_cast<XML_Parser>(FParser), XML_FALSE);
    }
}

std::uint32_t TXmlHandler::CurrentLine() const {
    return static_cast<std::uint32_t>(XML_GetCurrentLineNumber(static_cast<XML_Parser>(FParser)));
}

bool ParseXml(std::string_view aBytes, TXmlHandler& aHandler, std::string& aError) {
    const std::unique_ptr<XML_ParserStruct, TParserDeleter> parser(XML_ParserCreate(nullptr));
    if (!parser) {
        aError = "out of memory";
        return false;
    }
    // Fail and CurrentLine use this pointer, so they may be called only during an event: the
    // parser is freed when ParseXml returns.
    aHandler.FParser = parser.get();
    aHandler.FFailure.clear();
    aHandler.FException = nullptr;
    XML_SetUserData(parser.get(), &aHandler);
    // Expat is C: nothing may unwind through it. A handler's exception stops
    // the parse and is thrown again once expat has returned.
    XML_SetElementHandler(
        parser.get(),
        [](void* aData, const XML_Char* aName, const XML_Char** aAttributes) {
            static_cast<TXmlHandler*>(aData)->Guarded([&](TXmlHandler& aHandler) {
                aHandler.Start(TXmlElement{LocalName(aName), aAttributes});
            });
        },
        [](void* aData, const XML_Char* aName) {
            static_cast<TXmlHandler*>(aData)->Guarded(
                [&](TXmlHandler& aHandler) { aHandler.End(LocalName(aName)); });
        });
    XML_SetCharacterDataHandler(parser.get(), [](void* aData, const XML_Char* aText, int aLength) {
        static_cast<TXmlHandler*>(aData)->Guarded([&](TXmlHandler& aHandler) {
            if (!aHandler.TakesText()) return;
            auto p = static_cast<XML_Parser>(aHandler.FParser);
            aHandler.Text(std::string_view(aText, static_cast<std::size_t>(aLength)),
                          static_cast<std::uint32_t>(XML_GetCurrentLineNumber(p)),
                          static_cast<std::uint32_t>(XML_GetCurrentColumnNumber(p) + 1));
        });
    });
    // XML_Parse takes its length as an int, so longer input goes in pieces: 3 GiB makes three of
    // 1073741823 bytes and a last one of 3.
    constexpr std::size_t kChunk = std::numeric_limits<int>::max() / 2;
    std::string_view rest = aBytes;
    // The body runs once even for empty input, so that expat gets its final call and can report
    // the missing root element.
    do {
        const std::string_view chunk = rest.substr(0, kChunk);
        rest.remove_prefix(chunk.size());
        if (XML_Parse(parser.get(), chunk.data(), static_cast<int>(chunk.size()), rest.empty()) != XML_STATUS_OK) {
            if (aHandler.FException) std::rethrow_exception(aHandler.FException);
            if (!aHandler.FFailure.empty()) {
                aError = aHandler.FFailure;
            } else {
                aError = std::to_string(XML_GetErrorLineNumber(parser.get())) + ":" +
                         std::to_string(XML_GetErrorColumnNumber(parser.get()) + 1) + ": " +
                         XML_ErrorString(XML_GetErrorCode(parser.get()));
            }
            return false;
        }
    } while (!rest.empty());
    return true;
}

}  // namespace tivrel::tools
