#pragma once
// What the host-folder device, its node factory, reader and writer share: the trace channel
// "SDDWin32" and the machine paths of host files. Only plain names (SDDI::checkEntryName) may
// name a host file or folder, so that no request reaches a file outside the device's folder (see
// NOTE 1 in the .cpp). Internal to the package. Thread: any.
#include "messaging/TCSI/CTraceObservable.h"
#include "persistence/PCC/PccFwd.h"

#include <cstdint>
#include <string>

namespace SDDWin32 {

extern TCSI::CTraceObservable g_trace;

void traceText(std::int32_t level, const char* text, const std::string& detail);

// The machine path of the host file or folder that the name has beside the node: the device's
// folder, the names of the node's ancestor folders below the root, and the name, joined by "\".
// False (with an Error trace) when one of those names is not plain.
bool hostPathBeside(const std::string& deviceFolder, const PCC::CCatalogNode& node, const std::string& name,
                    std::string& path);

} // namespace SDDWin32
