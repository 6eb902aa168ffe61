/*
 * Traces the control-link reports and passes them to COutOperation. Only a changed value also
 * switches the controller's mode, which happens before the base publishes, so the controller has
 * been told of the new mode by then. Entering scope does not switch the mode, even if the link
 * already has a value.
 */
#include "sewing_controller/SWC/operations/out/COutOpToggleSingleCombiMode.h"

#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/core/SwcTrace.h"

#include <string>

namespace SWC {

// Writes two Info lines, a fixed heading and then the parameter's name with the handler's.
// aHandler is appended to a std::string, so it must not be null.
void COutOpToggleSingleCombiMode::traceReport(std::int32_t aId, const char* aHandler)
{
    g_trace.line(TCSI::kTraceInfo, "handle USP-Notification ");
    g_trace.line(TCSI::kTraceInfo, "             " + swcparam::nameOf(static_cast<std::uint16_t>(aId)) +
                                       " ---> COutOpToggleSingleCombiMode::" + aHandler);
}

void COutOpToggleSingleCombiMode::onCLChangeRange(std::int32_t aId)
{
    traceReport(aId, "onCLChangeRange");
    COutOperation::onCLChangeRange(aId);
}

void COutOpToggleSingleCombiMode::onCLChangeScope(std::int32_t aId)
{
    traceReport(aId, "onCLChangeScope");
    COutOperation::onCLChangeScope(aId);
}

// Combination mode is the core's exitSinglePatternMode, single-pattern mode its enterSinglePatternMode.
void COutOpToggleSingleCombiMode::onCLChangeValue(std::int32_t aId)
{
    traceReport(aId, "onCLChangeValue");
    const PARI::ParameterConstPtr mode = readControlLink(aId);
    // A missing link, or one without a value, leaves the mode as it is; the report still reaches
    // the base handler below.
    if (!mode.isNull()) {
        TCSI_ASSERT(mode->getId() == aId);
        if (swcparam::hasValue(mode)) {
            if (swcparam::valueOf(mode)->getBool()) {
                controller().exitSinglePatternMode();
            } else {
                controller().enterSinglePatternMode();
            }
        }
    }
    COutOperation::onCLChangeValue(aId);
}

void COutOpToggleSingleCombiMode::onCLEnterScope(std::int32_t aId)
{
    traceReport(aId, "onCLEnterScope");
    COutOperation::onCLEnterScope(aId);
}

void COutOpToggleSingleCombiMode::onCLExitScope(std::int32_t aId)
{
    traceReport(aId, "onCLExitScope");
    COutOperation::onCLExitScope(aId);
}

} // namespace SWC
