// The addendum set: the folder the addendums live in (remembered in the
// per-user settings), the configuration file that lists them with their
// active flags, and the addendums themselves.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "addendums/addendum_file.h"

namespace tivrel {

// Where the addendum folder is remembered.
struct TAddendumsDirSetting {
    std::u16string Key = u"Software\\Qelmar\\Tivrel\\Speller";
    std::u16string Name = u"AddendumsDir";
};

class TQmAddendumFilesList {
public:
    // Empty; BaseDir from the setting when it names an existing folder.
    // Without a setting (the command-line tools) nothing is read or stored
    // and the folder is only what SetBaseDir gives.
    explicit TQmAddendumFilesList(std::u16string aBaseName,
                                  std::optional<TAddendumsDirSetting> aSetting = TAddendumsDirSetting{});
    TQmAddendumFilesList(const TQmAddendumFilesList&) = delete;
    TQmAddendumFilesList& operator=(const TQmAddendumFilesList&) = delete;

    const std::u16string& BaseName() const { return FBaseName; }
    void SetBaseName(std::u16string aValue) { FBaseName = std::move(aValue); }
    const std::u16string& BaseDir() const { return FBaseDir; }
    // Stores the folder as given and reloads the set from it.
    void SetBaseDir(const std::u16string& aValue);

    // The folder with a delimiter and the base name: the start of every file name.
    std::u16string FilePrefix() const;
    std::u16string ConfigFileName() const;

    // "1" or "0", the name and CR LF per addendum.
    std::u16string AsBuffer() const;
    void SetAsBuffer(std::u16string_view aValue);

    int AddendumCount() const { return static_cast<int>(FList.size()); }
    // Null for a position outside the list.
    TQmAddendumFile* GetAddendum(int aIndex) const;

    TQmAddendumFile* AddAddendum(const std::u16string& aName);
    TQmAddendumFile* FindAddendum(const std::u16string& aName) const;
    // Also deletes its word file; the configuration waits for SaveToDisk.
    void DeleteAddendum(const std::u16string& aName);
    void Clear() { FList.clear(); }

    void Refresh();
    void LoadFromDisk();
    // The configuration file and every dirty addendum; nothing without a
    // folder. A word file that cannot be written raises EQelmar. A
    // configuration file that could not be read when loaded is first read
    // again and its addendums added, or else left as it is.
    void SaveToDisk();

private:
    // The flag and name of every complete line.
    static std::vector<std::pair<bool, std::u16string>> ParseBuffer(std::u16string_view aValue);
    // The configuration text; empty when there is no file, nothing when it
    // exists but cannot be read.
    std::optional<std::u16string> ReadConfiguration() const;

    std::vector<std::unique_ptr<TQmAddendumFile>> FList;
    std::u16string FBaseName;
    std::u16string FBaseDir;
    std::optional<TAddendumsDirSetting> FSetting;
    // The configuration file exists but could not be read at the last load.
    bool FConfigUnread = false;
};

}  // namespace tivrel
