#pragma once
// Answers the pattern-offset change requests in combination mode: the offset goes to the stitch
// manager's editing and the control link is written again; a turned combination takes only the X
// and Y offsets, as whole numbers.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CInOpChangePatternOffset : public CInOperation {
public:
    using CInOperation::CInOperation;

    void notifyChange(const PARI::ParameterConstPtr& aParameter) override;
};

} // namespace SWC
