/*
 * Turns reported words into text lines, JSON lines or one SARIF log, all appended to a caller's
 * string. MakeReportWriter picks the writer; Format renders one word into a separate piece and
 * touches no shared state, while Add joins the pieces in the order it is called. Only SARIF has a
 * frame around its entries: its constructor writes the opening, so Finish must come last and once
 * to close the JSON. Offsets arrive as UTF-16 units and leave as code points.
 */
#include "tools/check/report_writer.h"

#include <cctype>
#include <cstdio>

#include "platform/text.h"

namespace tivrel::tools {
namespace {

// Used both in the rule table and in each result of the SARIF log, which must agree.
constexpr char kRuleId[] = "unknown-word";

// Appends a quoted JSON string. Bytes from 0x20 up pass unchanged apart from the quote and the
// backslash, so UTF-8 sequences stay whole.
void AppendJsonString(std::string& aOut, std::string_view aUtf8) {
    aOut += '"';
    for (const char c : aUtf8) {
        switch (c) {
        case '"': aOut += "\\\""; break;
        case '\\': aOut += "\\\\"; break;
        case '\n': aOut += "\\n"; break;
        case '\r': aOut += "\\r"; break;
        case '\t': aOut += "\\t"; break;
        default:
            // Where char is signed, a UTF-8 byte such as 0xC5 is negative and would count as below
            // 0x20 without the cast.
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                aOut += escape;
            } else {
                aOut += c;
            }
        }
    }
    aOut += '"';
}

void AppendJsonString(std::string& aOut, std::u16string_view aText) { AppendJsonString(aOut, platform::ToUtf8(aText)); }

void AppendJsonStrings(std::string& aOut, const TStringArray& aTexts) {
    aOut += '[';
    // The comma goes before every element but the first, so an empty list gives [].
    for (std::size_t i = 0; i < aTexts.size(); ++i) {
        if (i != 0) aOut += ',';
        AppendJsonString(aOut, aTexts[i]);
    }
    aOut += ']';
}

// Characters (code points) in the first aUnits UTF-16 units of aText.
std::size_t Characters(std::u16string_view aText, std::size_t aUnits) {
    std::size_t count = 0;
    // Low surrogates are not counted, so a pair counts once, by its high half: the units 0061 D83D
    // DE00 0062 give 3 for aUnits 4. An aUnits past the end counts the whole text.
    for (std::size_t i = 0; i < aUnits && i < aText.size(); ++i)
        if (aText[i] < 0xDC00 || aText[i] > 0xDFFF) ++count;
    return count;
}

// ID<TAB>WORD[<TAB>SUGGESTION]..., FILE<TAB> first when several files are checked.
class TTextWriter final : public TReportWriter {
public:
    TTextWriter(bool aSeveralFiles, std::string& aOut) : TReportWriter(aOut), FSeveralFiles(aSeveralFiles) {}

    void Format(const TReportedWord& aWord, std::string& aEntries) const override {
        if (FSeveralFiles) {
            aEntries += platform::ToUtf8(aWord.Document.Path);
            aEntries += '\t';
        }
        aEntries += aWord.Document.IdOf(aWord.Index, aWord.Segment);
        aEntries += '\t';
        aEntries += platform::ToUtf8(aWord.Report.Word);
        for (const std::u16string& suggestion : aWord.Report.Suggestions) {
            aEntries += '\t';
            aEntries += platform::ToUtf8(suggestion);
        }
        // Each entry ends its own line, which is why this format can keep the empty Separator.
        aEntries += '\n';
    }

private:
    bool FSeveralFiles;
};

// One JSON object per line and word.
class TJsonLinesWriter final : public TReportWriter {
public:
    TJsonLinesWriter(bool aSuggest, std::string& aOut) : TReportWriter(aOut), FSuggest(aSuggest) {}

