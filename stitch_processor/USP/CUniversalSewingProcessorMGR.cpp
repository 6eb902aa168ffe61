/*
 * Defines the "USP" trace channel and the manager's constructor, which does nothing more.
 */
#include "stitch_processor/USP/CUniversalSewingProcessorMGR.h"

#include "messaging/TCSI/CTraceObservable.h"

namespace USP {

TCSI::CTraceObservable g_trace("USP");

CUniversalSewingProcessorMGR::CUniversalSewingProcessorMGR() = default;

} // namespace USP
