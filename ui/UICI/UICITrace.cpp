#include "ui/UICI/UICITrace.h"

namespace UICI {

TCSI::CTraceObservable g_trace("UICI");

} // namespace UICI
