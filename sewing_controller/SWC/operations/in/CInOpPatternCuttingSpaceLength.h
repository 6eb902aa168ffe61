#pragma once
// Answers SEW_PATTERN_CUTTING_SPACE_LENGTH and SEW_PATTERN_DARNING_LENGTH: keeps both lengths
// equal, forwards, and switches to LMS replay at the LMS pattern while the machine stands.
// Thread: the sewing controller's. Owned by the operation registry; the combination starter is
// borrowed from the controller.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CSwcCombinationStarter;

class CInOpPatternCuttingSpaceLength : public CInOperation {
public:
    explicit CInOpPatternCuttingSpaceLength(ISewingController* aController);

    void notifyChange(const PARI::ParameterConstPtr& aParameter) override;

private:
    CSwcCombinationStarter* myStarter;
};

} // namespace SWC
