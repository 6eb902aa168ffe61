#pragma once
// Publishes ZRL_INSERT_SECURING_STITCHES.
// FIXME: telling the sewing worker is not built; until then it publishes like the default out-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/COutOperation.h"

namespace SWC {

class COutOpInsertZRLSecuringStitches : public COutOperation {
public:
    using COutOperation::COutOperation;
};

} // namespace SWC
