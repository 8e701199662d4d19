/*
 * Keeps the options and one word list between runs, as two files in a folder under the temporary
 * one. The encode and decode functions turn values into bytes and back without touching the disk;
 * the four read and write functions add the paths and file access and swallow errors. The word
 * list's path is derived from that of the options file, so an empty options path switches off
 * both. The working mode decides which list is stored, so a reader needs the options before the
 * words.
 */
#include "run/state/run_state.h"

#include <cstdint>

#include "platform/system.h"

namespace tivrel {

namespace {

constexpr std::int32_t kStoredOptionCount = 6;

// Writes the lowest byte first, whatever the machine's own byte order: 0x5AA5 in two bytes becomes
// A5 5A. The caller must have sized aBytes to hold aOffset + aSize bytes.
void PutLE(std::string& aBytes, std::size_t aOffset, std::uint32_t aValue, int aSize) {
    for (int i = 0; i < aSize; ++i) aBytes[aOffset + i] = static_cast<char>((aValue >> (8 * i)) & 0xFF);
}

std::uint32_t GetLE32(std::string_view aBytes, std::size_t aOffset) {
    std::uint32_t value = 0;
    // Goes from the highest byte down, so A5 5A 00 00 gives 0x5AA5. Without the unsigned cast, a
    // byte of 0x80 or more could be sign-extended and set all the bits above it.
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(aBytes[aOffset + i]);
    return value;
}

}  // namespace

std::u16string RunStateFolder() {
    std::u16string folder = platform::TempFolder();
    if (folder.empty()) return {};
    // The folder may come with or without its final separator; a doubled one is avoided.
    if (folder.back() != platform::PathSeparator()) folder += platform::PathSeparator();
    folder += u"Tivrel";
    folder += platform::PathSeparator();
    // A failure shows later, as a file that cannot be opened.
    platform::CreateDirectories(folder);
    return folder;
}

std::u16string OptionsFilePath() {
    const std::u16string folder = RunStateFolder();
    return folder.empty() ? std::u16string() : folder + u"TivrelQASpellerF1.cfg";
}

std::u16string WordListFilePath(const std::u16string& aOptionsFile) {
    return aOptionsFile.empty() ? std::u16string() : aOptionsFile + u".items";
}

std::string EncodeOptionsFile(const TReviewOptions& aOptions) {
    // The zero fill covers what is not written below: bytes 2 and 3, and everything from byte 16
    // on.
    std::string bytes(kOptionsFileSize, '\0');
    PutLE(bytes, 0, kOptionsFileSignature, 2);
    PutLE(bytes, 4, aOptions.WorkingMode, 4);
    // The count stays that of the first six options, which every reader of
    // the file knows; the later two live in bits 6 and 7 of the same value.
    PutLE(bytes, 8, kStoredOptionCount, 4);
    PutLE(bytes, 12, aOptions.Speller.Bits(), 4);
    return bytes;
}

bool DecodeOptionsFile(std::string_view aBytes, TReviewOptions& aOptions) {
    if (aBytes.size() != kOptionsFileSize) return false;
    // The signature is not checked: a file of the right size is taken over.
    aOptions.WorkingMode = static_cast<TWorkingMode>(static_cast<unsigned char>(aBytes[4]));
    const auto optionCount = static_cast<std::int32_t>(GetLE32(aBytes, 8));
    // The count is compared as a signed number, so FF FF FF FF reads as -1 and leaves the
    // exclusion options alone, though the mode has already been taken.
    if (optionCount > 0) aOptions.Speller = TWQSpellerOptions::FromBits(GetLE32(aBytes, 12));
    return true;
}

std::string EncodeWordList(const TUnknownWordList& aList) {
    std::string bytes;
    // Low byte first: U+0448 is stored as 48 04.
    auto put = [&bytes](char16_t c) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    };
    for (int i = 0; i < aList.Count(); ++i) {
        for (char16_t c : aList.GetUnknownWord(i)->Text()) put(c);
        put(u'\r');
        put(u'\n');
    }
    return bytes;
}

void DecodeWordList(std::string_view aBytes, TUnknownWordList& aList) {
    // Whole 16-bit units only: five bytes make two units.
    const std::size_t units = aBytes.size() / 2;
    auto unitAt = [aBytes](std::size_t i) {
        return static_cast<char16_t>(static_cast<unsigned char>(aBytes[2 * i]) |
                                     (static_cast<unsigned char>(aBytes[2 * i + 1]) << 8));
    };
    std::u16string word;
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t c = unitAt(i);
        if (c == u'\0') break;
        if (c == u'\r' || c == u'\n') {
            // In a CR LF pair the CR adds the word and the LF then meets an empty one, so the pair
            // ends one line, not two. The null segment makes the result loop pass over the word
            // until an entry with a segment joins it.
            if (!word.empty()) aList.Add(word, nullptr);
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    // Takes a last line that has no line ending.
    if (!word.empty()) aList.Add(word, nullptr);
}

void ReadOptionsFile(TReviewOptions& aOptions, const std::u16string& aOptionsFile) noexcept {
    try {
        if (aOptionsFile.empty() || !platform::FileExists(aOptionsFile)) return;
        const auto bytes = platform::ReadFileBytes(aOptionsFile, kOptionsFileSize);
        if (bytes) DecodeOptionsFile(*bytes, aOptions);
    } catch (...) {
        // the options keep their values
    }
}

void ReadWordListFile(TWorkingMode aMode, TUnknownWordList& aConfirmed, TUnknownWordList& aDiscarded,
                      const std::u16string& aOptionsFile) noexcept {
    try {
        const std::u16string path = WordListFilePath(aOptionsFile);
        if (path.empty() || !platform::FileExists(path)) return;
        const auto bytes = platform::ReadFileBytes(path, kWordListFileMaxSize);
        // The mode must be the one the file was written under, or the words land in the other
        // list.
        if (bytes) DecodeWordList(*bytes, aMode == wmDiscard ? aDiscarded : aConfirmed);
    } catch (...) {
        // the words added so far stay
    }
}

void WriteOptionsFile(const TReviewOptions& aOptions, const std::u16string& aOptionsFile) noexcept {
    try {
        if (!aOptionsFile.empty()) platform::WriteFileBytes(aOptionsFile, EncodeOptionsFile(aOptions));
    } catch (...) {
        // not saved
    }
}

void WriteWordListFile(TWorkingMode aMode, const TUnknownWordList& aConfirmed, const TUnknownWordList& aDiscarded,
                       const std::u16string& aOptionsFile) noexcept {
    try {
        const std::u16string path = WordListFilePath(aOptionsFile);
        // The file holds a single list, so each save replaces the words stored under another mode.
        if (!path.empty())
            platform::WriteFileBytes(path, EncodeWordList(aMode == wmDiscard ? aDiscarded : aConfirmed));
    } catch (...) {
        // not saved
    }
}

}  // namespace tivrel
