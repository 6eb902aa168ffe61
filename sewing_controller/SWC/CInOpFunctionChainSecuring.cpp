#include "sewing_controller/SWC/CInOpFunctionChainSecuring.h"

#include "messaging/TCSI/assertionFailed.h"

namespace SWC {

CInOpFunctionChainSecuring::CInOpFunctionChainSecuring(ISewingController* aController, CSwcFunctionChainSecuring* aFunctionChainSecuring)
    : CInOperation(aController), myFunctionChainSecuring(aFunctionChainSecuring)
{
    TCSI_ASSERT(aFunctionChainSecuring != nullptr);
}

CInOpFunctionChainSecuring::~CInOpFunctionChainSecuring() = default;

} // namespace SWC
