#include "sewing_controller/SWC/operations/out/COutOpFunctionChainIsActive.h"

#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/core/CSwcFunctionChainSecuring.h"
#include "sewing_controller/SWC/core/SwcParameters.h"

namespace SWC {

COutOpFunctionChainIsActive::COutOpFunctionChainIsActive(ISewingController* aController,
                                                         CSwcFunctionChainSecuring* aFunctionChainSecuring)
    : COutOperation(aController), myFunctionChainSecuring(aFunctionChainSecuring)
{
    TCSI_ASSERT(aFunctionChainSecuring != nullptr);
}

COutOpFunctionChainIsActive::~COutOpFunctionChainIsActive() = default;

void COutOpFunctionChainIsActive::onCLChangeValue(std::int32_t aId)
{
    const PARI::ParameterConstPtr active = readControlLink(aId);
    if (swcparam::hasValue(active) && !swcparam::valueOf(active)->getBool()) {
        myFunctionChainSecuring->receiveEvSwcFunctionChainSecuringSWCPartFinished();
    }
}

} // namespace SWC
