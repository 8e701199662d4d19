#include "tools/check/report_writer.h"

#include "platform/text.h"

namespace tivrel::tools {
namespace {

// ID<TAB>WORD[<TAB>SUGGESTION]..., FILE<TAB> first when several files are checked.
class TTextWriter final : public TReportWriter {
public:
    TTextWriter(bool aSeveralFiles, std::string& aOut) : FSeveralFiles(aSeveralFiles), FOut(aOut) {}

    void Add(const TReportedWord& aWord) override {
        if (FSeveralFiles) {
            FOut += platform::ToUtf8(aWord.Document.Path);
            FOut += '\t';
        }
        FOut += aWord.Document.IdOf(aWord.Index, aWord.Segment);
        FOut += '\t';
        FOut += platform::ToUtf8(aWord.Report.Word);
        for (const std::u16string& suggestion : aWord.Report.Suggestions) {
            FOut += '\t';
            FOut += platform::ToUtf8(suggestion);
        }
        FOut += '\n';
    }

private:
    bool FSeveralFiles;
    std::string& FOut;
};

}  // namespace

std::unique_ptr<TReportWriter> MakeReportWriter(TReportFormat, bool aSeveralFiles, std::string& aOut) {
    return std::make_unique<TTextWriter>(aSeveralFiles, aOut);
}

}  // namespace tivrel::tools
