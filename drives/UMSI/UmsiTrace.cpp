/*
 * Defines the one trace object that this package's sources share.
 */
#include "drives/UMSI/UmsiTrace.h"

namespace UMSI {

TCSI::CTraceObservable g_umsiTrace("UMSI");

} // namespace UMSI
