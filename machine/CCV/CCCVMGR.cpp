#include "machine/CCV/CCCVMGR.h"

#include "messaging/TCSI/CTraceObservable.h"

namespace CCV {

TCSI::CTraceObservable g_trace("CCV");

CCCVMGR::CCCVMGR() : CBasicSubSystemMGR({"CCV", 20}, g_trace) {}

} // namespace CCV
