/*
 * Defines the one trace observable that the kit's sources share.
 */
#include "gui_kit/core/GkTrace.h"

namespace GkTrace {

TCSI::CTraceObservable g_trace("GK");

} // namespace GkTrace
