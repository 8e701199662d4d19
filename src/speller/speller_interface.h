// What the rest of the plug-in sees of the speller: the reference-counted
// speller interface (held through std::shared_ptr).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "collections/segment_data.h"
#include "collections/speller_options.h"
#include "collections/string_array.h"

namespace tivrel {

// Receives each word that a check reports, in text order.
using TWQSpellerReportProc = std::function<void(const std::u16string& aWord)>;

// What a speller tells about itself (for the About box).
struct TSpellerFacts {
    std::u16string LibraryFile;     // the spelling library's file
    std::u16string DictionaryFile;  // the dictionary's .dic file
    int SpecialWords = -1;          // words of the special-words file loaded; -1 unknown
};

// The speller as the run and the review see it. Holders share it through
// std::shared_ptr; the speller lives until the last holder lets go.
class IWQSpeller {
public:
    virtual ~IWQSpeller() = default;

    virtual bool Enabled() = 0;
    // Reports the unknown words of the segment's target through aProc and
    // answers their number; aTotalWords receives the number of words looked up.
    virtual int Check(const TSegmentData& aSegment, TWQSpellerOptions aOptions, int& aTotalWords,
                      const TWQSpellerReportProc& aProc) = 0;
    // Fills aSuggestions and answers their number.
    virtual int GetSuggestions(const std::u16string& aWord, TStringArray& aSuggestions) = 0;
    // Re-reads the special words and the active addendums' files.
    virtual void ReloadSpecialWords() = 0;
    virtual TSpellerFacts Facts() const { return {}; }
};

}  // namespace tivrel
