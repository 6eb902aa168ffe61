#include "host_link/QDL/CQDLMGR.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "host_link/QDL/QdlTrace.h"

namespace QDL {

CQDLMGR::CQDLMGR() : CBasicSubSystemMGR({"QDL", 13}, g_trace) {}

void CQDLMGR::setInstance(CQDLMGR* manager)
{
    SYMI::CManagerSingleton<CQDLMGR>::setInstance(manager);
}

CQDLMGR* CQDLMGR::getInstance()
{
    return SYMI::CManagerSingleton<CQDLMGR>::getInstance();
}

} // namespace QDL
