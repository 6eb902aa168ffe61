/*
 * Defines the one trace channel object that the package's sources share.
 */
#include "emulator/PFGWin32/GuiTrace.h"

namespace PFGWin32 {

TCSI::CTraceObservable g_trace("PFGWin32");

} // namespace PFGWin32
