#pragma once
// Publishes SEW_SEGMENT_CHANGE after writing the segment-change flag into every segment of the
// current pattern: false when its scope changes; on entering the scope true only for the replaying
// length-control modes (1, 3, 7) with a length control at hand.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class COutOpSegmentChange : public COutOperation {
public:
    using COutOperation::COutOperation;

    void onCLChangeScope(std::int32_t aId) override;
    void onCLEnterScope(std::int32_t aId) override;

private:
    // aSegment -1: the pattern level and then every segment of the current pattern.
    void writeSegmentChange(bool aValue, std::int32_t aSegment);
    void writeAt(bool aValue, std::int32_t aPattern, std::int32_t aSegment, bool aSingle);
};

} // namespace SWC
