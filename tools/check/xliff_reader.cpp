// XLIFF 1.2 (trans-unit with source and target) and 2.0 (unit, segment,
// source, target): one segment per translated unit or segment.
#include <algorithm>
#include <array>

#include "tools/check/xml_reader.h"

namespace tivrel::tools {
namespace {

// Inline codes whose content is native code: shown as a tag, never checked.
bool IsNativeCode(std::string_view aName) {
    return aName == "ph" || aName == "bpt" || aName == "ept" || aName == "it" || aName == "ut";
}

// Inline codes that stand alone; any other element inside a text (g, pc,
// mrk, ...) encloses text that is checked.
bool IsStandalone(std::string_view aName) {
    constexpr std::array<std::string_view, 7> kNames = {"x", "bx", "ex", "sc", "ec", "sm", "em"};
    return aName == "cp" || std::find(kNames.begin(), kNames.end(), aName) != kNames.end();
}

// Text marked as not to be translated (1.2: mtype "protected", 2.0:
// translate "no") is kept as it is in the source: not checked either.
bool IsProtected(const TXmlElement& aElement) {
    return aElement.Name == "mrk" &&
           (aElement.Attribute("mtype") == "protected" || aElement.Attribute("translate") == "no");
}

class TXliffHandler final : public TInlineTextHandler {
public:
    explicit TXliffHandler(TJobDocument& aDocument) : FDocument(aDocument) {}

    void Start(const TXmlElement& aElement) override {
        ++FDepth;
        const std::string_view name = aElement.Name;
        if (FSkipDepth != 0) return;
        if (FText != nullptr) {
            if (IsNativeCode(name) || IsProtected(aElement)) {
                FText->AddTag(name, false, true);
                FSkipDepth = FDepth;
            } else {
                FText->AddTag(name, false, IsStandalone(name));
            }
            return;
        }
        if (FDepth == 1) {
            if (name != "xliff") return Fail("not an XLIFF file: the root element is " + std::string(name));
            const std::string_view version = aElement.Attribute("version");
            FVersion2 = version.empty() ? aElement.Attribute("xmlns").ends_with(":2.0") : version.starts_with("2");
            return;
        }
        const bool unit = name == (FVersion2 ? "unit" : "trans-unit");
        if (unit) {
            FUnitId = aElement.Attribute("id");
            FTranslate = aElement.Attribute("translate") != "no";
        }
        if (unit ? !FVersion2 : FVersion2 && name == "segment") {
            FContainerDepth = FDepth;
            FId = FUnitId;
            if (FVersion2 && !aElement.Attribute("id").empty()) {
                FId += '/';
                FId += aElement.Attribute("id");
            }
            FSource.Clear();
            FTarget.Clear();
            FHasTarget = false;
            return;
        }
        if (FContainerDepth != 0 && FDepth == FContainerDepth + 1 && (name == "source" || name == "target")) {
            BeginText(name == "source" ? FSource : FTarget);
            if (FText == &FTarget) {
                FHasTarget = true;
                FTargetLine = CurrentLine();
            }
        }
    }

    void End(std::string_view aName) override {
        const int depth = FDepth--;
        if (EndInsideText(depth, aName, IsStandalone(aName))) return;
        if (depth == FContainerDepth) {
            FContainerDepth = 0;
            if (FHasTarget && FTranslate) AddSegment();
        }
    }

private:
    void AddSegment() {
        JobSegment& segment = FDocument.Segments.emplace_back();
        segment.number = static_cast<int>(FDocument.Segments.size());
        segment.line = static_cast<int>(FTargetLine);
        segment.SetTexts(FSource.Text(), FTarget.Text());
        FDocument.Ids.push_back(FId.empty() ? std::to_string(segment.number) : FId);
        FDocument.Places.push_back(FTarget.Places());
    }

    TJobDocument& FDocument;
    bool FVersion2 = false;
    int FContainerDepth = 0;  // of the trans-unit (1.2) or segment (2.0) being read
    TPlacedText FSource;
    TPlacedText FTarget;
    bool FHasTarget = false;
    bool FTranslate = true;
    std::uint32_t FTargetLine = 0;
    std::string FUnitId;
    std::string FId;
};

}  // namespace

bool ParseXliffJob(std::string_view aBytes, TJobDocument& aDocument, std::string& aError) {
    TXliffHandler handler(aDocument);
    return ParseXml(aBytes, handler, aError);
}

}  // namespace tivrel::tools
