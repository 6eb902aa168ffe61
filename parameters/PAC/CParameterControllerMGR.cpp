/*
 * Carries one controller through the subsystem's life: the create, resolve, initialise and
 * terminate steps first run the base class's part, then act on m_controller, the state they share.
 * Creation has to come before resolving and initialising, which both assert that the controller
 * exists, while termination accepts that there is none.
 */
#include "parameters/PAC/CParameterControllerMGR.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "host_link/SPDI/ISerialProtokollMGR.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PAC/CParameterController.h"
#include "parameters/PAC/PacTrace.h"

namespace PAC {

CParameterControllerMGR::CParameterControllerMGR() : CBasicSubSystemMGR({"PAC", 13}, g_trace)
{
    setVersion("PAC", 1, 2, 3);
}

CParameterControllerMGR::~CParameterControllerMGR()
{
    m_controller.reset();
    SYMI::CManagerSingleton<CParameterControllerMGR>::clearInstanceIf(this);
}

void CParameterControllerMGR::setInstance(CParameterControllerMGR* manager)
{
    SYMI::CManagerSingleton<CParameterControllerMGR>::setInstance(manager);
}

CParameterControllerMGR* CParameterControllerMGR::getInstance()
{
    return SYMI::CManagerSingleton<CParameterControllerMGR>::getInstance();
}

void CParameterControllerMGR::doCreateSubSystem()
{
    CBasicSubSystemMGR::doCreateSubSystem();
    // Termination leaves the pointer null, so a creation after a termination passes this check.
    TCSI_ASSERT(m_controller == nullptr);
    m_controller = std::make_unique<CParameterController>(getThread());
    TCSI_ASSERT(m_controller != nullptr);
}

bool CParameterControllerMGR::doResolveRelations()
{
    CBasicSubSystemMGR::doResolveRelations();
    TCSI_ASSERT(m_controller != nullptr);
    // A missing link is a normal case: the controller stays without a port and the step still
    // returns true.
    if (SPDI::ISerialProtokollMGR* link = SPDI::ISerialProtokollMGR::getInstance()) {
        m_controller->openPort(*link);
    }
    return true;
}

void CParameterControllerMGR::doInitialize(Token token)
{
    CBasicSubSystemMGR::doInitialize(token);
    TCSI_ASSERT(m_controller != nullptr);
    // A failed start does not delete the controller; it stays until termination or the destructor.
    if (!m_controller->startBehavior()) {
        token->reportFailure();
    }
    // The token goes with this call, which confirms the step.
}

void CParameterControllerMGR::doTerminate()
{
    CBasicSubSystemMGR::doTerminate();
    // Without a port there is nothing to close: the machine ran without a PC link.
    if (m_controller != nullptr) {
        m_controller->closePort();
        m_controller.reset();
    }
}

} // namespace PAC
