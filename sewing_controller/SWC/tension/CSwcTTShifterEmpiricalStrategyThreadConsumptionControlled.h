#pragma once
// Shifts the tension by the empirical table at the stitch's thread consumption.
// Thread: the sewing-controller manager's thread only. Owned by the coordinate distributor.
#include "sewing_controller/SWC/tension/ISwcThreadTensionShifter.h"

namespace SWC {

class CSwcTTShifterEmpiricalStrategyThreadConsumptionControlled : public ISwcThreadTensionShifter {
public:
    using ISwcThreadTensionShifter::ISwcThreadTensionShifter;

    void notifyNewThreadConsumption(float aMillimetres) override;
};

} // namespace SWC
