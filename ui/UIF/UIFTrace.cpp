#include "ui/UIF/UIFTrace.h"

namespace UIF {

TCSI::CTraceObservable g_trace("UIF");

} // namespace UIF
