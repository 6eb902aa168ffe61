#pragma once
// The package's trace observables: "UHD" (level Warning) for the stepper commands' own records,
// and " StepperPos" (level Warning), the owner of every runner's published axis position.
#include "messaging/TCSI/CTraceObservable.h"

namespace UHD {

extern TCSI::CTraceObservable g_trace;
extern TCSI::CTraceObservable g_stepperPosTrace;

} // namespace UHD
