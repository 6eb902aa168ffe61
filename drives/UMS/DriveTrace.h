#pragma once
// The trace channels of the main motor's drive, one per class as the PC monitor lists them:
// "UMS_CDrive" (the drive, its ramp, its brake PWM and its hammer observer), "UMS_CBrakeObserver",
// "UMS_CBlockingControl", "UMS_CPositionControl", "UMS_CExceptionConsumer", "UMS_CMinTimeManager"
// and "UMS_CTempStopControl", each starting at level Warning. Static, so that their names are
// listed before the program starts.
#include "messaging/TCSI/CTraceObservable.h"

namespace UMS {

extern TCSI::CTraceObservable g_driveTrace;
extern TCSI::CTraceObservable g_brakeObserverTrace;
extern TCSI::CTraceObservable g_blockingControlTrace;
extern TCSI::CTraceObservable g_positionControlTrace;
extern TCSI::CTraceObservable g_exceptionConsumerTrace;
extern TCSI::CTraceObservable g_minTimeTrace;
extern TCSI::CTraceObservable g_tempStopTrace;

} // namespace UMS
