/*
 * Defines the one trace channel object that EbyiTrace.h declares.
 */
#include "machine/EBYI/EbyiTrace.h"

namespace EBYI {

TCSI::CTraceObservable g_trace("EBYI");

} // namespace EBYI
