// The addendum set: the folder the addendums live in (remembered in the
// per-user settings), the configuration file that lists them with their
// active flags, and the addendums themselves.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "addendums/addendum_file.h"
#include "platform/notifier.h"
#include "platform/system.h"

namespace tivrel {

// Where the addendum folder is remembered: the per-user settings unless a
// test gives a store of its own. Reading creates the key when it is missing.
struct TAddendumsDirSetting {
    std::u16string Key = u"Software\\Qelmar\\Tivrel\\Speller";
    std::u16string Name = u"AddendumsDir";
    std::function<std::optional<std::u16string>(std::u16string_view aKey, std::u16string_view aName)> Read =
        platform::ReadUserSetting;
    std::function<bool(std::u16string_view aKey, std::u16string_view aName, std::u16string_view aValue)> Write =
        platform::WriteUserSetting;
};

class TQmAddendumFilesList {
public:
    // Empty. The folder comes from the setting, when it names an existing
    // folder, at its first use: not here, where the plug-in may be still
    // loading. Without a setting (the command-line tools) nothing is read or
    // stored and the folder is only what SetBaseDir gives. aNotifier tells
    // the user about a configuration file that cannot be read.
    explicit TQmAddendumFilesList(std::u16string aBaseName,
                                  std::optional<TAddendumsDirSetting> aSetting = TAddendumsDirSetting{},
                                  platform::Notifier& aNotifier = platform::SystemNotifier());
    TQmAddendumFilesList(const TQmAddendumFilesList&) = delete;
    TQmAddendumFilesList& operator=(const TQmAddendumFilesList&) = delete;

    const std::u16string& BaseName() const { return FBaseName; }
    void SetBaseName(std::u16string aValue) { FBaseName = std::move(aValue); }
    // Read from the setting at the first call.
    const std::u16string& BaseDir() const;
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
    // Replaces the set by the configuration file's. A file that exists but
    // cannot be read or decoded gives the empty set and one message to the
    // user naming it.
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
    // exists but cannot be read or decoded.
    std::optional<std::u16string> ReadConfiguration() const;

    std::vector<std::unique_ptr<TQmAddendumFile>> FList;
    std::u16string FBaseName;
    // Nothing until the setting has been read.
    mutable std::optional<std::u16string> FBaseDir;
    std::optional<TAddendumsDirSetting> FSetting;
    platform::Notifier& FNotifier;
    // The configuration file exists but could not be read or decoded at the last load.
    bool FConfigUnread = false;
};

}  // namespace tivrel
