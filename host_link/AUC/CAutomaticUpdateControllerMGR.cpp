#include "host_link/AUC/CAutomaticUpdateControllerMGR.h"

#include "host_link/AUC/CAutomaticUpdateController.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/assertionFailed.h"

namespace AUC {

TCSI::CTraceObservable g_trace("AUC");

CAutomaticUpdateControllerMGR::CAutomaticUpdateControllerMGR() : CBasicSubSystemMGR({"AUC", 20}, g_trace) {}

CAutomaticUpdateControllerMGR::~CAutomaticUpdateControllerMGR() = default;

void CAutomaticUpdateControllerMGR::doCreateSubSystem()
{
    CBasicSubSystemMGR::doCreateSubSystem();
    TCSI_ASSERT(m_controller == nullptr);
    m_controller = std::make_unique<CAutomaticUpdateController>(getThread());
}

void CAutomaticUpdateControllerMGR::doTerminate()
{
    CBasicSubSystemMGR::doTerminate();
    m_controller.reset();
}

AUCI::IAutomaticUpdateController* CAutomaticUpdateControllerMGR::getAutomaticUpdateController()
{
    return m_controller.get();
}

} // namespace AUC
