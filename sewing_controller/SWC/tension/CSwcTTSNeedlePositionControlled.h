#pragma once
// Shifts the tension by where the needle goes: emphasis × (new + 4.5) / 9.
// Thread: the sewing-controller manager's thread only. Owned by the coordinate distributor.
#include "sewing_controller/SWC/tension/ISwcThreadTensionShifter.h"

namespace SWC {

class CSwcTTSNeedlePositionControlled : public ISwcThreadTensionShifter {
public:
    using ISwcThreadTensionShifter::ISwcThreadTensionShifter;

    void notifyNewNeedlePosition(float OldPosition, float NewPosition) override;
};

} // namespace SWC
