#pragma once
// The key "FunctionChainPatternTemporaryBreakAtEnd" cancels the function-chain securing when
// securing is on, and otherwise arms it and starts it at the end of the current pattern.
// Thread: the sewing controller's. Owned by the operation registry; the statechart is borrowed.
#include "machine/MACI/CMsgMACChangeSystemMode.h"
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CSwcFunctionChainSecuring;

class CInOpFunctionChainPatternTemporaryBreakAtEnd
    : public CInOperation,
      public MACI::CMsgMACChangeSystemMode::CMsgMACChangeSystemModeSender {
public:
    // A null statechart is a programming error (assertion).
    CInOpFunctionChainPatternTemporaryBreakAtEnd(ISewingController* aController,
                                                 CSwcFunctionChainSecuring* aFunctionChainSecuring);
    ~CInOpFunctionChainPatternTemporaryBreakAtEnd() override;

    void execute() override;

private:
    CSwcFunctionChainSecuring* myFunctionChainSecuring;
};

} // namespace SWC
