#pragma once
// The trace channel "SDDWin32" of the host-folder device, its node factory, reader and writer.
// Only plain names (SDDI::checkEntryName) may name a host file or folder, so that no request
// reaches a file outside the device's folder (see NOTE 1 in the .cpp). Internal to the package.
// Thread: any.
#include "messaging/TCSI/CTraceObservable.h"

#include <cstdint>
#include <string>

namespace SDDWin32 {

extern TCSI::CTraceObservable g_trace;

void traceText(std::int32_t level, const char* text, const std::string& detail);

} // namespace SDDWin32
