/*
 * Defines the one trace object that the package's sources share.
 */
#include "serialisation/SERI/SeriTrace.h"

namespace SERI {

TCSI::CTraceObservable g_trace("SERI");

} // namespace SERI
