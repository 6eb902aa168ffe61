#pragma once
// Answers SEW_MM_COUNTER_IS_ACTIVE where the combination has a length-control mode: true switches
// to millimetre-counter recording, false to its replay, then rewinds to the counter's pattern.
// Thread: the sewing controller's. Owned by the operation registry; the combination starter is
// borrowed from the controller.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CSwcCombinationStarter;

class CInOpActivateMmCounter : public CInOperation {
public:
    explicit CInOpActivateMmCounter(ISewingController* aController);

    void notifyChange(const PARI::ParameterConstPtr& aParameter) override;

private:
    CSwcCombinationStarter* myStarter;
};

} // namespace SWC
