/*
 * Turns the host's segment record into a heap object the caller owns.
 */
#include "host/segment_from_host.h"

namespace tivrel {

std::unique_ptr<TSegmentData> SegmentFromHost(const TQASegmentInfo& aSegInfo) {
    return std::make_unique<TSegmentData>(aSegInfo.SegId, aSegInfo.SourceAsString(), aSegInfo.TargetAsString());
}

}  // namespace tivrel
