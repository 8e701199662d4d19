// The spell checker's declaration object and the owner of all run state: it
// declares the one function "Serbian (Cyrillic)" and implements its callbacks.
#pragma once

#include <cstdint>

#include "plugin/declare_info.h"
#include "run/segment_data.h"
#include "run/unknown_word_list.h"

namespace tivrel {

class TDeclareSpeller : public TDeclareInfo {
public:
    TDeclareSpeller();
    ~TDeclareSpeller() override;

    const TSegmentDataList& Segments() const { return F1Data; }

private:
    void DoProcessBegin(void* aParams);
    void DoProcessEnd();
    void* DoProcessSegment(const TQASegmentInfo& aSegInfo);
    TQAPluginResult* DoGetFirstResult();
    TQAPluginResult* DoGetNextResult();

    TSegmentDataList F1Data;
    TUnknownWordList F1Confirmed;
    TUnknownWordList F1Discarded;
    std::int32_t F1ModalResult = 0;
    std::int32_t F1ListCurr = 0;
    std::int32_t F1ObjCurr = 0;
    TQAPluginResult F1Result{};
    TQAPluginResultOptions F1ResultOpt{};
};

}  // namespace tivrel
