#pragma once
// The package's trace channel "PFE" (level Warning), shared by the platform emulator manager, its
// listener and the expression network, and the one-line traces the network writes on it.
// The emulator loads its network early in the start-up, before the trace controller exists, when a
// record would go nowhere: traceLine keeps such lines (see NOTE 1 in the .cpp) until the trace
// controller has them written with traceKeptLines, marked "start-up: ".
#include "messaging/TCSI/CTraceObservable.h"

#include <cstdint>
#include <string>

namespace PFE {

extern TCSI::CTraceObservable g_trace;

// The most lines kept while no trace controller exists; the lines after them are counted only.
constexpr std::size_t kMaxKeptLines = 1000;

// One record of the text, when the level is enabled; kept for later while no trace controller
// exists. Any thread.
void traceLine(std::int32_t level, const std::string& text);
// Writes the kept lines whose level is enabled now, in their order, and forgets them. Any thread.
void traceKeptLines();

} // namespace PFE
