#pragma once
// Answers SEW_COMBINATION_TEMPORARY_BREAK_AT_END, whatever its value, by asking for a break at the
// combination's end.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CInOpCombinationTemporaryBreakAtEnd : public CInOperation {
public:
    using CInOperation::CInOperation;

    void notifyChange(const PARI::ParameterConstPtr& aParameter) override;
    void execute() override;
};

} // namespace SWC
