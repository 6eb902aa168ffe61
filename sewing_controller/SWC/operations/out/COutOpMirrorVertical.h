#pragma once
// Publishes the vertical mirrors of combination, pattern and segment. A changed mirror restarts
// the stitching at the start of what it mirrors (through the combination starter, borrowed from
// the controller) and refreshes the whole snapshot.
// Thread: the sewing controller's. Owned by the operation registry.
#include "sewing_controller/SWC/operations/out/COutOperation.h"

namespace SWC {

class CSwcCombinationStarter;

class COutOpMirrorVertical : public COutOperation {
public:
    explicit COutOpMirrorVertical(ISewingController* aController);
    ~COutOpMirrorVertical() override;

    void onCLChangeValue(std::int32_t aId) override;

private:
    CSwcCombinationStarter* myCombinationStarter;
};

} // namespace SWC
