/*
 * Carries a parameter change from the observer callbacks to the processor's control link. An
 * absolute value is written as it came, while an increment is first combined with the link's
 * current value. Both paths end in writeControlLink, which fetches the processor on each call and
 * does nothing without one. The remaining methods are empty hooks and two helpers with which
 * derived operations tie geometry changes to the state of the machine.
 */
#include "sewing_controller/SWC/operations/in/CInOperation.h"

#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/SwcOperationIds.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"

namespace SWC {

namespace {

constexpr std::int32_t kTempLayer = PARI::CParameter::eTemporaryLayer;

} // namespace

CInOperation::CInOperation(ISewingController* aController) : CSwcInOutOperation(aController) {}

CInOperation::~CInOperation() = default;

bool CInOperation::writeControlLink(const PARI::ParameterConstPtr& aParameter)
{
    USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor();
    if (processor == nullptr) {
        return false;
    }
    // False covers both a missing processor and a refused value, but only the refusal leaves a
    // trace.
    if (processor->setControlLinkValue(aParameter, nullptr, true, true, false, kTempLayer)) {
        return true;
    }
    g_trace.line(TCSI::kTraceInfo, "setControlLinkValue( " + swcparam::nameOf(aParameter->getId()) +
                                       " ) failed  ControlLink returns false");
    return false;
}

void CInOperation::notifyChange(const PARI::ParameterConstPtr& aParameter)
{
    writeControlLink(aParameter);
}

// The result goes straight to writeControlLink and not through the virtual notifyChange, so a
// derived class that overrides only notifyChange does not see increments.
void CInOperation::notifyRelativeChange(const PARI::ParameterConstPtr& aParameter)
{
    USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor();
    if (processor == nullptr) {
        return;
    }
    // The three -1 arguments name no pattern, segment or action. An empty result has to be caught
    // here because the lines below dereference it.
    const PARI::ParameterConstPtr current = processor->getControlInput(aParameter->getId(), -1, -1, -1);
    if (current.isNull()) {
        g_trace.line(TCSI::kTraceWarning,
                     "Parameter " + swcparam::nameOf(aParameter->getId()) + " not supported by ControlLink");
        return;
    }
    TCSI_ASSERT(current->getId() == aParameter->getId());
    writeControlLink(CSWCHelper::relative2Abslolut(current, aParameter, false));
}

// The hooks are empty rather than pure, so a derived operation overrides only those it needs.
void CInOperation::execute() {}

void CInOperation::onMachineStarted() {}

void CInOperation::onMachineStopped() {}

// A standing machine is answered first, so mode and range matter only while it runs. See NOTE 1 at
// the end.
bool CInOperation::isChangeAllowed()
{
    const bool running = controller().isMachineRunning();
    if (!running) {
        return true;
    }
    if (!controller().isSinglePatternMode()) {
        return false;
    }
    const PARI::ParameterConstPtr allowed =
        PARI::CMsgPARParameterChanged::getParameter(opsid::kKvdAllowedNeedleBarRange);
    if (!swcparam::hasValue(allowed)) {
        return true;
    }
    // The size counts bounds, not their values: a vector of 2 allows the change, while an empty
    // one or one of 3 blocks it.
    const std::size_t intervals = swcparam::valueOf(allowed)->getDoubleVector().size();
    return intervals >= 1 && intervals <= 2;
}

void CInOperation::clearNeedleBarBarrierWhenStopped()
{
    // While the machine runs the flag stays as it is, so calling this after a change is harmless
    // in either state.
    if (!controller().isMachineRunning()) {
        controller().setXGeometryFlag(false);
    }
}

} // namespace SWC

// NOTE 1: in combination mode nothing of the geometry may change while the shaft runs; standing,
// everything may. Running in single-pattern mode, the last published allowed needle-bar range
// decides: one or two bounds allow the change, none or more than two do not, and a range never
// published allows it.
