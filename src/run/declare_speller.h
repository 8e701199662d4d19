// The spell checker's declaration object and the owner of all run state: it
// declares the one function "Serbian (Cyrillic)" and implements its callbacks.
// A run: ProcessBegin restores the state and makes a speller, ProcessSegment
// keeps the segments, GetFirstResult holds the review, GetFirstResult and
// GetNextResult hand out one result per confirmed word and segment,
// ProcessEnd saves the state after an accepted review and empties the lists.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/notifier.h"
#include "host/declare_info.h"
#include "review/review_options.h"
#include "collections/segment_data.h"
#include "collections/unknown_word_list.h"
#include "speller/hunspell_library.h"
#include "speller/speller_interface.h"
#include "speller/speller_spanish.h"

namespace tivrel {

class TQmAddendumFilesList;

// The review step of a run; the review dialog by default, replaceable in tests.
using TReviewProc = std::function<int(TReviewOptions& aOptions, const TSegmentDataList& aSegments,
                                      TUnknownWordList& aConfirmed, TUnknownWordList& aDiscarded,
                                      std::shared_ptr<IWQSpeller> aSpeller)>;

class TDeclareSpeller : public TDeclareInfo {
public:
    static constexpr std::int32_t mrNone = 0, mrOk = 1, mrCancel = 2;

    explicit TDeclareSpeller(platform::Notifier& aNotifier = platform::SystemNotifier(),
                             TReviewProc aReview = {});
    ~TDeclareSpeller() override;

    const TSegmentDataList& Segments() const { return F1Data; }
    const TReviewOptions& Options() const { return F1Options; }
    std::int32_t ModalResult() const { return F1ModalResult; }

private:
    void DoProcessBegin(void* aParams);
    void DoProcessEnd();
    void* DoProcessSegment(const TQASegmentInfo& aSegInfo);
    TQAPluginResult* DoGetFirstResult();
    TQAPluginResult* DoGetNextResult();
    // Saves the addendums; a failure is shown to the user and the run goes on.
    void SaveAddendums() noexcept;
    bool IntakeCancelled() const;
    void ShowError(const std::exception& aError) noexcept;

    platform::Notifier& FNotifier;
    TReviewProc FReview;
    // Declared first, so released last: every dictionary of the run's
    // spellers is closed before the library goes. It keeps the dictionary
    // of the last run open for the next one of this load.
    THunspellLibrary FLibrary;
    std::unique_ptr<TQmAddendumFilesList> FAddendums;

    TSegmentDataList F1Data;
    TUnknownWordList F1Confirmed;
    TUnknownWordList F1Discarded;
    TReviewOptions F1Options;
    std::int32_t F1ModalResult = mrNone;
    // Set by an accepted review of the current run, cleared by ProcessBegin and
    // by the ProcessEnd that saves: the state is written once per such review,
    // never by a cancelled intake or a host's repeated ProcessEnd.
    bool FStateToSave = false;
    std::shared_ptr<TSpellerSpanish> F1Speller;
    std::int32_t F1ListCurr = 0;
    std::int32_t F1ObjCurr = 0;
    TQAPluginResult F1Result{};
    TQAPluginResultOptions F1ResultOpt{};
};

// The base name of the addendum files: the module's file name without its
// folder and with its extension replaced by "." ("X.dll" gives "X.").
std::u16string AddendumBaseName(const std::u16string& aModuleFileName);

}  // namespace tivrel
