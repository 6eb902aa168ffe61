#pragma once
// Publishes the recommended, alternative and accessory sewing tools.
// FIXME: its own handling of the tools is not built; until then it publishes like the default out-operation.
// Thread: the sewing controller's. Owned by the operation registry; the sensor observer is borrowed.
#include "sewing_controller/SWC/COutOperation.h"

namespace SWC {

class CSwcLMSSensorCB;

class COutOpSewingToolNotification : public COutOperation {
public:
    // A null sensor observer is a programming error (assertion).
    COutOpSewingToolNotification(ISewingController* aController, CSwcLMSSensorCB* aLMSSensorObserver);
    ~COutOpSewingToolNotification() override;

private:
    CSwcLMSSensorCB* myLMSSensorObserver;
};

} // namespace SWC
