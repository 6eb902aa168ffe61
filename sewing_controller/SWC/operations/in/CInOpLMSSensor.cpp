#include "sewing_controller/SWC/CInOpLMSSensor.h"

#include "messaging/TCSI/TraceLevels.h"
#include "sewing_controller/SWC/CSwcLMSUpdater.h"
#include "sewing_controller/SWC/SwcTrace.h"

namespace SWC {

void CInOpLMSSensor::notifyChange(const PARI::ParameterConstPtr&)
{
    traceLine(TCSI::kTraceWarning, TCSI::kCategoryDefault, "LMS-Absolut Value NOT handled!!!");
}

void CInOpLMSSensor::notifyRelativeChange(const PARI::ParameterConstPtr& aParameter)
{
    if (CSwcLMSUpdater* updater = CSwcLMSUpdater::getInstance()) {
        updater->updateLMSValue(aParameter);
    }
}

} // namespace SWC
