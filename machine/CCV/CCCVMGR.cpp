/*
 * Builds and tears down the condition-check objects in step with the subsystem's life cycle. The
 * create step hands the set list by reference to the message handler; the read-configuration step
 * later fills that same list object from persistence and then validates it. Reading therefore
 * needs the create step to have run, and terminating releases the objects in reverse order of
 * creation.
 */
#include "machine/CCV/CCCVMGR.h"

#include "machine/CCV/CCCVMsgHandler.h"
#include "machine/CCV/CCCVSewingToolHandler.h"
#include "machine/CCV/CCVCommonConditionServer.h"
#include "machine/CCV/CCVNeedleLoader.h"
#include "machine/CCV/CCVStitchplateLoader.h"
#include "machine/CCV/CCVThreadlessHandler.h"
#include "machine/CCV/CConditionSetDescriptorList.h"
#include "machine/CCV/CcvTrace.h"
#include "persistence/PLAI/IPersistenceMGR.h"

namespace CCV {

CCCVMGR::CCCVMGR() : CBasicSubSystemMGR({"CCV", 20}, g_trace) {}

CCCVMGR::~CCCVMGR() = default;

void CCCVMGR::doCreateSubSystem()
{
    CBasicSubSystemMGR::doCreateSubSystem();
    m_servers = std::make_unique<CCVCommonConditionServer>();
    m_conditionSets = std::make_unique<CConditionSetDescriptorList>();
    // The handler refers to this list object, so the list is made first and must not be replaced
    // while the handler lives.
    m_msgHandler = std::make_unique<CCCVMsgHandler>(*m_conditionSets);
    m_sewingToolHandler = std::make_unique<CCCVSewingToolHandler>();
    m_stitchplateLoader = std::make_unique<CCVStitchplateLoader>();
    m_needleLoader = std::make_unique<CCVNeedleLoader>();
    m_threadlessHandler = std::make_unique<CCVThreadlessHandler>();
}

bool CCCVMGR::doReadConfiguration()
{
    CBasicSubSystemMGR::doReadConfiguration();
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    // The null test comes first, because the two calls after it go through the pointer.
    if (persistence == nullptr || !persistence->hasClass(CConditionSetDescriptorList::kClassName) ||
        !persistence->loadObject(*m_conditionSets, CConditionSetDescriptorList::kClassName)) {
        g_trace.line(TCSI::kTraceError, "Failed to load CCV Conditionsets");
        return false;
    }
    if (!m_conditionSets->validateConditions()) {
        g_trace.line(TCSI::kTraceError, "ConditionSets are containing invalid Condition-Strings!");
        return false;
    }
    return true;
}

void CCCVMGR::doTerminate()
{
    CBasicSubSystemMGR::doTerminate();
    deleteOwnedObjects();
}

void CCCVMGR::deleteOwnedObjects()
{
    // The message handler must go before the list it refers to. Resetting an empty pointer does
    // nothing, so a second call is harmless.
    m_threadlessHandler.reset();
    m_needleLoader.reset();
    m_stitchplateLoader.reset();
    m_sewingToolHandler.reset();
    m_msgHandler.reset();
    m_conditionSets.reset();
    m_servers.reset();
}

} // namespace CCV
