#include "speller/hunspell_hyphen_rule.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/text.h"

namespace tivrel {
namespace {

// Hunspell's own limit: a longer word (in UTF-8) is misspelled whatever it is.
constexpr std::size_t kMaxWordBytes = 300;

// Keywords that bear only on the encoding, the flags, the affixes and the
// suggestions. Hunspell matches keywords by their beginning, so a line is
// read as one of these only when its first field is exactly one of them.
constexpr std::array<std::string_view, 17> kHarmlessKeywords{
    "SET", "FLAG", "SFX", "PFX", "KEY", "TRY", "WORDCHARS", "REP", "MAP", "NOSUGGEST", "MAXNGRAMSUGS",
    "NOSPLITSUGS", "SUGSWITHDOTS", "MAXDIFF", "ONLYMAXDIFF", "MAXCPDSUGS", "NAME"};

bool IsUpper(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= 0x0400 && c <= 0x042F); }
bool IsLower(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= 0x0430 && c <= 0x045F); }
// Characters whose case Hunspell's tables map as these functions do; the
// others of them (ASCII punctuation and digits, U+2019, the accents) have none.
bool IsKnownCase(char16_t c) {
    return (c > u' ' && c < 0x7F) || (c >= 0x0400 && c <= 0x045F) || c == u'\u2019' || c == 0x0300 || c == 0x0301;
}
char16_t ToLower(char16_t c) {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 0x20);
    if (c >= 0x0410 && c <= 0x042F) return static_cast<char16_t>(c + 0x20);
    if (c >= 0x0400 && c <= 0x040F) return static_cast<char16_t>(c + 0x50);
    return c;
}
char16_t ToUpper(char16_t c) {
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
    if (c >= 0x0430 && c <= 0x044F) return static_cast<char16_t>(c - 0x20);
    if (c >= 0x0450 && c <= 0x045F) return static_cast<char16_t>(c - 0x50);
    return c;
}

// In lower case, U+2019 as the apostrophe that Hunspell is asked with.
std::u16string Folded(std::u16string_view aText) {
    std::u16string folded(aText);
    for (char16_t& c : folded) c = c == u'\u2019' ? u'\'' : ToLower(c);
    return folded;
}

std::size_t Utf8Length(std::u16string_view aWord) {
    std::size_t bytes = 0;
    for (const char16_t c : aWord) bytes += c == u'\u2019' || c < 0x80 ? 1 : 2;  // IsKnownCase text only
    return bytes;
}

// The first four fields of a line (blanks between them), and how many of
// them there are.
struct TFields {
    std::array<std::string_view, 4> Field;
    std::size_t Count = 0;
};

