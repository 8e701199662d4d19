// One collected segment: the host's identifier and the two texts. Immutable.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tivrel {

// The host's opaque segment identifier: handed back in results, never dereferenced.
using TSegId = void*;

class TSegmentData {
public:
    TSegmentData(TSegId aId, std::u16string aSource, std::u16string aTarget)
        : FId(aId), FSource(std::move(aSource)), FTarget(std::move(aTarget)) {}

    TSegId Id() const { return FId; }
    const std::u16string& Source() const { return FSource; }
    const std::u16string& Target() const { return FTarget; }

private:
    TSegId FId;
    std::u16string FSource;
    std::u16string FTarget;
};

// The run's segments in arrival order; the list owns them.
using TSegmentDataList = std::vector<std::unique_ptr<TSegmentData>>;

}  // namespace tivrel
