/*
 * Only increments have an effect: they go to the shared LMS updater, while an absolute value
 * leaves nothing but a trace line.
 */
#include "sewing_controller/SWC/operations/in/CInOpLMSSensor.h"

#include "messaging/TCSI/TraceLevels.h"
#include "sewing_controller/SWC/core/CSwcLMSUpdater.h"
#include "sewing_controller/SWC/core/SwcTrace.h"

namespace SWC {

void CInOpLMSSensor::notifyChange(const PARI::ParameterConstPtr&)
{
    g_trace.line(TCSI::kTraceWarning, "LMS-Absolut Value NOT handled!!!");
}

void CInOpLMSSensor::notifyRelativeChange(const PARI::ParameterConstPtr& aParameter)
{
    // The updater may not exist; the increment is then dropped silently.
    if (CSwcLMSUpdater* updater = CSwcLMSUpdater::getInstance()) {
        updater->updateLMSValue(aParameter);
    }
}

} // namespace SWC
