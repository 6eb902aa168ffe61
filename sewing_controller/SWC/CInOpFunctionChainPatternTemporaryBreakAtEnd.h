#pragma once
// The key "FunctionChainPatternTemporaryBreakAtEnd" arms the function-chain securing for the current pattern.
// FIXME: arming and starting the securing is not built; until then it forwards like the generic in-operation.
// Thread: the sewing controller's. Owned by the operation registry; the statechart is borrowed.
#include "machine/MACI/CMsgMACChangeSystemMode.h"
#include "sewing_controller/SWC/CInOperation.h"

namespace SWC {

class CSwcFunctionChainSecuring;

class CInOpFunctionChainPatternTemporaryBreakAtEnd : public CInOperation, public MACI::CMsgMACChangeSystemMode::CMsgMACChangeSystemModeSender {
public:
    // A null statechart is a programming error (assertion).
    CInOpFunctionChainPatternTemporaryBreakAtEnd(ISewingController* aController, CSwcFunctionChainSecuring* aFunctionChainSecuring);
    ~CInOpFunctionChainPatternTemporaryBreakAtEnd() override;

private:
    CSwcFunctionChainSecuring* myFunctionChainSecuring;
};

} // namespace SWC
