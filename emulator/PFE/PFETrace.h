#pragma once
// The package's trace channel "PFE" (level Warning), shared by the platform emulator manager, its
// listener and the expression network.
// The emulator loads its network early in the start-up, before the trace controller exists; the
// trace channel keeps those lines until the controller writes them, marked as the start-up's.
#include "messaging/TCSI/CTraceObservable.h"

namespace PFE {

extern TCSI::CTraceObservable g_trace;

} // namespace PFE
