// The formats in which tivrel-check reports the words it found.
#pragma once

#include <memory>
#include <string>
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
    virtual ~TReportWriter() = default;
    // Words come in job order.
    virtual void Add(const TReportedWord& aWord) = 0;
    // After the last word, with the errors that stopped files: whatever
    // closes the report.
    virtual void Finish(const std::vector<std::string>& /*aErrors*/) {}
};

// A writer that appends to aOut. aSeveralFiles: the text format then names
// each word's file; aSuggest: each JSON line has its suggestions.
std::unique_ptr<TReportWriter> MakeReportWriter(TReportFormat aFormat, bool aSeveralFiles, bool aSuggest,
                                                std::string& aOut);

}  // namespace tivrel::tools
