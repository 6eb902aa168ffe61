/*
 * Defines the one g_trace object that the header declares extern.
 */
#include "persistence/FSAWin32/FSAWin32Trace.h"

namespace FSAWin32 {

TCSI::CTraceObservable g_trace("FSAWin32");

} // namespace FSAWin32
