#pragma once
// Publishes SEW_FUNCTION_CHAIN_IS_ACTIVE; when the pattern sets it false, the securing part of the
// function chain has finished, which the function-chain securing is told. That change itself is
// not published.
// Thread: the sewing controller's. Owned by the operation registry; the statechart is borrowed.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class CSwcFunctionChainSecuring;

class COutOpFunctionChainIsActive : public COutOperation {
public:
    // A null statechart is a programming error (assertion).
    COutOpFunctionChainIsActive(ISewingController* aController, CSwcFunctionChainSecuring* aFunctionChainSecuring);
    ~COutOpFunctionChainIsActive() override;

    void onCLChangeValue(std::int32_t aId) override;

private:
    CSwcFunctionChainSecuring* myFunctionChainSecuring;
};

} // namespace SWC
