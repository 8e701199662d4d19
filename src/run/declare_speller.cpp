#include "run/declare_speller.h"

namespace tivrel {

TDeclareSpeller::TDeclareSpeller()
    : TDeclareInfo(u"Spellcheck", u"Spell checker", u"Spelling, spell check") {
    AddFunction(
        "Serbian (Cyrillic)", [this](void* aParams) { DoProcessBegin(aParams); },
        [this] { DoProcessEnd(); },
        [this](TQASegmentInfo aSegInfo) { return DoProcessSegment(aSegInfo); },
        [this] { return DoGetFirstResult(); }, [this] { return DoGetNextResult(); });
    SetAllowsUnicode(false);
    SetAllowsAnsi(true);
}

TDeclareSpeller::~TDeclareSpeller() {
    F1Confirmed.Clear();
    F1Discarded.Clear();
    F1Data.clear();
}

void TDeclareSpeller::DoProcessBegin(void* /*aParams*/) {
    F1Data.clear();
    F1Confirmed.Clear();
    F1Discarded.Clear();
}

void* TDeclareSpeller::DoProcessSegment(const TQASegmentInfo& aSegInfo) {
    F1Data.push_back(std::make_unique<TSegmentData>(aSegInfo));
    return nullptr;
}

TQAPluginResult* TDeclareSpeller::DoGetFirstResult() {
    // No review yet: nothing is confirmed, so there is nothing to report.
    return nullptr;
}

TQAPluginResult* TDeclareSpeller::DoGetNextResult() {
    if (F1ListCurr >= F1Confirmed.Count()) return nullptr;
    TUnknownWord* word = F1Confirmed.GetUnknownWord(F1ListCurr);
    F1Result.Text = F1Confirmed.GetText(F1ListCurr).c_str();
    const TSegmentData* segment = word->Data()[static_cast<std::size_t>(F1ObjCurr)];
    F1Result.SegId = segment ? segment->Id() : nullptr;
    if (++F1ObjCurr >= static_cast<std::int32_t>(word->Data().size())) {
        F1ObjCurr = 0;
        ++F1ListCurr;
    }
    return &F1Result;
}

void TDeclareSpeller::DoProcessEnd() {
    F1Discarded.Clear();
    F1Confirmed.Clear();
    F1Data.clear();
}

}  // namespace tivrel
