// A collected segment made from the host's record, beside the records.
#pragma once

#include <memory>

#include "collections/segment_data.h"
#include "host/host_records.h"

namespace tivrel {

// The wide texts of the record, else the ANSI ones converted; a nil text is empty.
std::unique_ptr<TSegmentData> SegmentFromHost(const TQASegmentInfo& aSegInfo);

}  // namespace tivrel
