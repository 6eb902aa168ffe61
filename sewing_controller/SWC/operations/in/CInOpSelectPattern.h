#pragma once
// Answers SEW_ELEMENT_PATTERN_INDEX: the combination restarts at the requested pattern, its thread
// tension is applied and the stitch manager goes through editing to a validated selection.
// Thread: the sewing controller's. Owned by the operation registry; the combination starter is
// borrowed from the controller.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CSwcCombinationStarter;

class CInOpSelectPattern : public CInOperation {
public:
    explicit CInOpSelectPattern(ISewingController* aController);

    void notifyChange(const PARI::ParameterConstPtr& aParameter) override;

private:
    CSwcCombinationStarter* myStarter;
};

} // namespace SWC
