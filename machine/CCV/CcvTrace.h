#pragma once
// Package-internal: the condition checks' trace "CCV" (initial level Warning). Nothing
// outside machine/CCV includes this header.
#include "messaging/TCSI/CTraceObservable.h"

namespace CCV {

extern TCSI::CTraceObservable g_trace;

} // namespace CCV
