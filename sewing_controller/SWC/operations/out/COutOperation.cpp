/*
 * Turns the processor's reports into publications by the controller. Enter and change reports read
 * the parameter afresh into myParameter and publish it; exit reports read nothing and put a
 * value-less parameter there instead. Control links entering or leaving scope also switch the id's
 * virtual function, which state outputs do not. myParameter is shared by all handlers and holds
 * only the latest result, whereas readControlLink and readStateOutput leave it untouched.
 */
#include "sewing_controller/SWC/operations/out/COutOperation.h"

#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"

namespace SWC {

namespace {

// Reports carry 32-bit ids, while the name lookup takes a 16-bit one.
std::string parameterName(std::int32_t aId)
{
    return swcparam::nameOf(static_cast<std::uint16_t>(aId));
}

} // namespace

COutOperation::COutOperation(ISewingController* aController) : CSwcInOutOperation(aController) {}

COutOperation::~COutOperation() = default;

void COutOperation::adjustParameter(const PARI::ParameterConstPtr&) {}

void COutOperation::onExitScope() {}

USPI::IUniversalSewingProcessor& COutOperation::processor()
{
    // Reports come from the processor, so it is there whenever a handler runs.
    USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor();
    // For use inside report handlers. Code that may run without a processor looks it up itself and
    // checks for null, as setControlLinkValue and the read methods do.
    TCSI_ASSERT(processor != nullptr);
    return *processor;
}

bool COutOperation::fetchControlLinkParameter(std::int32_t aId)
{
    // The previous parameter is replaced even when the fetch fails, so after a false answer
    // getParameter returns an empty pointer.
    myParameter = processor().getControlInput(aId, -1, -1, -1);
    if (myParameter.isNull()) {
        g_trace.line(TCSI::kTraceInfo, "USP - ControlLinkParameter invalid --> paramId: " + parameterName(aId));
        return false;
    }
    TCSI_ASSERT(myParameter->getId() == aId);
    return true;
}

bool COutOperation::fetchStateOutputParameter(std::int32_t aId)
{
    // As with control links, a failed fetch leaves the current parameter empty.
    myParameter = processor().getStateOutput(aId, -1, -1, -1);
    if (myParameter.isNull()) {
        g_trace.line(TCSI::kTraceInfo, "USP - StateOuputParameter invalid --> paramId: " + parameterName(aId));
        return false;
    }
    TCSI_ASSERT(myParameter->getId() == aId);
    return true;
}

void COutOperation::publishCurrentParameter(std::int32_t aId)
{
    // The base handlers come here only after a successful fetch; the check serves callers that set
    // or fetch the parameter themselves.
    if (myParameter.isNull()) {
        g_trace.line(TCSI::kTraceWarning, "Parameter " + parameterName(aId) + " not supported by ControlLink");
        return;
    }
    controller().publishParameterChanged(myParameter);
}

void COutOperation::setControlLinkValue(const PARI::ParameterConstPtr& aParameter)
{
    USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor();
    if (aParameter.isNull() || processor == nullptr) {
        return;
    }
    // Unlike COutOpThreadTension, which writes the default layer, this writes the temporary one.
    if (!processor->setControlLinkValue(aParameter, nullptr, true, true, false, PARI::CParameter::eTemporaryLayer)) {
        g_trace.line(TCSI::kTraceInfo,
                     "setControlLinkValue(aParameter)   Parameter: " + parameterName(aParameter->getId()) + " failed");
    }
}

PARI::ParameterConstPtr COutOperation::withoutValue(std::int32_t aId)
{
    return PARI::ParameterConstPtr(new PARI::CParameter(static_cast<std::uint16_t>(aId)));
}

void COutOperation::publishWithoutValue(std::int32_t aId)
{
    // The order matters: onExitScope can see the value-less parameter through getParameter or
    // replace it through setParameter, and whatever is current afterwards is published.
    myParameter = withoutValue(aId);
    onExitScope();
    controller().publishParameterChanged(myParameter);
}

PARI::ParameterConstPtr COutOperation::readControlLink(std::int32_t aId)
{
    USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor();
    return processor != nullptr ? processor->getControlInput(aId, -1, -1, -1) : PARI::ParameterConstPtr();
}

PARI::ParameterConstPtr COutOperation::readStateOutput(std::int32_t aId)
{
    USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor();
    return processor != nullptr ? processor->getStateOutput(aId, -1, -1, -1) : PARI::ParameterConstPtr();
}

// Unlike publishWithoutValue, this does not run onExitScope, so an operation can use it for a
// related id while handling its own.
void COutOperation::publishIdWithoutValue(std::int32_t aId)
{
    controller().publishParameterChanged(withoutValue(aId));
}

void COutOperation::publishParameter(const PARI::ParameterConstPtr& aParameter)
{
    if (!aParameter.isNull()) {
        controller().publishParameterChanged(aParameter);
    }
}

void COutOperation::publishControlLink(std::int32_t aId)
{
    if (fetchControlLinkParameter(aId)) {
        publishCurrentParameter(aId);
    }
}

void COutOperation::publishStateOutput(std::int32_t aId)
{
    if (fetchStateOutputParameter(aId)) {
        publishCurrentParameter(aId);
    }
}

void COutOperation::onCLChangeRange(std::int32_t aId)
{
    publishControlLink(aId);
}

void COutOperation::onCLChangeScope(std::int32_t aId)
{
    publishControlLink(aId);
}

void COutOperation::onCLChangeValue(std::int32_t aId)
{
    publishControlLink(aId);
}

void COutOperation::onCLEnterScope(std::int32_t aId)
{
    // Without a link nothing is published and the virtual function is not activated. With one, the
    // parameter is published before its function is switched on.
    if (fetchControlLinkParameter(aId)) {
        publishCurrentParameter(aId);
        controller().activateVirtualFunction(static_cast<std::int16_t>(aId), true);
    }
}

void COutOperation::onCLExitScope(std::int32_t aId)
{
    // The reverse of entering: the function goes off first, then the value-less parameter is
    // published. No fetch is involved, so this also works when the processor no longer has the
    // link.
    controller().activateVirtualFunction(static_cast<std::int16_t>(aId), false);
    publishWithoutValue(aId);
}

void COutOperation::onSOChangeRange(std::int32_t aId)
{
    publishStateOutput(aId);
}

void COutOperation::onSOChangeScope(std::int32_t aId)
{
    publishStateOutput(aId);
}

void COutOperation::onSOChangeValue(std::int32_t aId)
{
    publishStateOutput(aId);
}

void COutOperation::onSOEnterScope(std::int32_t aId)
{
    publishStateOutput(aId);
}

void COutOperation::onSOExitScope(std::int32_t aId)
{
    // State outputs have no virtual function switched on entering, so there is none to switch off
    // here.
    publishWithoutValue(aId);
}

} // namespace SWC
