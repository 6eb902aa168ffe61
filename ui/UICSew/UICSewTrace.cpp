/*
 * Defines the one trace channel object the sewing UI code shares.
 */
#include "ui/UICSew/UICSewTrace.h"

#include "messaging/TCSI/TraceLevels.h"

namespace UICSew {

TCSI::CTraceObservable g_trace("UICSew");

} // namespace UICSew
