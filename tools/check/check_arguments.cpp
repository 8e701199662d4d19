/*
 * Reads the arguments of tivrel-check in one pass from left to right into a TCheckArguments, and
 * holds the manual text for --help. The pass takes an argument as a flag, an option with a value,
 * an unknown option or an input. Values that are numbers or fixed names go through small parsers
 * that return nothing on bad text, which the pass turns into a message and a stop at the first
 * error. Paths are only stored here: whether they exist or can be read is found out by
 * TCheckRun::Run and what it calls.
 */
#include "tools/check/check_arguments.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "platform/text.h"

namespace tivrel::tools {

// The header's extern declaration gives this constant external linkage; without that include a
// const array would be local to this file. The text repeats values kept elsewhere, such as the 8
// workers and 384 KiB behind the default of --jobs and the exit codes of TCheckRun::Run, so a
// change there needs one here too.
const char kCheckManual[] =
    "NAME\n"
    "    tivrel-check - check Serbian Cyrillic translations as the plug-in's review does\n"
    "\n"
    "SYNOPSIS\n"
    "    tivrel-check [OPTION]... FILE|FOLDER...\n"
    "\n"
    "DESCRIPTION\n"
    "    Checks the target text of every segment of the given files with the plug-in's\n"
    "    speller, exactly as the review's check pass does, and reports the words it does\n"
    "    not know. A folder stands for its files ending in .tsv, .po, .xlf, .xliff or\n"
    "    .tmx, in its sub-folders too, in name order. A file's format is chosen by its\n"
    "    extension:\n"
    "      .po .pot      gettext catalogue: msgid is the source, each msgstr a target\n"
    "      .xlf .xliff   XLIFF 1.2 (trans-unit) or 2.0 (unit/segment): source and target\n"
    "      .tmx          TMX 1.4: one tuv of each tu is the target (--target-lang)\n"
    "      anything else TSV: source<TAB>target per line, escapes \\t \\n \\r \\\\\n"
    "    Inline codes of XLIFF and TMX reach the speller as tags, so the words on either\n"
    "    side of a code are never joined; the content of ph, bpt, ept and it is native\n"
    "    code and is never checked, nor is text marked as not to be translated (mrk\n"
    "    with mtype=\"protected\" or translate=\"no\"). Files are UTF-8 (XML files\n"
    "    may declare another encoding that the XML parser reads).\n"
    "\n"
    "OPTIONS\n"
    "    --format text|jsonl|sarif\n"
    "        text (default): ID<TAB>WORD per reported word, ID being the line (TSV),\n"
    "        the segment's number (PO) or the unit's id (XLIFF, TMX), preceded by\n"
    "        FILE<TAB> when several files are checked; with --suggest the\n"
    "        suggestions follow, each after a TAB.\n"
    "        jsonl: one JSON object per reported word: file, id, word, offset (in\n"
    "        characters, in the target), target, line and column (in the file, 0 when\n"
    "        unknown), and suggestions with --suggest.\n"
    "        sarif: one SARIF 2.1.0 log, one result per reported word located at its\n"
    "        file, line and column, for code-scanning and review tools.\n"
    "    --words FILE\n"
    "        a project word list (UTF-8, one word per line, '#' starts a comment),\n"
    "        read as an addendum is; may be given several times.\n"
    "    --target-lang LANG, --source-lang LANG\n"
    "        the TMX variants checked (xml:lang, case-insensitive; a prefix such as\n"
    "        'sr' matches 'sr-Cyrl-RS'). Default target: the first 'sr' variant,\n"
    "        else the first written in Cyrillic; default source: the first other one.\n"
    "    --exit-zero\n"
    "        exit 0 although words are reported (errors still exit 2).\n"
    "    --options MASK\n"
    "        exclusion options, bits 0-7 (default 7; 64 placeholders, 128 words\n"
    "        without a Cyrillic letter).\n"
    "    --exclude NAME[,NAME]...\n"
    "        exclusion options added by name: numbers, mixed-case, similar-source,\n"
    "        uppercase, uppercase-in-source, abbreviations, placeholders (format\n"
    "        placeholders such as %s, {0}, $name), latin (words without a Cyrillic\n"
    "        letter).\n"
    "    --dict DIR\n"
    "        folder with sr_BA_cyr.aff/.dic (default: the tool's folder).\n"
    "    --special FILE\n"
    "        special-words file (default: sr_BA_cyr.wqsw in the tool's folder).\n"
    "    --addendums DIR\n"
    "        addendum folder; its configuration file lists the addendums.\n"
    "    --addendum-base B\n"
    "        prefix of the addendum files (default: found in DIR).\n"
    "    --suggest\n"
    "        add the suggestions to each reported word.\n"
    "    --jobs N\n"
    "        N workers, each with a dictionary of its own (about 40 MiB each), taking\n"
    "        small contiguous pieces of the job in turn and sharing Hunspell's answers;\n"
    "        the output is the same for every N (default: the machine's cores, at most\n"
    "        8, and one per 384 KiB of job files; 1 with --suggest, whose searches\n"
    "        Hunspell bounds by the process's processor time).\n"
    "    -h, --help\n"
    "        print this page.\n"
    "\n"
    "EXIT STATUS\n"
    "    0  nothing reported (or --exit-zero)\n"
    "    1  words reported\n"
    "    2  an error: a usage error, or a file that could not be read or parsed (its\n"
    "       error names the file, line and column; the other files are still checked)\n"
    "\n"
    "STANDARD ERROR\n"
    "    Errors and a summary: 'distinct' counts the entries of the review's word\n"
    "    list (\"Kuca\" and \"kuca\" are one, \"KUCA\" another); the time is that of the\n"
    "    check pass (the dictionaries are opened before it).\n"
    "\n"
    "EXAMPLE\n"
    "    tivrel-check --words terms.txt --format sarif po/ > spelling.sarif\n";

namespace {

constexpr char kUsageLine[] = "usage: tivrel-check [OPTION]... FILE|FOLDER... (see --help)\n";

// Base 0 lets the prefix choose the notation: "68" and "0x44" give the same mask, while a leading
// zero means octal, so "010" is 8.
std::optional<std::uint32_t> ParseMask(const std::u16string& aText) {
    const std::string text = platform::ToUtf8(aText);
    if (text.empty()) return std::nullopt;
    std::size_t used = 0;
    try {
        const unsigned long value = std::stoul(text, &used, 0);
        // stoul stops quietly at the first character it cannot use, so the count of characters
        // read must equal the length: "7x" reads one of two and is refused. The upper limit comes
        // from the options type itself, not from a number written here.
        if (used != text.size() || value > TWQSpellerOptions::FromBits(~0u).Bits()) return std::nullopt;
        return static_cast<std::uint32_t>(value);
    } catch (const std::exception&) {
        // stoul throws when there is no number at all and when the number does not fit an unsigned
        // long; both are plain usage errors to the caller.
        return std::nullopt;
    }
}

std::optional<unsigned> ParseJobs(const std::u16string& aText) {
    const std::string text = platform::ToUtf8(aText);
    // At most two characters, digits only: this shuts out signs, spaces and hex, and leaves stoul
    // nothing to throw on, which is why no try stands here. Two digits are enough while kMaxJobs
    // is below 100. "08" is 8, since the base is ten, but "008" is refused for its length.
    if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const unsigned value = static_cast<unsigned>(std::stoul(text));
    if (value < 1 || value > kMaxJobs) return std::nullopt;
    return value;
}

// Names match exactly, in lower case only.
std::optional<TReportFormat> ParseFormat(const std::u16string& aText) {
    if (aText == u"text") return TReportFormat::Text;
    if (aText == u"jsonl") return TReportFormat::Jsonl;
    if (aText == u"sarif") return TReportFormat::Sarif;
    return std::nullopt;
}

// The names of --exclude, in option order.
constexpr const char16_t* kOptionNames[] = {u"numbers",   u"mixed-case",          u"similar-source",
                                            u"uppercase", u"uppercase-in-source", u"abbreviations",
                                            u"placeholders", u"latin"};
// A name's index is cast to TWQSpellerOption, so the order must follow that enum. The assertion
// catches a missing or extra name, but not two that are swapped.
static_assert(std::size(kOptionNames) == kWQSpellerOptionCount);

// Returns nothing if even one name is unknown, so a list is taken whole or not at all.
std::optional<TWQSpellerOptions> ParseOptionNames(std::u16string_view aText) {
    TWQSpellerOptions options;
    // The bound includes the end of the text, so that an empty list or a trailing comma yields an
    // empty name and is refused. For "numbers,latin" start goes 0, 8, 14 and the loop ends past
    // length 13; for "latin," it goes 0, 6, and the name at 6 is empty.
    for (std::size_t start = 0; start <= aText.size();) {
        const std::size_t comma = std::min(aText.find(u',', start), aText.size());
        const std::u16string_view name = aText.substr(start, comma - start);
        const auto* found = std::find_if(std::begin(kOptionNames), std::end(kOptionNames),
                                         [name](const char16_t* aName) { return name == aName; });
        if (found == std::end(kOptionNames)) return std::nullopt;
        options.Include(static_cast<TWQSpellerOption>(found - std::begin(kOptionNames)));
        start = comma + 1;
    }
    return options;
}

// Lists the options that take the next argument as their value. Each needs a branch of its own in
// ParseCheckArguments, whose last else stands for --source-lang: an option added only here would
// be stored as the source language.
bool TakesValue(const std::u16string& a) {
    for (const char16_t* option : {u"--options", u"--exclude", u"--dict", u"--special", u"--addendums", u"--addendum-base",
                                   u"--jobs", u"--words", u"--format", u"--target-lang", u"--source-lang"})
        if (a == option) return true;
    return false;
}

}  // namespace

// Both a usage error and --help return nothing; aHelp tells them apart, and the caller exits with
// 2 or 0 by it. Text is appended to aOut and aErr, never replacing what they hold. The first of
// the two met decides: an error before --help is reported as an error, and arguments after --help
// are not looked at.
std::optional<TCheckArguments> ParseCheckArguments(const std::vector<std::u16string>& aArguments, std::string& aOut,
                                                   std::string& aErr, bool& aHelp) {
    aHelp = false;
    TCheckArguments result;
    TWQSpellerOptions added;
    const auto fail = [&](const std::string& aWhy) {
        aErr += "tivrel-check: " + aWhy + "\n";
        return std::nullopt;
    };
    for (std::size_t i = 0; i < aArguments.size(); ++i) {
        const std::u16string& a = aArguments[i];
        if (a == u"--suggest") {
            result.Suggest = true;
        } else if (a == u"--exit-zero") {
            result.ExitZero = true;
        } else if (a == u"--help" || a == u"-h") {
            aHelp = true;
            aOut += kCheckManual;
            return std::nullopt;
        } else if (TakesValue(a)) {
            if (i + 1 == aArguments.size()) return fail(platform::ToUtf8(a) + " needs a value");
            // Stepping i here keeps the value from being read as an argument itself. It is taken
            // whatever it looks like, so in "--dict --help" the folder is named "--help".
            const std::u16string& value = aArguments[++i];
            if (a == u"--options") {
                const std::optional<std::uint32_t> mask = ParseMask(value);
                if (!mask) return fail("--options takes a number from 0 to 255");
                result.Options = TWQSpellerOptions::FromBits(*mask);
            } else if (a == u"--exclude") {
                const std::optional<TWQSpellerOptions> named = ParseOptionNames(value);
                if (!named) return fail("--exclude takes names from: numbers, mixed-case, similar-source, uppercase, "
                                        "uppercase-in-source, abbreviations, placeholders, latin");
                // Several --exclude options add up, whereas a later --options replaces an earlier
                // one. With "--options 64 --exclude latin" the names give bit 7, 128, and the
                // final mask is 192.
                added = TWQSpellerOptions::FromBits(added.Bits() | named->Bits());
            } else if (a == u"--jobs") {
                // Left empty when the option is not given; the run then picks the number from the
                // job's size and the cores.
                result.Jobs = ParseJobs(value);
                if (!result.Jobs) return fail("--jobs takes a number from 1 to " + std::to_string(kMaxJobs));
            } else if (a == u"--format") {
                const std::optional<TReportFormat> format = ParseFormat(value);
                if (!format) return fail("--format takes text, jsonl or sarif");
                result.Format = *format;
            } else if (a == u"--dict") {
                // For --dict, --special and --addendums an empty value counts as not given.
                result.Dict = value;
            } else if (a == u"--special") {
                result.Special = value;
            } else if (a == u"--addendums") {
                result.Addendums = value;
            } else if (a == u"--addendum-base") {
                // Unlike the paths above, an empty value here still counts as given, and the
                // prefix found in the folder is then not used.
                result.AddendumBase = value;
            } else if (a == u"--words") {
                result.WordLists.push_back(value);
            } else if (a == u"--target-lang") {
                result.Languages.Target = value;
            } else {
                result.Languages.Source = value;
            }
        } else if (a.starts_with(u"--") && a.size() > 2) {
            // A value must be an argument of its own: "--format=text" matches no option and ends
            // here. An argument with a single dash, other than -h, is taken as an input.
            return fail("unexpected argument " + platform::ToUtf8(a) + "\n" + kUsageLine);
        } else {
            result.Inputs.push_back(a);
        }
    }
    if (result.Inputs.empty()) {
        aErr += kUsageLine;
        return std::nullopt;
    }
    // Names add to the mask, wherever either stands.
    result.Options = TWQSpellerOptions::FromBits(result.Options.Bits() | added.Bits());
    return result;
}

}  // namespace tivrel::tools
