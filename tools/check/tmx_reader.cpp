// TMX 1.4: per tu, one tuv's seg is the target and another's the source.
#include <algorithm>
#include <cctype>
#include <span>

#include "platform/text.h"

#include "tools/check/xml_reader.h"

namespace tivrel::tools {
namespace {

// Elements whose content is not text to check: Start adds a tag for one and skips all that lies
// inside it.
bool IsNativeCode(std::string_view aName) {
    return aName == "bpt" || aName == "ept" || aName == "it" || aName == "ph" || aName == "ut";
}

// "sr" matches "sr", "sr-Cyrl-RS" and "sr_RS", case aside.
bool LanguageMatches(std::string_view aLanguage, const std::string& aWanted) {
    if (aLanguage.size() < aWanted.size()) return false;
    for (std::size_t i = 0; i < aWanted.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(aLanguage[i])) != std::tolower(static_cast<unsigned char>(aWanted[i])))
            return false;
    // The match must end at a subtag boundary: "srp" begins with "sr" but is refused, since
    // neither '-' nor '_' follows.
    return aLanguage.size() == aWanted.size() || aLanguage[aWanted.size()] == '-' || aLanguage[aWanted.size()] == '_';
}

bool HasCyrillic(const std::u16string& aText) {
    // One character from U+0400 to U+04FF is enough.
    return std::any_of(aText.begin(), aText.end(), [](char16_t c) { return c >= 0x0400 && c <= 0x04FF; });
}

// What one tuv gave. Line is that of its seg and means something only while HasSeg is true.
struct TVariant {
    std::string Language;
    TPlacedText Text;
    std::uint32_t Line = 0;
    bool HasSeg = false;
};

// Collects the variants of a tu as they are read and chooses among them at its end, since target
// and source may come in any order.
class TTmxHandler final : public TInlineTextHandler {
public:
    TTmxHandler(const TLanguageChoice& aLanguages, TJobDocument& aDocument)
        : FTargetLanguage(platform::ToUtf8(aLanguages.Target)),
          FSourceLanguage(platform::ToUtf8(aLanguages.Source)),
          FDocument(aDocument) {}

    void Start(const TXmlElement& aElement) override {
        // Counted before any return, because End counts down for every element.
        ++FDepth;
        const std::string_view name = aElement.Name;
        if (FSkipDepth != 0) return;
        if (FText != nullptr) {
            // Inside a seg elements become tags of the text and never reach the structure checks
            // below.
            FText->AddTag(name, false, IsNativeCode(name));
            if (IsNativeCode(name)) FSkipDepth = FDepth;
            return;
        }
        if (FDepth == 1) {
            if (name != "tmx") Fail("not a TMX file: the root element is " + std::string(name));
            return;
        }
        if (name == "tu") {
            FInUnit = true;
            ++FUnits;
            FId = aElement.Attribute("tuid");
            // The old variants are only forgotten, not destroyed; the next tuv elements overwrite
            // them.
            FCount = 0;
        } else if (FInUnit && name == "tuv") {
            // Growing the vector may move the variants, but no text is being read here, so FText
            // points into none of them.
            if (FCount == FVariants.size()) FVariants.emplace_back();
            TVariant& variant = FVariants[FCount++];
            variant.Language = aElement.Attribute("xml:lang");
            if (variant.Language.empty()) variant.Language = aElement.Attribute("lang");  // TMX 1.1
            // The slot may hold an earlier unit's text, and a tuv without a seg must not show it.
            variant.Text.Clear();
            variant.HasSeg = false;
        } else if (FCount != 0 && name == "seg") {
            TVariant& variant = FVariants[FCount - 1];
            variant.HasSeg = true;
            variant.Line = CurrentLine();
            BeginText(variant.Text);
        }
    }

    void End(std::string_view aName) override {
        const int depth = FDepth--;
        // An end tag that belongs to a seg's text is dealt with there and cannot close the unit.
        if (EndInsideText(depth, aName, IsNativeCode(aName))) return;
        if (aName == "tu" && FInUnit) {
            FInUnit = false;
            AddSegment();
        }
    }

private:
    // The target: the variant asked for, else the first Serbian one, else
    // the first in Cyrillic. The source: the one asked for, else the first other.
    void AddSegment() {
        // Slots from FCount on hold leftovers of longer units and must stay out of the search.
        const auto variants = std::span(FVariants).first(FCount);
        const auto find = [&](const auto& aTest) {
            const auto it = std::find_if(variants.begin(), variants.end(), aTest);
            return it == variants.end() ? nullptr : &*it;
        };
        TVariant* target = nullptr;
        if (!FTargetLanguage.empty()) {
            // A language asked for has no fallback: a unit without it has no target.
            target = find([&](const TVariant& v) { return v.HasSeg && LanguageMatches(v.Language, FTargetLanguage); });
        } else {
            target = find([](const TVariant& v) { return v.HasSeg && LanguageMatches(v.Language, "sr"); });
            if (!target) target = find([](const TVariant& v) { return v.HasSeg && HasCyrillic(v.Text.Text()); });
        }
        // The unit is left out but was counted in FUnits: if the second of three units without
        // tuid has no target, the third is segment number 2 with the id "3".
        if (!target) return;
        TVariant* source =
            FSourceLanguage.empty()
                ? find([&](const TVariant& v) { return &v != target && v.HasSeg; })
                : find([&](const TVariant& v) { return &v != target && LanguageMatches(v.Language, FSourceLanguage); });
        JobSegment& segment = FDocument.Segments.emplace_back();
        segment.number = static_cast<int>(FDocument.Segments.size());
        segment.line = static_cast<int>(target->Line);
        segment.SetTexts(source ? std::u16string_view(source->Text.Text()) : std::u16string_view(), target->Text.Text());
        // Segments, Ids and Places run in parallel: each segment adds one element to each.
        FDocument.Ids.push_back(FId.empty() ? std::to_string(FUnits) : FId);
        FDocument.Places.push_back(target->Text.Places());
    }

    std::string FTargetLanguage;
    std::string FSourceLanguage;
    TJobDocument& FDocument;
    bool FInUnit = false;
    std::size_t FUnits = 0;
    std::string FId;
    // The unit's variants; kept from one unit to the next for their buffers.
    std::vector<TVariant> FVariants;
    // How many of FVariants belong to the current unit; the last of them takes the next seg.
    std::size_t FCount = 0;
};

}  // namespace

bool ParseTmxJob(std::string_view aBytes, const TLanguageChoice& aLanguages, TJobDocument& aDocument,
                 std::string& aError) {
    TTmxHandler handler(aLanguages, aDocument);
    return ParseXml(aBytes, handler, aError);
}

}  // namespace tivrel::tools
