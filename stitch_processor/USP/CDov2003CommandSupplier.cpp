#include "stitch_processor/USP/CDov2003CommandSupplier.h"

#include "messaging/TCSI/assertionFailed.h"
#include "stitch_processor/USP/CDov2003StitchManager.h"

namespace USP {

namespace {

CDov2003CommandSupplier* g_supplier = nullptr;

} // namespace

CDov2003CommandSupplier* CDov2003CommandSupplier::getInstance(CUniversalSewingProcessorCB* callbackHolder)
{
    if (g_supplier == nullptr) {
        g_supplier = new CDov2003CommandSupplier(callbackHolder);
    }
    return g_supplier;
}

void CDov2003CommandSupplier::destroyInstance()
{
    delete g_supplier;
    g_supplier = nullptr;
}

CDov2003CommandSupplier::CDov2003CommandSupplier(CUniversalSewingProcessorCB* callbackHolder)
    : m_callbackHolder(callbackHolder), m_stitchManager(CDov2003StitchManager::getInstance(callbackHolder))
{
    TCSI_ASSERT(m_callbackHolder != nullptr);
}

USPI::DualLayeredCommandPtr CDov2003CommandSupplier::getNextUspDualLayeredCommand(const USPI::DualLayeredCommandPtr&)
{
    return USPI::DualLayeredCommandPtr();
}

} // namespace USP
