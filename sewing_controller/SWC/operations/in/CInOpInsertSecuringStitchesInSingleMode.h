#pragma once
// Answers SEW_INSERT_SECURING_STITCHES while bound: forwards, and when securing is switched on in
// single-pattern mode with the machine standing the current pattern starts again.
// Thread: the sewing controller's. Owned by the operation registry; the combination starter is
// borrowed from the controller.
#include "sewing_controller/SWC/operations/in/CInOperation.h"

namespace SWC {

class CSwcCombinationStarter;

class CInOpInsertSecuringStitchesInSingleMode : public CInOperation {
public:
    explicit CInOpInsertSecuringStitchesInSingleMode(ISewingController* aController);

    void notifyChange(const PARI::ParameterConstPtr& aParameter) override;

private:
    CSwcCombinationStarter* myStarter;
};

} // namespace SWC
