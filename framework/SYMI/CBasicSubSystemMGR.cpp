#include "framework/SYMI/CBasicSubSystemMGR.h"

#include "framework/SYMI/RunModes.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/TraceLevels.h"

namespace SYMI::detail {

void traceStep(TCSI::CTraceObservable& trace, const char* name, const char* step)
{
    trace.lineIn(TCSI::kTraceInfo, TCSI::kCategorySlave, name, step);
}

void traceRunMode(TCSI::CTraceObservable& trace, const char* name, std::int32_t runMode, std::int32_t subMode)
{
    if (trace.isEnabled(TCSI::kTraceInfo)) {
        trace.lineIn(TCSI::kTraceInfo, TCSI::kCategorySlave, name, "::onEnterRunMode ",
                     getRunModeString(runMode, subMode));
    }
}

} // namespace SYMI::detail
