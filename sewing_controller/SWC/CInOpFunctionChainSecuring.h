#pragma once
// The key "FunctionChainSecuring" arms and starts the function-chain securing; while bound it also forwards SEW_INSERT_SECURING_STITCHES.
// FIXME: arming and starting the securing is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry; the statechart is borrowed.
#include "machine/MACI/CMsgMACChangeSystemMode.h"
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CSwcFunctionChainSecuring;

class CInOpFunctionChainSecuring : public CInOperation, public MACI::CMsgMACChangeSystemMode::CMsgMACChangeSystemModeSender {
public:
    // A null statechart is a programming error (assertion).
    CInOpFunctionChainSecuring(ISewingController* aController, CSwcFunctionChainSecuring* aFunctionChainSecuring);
    ~CInOpFunctionChainSecuring() override;

private:
    CSwcFunctionChainSecuring* myFunctionChainSecuring;
};

} // namespace SWC
