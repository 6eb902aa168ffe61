#pragma once
// The key "SegmentChange" moves on to the next segment of the current pattern: in a recording
// mode by asking the processor (SEW_SEGMENT_CHANGE true), elsewhere by restarting at the next
// segment, at once or after the request when the segment has only one or two actions (see NOTE 1
// in the source).
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CInOpSegmentChange : public CInOperation {
public:
    using CInOperation::CInOperation;

    void execute() override;

private:
    // Restarts at the next segment of the current pattern (the first after the last).
    void rewindToNextSegment();
    // Forwards the request, then goes to the next segment when the current one has one or two actions.
    void forwardThenCheck(const PARI::ParameterConstPtr& aRequest, std::int32_t aActions);
};

} // namespace SWC
