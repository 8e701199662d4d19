// The state that outlives a run: the working mode and exclusion options in a
// 256-byte options file, and one word list (the confirmed or the discarded
// words, by working mode) in a UTF-16LE text file beside it. Both live in
// "Tivrel" under the temporary folder. Nothing here fails towards its caller:
// a missing, damaged or locked file only means the state is not restored or
// not saved.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "review/review_options.h"
#include "collections/unknown_word_list.h"

namespace tivrel {

inline constexpr std::size_t kOptionsFileSize = 256;
inline constexpr std::uint16_t kOptionsFileSignature = 0x5AA5;
// A larger word-list file is not read (like a damaged one): far more words
// than a review ever judges, and little enough for a 32-bit host's memory.
inline constexpr std::size_t kWordListFileMaxSize = std::size_t{4} << 20;

// The temporary folder + "Tivrel" + separator, created on demand; empty when the
// system names no temporary folder.
std::u16string RunStateFolder();
// The run-state folder + "TivrelQASpellerF1.cfg", or empty without a folder.
std::u16string OptionsFilePath();
// The options file's path + ".items", or empty for an empty path.
std::u16string WordListFilePath(const std::u16string& aOptionsFile);

// --- the file formats -----------------------------------------------------
std::string EncodeOptionsFile(const TReviewOptions& aOptions);
// Takes the working mode (unchecked) and, when the file counts any options,
// the exclusion options. False, and nothing taken, unless aBytes is 256 long.
bool DecodeOptionsFile(std::string_view aBytes, TReviewOptions& aOptions);
// One display text per line, each ending in CR LF; no byte-order mark.
std::string EncodeWordList(const TUnknownWordList& aList);
// Adds every non-empty line with a nil segment. CR and LF both separate, a NUL
// ends the text, an odd last byte is dropped; nothing is trimmed.
void DecodeWordList(std::string_view aBytes, TUnknownWordList& aList);

// --- the run driver's four operations (every error swallowed) ---------------
// An empty path stands for "no run-state folder": nothing is read or written.
void ReadOptionsFile(TReviewOptions& aOptions, const std::u16string& aOptionsFile = OptionsFilePath()) noexcept;
// Into aDiscarded in wmDiscard, into aConfirmed in any other mode.
void ReadWordListFile(TWorkingMode aMode, TUnknownWordList& aConfirmed, TUnknownWordList& aDiscarded,
                      const std::u16string& aOptionsFile = OptionsFilePath()) noexcept;
void WriteOptionsFile(const TReviewOptions& aOptions,
                      const std::u16string& aOptionsFile = OptionsFilePath()) noexcept;
// From aDiscarded in wmDiscard, from aConfirmed in any other mode.
void WriteWordListFile(TWorkingMode aMode, const TUnknownWordList& aConfirmed, const TUnknownWordList& aDiscarded,
                       const std::u16string& aOptionsFile = OptionsFilePath()) noexcept;

}  // namespace tivrel
