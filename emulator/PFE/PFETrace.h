#pragma once
// The package's trace channel "PFE" (level Warning), shared by the platform emulator manager, its
// listener and the expression network, and the one-line traces the network writes on it.
// The emulator loads its network early in the start-up, before the trace controller exists; the
// trace channel keeps those lines until the controller writes them, marked as the start-up's.
#include "messaging/TCSI/CTraceObservable.h"

#include <cstdint>
#include <string>

namespace PFE {

extern TCSI::CTraceObservable g_trace;

// One record of the text, when the level is enabled. Any thread.
void traceLine(std::int32_t level, const std::string& text);

} // namespace PFE
