#include "host_link/SPDS/CSerialProtokollMGR.h"

#include "messaging/TCSI/CTraceObservable.h"

namespace SPDS {

TCSI::CTraceObservable g_trace("SPDS");

CSerialProtokollMGR::CSerialProtokollMGR() : CBasicSubSystemMGR({"SPD", 12}, g_trace) {}

} // namespace SPDS
