#pragma once
// Follows SEW_TIE_UP_STITCHES and KVD_TIE_UP_STITCHES while tie-up stitches are enabled.
// FIXME: its own handling of the tie-up stitches is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CInOpInsertTieUpStitches : public CInOperation {
public:
    using CInOperation::CInOperation;
};

} // namespace SWC
