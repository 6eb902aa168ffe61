#pragma once
// Answers the horizontal mirrors of the combination and the pattern: clears the needle-bar barrier
// while the machine stands and forwards; the combination's mirror also restarts at the current
// pattern and has the processor lay the combination out again.
// Thread: the sewing controller's. Owned by the operation registry; the combination starter is
// borrowed from the controller.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CSwcCombinationStarter;

class CInOpMirrorHorizontal : public CInOperation {
public:
    explicit CInOpMirrorHorizontal(ISewingController* aController);

    void notifyChange(const PARI::ParameterConstPtr& aParameter) override;

private:
    CSwcCombinationStarter* myStarter;
};

} // namespace SWC
