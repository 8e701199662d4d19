#include "addendums/addendum_file.h"

#include <algorithm>
#include <string_view>

#include "addendums/addendum_files_list.h"
#include "addendums/addendum_text.h"
#include "addendums/qelmar_error.h"
#include "platform/system.h"

namespace tivrel {
namespace {

constexpr std::u16string_view kForbiddenFileNameChars = u"\"*/:<>?\\|";
constexpr std::int64_t kAbsentFile = -1;

// Control characters have no place in a file name; a NUL would even end the
// path early (a damaged configuration could name the configuration itself).
bool IsControlChar(char16_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

}  // namespace

TQmAddendumFile::TQmAddendumFile(TQmAddendumFilesList& aParent, std::u16string aName)
    : FName(std::move(aName)), FParent(aParent) {
    Refresh();
}

std::u16string TQmAddendumFile::CleanName(std::u16string aName) {
    for (char16_t& c : aName)
        if (IsControlChar(c) || kForbiddenFileNameChars.find(c) != std::u16string_view::npos) c = u'_';
    return aName;
}

std::u16string TQmAddendumFile::FileName() {
    FName = CleanName(std::move(FName));
    return FParent.FilePrefix() + FName + u".txt";
}

void TQmAddendumFile::Refresh() {
    // Without a folder there is no file to read.
    const bool hasFolder = !FParent.BaseDir().empty();
    const std::u16string fileName = FileName();
    const std::optional<std::int64_t> modified =
        hasFolder ? platform::FileModificationTime(fileName) : std::nullopt;
    const std::int64_t time = modified.value_or(kAbsentFile);
    if (FTimeStamp && *FTimeStamp == time) return;
    if (!modified) {
        // A vanished file has nothing to replace unsaved words with (a save
        // that failed, a folder deleted): they stay until they can be written.
        if (!FIsDirty) SetHeaderOnly();
        FUnread = false;
        FTimeStamp = time;
        return;
    }
    const std::optional<std::string> bytes = platform::ReadFileBytes(fileName);
    if (!bytes) {
        // There, but not readable now (locked, say): keep what we hold and
        // try again next time; SaveToDisk will not overwrite it unread.
        if (FEntries.empty()) SetHeaderOnly();
        FUnread = true;
        return;
    }
    std::vector<std::u16string> lines = SplitLines(DecodeMarkedText(*bytes));
    if (lines.empty()) lines = {kAddendumHeaderLine, kAddendumHeaderSecondLine};
    // Words added but not saved yet (the file was unreadable, a save failed,
    // another program rewrote it meanwhile) join its contents: none is lost.
    for (const std::u16string& word : FUnsaved)
        if (std::find(lines.begin(), lines.end(), word) == lines.end()) lines.push_back(word);
    FEntries = std::move(lines);
    FUnread = false;
    FTimeStamp = time;
}

void TQmAddendumFile::SetHeaderOnly() {
    FEntries.clear();
    FEntries.emplace_back(kAddendumHeaderLine);
    FEntries.emplace_back(kAddendumHeaderSecondLine);
}

void TQmAddendumFile::SaveToDisk() {
    if (!FIsDirty) return;
    if (FParent.BaseDir().empty()) throw EQelmar(u"No folder is set for the addendums.");
    const std::u16string fileName = FileName();
    if (FUnread) {
        // Writing now would replace words we have never seen.
        FTimeStamp.reset();
        Refresh();
        if (FUnread) throw EQelmar(u"Cannot read file \"" + fileName + u"\".");
    }
    if (!platform::WriteFileBytes(fileName, EncodeWordFile(FEntries)))
        throw EQelmar(u"Cannot create file \"" + fileName + u"\".");
    FIsDirty = false;
    FUnsaved.clear();
    // The file now holds exactly the list: only a later change is read back.
    FTimeStamp = platform::FileModificationTime(fileName).value_or(kAbsentFile);
}

void TQmAddendumFile::Add(const std::u16string& aWord) {
    if (std::find(FEntries.begin(), FEntries.end(), aWord) != FEntries.end()) return;
    FEntries.push_back(aWord);
    FUnsaved.push_back(aWord);
    FIsDirty = true;
}

void TQmAddendumFile::SetIsDirty(bool aValue) {
    FIsDirty = aValue;
    if (!aValue) FUnsaved.clear();
}

}  // namespace tivrel
