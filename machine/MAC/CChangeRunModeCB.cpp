/*
 * Passes the system manager's calls on to the investigator and the mode controller, which must
 * outlive this object because the destructor still calls it.
 */
#include "machine/MAC/CChangeRunModeCB.h"

#include "machine/MAC/CModeController.h"
#include "machine/MAC/CStartupModeInvestigator.h"
#include "messaging/TCSI/assertionFailed.h"

namespace MAC {

CChangeRunModeCB::CChangeRunModeCB(CModeController* modeController) : m_modeController(modeController)
{
    TCSI_ASSERT(modeController != nullptr);
    m_modeController->setRunModeCallback(this);
}

CChangeRunModeCB::~CChangeRunModeCB()
{
    m_modeController->setRunModeCallback(nullptr);
}

void CChangeRunModeCB::onRunModeChangeRejected()
{
    TCSI_ASSERT(false && "the mode controller asks for one run-mode change at a time");
}

void CChangeRunModeCB::onSystemReady()
{
    // Loaded once into a local, so the null test and the call use the same pointer even if another
    // thread stores null in between.
    if (CStartupModeInvestigator* investigator = m_investigator.load()) {
        investigator->startInvestigation();
    }
}

void CChangeRunModeCB::onRunModeChanged(std::int32_t, std::int32_t)
{
    m_modeController->onSystemManagerDone();
}

} // namespace MAC
