#include "framework/THM/ThmTrace.h"

namespace THM {

TCSI::CTraceObservable g_trace("THM");

} // namespace THM
