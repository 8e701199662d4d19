#include "addendums/addendum_files_list.h"

#include <exception>

#include "addendums/addendum_text.h"
#include "platform/system.h"

namespace tivrel {
namespace {

constexpr char16_t kMessageCaption[] = u"Qelmar Tivrel SpellChecker";

char16_t AsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// Only A-Z fold: Cyrillic and every other letter must match exactly.
bool SameAddendumName(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    return true;
}

bool EndsWithDelimiter(std::u16string_view aPath) {
    return !aPath.empty() && (aPath.back() == platform::PathSeparator() || aPath.back() == u'/');
}

std::u16string WithDelimiter(std::u16string aPath) {
    if (!EndsWithDelimiter(aPath)) aPath += platform::PathSeparator();
    return aPath;
}

}  // namespace

TQmAddendumFilesList::TQmAddendumFilesList(std::u16string aBaseName,
                                           std::optional<TAddendumsDirSetting> aSetting,
                                           platform::Notifier& aNotifier)
    : FBaseName(std::move(aBaseName)), FSetting(std::move(aSetting)), FNotifier(aNotifier) {}

const std::u16string& TQmAddendumFilesList::BaseDir() const {
    if (FBaseDir) return *FBaseDir;
    // Not read in the constructor: the plug-in creates the list while the
    // system loads it, where the registry must not be used.
    FBaseDir.emplace();
    if (!FSetting) return *FBaseDir;
    const std::u16string folder = FSetting->Read(FSetting->Key, FSetting->Name).value_or(std::u16string());
    if (!folder.empty() && platform::DirectoryExists(folder)) FBaseDir = WithDelimiter(folder);
    return *FBaseDir;
}

void TQmAddendumFilesList::SetBaseDir(const std::u16string& aValue) {
    if (aValue == BaseDir()) return;
    FBaseDir = aValue;
    if (FSetting) FSetting->Write(FSetting->Key, FSetting->Name, aValue);
    Clear();
    LoadFromDisk();
}

std::u16string TQmAddendumFilesList::FilePrefix() const { return WithDelimiter(BaseDir()) + FBaseName; }

std::u16string TQmAddendumFilesList::ConfigFileName() const { return FilePrefix() + u"addendums.cfg"; }

std::u16string TQmAddendumFilesList::AsBuffer() const {
    std::u16string text;
    for (const auto& addendum : FList) {
        text += addendum->IsActive() ? u'1' : u'0';
        text += addendum->Name();
        text += u"\r\n";
    }
    return text;
}

std::vector<std::pair<bool, std::u16string>> TQmAddendumFilesList::ParseBuffer(std::u16string_view aValue) {
    std::vector<std::pair<bool, std::u16string>> lines;
    std::u16string_view rest = aValue;
    for (std::size_t end = rest.find(u"\r\n"); end != std::u16string_view::npos; end = rest.find(u"\r\n")) {
        const std::u16string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 2);
        if (line.empty()) continue;  // no flag, no addendum
        lines.emplace_back(line.front() == u'1', line.substr(1));
    }
    return lines;
}

void TQmAddendumFilesList::SetAsBuffer(std::u16string_view aValue) {
    Clear();
    for (const auto& [active, name] : ParseBuffer(aValue)) AddAddendum(name)->SetIsActive(active);
}

TQmAddendumFile* TQmAddendumFilesList::GetAddendum(int aIndex) const {
    if (aIndex < 0 || aIndex >= AddendumCount()) return nullptr;
    return FList[static_cast<std::size_t>(aIndex)].get();
}

TQmAddendumFile* TQmAddendumFilesList::FindAddendum(const std::u16string& aName) const {
    for (const auto& addendum : FList)
        if (SameAddendumName(addendum->Name(), aName)) return addendum.get();
    return nullptr;
}

TQmAddendumFile* TQmAddendumFilesList::AddAddendum(const std::u16string& aName) {
    if (TQmAddendumFile* existing = FindAddendum(aName)) return existing;
    // A new addendum takes the cleaned name at once; one that already has it
    // would share its word file, and each save would drop the other's words.
    if (TQmAddendumFile* existing = FindAddendum(TQmAddendumFile::CleanName(aName))) return existing;
    FList.push_back(std::make_unique<TQmAddendumFile>(*this, aName));
    return FList.back().get();
}

void TQmAddendumFilesList::DeleteAddendum(const std::u16string& aName) {
    for (auto it = FList.begin(); it != FList.end(); ++it) {
        if (!SameAddendumName((*it)->Name(), aName)) continue;
        if (!BaseDir().empty()) platform::DeleteFileAt((*it)->FileName());
        FList.erase(it);
        return;
    }
}

void TQmAddendumFilesList::Refresh() {
    for (const auto& addendum : FList) addendum->Refresh();
}

std::optional<std::u16string> TQmAddendumFilesList::ReadConfiguration() const {
    const std::u16string fileName = ConfigFileName();
    // Something there that cannot be read (a locked file) is not the same as no file.
    if (!platform::FileModificationTime(fileName)) return std::u16string();
    const std::optional<std::string> bytes = platform::ReadFileBytes(fileName);
    if (!bytes) return std::nullopt;
    return DecodeConfiguration(*bytes);
}

void TQmAddendumFilesList::LoadFromDisk() {
    const std::optional<std::u16string> text = BaseDir().empty() ? std::u16string() : ReadConfiguration();
    FConfigUnread = !text;
    SetAsBuffer(text.value_or(std::u16string()));
    if (FConfigUnread)
        FNotifier.Show(u"The list of addendums \"" + ConfigFileName() +
                           u"\" cannot be read. No addendum is used until it can be read, and the file is "
                           u"left as it is.",
                       kMessageCaption, platform::Notifier::Kind::Warning);
}

void TQmAddendumFilesList::SaveToDisk() {
    if (BaseDir().empty()) return;
    if (FConfigUnread) {
        // The set came up empty only because its file could not be read:
        // take in what it lists before replacing it, or leave it alone.
        if (const std::optional<std::u16string> text = ReadConfiguration()) {
            FConfigUnread = false;
            for (const auto& [active, name] : ParseBuffer(*text)) {
                if (FindAddendum(name)) continue;
                AddAddendum(name)->SetIsActive(active);
            }
        }
    }
    // A configuration that cannot be written must not keep the words from their files.
    if (!FConfigUnread) platform::WriteFileBytes(ConfigFileName(), EncodeUtf16Le(AsBuffer()));
    // Every addendum gets its chance; the first failure is raised afterwards.
    std::exception_ptr failure;
    for (const auto& addendum : FList) {
        if (!addendum->IsDirty()) continue;
        try {
            addendum->SaveToDisk();
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
}

}  // namespace tivrel
