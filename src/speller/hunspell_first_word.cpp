#include "speller/hunspell_first_word.h"

namespace tivrel {
namespace {

std::string_view NextLine(std::string_view& aText) {
    const std::size_t end = aText.find('\n');
    std::string_view line = aText.substr(0, end);
    aText.remove_prefix(end == std::string_view::npos ? aText.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// Where the morphological fields begin: at a tab, or at blanks before a
// field such as " po:noun".
std::size_t FieldsStart(std::string_view aLine) {
    std::size_t end = aLine.find('\t');
    for (std::size_t colon = aLine.find(':'); colon != std::string_view::npos && colon < end;
         colon = aLine.find(':', colon + 1)) {
        if (colon > 3 && aLine[colon - 3] == ' ') {
            end = colon - 3;
            break;
        }
    }
    return end == std::string_view::npos ? aLine.size() : end;
}

}  // namespace

std::optional<std::string> FirstDictionaryWord(std::string_view aDicBytes) {
    if (aDicBytes.starts_with("\xEF\xBB\xBF")) aDicBytes.remove_prefix(3);
    NextLine(aDicBytes);  // the word count
    while (!aDicBytes.empty()) {
        std::string_view line = NextLine(aDicBytes);
        line = line.substr(0, FieldsStart(line));
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        // Flags follow the first '/' that neither begins the line nor is
        // written "\/" (a slash of the word itself).
        std::string word;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '/' && i > 0) {
                if (line[i - 1] != '\\') break;
                word.back() = '/';
                continue;
            }
            word.push_back(line[i]);
        }
        if (!word.empty()) return word;
    }
    return std::nullopt;
}

}  // namespace tivrel
