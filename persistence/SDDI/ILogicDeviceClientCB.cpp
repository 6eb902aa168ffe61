#include "persistence/SDDI/ILogicDeviceClientCB.h"

#include "persistence/SDDI/SDDITrace.h"

namespace SDDI {

void ILogicDeviceClientCB::logicDeviceReceiveEntry(const PCC::CatalogEntryPtr&)
{
    if (g_trace.isEnabled(TCSI::kTraceWarning)) {
        g_trace.getWriter(TCSI::kTraceWarning, TCSI::kCategoryDefault)->writeCString("methode nicht implementiert");
    }
}

} // namespace SDDI
