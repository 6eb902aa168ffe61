#pragma once
// Package-internal: the drive interface's trace "UMSI" (initial level Warning): the window
// reports' overload check and delays, and the speed calibration's figures. Nothing outside
// drives/UMSI includes this header.
#include "messaging/TCSI/CTraceObservable.h"

namespace UMSI {

extern TCSI::CTraceObservable g_umsiTrace;

} // namespace UMSI
