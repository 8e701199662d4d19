// The per-user settings store of the POSIX build: a text file of
// "[key]" sections with "name=value" lines (UTF-8), keeping the registry's
// key paths and value names. Names and keys match without regard to case,
// like the registry's.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tivrel::platform::detail {

class SettingsStore {
public:
    static SettingsStore Parse(std::string_view text);
    std::string Serialize() const;

    // A key fits on its section line: not empty, no line breaks.
    static bool IsValidKey(std::u16string_view key);

    std::optional<std::u16string> Get(std::u16string_view key, std::u16string_view name) const;
    // `key` must be valid.
    void Set(std::u16string_view key, std::u16string_view name, std::u16string_view value);

private:
    struct Section {
        std::u16string key;
        std::vector<std::pair<std::u16string, std::u16string>> values;
    };
    std::vector<Section> sections_;
};

}  // namespace tivrel::platform::detail
