// Helpers shared by the speller and addendum tests: a private temporary
// folder, a notifier that counts messages, the folder of the test program.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/notifier.h"
#include "platform/system.h"
#include "platform/text.h"

namespace tivrel::test {

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, ending with a delimiter.
    const std::u16string& Path() const { return FPath; }
    std::u16string operator/(std::u16string_view aName) const { return FPath + std::u16string(aName); }
    void Write(std::u16string_view aName, std::string_view aBytes) const;

private:
    std::u16string FPath;
};

class CountingNotifier final : public platform::Notifier {
public:
    void Show(std::u16string_view aText, std::u16string_view aCaption, Kind aKind) override {
        Texts.emplace_back(aText);
        Captions.emplace_back(aCaption);
        Kinds.push_back(aKind);
    }
    std::size_t Count() const { return Texts.size(); }

    std::vector<std::u16string> Texts;
    std::vector<std::u16string> Captions;
    std::vector<Kind> Kinds;
};

// The folder of the running test program (the build's bin folder), with a delimiter.
std::u16string ProgramFolder();

// UTF-16 to UTF-8 for readable failure messages.
inline std::string U8(std::u16string_view aText) { return platform::ToUtf8(aText); }

}  // namespace tivrel::test
