/*
 * Turns the About details into labelled lines and into one text. AboutText builds on AboutLines,
 * so both keep the same order and the same placeholders for missing values.
 */
#include "review/about_details.h"

#include "platform/text.h"

namespace tivrel {
namespace {

std::u16string OrNone(const std::u16string& aValue) { return aValue.empty() ? u"(none)" : aValue; }

}  // namespace

std::vector<TAboutLine> AboutLines(const TAboutDetails& aDetails) {
    // Any negative SpecialWords reads as not loaded, while 0 is shown as a count.
    return {
        {u"Version", OrNone(aDetails.Version)},
        {u"File version", OrNone(aDetails.FileVersion)},
        {u"Hunspell", OrNone(aDetails.Hunspell)},
        {u"Dictionary", OrNone(aDetails.Dictionary)},
        {u"Special words", aDetails.SpecialWords < 0 ? u"(not loaded)"
                                                     : platform::FromUtf8(std::to_string(aDetails.SpecialWords))},
        {u"Addendum folder", OrNone(aDetails.AddendumFolder)},
        {u"State files", OrNone(aDetails.StateFolder)},
    };
}

std::u16string AboutText(const TAboutDetails& aDetails) {
    // The product gets no placeholder: when it is empty, the text starts with a blank line.
    std::u16string text = aDetails.Product + u"\r\n";
    for (const TAboutLine& line : AboutLines(aDetails)) text += line.Label + u": " + line.Value + u"\r\n";
    return text;
}

}  // namespace tivrel
