#pragma once
// Publishes SEW_FUNCTION_CHAIN_IS_ACTIVE; its end finishes the securing part of the function chain.
// FIXME: reporting the end of the securing part is not built; until then it publishes like the default out-operation.
// Thread: the sewing controller's. Owned by the operation registry; the statechart is borrowed.
#include "sewing_controller/SWC/COutOperation.h"

namespace SWC {

class CSwcFunctionChainSecuring;

class COutOpFunctionChainIsActive : public COutOperation {
public:
    // A null statechart is a programming error (assertion).
    COutOpFunctionChainIsActive(ISewingController* aController, CSwcFunctionChainSecuring* aFunctionChainSecuring);
    ~COutOpFunctionChainIsActive() override;

private:
    CSwcFunctionChainSecuring* myFunctionChainSecuring;
};

} // namespace SWC
