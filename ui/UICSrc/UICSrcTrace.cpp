/*
 * Defines g_trace once, so that the header's includers share one object.
 */
#include "ui/UICSrc/UICSrcTrace.h"

#include "messaging/TCSI/TraceLevels.h"

namespace UICSrc {

TCSI::CTraceObservable g_trace("UICSrc");

} // namespace UICSrc
