#pragma once
// Answers SEW_ELEMENT_SEGMENT_INDEX: the current pattern restarts at the requested segment.
// Thread: the sewing controller's. Owned by the operation registry; the combination starter is
// borrowed from the controller.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CSwcCombinationStarter;

class CInOpSelectSegment : public CInOperation {
public:
    explicit CInOpSelectSegment(ISewingController* aController);

    void notifyChange(const PARI::ParameterConstPtr& aParameter) override;

private:
    CSwcCombinationStarter* myStarter;
};

} // namespace SWC
