/*
 * Defines the drive's trace channels as namespace-scope objects. Static initialisers in other
 * source files must not count on them being ready, since the order of initialisation between
 * source files is not fixed.
 */
#include "drives/UMS/DriveTrace.h"

namespace UMS {

TCSI::CTraceObservable g_driveTrace("UMS_CDrive", TCSI::kTraceWarning);
TCSI::CTraceObservable g_brakeObserverTrace("UMS_CBrakeObserver", TCSI::kTraceWarning);
TCSI::CTraceObservable g_blockingControlTrace("UMS_CBlockingControl", TCSI::kTraceWarning);
TCSI::CTraceObservable g_positionControlTrace("UMS_CPositionControl", TCSI::kTraceWarning);
TCSI::CTraceObservable g_exceptionConsumerTrace("UMS_CExceptionConsumer", TCSI::kTraceWarning);
TCSI::CTraceObservable g_minTimeTrace("UMS_CMinTimeManager", TCSI::kTraceWarning);
TCSI::CTraceObservable g_tempStopTrace("UMS_CTempStopControl", TCSI::kTraceWarning);

} // namespace UMS
