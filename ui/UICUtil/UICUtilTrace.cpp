/*
 * Defines the one trace channel object that the UI utilities share.
 */
#include "ui/UICUtil/UICUtilTrace.h"

#include "messaging/TCSI/TraceLevels.h"

namespace UICUtil {

TCSI::CTraceObservable g_trace("UICUtil");

} // namespace UICUtil
