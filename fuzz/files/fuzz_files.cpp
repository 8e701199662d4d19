// Fuzzes the readers of the files the plug-in finds on disk: the run-state
// files it keeps between runs and the parts of a dictionary's files it reads
// itself. The first byte picks the reader (bits 0-1: options file, word
// list, a .dic's first word, an .aff's encoding name); the rest is the file.
// Aborts when a reader breaks a promise of its interface, or when what it
// read does not come back unchanged from its own writer.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "collections/unknown_word_list.h"
#include "run/state/run_state.h"
#include "speller/hunspell_encoding.h"
#include "speller/hunspell_first_word.h"
#include "fuzz/fuzz_require.h"

namespace {

using namespace tivrel;
using tivrel::fuzz::Require;

void CheckOptionsFile(std::string_view aBytes) {
    TReviewOptions read;
    if (!DecodeOptionsFile(aBytes, read)) {
        Require(aBytes.size() != 256, "a file of 256 bytes is taken");
        return;
    }
    const std::string written = EncodeOptionsFile(read);
    TReviewOptions again;
    Require(DecodeOptionsFile(written, again), "a written options file is taken");
    Require(EncodeOptionsFile(again) == written, "options come back from their file unchanged");
}

void CheckWordList(std::string_view aBytes) {
    TUnknownWordList read;
    DecodeWordList(aBytes, read);
    const std::string written = EncodeWordList(read);
    TUnknownWordList again;
    DecodeWordList(written, again);
    Require(again.Count() == read.Count(), "every word comes back from its file");
    for (int i = 0; i < read.Count(); ++i) {
        Require(!read.GetUnknownWord(i)->Text().empty(), "no empty word is taken");
        Require(again.GetUnknownWord(i)->Text() == read.GetUnknownWord(i)->Text(),
                "each word comes back from its file unchanged, in its place");
    }
}

void CheckFirstWord(std::string_view aBytes) {
    if (const std::optional<std::string> word = FirstDictionaryWord(aBytes))
        Require(!word->empty() && word->find('\n') == std::string::npos, "the first word is one line's");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
    if (aSize == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(aData + 1), aSize - 1);
    switch (aData[0] & 3) {
    case 0: CheckOptionsFile(bytes); break;
    case 1: CheckWordList(bytes); break;
    case 2: CheckFirstWord(bytes); break;
    default: (void)CodePageOfDictionaryEncoding(bytes); break;
    }
    return 0;
}