    void Format(const TReportedWord& aWord, std::string& aEntries) const override {
        // Line and column are places in the file, whereas "offset" below counts from the start of
        // the segment's target text.
        const TFilePosition at = aWord.Document.PositionOf(aWord.Index, aWord.Segment, aWord.Report.Offset);
        aEntries += "{\"file\":";
        AppendJsonString(aEntries, aWord.Document.Path);
        aEntries += ",\"id\":";
        AppendJsonString(aEntries, aWord.Document.IdOf(aWord.Index, aWord.Segment));
        aEntries += ",\"line\":" + std::to_string(at.Line) + ",\"column\":" + std::to_string(at.Column);
        aEntries += ",\"word\":";
        AppendJsonString(aEntries, aWord.Report.Word);
        // Report.Offset indexes UTF-16 units; a reader of the JSON gets code points, so one
        // character beyond the BMP ahead of the word makes the number one smaller.
        aEntries += ",\"offset\":" + std::to_string(Characters(aWord.Segment.Target(), aWord.Report.Offset));
        aEntries += ",\"target\":";
        AppendJsonString(aEntries, aWord.Segment.Target());
        // Without FSuggest the key is absent; with it, a word that has no suggestions still gets
        // an empty array.
        if (FSuggest) {
            aEntries += ",\"suggestions\":";
            AppendJsonStrings(aEntries, aWord.Report.Suggestions);
        }
        aEntries += "}\n";
    }

private:
    bool FSuggest;
};

// The slash is let through as well, to keep path separators. The colon is not, so FileUri copies a
// drive's colon itself.
bool IsUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/';
}

// A file name as a URI reference: relative names stay relative, absolute
// ones become file URIs; every byte beyond the unreserved ones is escaped.
std::string FileUri(const std::u16string& aPath) {
    std::string path = platform::ToUtf8(aPath);
    for (char& c : path)
        if (c == '\\') c = '/';
    std::string uri;
    std::size_t start = 0;
    if (path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' && path[2] == '/') {
        uri = "file:///" + path.substr(0, 2);
        start = 2;
    } else if (path.starts_with('/')) {
        uri = "file://";
    }
    for (std::size_t i = start; i < path.size(); ++i) {
        if (IsUnreserved(path[i])) {
            uri += path[i];
        } else {
            char escape[4];
            // The inner cast keeps a byte such as 0xC5 from being sign-extended, which would print
            // as FFFFFFC5 and be cut off by the four-byte buffer. As it is, %C5 and the
            // terminating zero fill it exactly.
            std::snprintf(escape, sizeof escape, "%%%02X", static_cast<unsigned>(static_cast<unsigned char>(path[i])));
            uri += escape;
        }
    }
    return uri;
}

// A SARIF 2.1.0 log of one run: a result per word, where the file shows it.
class TSarifWriter final : public TReportWriter {
public:
    // Writes to the output at once and leaves the "results" array open, so a log without any word
    // still has its head, and nothing else may be written to the string before it.
    explicit TSarifWriter(std::string& aOut) : TReportWriter(aOut) {
        Out() += "{\n  \"$schema\": \"https://json.schemastore.org/sarif-2.1.0.json\",\n"
                "  \"version\": \"2.1.0\",\n"
                "  \"runs\": [\n    {\n"
                "      \"tool\": {\n        \"driver\": {\n"
                "          \"name\": \"tivrel-check\",\n"
                "          \"rules\": [\n            {\n"
                "              \"id\": \"" + std::string(kRuleId) + "\",\n"
                "              \"shortDescription\": {\"text\": \"A word that the Serbian dictionary does not know\"},\n"
                "              \"defaultConfiguration\": {\"level\": \"warning\"}\n"
                "            }\n          ]\n        }\n      },\n"
                "      \"columnKind\": \"unicodeCodePoints\",\n"
                "      \"results\": [";
    }

