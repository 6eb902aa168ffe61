#include "persistence/SDDI/ILogicDeviceClientCB.h"

#include "persistence/SDDI/SDDITrace.h"

namespace SDDI {

void ILogicDeviceClientCB::logicDeviceReceiveEntry(const PCC::CatalogEntryPtr&)
{
    g_trace.line(TCSI::kTraceWarning, "methode nicht implementiert");
}

} // namespace SDDI
