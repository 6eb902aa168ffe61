#include "machine/UEPExp/CUepExpMGR.h"

#include "messaging/TCSI/CTraceObservable.h"

namespace UEPExp {

TCSI::CTraceObservable g_trace("UEPExp");

CUepExpMGR::CUepExpMGR() = default;

} // namespace UEPExp
