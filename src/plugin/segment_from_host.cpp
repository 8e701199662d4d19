// TSegmentData is built from the host's record here, beside the records.
#include "plugin/host_records.h"
#include "run/segment_data.h"

namespace tivrel {

TSegmentData::TSegmentData(const TQASegmentInfo& aSegInfo)
    : FId(aSegInfo.SegId),
      FSource(aSegInfo.SourceAsString()),
      FTarget(aSegInfo.TargetAsString()) {}

}  // namespace tivrel
