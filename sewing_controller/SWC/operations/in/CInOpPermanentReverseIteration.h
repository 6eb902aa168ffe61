#pragma once
// Answers SEW_PERMANENT_REVERSE_ITERATION: reverse iteration is sewn as permanent reverse sewing,
// so the request's value goes to SEW_PERMANENT_REVERSE_Y.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CInOpPermanentReverseIteration : public CInOperation {
public:
    using CInOperation::CInOperation;

    void notifyChange(const PARI::ParameterConstPtr& aParameter) override;
};

} // namespace SWC
