#pragma once
// Answers SEW_LMS_IS_ACTIVE where the combination has a length-control mode: true switches to
// LMS recording, false to LMS replay, each after a rewind to the LMS pattern.
// Thread: the sewing controller's. Owned by the operation registry; the combination starter is
// borrowed from the controller.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CSwcCombinationStarter;

class CInOpActivateLMS : public CInOperation {
public:
    explicit CInOpActivateLMS(ISewingController* aController);

    void notifyChange(const PARI::ParameterConstPtr& aParameter) override;

private:
    CSwcCombinationStarter* myStarter;
};

} // namespace SWC
