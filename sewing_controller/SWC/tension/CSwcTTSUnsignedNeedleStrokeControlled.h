#pragma once
// Shifts the tension by the size of the needle's sideways jump: emphasis × |jump| / 9.
// Thread: the sewing-controller manager's thread only. Owned by the coordinate distributor.
#include "sewing_controller/SWC/tension/ISwcThreadTensionShifter.h"

namespace SWC {

class CSwcTTSUnsignedNeedleStrokeControlled : public ISwcThreadTensionShifter {
public:
    using ISwcThreadTensionShifter::ISwcThreadTensionShifter;

    void notifyNewNeedlePosition(float OldPosition, float NewPosition) override;
};

} // namespace SWC
