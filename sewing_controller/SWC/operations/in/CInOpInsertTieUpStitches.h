#pragma once
// Follows SEW_TIE_UP_STITCHES and KVD_TIE_UP_STITCHES while tie-up stitches are enabled: a
// positive count releases the pattern's own tie-up stitches (SEW_TIE_UP_STITCHES, announced again)
// or that many of them (KVD_TIE_UP_STITCHES); every report is forwarded to the processor.
// Thread: the sewing controller's. Owned by the operation registry.
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "sewing_controller/SWC/operations/in/CInOperation.h"

#include <cstdint>

namespace SWC {

class CInOpInsertTieUpStitches : public CInOperation,
                                 public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    using CInOperation::CInOperation;

    void notifyChange(const PARI::ParameterConstPtr& aParameter) override;

private:
    // The count of its own announcement of SEW_TIE_UP_STITCHES while that comes back (NOTE 1).
    bool myEchoPending = false;
    std::int32_t myEchoCount = 0;
};

} // namespace SWC
