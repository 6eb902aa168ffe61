#pragma once
// Publishes the repeat remainders; when the combination (in combination mode) or the pattern has at
// most one repetition left and a function-chain securing waits for it, the securing starts.
// Thread: the sewing controller's. Owned by the operation registry; the statechart is borrowed.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class CSwcFunctionChainSecuring;

class COutOpRepeatRemainder : public COutOperation {
public:
    // A null statechart is a programming error (assertion).
    COutOpRepeatRemainder(ISewingController* aController, CSwcFunctionChainSecuring* aFunctionChainSecuring);
    ~COutOpRepeatRemainder() override;

    void onSOChangeValue(std::int32_t aId) override;

private:
    CSwcFunctionChainSecuring* myFunctionChainSecuring;
};

} // namespace SWC
