// Reading an XML job file with expat: element events with local names, and
// a target's text built with the file positions of its characters and its
// inline codes as tags.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/check/job_document.h"

namespace tivrel::tools {

// A text with where its characters come from. Inline codes become tags
// ("<g>", "</g>", "<x/>"), which the tokenizer takes as markup: words on
// either side of one are never joined, and the tag is never a word.
class TPlacedText {
public:
    void Clear();
    // aLine and aColumn (from 1) are where the UTF-8 text starts in the file.
    void AddText(std::string_view aUtf8, std::uint32_t aLine, std::uint32_t aColumn);
    void AddTag(std::string_view aName, bool aClosing, bool aEmpty);
    // Copied out at their size, so that the buffers keep their room for the next text.
    const std::u16string& Text() const { return FText; }
    const std::vector<TSourcePlace>& Places() const { return FPlaces; }

private:
    std::u16string FText;
    std::vector<TSourcePlace> FPlaces;
};

// An element's local name (its prefix left out: the formats read here use
// no two namespaces with the same names) and its attributes.
struct TXmlElement {
    std::string_view Name;
    const char** Attributes;  // name, value, ..., null; names as written ("xml:lang")

    // The attribute's value, empty when absent.
    std::string_view Attribute(std::string_view aName) const;
};

// The events of one file; a handler stops the parse with Fail.
class TXmlHandler {
public:
    virtual ~TXmlHandler() = default;
    virtual void Start(const TXmlElement& aElement) = 0;
    virtual void End(std::string_view aName) = 0;
    // Whether character data is wanted now: where it is not, its place in
    // the file is never worked out.
    virtual bool TakesText() const = 0;
    // Character data (CDATA and entities resolved); aLine and aColumn from 1.
    virtual void Text(std::string_view aUtf8, std::uint32_t aLine, std::uint32_t aColumn) = 0;

    // Ends the parse with this error at the current element.
    void Fail(std::string aMessage);
    std::uint32_t CurrentLine() const;

private:
    friend bool ParseXml(std::string_view, TXmlHandler&, std::string&);
    template <typename TStep>
    void Guarded(const TStep& aStep);
    void* FParser = nullptr;
    std::string FFailure;
    std::exception_ptr FException;
};

// A handler of files whose texts hold inline markup: it keeps the element
// depth, the text being read and the native code being skipped.
class TInlineTextHandler : public TXmlHandler {
public:
    bool TakesText() const override { return FText != nullptr && FSkipDepth == 0; }
    void Text(std::string_view aUtf8, std::uint32_t aLine, std::uint32_t aColumn) override {
        FText->AddText(aUtf8, aLine, aColumn);
    }

protected:
    // The element at FDepth starts the text aText.
    void BeginText(TPlacedText& aText) {
        FText = &aText;
        FTextDepth = FDepth;
    }
    // At the end of an element of depth aDepth: true when it lay in skipped
    // code or in a text, where a code that is not standalone closes as a tag.
    bool EndInsideText(int aDepth, std::string_view aName, bool aStandalone) {
        if (FSkipDepth != 0) {
            if (aDepth == FSkipDepth) FSkipDepth = 0;
            return true;
        }
        if (FText == nullptr) return false;
        if (aDepth == FTextDepth) FText = nullptr;
        else if (!aStandalone) FText->AddTag(aName, true, false);
        return true;
    }

    int FDepth = 0;
    int FSkipDepth = 0;  // inside native code: nothing is taken
    int FTextDepth = 0;
    TPlacedText* FText = nullptr;  // the text being read
};

// False, with aError "LINE:COLUMN: what", for a file that is not well-formed
// or that the handler failed.
bool ParseXml(std::string_view aBytes, TXmlHandler& aHandler, std::string& aError);

// The readers of the two formats: segments, ids and places into aDocument.
bool ParseXliffJob(std::string_view aBytes, TJobDocument& aDocument, std::string& aError);
bool ParseTmxJob(std::string_view aBytes, const TLanguageChoice& aLanguages, TJobDocument& aDocument,
                 std::string& aError);

}  // namespace tivrel::tools
