#pragma once
// The manager of the length measurement sensor. It goes through the life cycle and has no work of
// its own yet. Thread: its own working thread. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "drives/LMSI/ILengthMeasurementSystemMGR.h"

namespace LMSQel {

class CLengthMeasurementSystemMGR : public SYMI::CBasicSubSystemMGR<LMSI::ILengthMeasurementSystemMGR> {
public:
    CLengthMeasurementSystemMGR();
};

} // namespace LMSQel
