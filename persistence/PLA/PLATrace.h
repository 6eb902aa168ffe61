#pragma once
// The package's trace channel "PLA", shared by the persistence manager and the EEPROM device.
#include "messaging/TCSI/CTraceObservable.h"

namespace PLA {

extern TCSI::CTraceObservable g_trace;

} // namespace PLA
