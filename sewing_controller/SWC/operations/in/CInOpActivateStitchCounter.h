#pragma once
// Answers SEW_STITCH_COUNTER_IS_ACTIVE: switches the stitch counter between recording and replay
// where the first pattern carries length-control links, and toggles it on and off where it does
// not (see NOTE 1 in the source).
// Thread: the sewing controller's. Owned by the operation registry; the combination starter is
// borrowed from the controller.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CSwcCombinationStarter;

class CInOpActivateStitchCounter : public CInOperation {
public:
    explicit CInOpActivateStitchCounter(ISewingController* aController);

    void notifyChange(const PARI::ParameterConstPtr& aParameter) override;

private:
    CSwcCombinationStarter* myStarter;
};

} // namespace SWC
