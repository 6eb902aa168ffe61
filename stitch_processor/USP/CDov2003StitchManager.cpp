#include "stitch_processor/USP/CDov2003StitchManager.h"

#include "messaging/TCSI/assertionFailed.h"
#include "stitch_processor/USP/AElement.h"
#include "stitch_processor/USP/CUniversalSewingProcessorCB.h"
#include "stitch_processor/USPI/IUniversalSewingProcessorUserCB.h"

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

CDov2003StitchManager* CDov2003StitchManager::existingInstance()
{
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

void CDov2003StitchManager::notifyCombinationChanged()
{
    if (USPI::IUniversalSewingProcessorUserCB* callback = getItsIUniversalSewingProcessorUserCB()) {
        callback->combinationChanged();
    }
}

USPI::IUniversalSewingProcessorUserCB* CDov2003StitchManager::getItsIUniversalSewingProcessorUserCB()
{
    return m_callbackHolder->getItsIUniversalSewingProcessorUserCB();
}

ElementPtr CDov2003StitchManager::getSecuringData()
{
    return ElementPtr();
}

ElementPtr CDov2003StitchManager::getPreparedConnectingStitch()
{
    return ElementPtr();
}

void CDov2003StitchManager::loadNewCombination(ElementPtr, USPI::IUniversalSewingProcessorUserCB*, std::int32_t) {}

bool CDov2003StitchManager::selectCombination(ElementPtr)
{
    return false;
}

void CDov2003StitchManager::setUtilityPattern(std::int32_t patternType, const ElementPtr& pattern)
{
    for (UtilityPattern& entry : m_utilityPatterns) {
        if (entry.type == patternType) {
            entry.pattern = pattern;
        }
    }
}

ElementPtr CDov2003StitchManager::getUtilityPattern(std::int32_t patternType) const
{
    for (const UtilityPattern& entry : m_utilityPatterns) {
        if (entry.type == patternType) {
            return entry.pattern;
        }
    }
    return ElementPtr();
}

} // namespace USP
