// What the About box shows and copies for support mails: the product, its
// version, the spelling library and dictionary in use, and where the user's
// files live.
#pragma once

#include <string>
#include <vector>

namespace tivrel {

struct TAboutDetails {
    std::u16string Product;
    std::u16string Version;
    std::u16string FileVersion;   // from the plug-in's version resource
    std::u16string Hunspell;      // the library's version, else its file
    std::u16string Dictionary;    // the dictionary's name
    int SpecialWords = -1;        // -1: not loaded yet
    std::u16string AddendumFolder;
    std::u16string StateFolder;
};

struct TAboutLine {
    std::u16string Label;
    std::u16string Value;
};

// One line per detail, in the order shown; an empty value reads "(none)".
std::vector<TAboutLine> AboutLines(const TAboutDetails& aDetails);
// The product line, then "Label: value" per detail; every line ends in CR LF.
std::u16string AboutText(const TAboutDetails& aDetails);

}  // namespace tivrel
