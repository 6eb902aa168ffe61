#pragma once
// Publishes SEW_PATTERN_ALPHABET_WITH_SHIFTED_BASELINE; a baseline position that moved by at least
// 0.001 mm since the last one refreshes the whole stitch snapshot first.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class COutOpBaselinePosition : public COutOperation {
public:
    using COutOperation::COutOperation;

    void onSOChangeValue(std::int32_t aId) override;
    void onSOEnterScope(std::int32_t aId) override;
    void onSOExitScope(std::int32_t aId) override;

private:
    void checkBaseline();

    double myLastBaseline = 0.0;
};

} // namespace SWC
