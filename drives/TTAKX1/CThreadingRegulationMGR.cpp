/*
 * Creates the tension handler and the thread handler and passes the framework's phases on to them.
 * Creation has to come first: without a handler, reading the configuration returns false and
 * calibration skips what is missing.
 */
#include "drives/TTAKX1/CThreadingRegulationMGR.h"

#include "drives/TTAKX1/CTTAHandler.h"
#include "drives/TTAKX1/CThreadHandler.h"
#include "drives/TTAKX1/TtaTrace.h"

namespace TTAKX1 {

TCSI::CTraceObservable g_trace("TTAKX1");

CThreadingRegulationMGR::CThreadingRegulationMGR() : CBasicSubSystemMGR({"TTA", 1}, g_trace) {}

CThreadingRegulationMGR::~CThreadingRegulationMGR() = default;

void CThreadingRegulationMGR::doCreateSubSystem()
{
    traceStep("::doCreateSubSystem");
    m_handler = std::make_unique<CTTAHandler>(getThread());
    m_threads = std::make_unique<CThreadHandler>();
}

bool CThreadingRegulationMGR::doReadConfiguration()
{
    traceStep("::doReadConfiguration");
    return m_handler != nullptr && m_handler->readConfiguration();
}

void CThreadingRegulationMGR::doCalibrate(Token token)
{
    traceStep("::doCalibrate");
    if (m_handler != nullptr) {
        m_handler->calibrate(token);
    }
    if (m_threads != nullptr) {
        m_threads->calibrate(token);
    }
}

void CThreadingRegulationMGR::doTerminate()
{
    traceStep("::doTerminate");
    // From here getHandler returns null, and a pointer taken from it earlier must not be used any
    // more.
    m_handler.reset();
    m_threads.reset();
}

} // namespace TTAKX1
