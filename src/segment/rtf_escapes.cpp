/*
 * Blanks out backslash escapes while the other characters keep their places. WantsRTFCleaning
 * decides from the options, if need be after a search for typical escapes, and
 * CleanRTFEscapesInPlace overwrites them.
 */
#include "segment/rtf_escapes.h"

#include "segment/char_classes.h"

namespace tivrel::segment {
namespace {

bool IsEscapeLetter(char16_t c) { return c == u'n' || c == u'r' || c == u't'; }

// True when the text holds an escape followed by a backslash or a capital,
// which plain text hardly ever does.
bool DetectRTFEscapes(std::u16string_view aText) {
    for (std::size_t i = 0; i + 2 < aText.size(); ++i) {
        // \nText and \r\n count; C:\temp does not, as a small letter follows the t.
        if (aText[i] == u'\\' && IsEscapeLetter(aText[i + 1]) &&
            (aText[i + 2] == u'\\' || IsUpperChar(aText[i + 2])))
            return true;
    }
    return false;
}

}  // namespace

std::u16string CleanRTFEscapes(std::u16string_view aText) {
    std::u16string text(aText);
    CleanRTFEscapesInPlace(text);
    return text;
}

void CleanRTFEscapesInPlace(std::u16string& aText) {
    for (std::size_t i = 0; i + 1 < aText.size(); ++i) {
        // In \\n the first backslash has no letter after it and the second is preceded by one, so
        // both stay.
        if (aText[i] == u'\\' && (i == 0 || aText[i - 1] != u'\\') && IsEscapeLetter(aText[i + 1])) {
            aText[i] = u' ';
            aText[++i] = u' ';
        }
    }
}

bool WantsRTFCleaning(std::u16string_view aText, TOptions aOptions) {
    // Tested first, as it makes the search needless.
    if (HasOption(aOptions, opCleanAllRTFEscapedChars)) return true;
    return HasOption(aOptions, opCleanDetectedRTFEscapedChars) && DetectRTFEscapes(aText);
}

}  // namespace tivrel::segment
