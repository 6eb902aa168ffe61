#pragma once
// Answers SEW_MANUAL_IS_ACTIVE where the combination has a length-control mode: true keeps the
// mode and switches to manual length control at the manual pattern, false restores the kept mode
// from the first pattern on.
// Thread: the sewing controller's. Owned by the operation registry; the combination starter is
// borrowed from the controller.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CSwcCombinationStarter;

class CInOpActivateManual : public CInOperation {
public:
    explicit CInOpActivateManual(ISewingController* aController);

    void notifyChange(const PARI::ParameterConstPtr& aParameter) override;

private:
    CSwcCombinationStarter* myStarter;
};

} // namespace SWC