TFields FirstFields(std::string_view aLine) {
    TFields fields;
    std::size_t i = 0;
    while (fields.Count < fields.Field.size()) {
        while (i < aLine.size() && (aLine[i] == ' ' || aLine[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < aLine.size() && aLine[i] != ' ' && aLine[i] != '\t') ++i;
        if (i == start) break;
        fields.Field[fields.Count++] = aLine.substr(start, i - start);
    }
    return fields;
}

// Calls aLine for every line, without its line break.
template <typename LineProc>
void ForEachLine(std::string_view aText, LineProc&& aLine) {
    while (!aText.empty()) {
        const std::size_t end = aText.find('\n');
        std::string_view line = aText.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        aLine(line);
        if (end == std::string_view::npos) break;
        aText.remove_prefix(end + 1);
    }
}

}  // namespace

std::optional<THunHyphenRule> THunHyphenRule::Of(std::string_view aAff, std::string_view aDic) {
    if (aAff.starts_with("\xEF\xBB\xBF")) aAff.remove_prefix(3);
    THunHyphenRule rule;
    bool utf8 = false;
    bool harmless = true;
    int entries = 0;  // lines of the affix block still to come
    std::string_view block;
    ForEachLine(aAff, [&](std::string_view aLine) {
        if (!harmless) return;
        const TFields line = FirstFields(aLine);
        const auto& fields = line.Field;
        if (entries > 0) {
            // Hunspell takes the lines after a block's header as its entries,
            // whatever they hold.
            --entries;
            if (line.Count < 4 || fields[0] != block || aLine.find('-') != std::string_view::npos) {
                harmless = false;
            } else if (block == "PFX") {
                // A prefix that strips nothing, so that the rest of the word
                // is the rest of the stem.
                const std::string_view add = fields[3].substr(0, fields[3].find('/'));
                const std::u16string prefix = platform::FromUtf8(add);
                if (fields[2] != "0" || !std::all_of(prefix.begin(), prefix.end(), IsKnownCase)) harmless = false;
                else if (add != "0") rule.FPrefixes.push_back(Folded(prefix));
            }
            return;
        }
        // Hunspell reads no keyword from a line that starts with a blank.
        if (line.Count == 0 || aLine[0] == ' ' || aLine[0] == '\t' || aLine[0] == '#') return;
        const std::string_view keyword = fields[0];
        if (std::find(kHarmlessKeywords.begin(), kHarmlessKeywords.end(), keyword) == kHarmlessKeywords.end()) {
            harmless = false;
        } else if (keyword == "SET") {
            utf8 = line.Count == 2 && fields[1] == "UTF-8";
        } else if (keyword == "SFX" || keyword == "PFX") {
            if (line.Count < 4 || aLine.find('-') != std::string_view::npos) {
                harmless = false;
            } else {
                block = keyword;
                // As Hunspell reads the count: its leading digits.
                entries = 0;
                std::from_chars(fields[3].data(), fields[3].data() + fields[3].size(), entries);
                if (entries <= 0) harmless = false;
            }
        }
    });
    if (!harmless || !utf8) return std::nullopt;

    // The word count first; then every line with a hyphen names its stems.
    const std::size_t firstLineEnd = aDic.find('\n');
    if (firstLineEnd == std::string_view::npos) return std::nullopt;
    aDic.remove_prefix(firstLineEnd + 1);
    for (std::size_t hyphen = aDic.find('-'); hyphen != std::string_view::npos; hyphen = aDic.find('-', hyphen + 1)) {
        const std::size_t lineStart = aDic.rfind('\n', hyphen) + 1;  // 0 on the first line
        const std::u16string stem = platform::FromUtf8(aDic.substr(lineStart, hyphen + 1 - lineStart));
        if (!std::all_of(stem.begin(), stem.end(), IsKnownCase)) return std::nullopt;
        rule.FHyphenStems.push_back(Folded(stem));
    }
    std::sort(rule.FHyphenStems.begin(), rule.FHyphenStems.end());
    rule.FHyphenStems.erase(std::unique(rule.FHyphenStems.begin(), rule.FHyphenStems.end()), rule.FHyphenStems.end());
    return rule;
}

bool THunHyphenRule::Answers(std::u16string_view aWord) const {
    if (aWord.find(u'-') == std::u16string_view::npos) return false;
    if (!std::all_of(aWord.begin(), aWord.end(), IsKnownCase) || Utf8Length(aWord) >= kMaxWordBytes) return false;
    // Found whole, in any case and with any suffix, only by a stem that
    // reads as the word does up to the word's last hyphen (no affix has one),
    // or as the word past one of the prefixes does.
    const std::u16string folded = Folded(aWord);
    const auto stemmed = [&](std::u16string_view aRest) {
        const std::u16string_view head = aRest.substr(0, aRest.rfind(u'-') + 1);
        return std::binary_search(FHyphenStems.begin(), FHyphenStems.end(), head);
    };
    if (stemmed(folded)) return false;
    for (const std::u16string& prefix : FPrefixes)
        if (folded.starts_with(prefix) && stemmed(std::u16string_view(folded).substr(prefix.size()))) return false;
    return true;
}

bool THunHyphenRule::Answer(std::u16string_view aWord, const std::function<bool(std::u16string_view)>& aAsk) const {
    // As Hunspell's spell(): trailing dots go; a number with separators is
    // right; an all-capital word is split in its initial-capital form.
    std::u16string word(aWord.substr(0, aWord.find_last_not_of(u'.') + 1));
    std::size_t i = 0;
    bool digits = false;
    for (; i < word.size(); ++i) {
        const char16_t c = word[i];
        if (c >= u'0' && c <= u'9') {
            digits = true;
        } else if (c == u',' || c == u'.' || c == u'-') {
            if (!digits || i == 0) break;
            digits = false;
        } else {
            break;
        }
    }
    if (i == word.size() && digits) return true;
    const std::size_t capitals = static_cast<std::size_t>(std::count_if(word.begin(), word.end(), IsUpper));
    const bool lower = std::any_of(word.begin(), word.end(), IsLower);
    if (capitals > 0 && !lower && !(capitals == 1 && IsUpper(word[0]))) {
        for (char16_t& c : word) c = ToLower(c);
        word[0] = ToUpper(word[0]);
    }

    // Hunspell's recursive breaking with its default table.
    static constexpr std::array<std::u16string_view, 3> kBreaks{u"-", u"^-", u"-$"};
    const std::u16string_view w = word;
    const std::size_t length = w.size();
    std::size_t points = 0;
    for (const std::u16string_view pattern : kBreaks)
        for (std::size_t at = w.find(pattern); at != std::u16string_view::npos; at = w.find(pattern, at + pattern.size()))
            ++points;
    if (points >= 10) return false;
    for (const std::u16string_view pattern : kBreaks) {
        const std::size_t size = pattern.size();
        if (size == 1 || size > length) continue;
        if (pattern[0] == u'^' && w.starts_with(pattern.substr(1)) && aAsk(w.substr(size - 1))) return true;
        if (pattern.back() == u'$' && w.ends_with(pattern.substr(0, size - 1)) && aAsk(w.substr(0, length - size + 1)))
            return true;
    }
    // First at the second occurrence, which finds dictionary words with a
    // hyphen; then at the first.
    for (const bool second : {true, false}) {
        for (const std::u16string_view pattern : kBreaks) {
            const std::size_t size = pattern.size();
            std::size_t found = w.find(pattern);
            if (found == std::u16string_view::npos || found == 0 || found + size >= length) continue;
            if (second) {
                const std::size_t next = w.find(pattern, found + 1);
                if (next != std::u16string_view::npos && next + size < length) found = next;
            }
            if (!aAsk(w.substr(found + size))) continue;
            if (aAsk(w.substr(0, found))) return true;
        }
    }
    return false;
}

}  // namespace tivrel
