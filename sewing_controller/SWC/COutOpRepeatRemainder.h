#pragma once
// Publishes the repeat remainders; a remainder below 2 starts a pending function-chain securing.
// FIXME: starting the securing is not built; until then it publishes like the default out-operation.
// Thread: the sewing controller's. Owned by the operation registry; the statechart is borrowed.
#include "sewing_controller/SWC/COutOperation.h"

namespace SWC {

class CSwcFunctionChainSecuring;

class COutOpRepeatRemainder : public COutOperation {
public:
    // A null statechart is a programming error (assertion).
    COutOpRepeatRemainder(ISewingController* aController, CSwcFunctionChainSecuring* aFunctionChainSecuring);
    ~COutOpRepeatRemainder() override;

private:
    CSwcFunctionChainSecuring* myFunctionChainSecuring;
};

} // namespace SWC
