#pragma once
// Takes the length-measurement sensor's SEW_LMS_CURRENT_LENGTH: an increment goes to the LMS
// updater; an absolute value is not handled (Warning).
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CInOpLMSSensor : public CInOperation {
public:
    using CInOperation::CInOperation;

    void notifyChange(const PARI::ParameterConstPtr& aParameter) override;
    void notifyRelativeChange(const PARI::ParameterConstPtr& aParameter) override;
};

} // namespace SWC
