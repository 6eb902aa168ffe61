/*
 * Defines the one trace object that the regulator's sources share.
 */
#include "machine/ASL/AslTrace.h"

namespace ASL {

TCSI::CTraceObservable g_trace("ASLJQV");

} // namespace ASL
