#pragma once
// Answers SEW_ELONGATION_FACTOR and SEW_ELONGATION_SIZE_FACTOR while the machine stands; the size
// factor follows a new elongation factor.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CInOpElongation : public CInOperation {
public:
    using CInOperation::CInOperation;

    void notifyChange(const PARI::ParameterConstPtr& aParameter) override;
};

} // namespace SWC