    void Format(const TReportedWord& aWord, std::string& aEntries) const override {
        const TFilePosition at = aWord.Document.PositionOf(aWord.Index, aWord.Segment, aWord.Report.Offset);
        const std::string word = platform::ToUtf8(aWord.Report.Word);
        std::string message = "Unknown word '" + word + "'";
        if (!aWord.Report.Suggestions.empty()) {
            message += "; suggestions:";
            for (const std::u16string& s : aWord.Report.Suggestions) {
                message += ' ';
                message += platform::ToUtf8(s);
            }
        }
        // The entry begins with a line break and ends without one, so that the comma from
        // Separator lands right behind the previous entry. Index 0 is the single rule listed in
        // the head.
        aEntries += "\n        {\"ruleId\": \"" + std::string(kRuleId) + "\", \"ruleIndex\": 0, \"level\": \"warning\",\n";
        aEntries += "         \"message\": {\"text\": ";
        AppendJsonString(aEntries, message);
        aEntries += "},\n         \"locations\": [{\"physicalLocation\": {\"artifactLocation\": {\"uri\": ";
        AppendJsonString(aEntries, FileUri(aWord.Document.Path));
        aEntries += "}, \"region\": {\"startLine\": " + std::to_string(at.Line);
        // Column 0 stands for no known column; the region then names the line alone.
        if (at.Column != 0) {
            const std::size_t length = Characters(aWord.Report.Word, aWord.Report.Word.size());
            // The end column is exclusive: a word of 5 characters at column 10 gives 10 and 15.
            aEntries += ", \"startColumn\": " + std::to_string(at.Column) +
                    ", \"endColumn\": " + std::to_string(at.Column + length);
        }
        aEntries += "}}}],\n         \"properties\": {\"id\": ";
        AppendJsonString(aEntries, aWord.Document.IdOf(aWord.Index, aWord.Segment));
        aEntries += ", \"word\": ";
        AppendJsonString(aEntries, word);
        if (!aWord.Report.Suggestions.empty()) {
            aEntries += ", \"suggestions\": ";
            AppendJsonStrings(aEntries, aWord.Report.Suggestions);
        }
        aEntries += "}}";
    }

    // JSON allows no comma after the last element, so it is put between entries rather than
    // written by Format.
    std::string_view Separator() const override { return ","; }

    // Closes what the constructor opened. Any error makes the run unsuccessful and becomes a
    // notification of its own; the words already added stay in the log.
    void Finish(const std::vector<std::string>& aErrors) override {
        std::string& out = Out();
        // With no entries the bracket closes on the line that opened it.
        out += HasEntries() ? "\n      ],\n" : "],\n";
        out += "      \"invocations\": [{\"executionSuccessful\": ";
        out += aErrors.empty() ? "true" : "false";
        out += ", \"toolExecutionNotifications\": [";
        for (std::size_t i = 0; i < aErrors.size(); ++i) {
            out += i == 0 ? "\n" : ",\n";
            out += "        {\"level\": \"error\", \"message\": {\"text\": ";
            AppendJsonString(out, aErrors[i]);
            out += "}}";
        }
        out += aErrors.empty() ? "]}]\n" : "\n      ]}]\n";
        out += "    }\n  ]\n}\n";
    }
};

}  // namespace

// Puts a separator before the piece only, so a piece of several entries must already have
// Separator between them.
void TReportWriter::Add(std::string_view aEntries) {
    // An empty piece, from a part of the job without reported words, would otherwise leave two
    // commas in a row.
    if (aEntries.empty()) return;
    if (FHasEntries) FOut += Separator();
    FOut += aEntries;
    FHasEntries = true;
}

// The writer keeps a reference to aOut, which must outlive it. For SARIF the head is in aOut when
// this returns.
std::unique_ptr<TReportWriter> MakeReportWriter(TReportFormat aFormat, bool aSeveralFiles, bool aSuggest,
                                                std::string& aOut) {
    switch (aFormat) {
    case TReportFormat::Jsonl: return std::make_unique<TJsonLinesWriter>(aSuggest, aOut);
    case TReportFormat::Sarif: return std::make_unique<TSarifWriter>(aOut);
    // Text leaves the switch for the return below, which also gives any other value a writer
    // instead of null.
    case TReportFormat::Text: break;
    }
    return std::make_unique<TTextWriter>(aSeveralFiles, aOut);
}

}  // namespace tivrel::tools
