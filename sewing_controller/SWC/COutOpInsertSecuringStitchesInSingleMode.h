#pragma once
// Publishes SEW_INSERT_SECURING_STITCHES.
// FIXME: its own handling of the securing stitches is not built; until then it publishes like the default out-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/COutOperation.h"

namespace SWC {

class COutOpInsertSecuringStitchesInSingleMode : public COutOperation {
public:
    using COutOperation::COutOperation;
};

} // namespace SWC
