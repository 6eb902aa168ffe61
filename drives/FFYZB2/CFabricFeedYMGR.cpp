/*
 * The subsystem's phases drive one handler: creation makes it on the manager's thread,
 * configuration and calibration are passed on to it, and termination deletes it. Without a
 * handler, reading the configuration reports false and calibrating does nothing.
 */
#include "drives/FFYZB2/CFabricFeedYMGR.h"

#include "drives/FFYZB2/CFFYHandler.h"
#include "drives/FFYZB2/FfyTrace.h"

namespace FFYZB2 {

TCSI::CTraceObservable g_trace("FFYZB2");

CFabricFeedYMGR::CFabricFeedYMGR() : CBasicSubSystemMGR({"FFY", 1}, g_trace) {}

CFabricFeedYMGR::~CFabricFeedYMGR() = default;

void CFabricFeedYMGR::doCreateSubSystem()
{
    traceStep("::doCreateSubSystem");
    m_handler = std::make_unique<CFFYHandler>(getThread());
}

bool CFabricFeedYMGR::doReadConfiguration()
{
    traceStep("::doReadConfiguration");
    return m_handler != nullptr && m_handler->readConfiguration();
}

void CFabricFeedYMGR::doCalibrate(Token)
{
    traceStep("::doCalibrate");
    if (m_handler != nullptr) {
        m_handler->calibrate(0);
    }
}

void CFabricFeedYMGR::doTerminate()
{
    traceStep("::doTerminate");
    m_handler.reset();
}

} // namespace FFYZB2
