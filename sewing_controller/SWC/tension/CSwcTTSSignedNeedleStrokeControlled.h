#pragma once
// Shifts the tension by the needle's sideways jump with its sign: emphasis × (old − new) / 9.
// Thread: the sewing-controller manager's thread only. Owned by the coordinate distributor.
#include "sewing_controller/SWC/tension/ISwcThreadTensionShifter.h"

namespace SWC {

class CSwcTTSSignedNeedleStrokeControlled : public ISwcThreadTensionShifter {
public:
    using ISwcThreadTensionShifter::ISwcThreadTensionShifter;

    void notifyNewNeedlePosition(float OldPosition, float NewPosition) override;
};

} // namespace SWC
