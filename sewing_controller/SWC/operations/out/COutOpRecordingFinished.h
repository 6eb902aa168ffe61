#pragma once
// Publishes SEW_RECORDING_OF_PATTERN_IS_FINISHED; a finished recording switches the length-control
// mode from recording to its replay (stitch counter 2 to 3, length sensor 5 to 1, millimetre
// counter 6 to 7).
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class COutOpRecordingFinished : public COutOperation {
public:
    using COutOperation::COutOperation;

    void onSOChangeValue(std::int32_t aId) override;
};

} // namespace SWC
