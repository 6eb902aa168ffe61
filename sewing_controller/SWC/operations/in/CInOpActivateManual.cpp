#include "sewing_controller/SWC/operations/in/CInOpActivateManual.h"

#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/core/CSwcCombinationStarter.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/in/SwcInOpInternals.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/core/SwcTrace.h"

namespace SWC {

namespace {

constexpr std::int32_t kManual = 4;

} // namespace

CInOpActivateManual::CInOpActivateManual(ISewingController* aController)
    : CInOperation(aController), myStarter(aController->getItsCSwcCombinationStarter())
{
}

void CInOpActivateManual::notifyChange(const PARI::ParameterConstPtr& aParameter)
{
    if (!swcparam::hasValue(aParameter) || inop::link(inop::kSewLengthControlMode).isNull()) {
        return;
    }
    TCSI_ASSERT(myStarter != nullptr);
    if (inop::boolOf(aParameter, false)) {
        g_trace.line(TCSI::kTraceInfo, "SEW_MANUAL_IS_ACTIVE  auf true ---> manual");
        myStarter->saveLengthControlMode();
        // Manual length control has no tapering: the widgets hide it.
        controller().publishParameterChanged(
            PARI::ParameterConstPtr(new PARI::CParameter(inop::kSewPatternTaperingLength)));
        myStarter->rewindToManualPattern();
        updateCurrentStitch();
        CInOperation::notifyChange(inop::newParameter(inop::kSewLengthControlMode, kManual));
        return;
    }
    g_trace.line(TCSI::kTraceInfo, "SEW_MANUAL_IS_ACTIVE  auf false ---> LMS");
    CInOperation::notifyChange(aParameter);
    myStarter->restoreLengthControlMode();
    myStarter->rewindToFirstPattern();
    const PARI::ParameterConstPtr tapering = inop::link(inop::kSewPatternTaperingLength);
    if (!tapering.isNull()) {
        controller().publishParameterChanged(tapering);
    }
    updateCurrentStitch();
}

} // namespace SWC
