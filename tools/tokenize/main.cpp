// tivrel-tokenize [--options N] [--special FILE] [--addendum FILE]...
// Reads UTF-8 lines from standard input and prints, for each line, one line
// per token (pos, len, class, flags, text, tab-separated) and an empty line.
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "platform/text.h"
#include "segment/special_word_list.h"
#include "segment/word_list.h"

namespace {

using namespace tivrel;
using segment::TQmLSpecialWordList;
using segment::TQmLWordList;

// special is optional so that an option not given differs from one given with an empty value.
struct Arguments {
    segment::TOptions options = 0;
    std::optional<std::u16string> special;
    std::vector<std::u16string> addendums;
    bool help = false;
};

constexpr const char* kUsage =
    "usage: tivrel-tokenize [--options N] [--special FILE] [--addendum FILE]... | --help\n"
    "  Prints pos, len, class, flags and text of every token of each input line.\n"
    "  --options N      tokenizer options: 1 clean detected escapes, 2 clean all\n"
    "                   escapes, 4 keep apostrophes inside words (add them up)\n"
    "  --special FILE   a special-words file\n"
    "  --addendum FILE  an addendum word file, loaded after FILE (repeatable)\n";

// Gives nothing for a bad command line. --help returns at once, so what follows it is not checked,
// but a mistake before it still counts.
std::optional<Arguments> ParseArguments(const std::vector<std::u16string>& aArgs) {
    Arguments result;
    for (std::size_t i = 0; i < aArgs.size(); ++i) {
        const std::u16string& arg = aArgs[i];
        if (arg == u"--help") {
            result.help = true;
            return result;
        }
        // Options other than --help come in pairs with a value, so a name in last place is an
        // error.
        if (i + 1 >= aArgs.size()) return std::nullopt;
        const std::u16string& value = aArgs[++i];
        if (arg == u"--options") {
            const std::string digits = platform::ToUtf8(value);
            // Digits only and at most three of them, so std::stoi cannot throw or overflow. "007"
            // passes and gives 7, "0007" is too long, and "-1" fails on its sign.
            if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 3)
                return std::nullopt;
            const int n = std::stoi(digits);
            // 7 is the sum of the three option bits, 1 + 2 + 4.
            if (n > 7) return std::nullopt;
            result.options = static_cast<segment::TOptions>(n);
        } else if (arg == u"--special") {
            result.special = value;
        } else if (arg == u"--addendum") {
            result.addendums.push_back(value);
        } else {
            return std::nullopt;
        }
    }
    return result;
}

// Keeps a token within its one line and its last field: a tab in the text comes out as a backslash
// and a "t". The backslash is doubled so that the output can be turned back. Working on bytes is
// enough, since UTF-8 uses no ASCII byte inside a longer sequence.
void AppendEscaped(std::string& aOut, std::u16string_view aText) {
    for (char c : platform::ToUtf8(aText)) {
        switch (c) {
        case '\t': aOut += "\\t"; break;
        case '\r': aOut += "\\r"; break;
        case '\n': aOut += "\\n"; break;
        case '\\': aOut += "\\\\"; break;
        default: aOut += c;
        }
    }
}

// Exit code 2 stands for a bad command line, with the usage on standard error; help that was asked
// for goes to standard output with 0.
int Run(const std::vector<std::u16string>& aArgs) {
    const std::optional<Arguments> args = ParseArguments(aArgs);
    if (!args) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (args->help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::unique_ptr<TQmLSpecialWordList> specials;
    // Stays null when neither option is given. Addenda go into the same list, in command-line
    // order, after the special-words file.
    if (args->special || !args->addendums.empty()) {
        specials = std::make_unique<TQmLSpecialWordList>(args->special.value_or(u""));
        for (const std::u16string& addendum : args->addendums) specials->LoadFromFile(addendum, true);
    }
#ifdef _WIN32
    // In text mode the runtime would translate line ends and take a Ctrl+Z byte in the input as
    // its end. In binary mode a CR arrives as it is, so the loop removes the one before the line
    // end itself.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::string line;
    std::string out;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::u16string text = platform::FromUtf8(line);
        // The word list is built anew for each line, while the special words are loaded once and
        // shared. text has to stay unchanged until the loop below is done, because the words are
        // read out of it by TextIn.
        const TQmLWordList words(text, args->options, specials.get());
        out.clear();
        for (const segment::TQmLWord& word : words.Words()) {
            out += std::to_string(word.FPos) + '\t' + std::to_string(word.FLen) + '\t';
            out += platform::ToUtf8(word.ClassAsString()) + '\t' + platform::ToUtf8(word.FlagsAsString()) + '\t';
            AppendEscaped(out, word.TextIn(text));
            out += '\n';
        }
        // Closes the block of this input line. A token's line has tabs in it, so a reader can't
        // mistake one for this empty line.
        out += '\n';
        std::fwrite(out.data(), 1, out.size(), stdout);
    }
    return 0;
}

// Turns a standard exception from any step into a message and exit code 1.
int Main(std::vector<std::u16string> aArgs) {
    try {
        return Run(aArgs);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tivrel-tokenize: %s\n", error.what());
        return 1;
    }
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
    std::vector<std::u16string> args;
    // argv[0], the program's name, is skipped. wchar_t is 16 bits wide on Windows, so the units
    // are taken over unconverted.
    for (int i = 1; i < argc; ++i) args.emplace_back(reinterpret_cast<const char16_t*>(argv[i]));
    return Main(std::move(args));
}
#else
int main(int argc, char** argv) {
    std::vector<std::u16string> args;
    // Outside Windows the arguments are taken to be UTF-8.
    for (int i = 1; i < argc; ++i) args.push_back(tivrel::platform::FromUtf8(argv[i]));
    return Main(std::move(args));
}
#endif
