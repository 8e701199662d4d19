// One addendum: a user's word list under a name, with its active and dirty
// flags and its UTF-8 word file in the list's folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tivrel {

class TQmAddendumFilesList;

inline constexpr char16_t kAddendumHeaderLine[] = u"# Addendum file for Qelmar Tivrel Spell Checker";
inline constexpr char16_t kAddendumHeaderSecondLine[] = u"#";

class TQmAddendumFile {
public:
    // Active and clean; reads its file when there is one.
    TQmAddendumFile(TQmAddendumFilesList& aParent, std::u16string aName);
    TQmAddendumFile(const TQmAddendumFile&) = delete;
    TQmAddendumFile& operator=(const TQmAddendumFile&) = delete;

    const std::u16string& Name() const { return FName; }
    // The word file's full name. Characters that a file name cannot hold
    // (control characters too) become underscores in the addendum's name
    // itself, for good.
    std::u16string FileName();
    // aName with each character that a file name cannot hold made an underscore.
    static std::u16string CleanName(std::u16string aName);
    bool IsActive() const { return FIsActive; }
    void SetIsActive(bool aValue) { FIsActive = aValue; }
    bool IsDirty() const { return FIsDirty; }
    // Clean also forgets which words were added since the last save.
    void SetIsDirty(bool aValue);
    // The file's lines: two header lines, then the words in the order added.
    const std::vector<std::u16string>& Entries() const { return FEntries; }

    // Re-reads the file when its modification time changed since the last
    // read or save; a file that vanished or cannot be read leaves unsaved
    // words in place, and words added since the last save join what is read.
    void Refresh();
    // Writes the file when dirty; raises EQelmar when it cannot (also when an
    // existing file could not be read, so as not to replace words unseen),
    // and then stays dirty with its words.
    void SaveToDisk();
    // Appends a word not yet listed (case-sensitive).
    void Add(const std::u16string& aWord);

private:
    void SetHeaderOnly();

    std::u16string FName;
    bool FIsActive = true;
    bool FIsDirty = false;
    std::vector<std::u16string> FEntries;
    TQmAddendumFilesList& FParent;
    // Modification time at the last read or save, -1 for a file that was
    // absent; nothing before the first read.
    std::optional<std::int64_t> FTimeStamp;
    // The file exists but its last reading failed: its words are unknown.
    bool FUnread = false;
    // Words added since the last successful save, in the order added.
    std::vector<std::u16string> FUnsaved;
};

}  // namespace tivrel
