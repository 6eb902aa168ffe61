/*
 * Forwards the phases of the subsystem to a single handler that exists from creation to
 * termination; reading the configuration, calibrating and the fatal-error reaction check for it
 * first.
 */
#include "drives/NPXZB2/CNeedlePositionXMGR.h"

#include "drives/NPXZB2/CNPXHandler.h"
#include "drives/NPXZB2/NpxTrace.h"

namespace NPXZB2 {

TCSI::CTraceObservable g_trace("NPXZB2");

CNeedlePositionXMGR::CNeedlePositionXMGR() : CBasicSubSystemMGR({"NPX", 1}, g_trace) {}

// Defined here, where CNPXHandler is a complete type: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
CNeedlePositionXMGR::~CNeedlePositionXMGR() = default;

void CNeedlePositionXMGR::doCreateSubSystem()
{
    traceStep("::doCreateSubSystem");
    m_handler = std::make_unique<CNPXHandler>(getThread());
}

bool CNeedlePositionXMGR::doReadConfiguration()
{
    traceStep("::doReadConfiguration");
    return m_handler != nullptr && m_handler->readConfiguration();
}

void CNeedlePositionXMGR::doCalibrate(Token)
{
    traceStep("::doCalibrate");
    if (m_handler != nullptr) {
        m_handler->calibrate(false);
    }
}

void CNeedlePositionXMGR::doTerminate()
{
    traceStep("::doTerminate");
    m_handler.reset();
}

void CNeedlePositionXMGR::onFatalError()
{
    if (m_handler != nullptr) {
        m_handler->switchOff();
    }
}

} // namespace NPXZB2
