#pragma once
// Publishes SEW_DEDICATED_PRESSER_FOOT_PRESSURE and keeps the presser-foot pressure in step with
// it: a dedicated pressure the user set is published as the presser-foot pressure's values, and
// the axis moves to the effective pressure. Entering the scope without a user value seeds the
// dedicated link with the pattern's pressure.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class COutOpDedicatedPresserFootPressure : public COutOperation {
public:
    using COutOperation::COutOperation;

    void onCLChangeRange(std::int32_t aId) override;
    void onCLChangeScope(std::int32_t aId) override;
    void onCLChangeValue(std::int32_t aId) override;
    void onCLEnterScope(std::int32_t aId) override;

private:
    void synchronise();
};

} // namespace SWC
