#include "ui/UICI/IUICMGR.h"

namespace UICI {

void IUICMGR::registerInstance(IUICMGR* manager)
{
    SYMI::CManagerSingleton<IUICMGR>::setInstance(manager);
}

IUICMGR* IUICMGR::getInstance()
{
    return SYMI::CManagerSingleton<IUICMGR>::getInstance();
}

} // namespace UICI
