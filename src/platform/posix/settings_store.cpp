/*
 * Converts the settings text to an ordered list of sections and back, and finds or replaces values
 * in that list. Parse and Serialize mirror each other through Unescape and Escape, but section
 * keys bypass both, which is why Set needs a key that IsValidKey accepts. Entries keep their order
 * when rewritten, while lines that Parse skips are gone after the next Serialize.
 */
#include "platform/posix/settings_store.h"

#include "platform/text.h"

namespace tivrel::platform::detail {
namespace {

bool SameName(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && LowerInvariant(a) == LowerInvariant(b);
}

// Backslash escapes keep every name and value on one line and names free of
// '='. Keys are written as they are: they are paths full of backslashes.
std::string Escape(std::u16string_view text, bool isName) {
    std::string out;
    // Working on bytes is enough: in UTF-8 each byte of a multibyte character is above 0x7F, so
    // none can match these ASCII cases.
    for (char c : ToUtf8(text)) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '=': out += isName ? "\\=" : "="; break;
            // Unescaped, the name "[a" with the value "b]" would be written as "[a=b]" and read
            // back as a section line.
            case '[': out += isName ? "\\[" : "["; break;
            default: out.push_back(c);
        }
    }
    return out;
}

std::u16string Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and stands for itself.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out.push_back(text[i]);
            continue;
        }
        const char next = text[++i];
        out.push_back(next == 'n' ? '\n' : next == 'r' ? '\r' : next);
    }
    return FromUtf8(out);
}

// Position of the first '=' that no backslash escapes.
std::size_t FindSeparator(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Steps over the escaped character as well: in a\=b=c the result is 4, not 2, and the name
        // reads a=b.
        if (line[i] == '\\') ++i;
        else if (line[i] == '=') return i;
    }
    return std::string_view::npos;
}

}  // namespace

SettingsStore SettingsStore::Parse(std::string_view text) {
    SettingsStore store;
    Section* current = nullptr;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Accepts CRLF files. No value loses a carriage return of its own, since Escape writes
        // that as \r.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            store.sections_.push_back({FromUtf8(line.substr(1, line.size() - 2)), {}});
            // Taken anew after each push_back, because growth can move the sections.
            current = &store.sections_.back();
            continue;
        }
        // Searched in the raw line, since unescaping first would make an escaped '=' look like the
        // separator.
        const std::size_t separator = FindSeparator(line);
        if (current == nullptr || separator == std::string_view::npos) continue;
        current->values.emplace_back(Unescape(line.substr(0, separator)), Unescape(line.substr(separator + 1)));
    }
    return store;
}

std::string SettingsStore::Serialize() const {
    std::string out;
    for (const Section& section : sections_) {
        // Appended piece by piece: GCC 12 warns falsely on "[" + a temporary string.
        out += '[';
        out += ToUtf8(section.key);
        out += "]\n";
        for (const auto& [name, value] : section.values) out += Escape(name, true) + "=" + Escape(value, false) + "\n";
    }
    return out;
}

std::optional<std::u16string> SettingsStore::Get(std::u16string_view key, std::u16string_view name) const {
    for (const Section& section : sections_) {
        if (!SameName(section.key, key)) continue;
        for (const auto& [valueName, value] : section.values) {
            if (SameName(valueName, name)) return value;
        }
    }
    // Tells a missing value from a stored empty one.
    return std::nullopt;
}

bool SettingsStore::IsValidKey(std::u16string_view key) {
    return !key.empty() && key.find_first_of(u"\r\n") == std::u16string_view::npos;
}

void SettingsStore::Set(std::u16string_view key, std::u16string_view name, std::u16string_view value) {
    Section* target = nullptr;
    for (Section& section : sections_) {
        if (SameName(section.key, key)) target = &section;
    }
    if (target == nullptr) {
        sections_.push_back({std::u16string(key), {}});
        target = &sections_.back();
    }
    for (auto& [valueName, current] : target->values) {
        if (SameName(valueName, name)) {
            // The entry keeps its place and the spelling of its name; only the value changes.
            current = value;
            return;
        }
    }
    target->values.emplace_back(name, value);
}

}  // namespace tivrel::platform::detail
