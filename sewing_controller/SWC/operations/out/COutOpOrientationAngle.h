#pragma once
// Publishes the orientation angles of combination and pattern on a machine with a fabric feed X
// (without one the reports are ignored): a turned pattern moves sideways, so the X range, the
// declutch, the presser-foot recommendation, the stitch and the coordinate differences are
// renewed, and the directional thread tension learns the angle. A pattern of type 44 hides the
// angle when it enters or changes scope.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class COutOpOrientationAngle : public COutOperation {
public:
    using COutOperation::COutOperation;

    void onCLChangeScope(std::int32_t aId) override;
    void onCLChangeValue(std::int32_t aId) override;
    void onCLEnterScope(std::int32_t aId) override;
    void onCLExitScope(std::int32_t aId) override;

private:
    // False without a fabric feed X.
    bool followAngle(std::int32_t aId);
    static bool isPatternTypeWithoutAngle();
};

} // namespace SWC
