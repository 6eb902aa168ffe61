#include "sewing_controller/SWC/operations/in/CInOpInsertTieUpStitches.h"

#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/in/SwcInOpInternals.h"
#include "sewing_controller/SWC/core/SwcParameters.h"

namespace SWC {

void CInOpInsertTieUpStitches::notifyChange(const PARI::ParameterConstPtr& aParameter)
{
    if (!swcparam::hasValue(aParameter) || !swcparam::valueOf(aParameter)->isScalar()) {
        return;
    }
    const std::int32_t count = swcparam::valueOf(aParameter)->getLong();
    const std::uint16_t id = aParameter->getId();
    if (id == inop::kSewTieUpStitches && count > 0) {
        if (myEchoPending && count == myEchoCount) {
            myEchoPending = false;
        } else {
            controller().releaseDedicatedTieUpStitches(0);
            // Set before sending, in case a receiver handles the announcement at once.
            myEchoPending = true;
            myEchoCount = count;
            if (!CMsgPARParameterChangedSender::send(inop::newParameter(inop::kSewTieUpStitches, count))) {
                myEchoPending = false;
            }
        }
    } else if (id == inop::kKvdTieUpStitches && count > 0) {
        controller().releaseDedicatedTieUpStitches(count);
    }
    CInOperation::notifyChange(aParameter);
}

} // namespace SWC

// NOTE 1: the announcement of SEW_TIE_UP_STITCHES goes to every receiver of the id, the operation
// registry's own among them, and so comes back here as a changed report. Taken like any other
// report it would release the tie-up stitches and announce them again, round after round for
// ever; the report that carries the announced count back is therefore only forwarded. The echo is
// expected only when a receiver took the message.
