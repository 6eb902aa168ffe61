/*
 * Defines the one channel object that all users of the header share.
 */
#include "messaging/EXMI/ExmiTrace.h"

namespace EXMI {

TCSI::CTraceObservable g_trace("EXMI");

} // namespace EXMI
