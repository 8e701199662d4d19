// The formats in which tivrel-check reports the words it found.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/check/check_arguments.h"
#include "tools/check/check_worker.h"
#include "tools/check/job_document.h"

namespace tivrel::tools {

// A reported word with what says where it is.
struct TReportedWord {
    const TJobDocument& Document;
    std::size_t Index;  // of the segment in its document
    const JobSegment& Segment;
    const TWordReport& Report;
};

class TReportWriter {
public:
    explicit TReportWriter(std::string& aOut) : FOut(aOut) {}
    virtual ~TReportWriter() = default;
    TReportWriter(const TReportWriter&) = delete;
    TReportWriter& operator=(const TReportWriter&) = delete;

    // Appends one word's entry to aEntries. Keeps no state, so that the
    // pieces of a job can be formatted side by side, each into its own.
    virtual void Format(const TReportedWord& aWord, std::string& aEntries) const = 0;
    // What stands between two entries.
    virtual std::string_view Separator() const { return {}; }
    // The next entries in job order, joined by Separator (none when empty).
    void Add(std::string_view aEntries);
    // After the last word, with the errors that stopped files: whatever
    // closes the report.
    virtual void Finish(const std::vector<std::string>& /*aErrors*/) {}

protected:
    std::string& Out() { return FOut; }
    bool HasEntries() const { return FHasEntries; }

private:
    std::string& FOut;
    bool FHasEntries = false;
};

// A writer that appends to aOut. aSeveralFiles: the text format then names
// each word's file; aSuggest: each JSON line has its suggestions.
std::unique_ptr<TReportWriter> MakeReportWriter(TReportFormat aFormat, bool aSeveralFiles, bool aSuggest,
                                                std::string& aOut);

}  // namespace tivrel::tools
