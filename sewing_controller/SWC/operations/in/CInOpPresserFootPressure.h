#pragma once
// Answers SEW_PRESSER_FOOT_PRESSURE: the request goes to the control link unless the pattern has a
// dedicated pressure of the user's, and the dedicated pressure, where the pattern has one, always
// takes the requested value.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CInOpPresserFootPressure : public CInOperation {
public:
    using CInOperation::CInOperation;

    void notifyChange(const PARI::ParameterConstPtr& aParameter) override;
};

} // namespace SWC
