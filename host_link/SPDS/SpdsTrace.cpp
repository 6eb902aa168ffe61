/*
 * Defines the one trace object that the package's sources share.
 */
#include "host_link/SPDS/SpdsTrace.h"

namespace SPDS {

TCSI::CTraceObservable g_trace("SPDS");

} // namespace SPDS
