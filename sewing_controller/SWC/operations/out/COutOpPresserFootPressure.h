#pragma once
// Publishes SEW_PRESSER_FOOT_PRESSURE and moves the presser-foot pressure axis to the effective
// pressure: the dedicated pressure when the user set one, else the pattern's, else 0.5. The
// parameter that gives the pressure is the one published.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class COutOpPresserFootPressure : public COutOperation {
public:
    using COutOperation::COutOperation;

    void onCLChangeRange(std::int32_t aId) override;
    void onCLChangeScope(std::int32_t aId) override;
    void onCLChangeValue(std::int32_t aId) override;
    void onCLEnterScope(std::int32_t aId) override;

private:
    // Moves the axis and publishes the effective parameter; false when there is none (0.5).
    bool applyEffectivePressure();
};

} // namespace SWC
