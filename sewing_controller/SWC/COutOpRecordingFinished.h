#pragma once
// Publishes SEW_RECORDING_OF_PATTERN_IS_FINISHED.
// FIXME: its own handling of a finished recording is not built; until then it publishes like the default out-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/COutOperation.h"

namespace SWC {

class COutOpRecordingFinished : public COutOperation {
public:
    using COutOperation::COutOperation;
};

} // namespace SWC
