#pragma once
// The manager of the manual increment encoders (the knobs). It goes through the life cycle and has
// no work of its own yet. Thread: its own working thread. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "io/MIEI/IManualIncrementEncoderMGR.h"

namespace MIES {

class CManualIncrementEncoderMGR : public SYMI::CBasicSubSystemMGR<MIEI::IManualIncrementEncoderMGR> {
public:
    CManualIncrementEncoderMGR();
};

} // namespace MIES
