#pragma once
// Publishes SEW_LENGTH_CONTROL_MODE and the four length-control switches.
// FIXME: the length-control widgets is not built; until then it publishes like the default out-operation.
// Thread: the sewing controller's. Owned by the operation registry; the sensor observer is borrowed.
#include "sewing_controller/SWC/COutOperation.h"

namespace SWC {

class CSwcLMSSensorCB;

class COutOpLengthControlMode : public COutOperation {
public:
    // A null sensor observer is a programming error (assertion).
    COutOpLengthControlMode(ISewingController* aController, CSwcLMSSensorCB* aLMSSensorObserver);
    ~COutOpLengthControlMode() override;

private:
    CSwcLMSSensorCB* myLMSSensorObserver;
};

} // namespace SWC
