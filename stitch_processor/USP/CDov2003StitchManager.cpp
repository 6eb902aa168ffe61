#include "stitch_processor/USP/CDov2003StitchManager.h"

#include "messaging/TCSI/assertionFailed.h"

namespace USP {

namespace {

CDov2003StitchManager* g_stitchManager = nullptr;

} // namespace

CDov2003StitchManager* CDov2003StitchManager::getInstance(CUniversalSewingProcessorCB* callbackHolder)
{
    if (g_stitchManager == nullptr) {
        g_stitchManager = new CDov2003StitchManager(callbackHolder);
    }
    return g_stitchManager;
}

void CDov2003StitchManager::destroyInstance()
{
    delete g_stitchManager;
    g_stitchManager = nullptr;
}

CDov2003StitchManager::CDov2003StitchManager(CUniversalSewingProcessorCB* callbackHolder)
    : m_callbackHolder(callbackHolder)
{
    TCSI_ASSERT(m_callbackHolder != nullptr);
}

} // namespace USP
