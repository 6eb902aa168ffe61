#pragma once
// Publishes SEW_MAX_SPEED and restricts the main drive's speed to it: in single-pattern mode to the
// pattern's speed, in combination mode to the combination's speed, each held to the link's maximum,
// unless the configuration ignores speed restrictions. Leaving the scope lifts the restriction.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class COutOpSewingSpeed : public COutOperation {
public:
    using COutOperation::COutOperation;

    // aParameter: a copy of the processor's link with a value. A link without a value or a
    // maximum comes from outside (stitch data) and is traced at Error and left as it is.
    void adjustParameter(const PARI::ParameterConstPtr& aParameter) override;
    void onCLChangeRange(std::int32_t aId) override;
    void onCLChangeScope(std::int32_t aId) override;
    void onCLChangeValue(std::int32_t aId) override;
    void onCLEnterScope(std::int32_t aId) override;
    void onCLExitScope(std::int32_t aId) override;
    // Lifts the restriction; the last restriction stays remembered.
    void onExitScope() override;

private:
    // Reads the link; when there is one, adjusts a copy that has a value and publishes it.
    // False without a link.
    bool handleSpeed(std::int32_t aId);

    std::int32_t myLastSpeedRestriction = 0;
};

} // namespace SWC
