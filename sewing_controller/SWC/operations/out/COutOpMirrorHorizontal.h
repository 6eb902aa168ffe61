#pragma once
// Publishes the horizontal mirrors of combination, pattern and segment. A changed pattern or
// segment mirror restarts the stitching at the start of what it mirrors (through the combination
// starter, borrowed from the controller); the X offset, whose meaning the mirror turns, is
// published again.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class CSwcCombinationStarter;

class COutOpMirrorHorizontal : public COutOperation {
public:
    explicit COutOpMirrorHorizontal(ISewingController* aController);
    ~COutOpMirrorHorizontal() override;

    void onCLChangeValue(std::int32_t aId) override;

private:
    CSwcCombinationStarter* myCombinationStarter;
};

} // namespace SWC
