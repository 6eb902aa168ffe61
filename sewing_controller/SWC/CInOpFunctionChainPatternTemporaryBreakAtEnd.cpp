#include "sewing_controller/SWC/CInOpFunctionChainPatternTemporaryBreakAtEnd.h"

#include "messaging/TCSI/assertionFailed.h"

namespace SWC {

CInOpFunctionChainPatternTemporaryBreakAtEnd::CInOpFunctionChainPatternTemporaryBreakAtEnd(ISewingController* aController, CSwcFunctionChainSecuring* aFunctionChainSecuring)
    : CInOperation(aController), myFunctionChainSecuring(aFunctionChainSecuring)
{
    TCSI_ASSERT(aFunctionChainSecuring != nullptr);
}

CInOpFunctionChainPatternTemporaryBreakAtEnd::~CInOpFunctionChainPatternTemporaryBreakAtEnd() = default;

} // namespace SWC
