#include "host_link/AUC/CAutomaticUpdateControllerMGR.h"

#include "host_link/AUC/AucTrace.h"
#include "host_link/AUC/CAUCRestoreUserSettings.h"
#include "host_link/AUC/CAUCSaveUserSettings.h"
#include "host_link/AUC/CAutomaticUpdateController.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/assertionFailed.h"

namespace AUC {

TCSI::CTraceObservable g_trace("AUC");

namespace {

// The controller with the real restorer and saver, made in this order on the manager's thread.
std::unique_ptr<CAutomaticUpdateController> makeAucController(FwThread* thread)
{
    auto restorer = std::make_unique<CAUCRestoreUserSettings>(thread);
    auto saver = std::make_unique<CAUCSaveUserSettings>(thread);
    return std::make_unique<CAutomaticUpdateController>(thread, std::move(saver), std::move(restorer));
}

} // namespace

CAutomaticUpdateControllerMGR::CAutomaticUpdateControllerMGR() : CAutomaticUpdateControllerMGR(&makeAucController) {}

CAutomaticUpdateControllerMGR::CAutomaticUpdateControllerMGR(ControllerMaker maker)
    : CBasicSubSystemMGR({"AUC", 20}, g_trace), m_maker(std::move(maker))
{
}

CAutomaticUpdateControllerMGR::~CAutomaticUpdateControllerMGR() = default;

CAutomaticUpdateController& CAutomaticUpdateControllerMGR::controller()
{
    TCSI_ASSERT(m_controller != nullptr);
    return *m_controller;
}

void CAutomaticUpdateControllerMGR::doCreateSubSystem()
{
    CBasicSubSystemMGR::doCreateSubSystem();
    TCSI_ASSERT(m_controller == nullptr);
    TCSI_ASSERT(m_maker);
    m_controller = m_maker(getThread());
    TCSI_ASSERT(m_controller != nullptr);
}

bool CAutomaticUpdateControllerMGR::doReadConfiguration()
{
    CBasicSubSystemMGR::doReadConfiguration();
    controller().readConfiguration();
    return true;
}

bool CAutomaticUpdateControllerMGR::doResolveRelations()
{
    CBasicSubSystemMGR::doResolveRelations();
    controller().resolveRelations();
    return true;
}

void CAutomaticUpdateControllerMGR::doInitialize(Token token)
{
    CBasicSubSystemMGR::doInitialize(token);
    controller().initialize(token);
}

void CAutomaticUpdateControllerMGR::doStart()
{
    controller().start();
}

void CAutomaticUpdateControllerMGR::onEnterRunMode(std::int32_t runMode, std::int32_t subMode, Token token)
{
    CBasicSubSystemMGR::onEnterRunMode(runMode, subMode, token);
    controller().enterRunMode(runMode, subMode, token);
}

void CAutomaticUpdateControllerMGR::doPrepareModeChange(Token token)
{
    controller().prepareModeChange(token);
}

void CAutomaticUpdateControllerMGR::doPrepareTerminate(Token token)
{
    controller().prepareTerminate(token);
}

void CAutomaticUpdateControllerMGR::doTerminate()
{
    CBasicSubSystemMGR::doTerminate();
    if (m_controller != nullptr) {
        m_controller->terminate();
        m_controller.reset();
    }
}

AUCI::IAutomaticUpdateController* CAutomaticUpdateControllerMGR::getAutomaticUpdateController()
{
    return m_controller.get();
}

} // namespace AUC
