/*
 * Drives one spell-check run through the callbacks that the constructor registers. Saved options,
 * addendums and words are loaded first, segments then pile up in F1Data, and the review gets that
 * whole list at once, with both word lists to change. Results leave through a cursor of two
 * indexes, F1ListCurr and F1ObjCurr, shared by the two result callbacks. The callbacks hand state
 * on only through fields, so they count on the order begin, segments, first result, next results,
 * end.
 */
#include "run/declare_speller.h"

#include <exception>

#include "addendums/addendum_files_list.h"
#include "addendums/qelmar_error.h"
#include "platform/system.h"
#include "platform/text.h"
#include "review/speller_confirm_dialog.h"
#include "host/segment_from_host.h"
#include "progress/progress_global.h"
#include "run/state/run_state.h"

namespace tivrel {
namespace {

constexpr char16_t kErrorCaption[] = u"Qelmar Tivrel SpellChecker";

int ReviewDialog(TReviewOptions& aOptions, const TSegmentDataList& aSegments,
                 TUnknownWordList& aConfirmed, TUnknownWordList& aDiscarded,
                 std::shared_ptr<IWQSpeller> aSpeller) {
    return TSpellerConfirmDialog::Execute(nullptr, aOptions, aSegments, aConfirmed, aDiscarded,
                                          std::move(aSpeller));
}

}  // namespace

// The folder goes first, so that a dot in a folder name is not taken for the start of an
// extension: "a.b/X" gives "X.". Only the last dot counts, so "X.y.dll" gives "X.y.".
std::u16string AddendumBaseName(const std::u16string& aModuleFileName) {
    const std::size_t slash = aModuleFileName.find_last_of(u"\\/");
    std::u16string name =
        slash == std::u16string::npos ? aModuleFileName : aModuleFileName.substr(slash + 1);
    const std::size_t dot = name.rfind(u'.');
    if (dot != std::u16string::npos) name.resize(dot);
    return name + u".";
}

TDeclareSpeller::TDeclareSpeller(platform::Notifier& aNotifier, TReviewProc aReview)
    : TDeclareInfo(u"Spellcheck", u"Spell checker", u"Spelling, spell check"),
      FNotifier(aNotifier),
      FReview(aReview ? std::move(aReview) : TReviewProc(ReviewDialog)),
      FLibrary(aNotifier) {
    FLibrary.SetKeepsDictionaryOpen(true);
    // The callbacks capture this, so they are usable only while this object lives at the same
    // address.
    AddFunction(
        "Serbian (Cyrillic)", [this](void* aParams) { DoProcessBegin(aParams); },
        [this] { DoProcessEnd(); },
        [this](TQASegmentInfo aSegInfo) { return DoProcessSegment(aSegInfo); },
        [this] { return DoGetFirstResult(); }, [this] { return DoGetNextResult(); });
    SetAllowsUnicode(false);
    SetAllowsAnsi(true);
    // These defaults hold until an options file replaces them; a run that finds no such file keeps
    // the values already in F1Options.
    F1Options.WorkingMode = wmAccept;
    F1Options.Speller = kDefaultSpellerOptions;
    FAddendums = std::make_unique<TQmAddendumFilesList>(
        AddendumBaseName(platform::OwnModuleFileName()), TAddendumsDirSetting{}, FNotifier);
    // A plain pointer without ownership; the destructor clears it before the list is released.
    F1Options.Addendums = FAddendums.get();
}

TDeclareSpeller::~TDeclareSpeller() {
    F1Confirmed.Clear();
    F1Discarded.Clear();
    F1Data.clear();
    F1Options.Addendums = nullptr;
    // The speller was given a plain pointer to the addendums, so it is let go before they are.
    F1Speller.reset();  // its dictionary goes to the library, which closes it
    FAddendums.reset();
}

// Called from catch blocks, one of them in a noexcept method, so an error raised while showing the
// message is swallowed here; escaping from this noexcept method would end the process.
void TDeclareSpeller::ShowError(const std::exception& aError) noexcept {
    try {
        const auto* qelmar = dynamic_cast<const EQelmar*>(&aError);
        FNotifier.Show(qelmar ? qelmar->Message() : platform::FromUtf8(aError.what()),
                       kErrorCaption, platform::Notifier::Kind::Error);
    } catch (...) {
    }
}

void TDeclareSpeller::SaveAddendums() noexcept {
    try {
        FAddendums->SaveToDisk();
    } catch (const std::exception& e) {
        ShowError(e);  // the words stay in memory; the run goes on
    } catch (...) {
    }
}

bool TDeclareSpeller::IntakeCancelled() const {
    const TProgressWindow* progress = ProgressWindow();
    return progress && progress->UserCancel();
}

void TDeclareSpeller::DoProcessBegin(void* /*aParams*/) {
    FStateToSave = false;
    F1Data.clear();
    ReadOptionsFile(F1Options);
    F1Options.StateFolder = RunStateFolder();
    try {
        FAddendums->LoadFromDisk();
    } catch (const std::exception& e) {
        ShowError(e);
    }
    F1Confirmed.Clear();
    F1Discarded.Clear();
    // The order matters: the working mode just read from the options file picks the list that
    // receives the words, and reading only adds, so both lists must be empty by now.
    ReadWordListFile(F1Options.WorkingMode, F1Confirmed, F1Discarded);
    F1Speller = std::make_shared<TSpellerSpanish>(FLibrary, FAddendums.get(), TSpellerFiles{},
                                                  FNotifier);
    OpenProgressWindow(NewProgressWindow());
}

// Gives no result for a segment, because the words are judged only once the whole job is in. After
// a cancel the remaining segments are not stored.
void* TDeclareSpeller::DoProcessSegment(const TQASegmentInfo& aSegInfo) {
    if (IntakeCancelled()) return nullptr;
    F1Data.push_back(SegmentFromHost(aSegInfo));
    if (TProgressWindow* progress = ProgressWindow()) progress->AddSegment();
    return nullptr;
}

// Returns null after a cancelled intake, a review not ended with mrOk, or an accepted one whose
// confirmed words name no segment. In the last case FStateToSave is set all the same, so the end
// of the run still saves.
TQAPluginResult* TDeclareSpeller::DoGetFirstResult() {
    if (IntakeCancelled()) return nullptr;
    TQAPluginResult* result = nullptr;
    try {
        // Opened (or taken over from the last run) before the review, whose
        // figures are those of the check pass alone.
        if (F1Speller) F1Speller->LoadDictionary();
        F1ModalResult = F1Speller
                            ? FReview(F1Options, F1Data, F1Confirmed, F1Discarded, F1Speller)
                            : mrCancel;
    } catch (const std::exception& e) {
        // A review that failed half-way reports nothing rather than a part.
        F1ModalResult = mrCancel;
        F1Confirmed.Clear();
        ShowError(e);
    }
    if (F1ModalResult == mrOk) {
        FStateToSave = true;
        F1ResultOpt = TQAPluginResultOptions{0, kQATrue, kQATrue};
        F1Result.Options = &F1ResultOpt;
        F1ListCurr = 0;
        F1ObjCurr = 0;
        result = DoGetNextResult();
    }
    FreeProgressWindow();
    // Runs whatever the review's outcome, unlike the options and the word list, which wait for an
    // accepted one.
    SaveAddendums();
    return result;
}

// The cursor is moved on before the current entry is looked at, so both the return and the
// continue leave it ready for the next round. With two entries in data, position 0 moves to 1, and
// position 1 moves to 0 of the next word. A word with no entries also moves on at once, and the
// bounds test below then skips it.
TQAPluginResult* TDeclareSpeller::DoGetNextResult() {
    // One result per word and segment, word by word in key order. Entries
    // without a segment (a word known only from the word-list file) name no
    // place in the job and are passed over.
    while (F1ListCurr < F1Confirmed.Count()) {
        const int listPos = F1ListCurr;
        const auto& data = F1Confirmed.GetUnknownWord(listPos)->Data();
        const std::size_t objPos = static_cast<std::size_t>(F1ObjCurr);
        if (objPos + 1 >= data.size()) {
            F1ObjCurr = 0;
            ++F1ListCurr;
        } else {
            ++F1ObjCurr;
        }
        if (objPos >= data.size() || !data[objPos]) continue;
        F1Result.Text = F1Confirmed.GetText(listPos).data();  // NUL-ended
        F1Result.SegId = data[objPos]->Id();
        return &F1Result;
    }
    return nullptr;
}

void TDeclareSpeller::DoProcessEnd() {
    if (FStateToSave) {
        // Cleared before saving, since the lists are emptied below and a second save would
        // overwrite the file with no words.
        FStateToSave = false;
        WriteOptionsFile(F1Options);
        SaveAddendums();
        WriteWordListFile(F1Options.WorkingMode, F1Confirmed, F1Discarded);
    }
    FreeProgressWindow();
    F1Discarded.Clear();
    F1Confirmed.Clear();
    F1Data.clear();
}

}  // namespace tivrel
