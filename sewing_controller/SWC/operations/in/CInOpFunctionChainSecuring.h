#pragma once
// The key "FunctionChainSecuring" switches the function-chain securing: it cancels a chain under
// way or one whose securing is already on, and otherwise arms it (switching off the securing of
// single-pattern mode) and starts it, unless a pattern or the combination still has repetitions to
// sew. While bound to SEW_INSERT_SECURING_STITCHES it forwards that request like the generic
// in-operation.
// Thread: the sewing controller's. Owned by the operation registry; the statechart is borrowed.
#include "machine/MACI/CMsgMACChangeSystemMode.h"
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CSwcFunctionChainSecuring;

class CInOpFunctionChainSecuring : public CInOperation,
                                   public MACI::CMsgMACChangeSystemMode::CMsgMACChangeSystemModeSender {
public:
    // A null statechart is a programming error (assertion).
    CInOpFunctionChainSecuring(ISewingController* aController, CSwcFunctionChainSecuring* aFunctionChainSecuring);
    ~CInOpFunctionChainSecuring() override;

    void execute() override;

private:
    CSwcFunctionChainSecuring* myFunctionChainSecuring;
};

} // namespace SWC
