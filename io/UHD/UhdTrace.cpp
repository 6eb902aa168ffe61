#include "io/UHD/UhdTrace.h"

namespace UHD {

TCSI::CTraceObservable g_trace("UHD");
// The leading blank is part of the name the PC monitor knows.
TCSI::CTraceObservable g_stepperPosTrace(" StepperPos", TCSI::kTraceWarning);

} // namespace UHD
