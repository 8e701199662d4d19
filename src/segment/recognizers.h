// Recognizers of special tokens inside a range s..e (e excluded) of a longer
// text. Each returns the end of what it recognized, or s when it recognized
// nothing; class and code outputs may be written even on failure.
#pragma once

#include <cstdint>
#include <string_view>

#include "segment/word.h"

namespace tivrel::segment {

const char16_t* ScanIPv4(const char16_t* s, const char16_t* e, TWordClass& aClass, std::uint16_t& aCode);
const char16_t* ScanGroupedNumber(const char16_t* s, const char16_t* e, char16_t aDecimal, char16_t aGroup,
                                  TWordClass& aClass);
const char16_t* ScanPlainNumber(const char16_t* s, const char16_t* e, char16_t aDecimal, TWordClass& aClass);
const char16_t* ScanVersion(const char16_t* s, const char16_t* e, TWordClass& aClass, std::uint16_t& aCode);

const char16_t* ScanURI(const char16_t* s, const char16_t* e, bool aSchemeRequired, std::uint16_t& aCode,
                        TWordClass& aClass);
const char16_t* ScanEmail(const char16_t* s, const char16_t* e, TWordClass& aClass, std::uint16_t& aCode);
const char16_t* ScanHostURI(const char16_t* s, const char16_t* e, TWordClass& aClass, std::uint16_t& aCode);
// Whether the text begins with one of the prefixes that make a host name (www., ftp., ...).
bool StartsHostName(std::u16string_view aText);

const char16_t* ScanFileMask(const char16_t* s, const char16_t* e, TWordClass& aClass, std::uint16_t& aCode);
const char16_t* ScanExtension(const char16_t* s, const char16_t* e, TWordClass& aClass, std::uint16_t& aCode);
const char16_t* ScanXMLEntity(const char16_t* s, const char16_t* e, TWordClass& aClass, std::uint16_t& aCode);
const char16_t* ScanSign(const char16_t* s, const char16_t* e, TWordClass& aClass, std::uint16_t& aCode);

// Where the searches over the whole range land, for a caller that knows them
// already: the first '@' after s (e when none), the first '.' or '@' after
// that '@' (e when none), and the end of the scheme characters from s + 1.
struct TScanHints {
    const char16_t* at;
    const char16_t* dotOrAt;
    const char16_t* schemeRunEnd;
};
const char16_t* ScanURI(const char16_t* s, const char16_t* e, bool aSchemeRequired, std::uint16_t& aCode,
                        TWordClass& aClass, const char16_t* aSchemeRunEnd);
const char16_t* ScanEmail(const char16_t* s, const char16_t* e, const TScanHints& aHints, TWordClass& aClass,
                          std::uint16_t& aCode);

}  // namespace tivrel::segment
