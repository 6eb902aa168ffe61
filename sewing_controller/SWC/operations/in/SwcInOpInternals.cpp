/*
 * Gives the in-operations null-tolerant access to the processor's control links. Reads return an
 * empty pointer when there is no processor, and the value readers turn an empty or non-scalar
 * parameter into the caller's fallback, so the two can be nested without checks in between. Writes
 * run through one local function that fixes the TEMP layer and reports a missing processor as
 * false. The function-chain helpers build on these reads and drive both the controller and the
 * securing statechart.
 */
#include "sewing_controller/SWC/operations/in/SwcInOpInternals.h"

#include "messaging/TCSI/TraceLevels.h"
#include "parameters/PARI/CVariant.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/CSwcFunctionChainSecuring.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"
#include "stitch_processor/USPI/SElementAddress.h"

namespace SWC::inop {

namespace {

constexpr std::int32_t kFunctionChainLed = 2;

USPI::IUniversalSewingProcessor* processor()
{
    // Looked up on each call and never kept, so the helpers follow a processor that appears or
    // goes away.
    return CSWCHelper::getUniversalSewingProcessor();
}

bool isNumber(const PARI::ParameterConstPtr& aParameter)
{
    // The order matters: hasValue guards the call on the value. A vector, for example, is not a
    // scalar and leads to the fallback.
    return swcparam::hasValue(aParameter) && swcparam::valueOf(aParameter)->isScalar();
}

bool write(const PARI::ParameterConstPtr& aParameter, const USPI::SElementAddress* aAddress, bool aNotify, bool aUpdate,
           bool aForce)
{
    USPI::IUniversalSewingProcessor* usp = processor();
    // The null test short-circuits, so false means either no processor or a refusal. A caller that
    // must tell them apart has to test the processor itself, as writeLinkTraced does.
    return usp != nullptr && usp->setControlLinkValue(aParameter, aAddress, aNotify, aUpdate, aForce, swcparam::kTemp);
}

PARI::ParameterPtr withDefault(std::uint16_t aId, PARI::CVariant* aValue)
{
    // The raw pointer is wrapped in a VariantPtr at once, so callers pass a newly allocated
    // variant and keep no pointer to it.
    return PARI::ParameterPtr(new PARI::CParameter(aId, PARI::VariantPtr(aValue)));
}

} // namespace

PARI::ParameterConstPtr link(std::uint16_t aId)
{
    // Pattern -1 means that none is given, which makes this the read at the current element.
    return patternLink(aId, -1);
}

PARI::ParameterConstPtr stateOutput(std::uint16_t aId)
{
    USPI::IUniversalSewingProcessor* usp = processor();
    return usp != nullptr ? usp->getStateOutput(aId, -1, -1, -1) : PARI::ParameterConstPtr();
}

PARI::ParameterConstPtr patternLink(std::uint16_t aId, std::int32_t aPatternIdx)
{
    USPI::IUniversalSewingProcessor* usp = processor();
    return usp != nullptr ? usp->getControlInput(aId, aPatternIdx, -1, -1) : PARI::ParameterConstPtr();
}

std::int32_t patternCount()
{
    // The -1 start value is what the caller gets if getElementCounts leaves the count untouched.
    // Segments and actions are needed only to make the call.
    std::int32_t patterns = -1;
    std::int32_t segments = -1;
    std::int32_t actions = -1;
    CSWCHelper::getElementCounts(patterns, segments, actions);
    return patterns;
}

PARI::ParameterPtr overAllPatterns(std::uint16_t aId)
{
    // All three variants start at 0.0f, which is why the resulting value cannot fall below 0 even
    // if no pattern has the link.
    const PARI::ParameterPtr common(new PARI::CParameter(aId, PARI::VariantPtr(new PARI::CVariant(0.0f)),
                                                         PARI::VariantPtr(new PARI::CVariant(0.0f)),
                                                         PARI::VariantPtr(new PARI::CVariant(0.0f))));
    CSWCHelper::adjustParameterRangeToAllPatterns(common);
    return common;
}

bool boolOf(const PARI::ParameterConstPtr& aParameter, bool aFallback)
{
    // The fallback also applies to a value that is present but not scalar, not just to a missing
    // one.
    return isNumber(aParameter) ? swcparam::valueOf(aParameter)->getBool() : aFallback;
}

std::int32_t longOf(const PARI::ParameterConstPtr& aParameter, std::int32_t aFallback)
{
    return isNumber(aParameter) ? swcparam::valueOf(aParameter)->getLong() : aFallback;
}

double doubleOf(const PARI::ParameterConstPtr& aParameter, double aFallback)
{
    return isNumber(aParameter) ? swcparam::valueOf(aParameter)->getDouble() : aFallback;
}

PARI::ParameterPtr newParameter(std::uint16_t aId, bool aValue)
{
    return withDefault(aId, new PARI::CVariant(aValue));
}

PARI::ParameterPtr newParameter(std::uint16_t aId, std::int32_t aValue)
{
    return withDefault(aId, new PARI::CVariant(aValue));
}

PARI::ParameterPtr newParameter(std::uint16_t aId, float aValue)
{
    return withDefault(aId, new PARI::CVariant(aValue));
}

PARI::ParameterPtr copyWithTemp(const PARI::ParameterConstPtr& aParameter, float aValue)
{
    // The source is const, so the change goes into a clone. aParameter must not be empty, because
    // it is dereferenced without a test.
    PARI::ParameterPtr copy = aParameter->clone();
    copy->setTempValue(aValue);
    return copy;
}

PARI::ParameterPtr copyWithTemp(const PARI::ParameterConstPtr& aParameter, bool aValue)
{
    PARI::ParameterPtr copy = aParameter->clone();
    copy->setTempValue(aValue);
    return copy;
}

bool writeLink(const PARI::ParameterConstPtr& aParameter)
{
    return write(aParameter, nullptr, true, true, false);
}

bool writeLinkIndependent(const PARI::ParameterConstPtr& aParameter)
{
    // Differs from writeLink only in the last flag, aForce.
    return write(aParameter, nullptr, true, true, true);
}

bool writeLinkAt(const PARI::ParameterConstPtr& aParameter, std::int32_t aPatternIdx, bool aFlags)
{
    // Only the pattern is set; segment and action keep the defaults of SElementAddress. The
    // address is a local, so the pointer to it is meant for the duration of the call.
    USPI::SElementAddress address;
    address.pattern = aPatternIdx;
    return write(aParameter, &address, aFlags, aFlags, aFlags);
}

bool writeLinkTraced(const PARI::ParameterConstPtr& aParameter)
{
    // Tested separately so that a missing processor returns silently and the trace below reports
    // only a refused write.
    if (processor() == nullptr) {
        return false;
    }
    if (writeLink(aParameter)) {
        return true;
    }
    g_trace.line(TCSI::kTraceInfo,
                 "setControlLinkValue(aParameter)   Parameter: " + swcparam::nameOf(aParameter->getId()) + " failed");
    return false;
}

bool isFunctionChainKeyActive(ISewingController& aController)
{
    return processor() != nullptr && aController.isInSewingMode();
}

bool cancelFunctionChainWhenSecuring(ISewingController& aController, CSwcFunctionChainSecuring& aChain)
{
    // A missing link reads as false through the fallback, so nothing is cancelled and the caller
    // learns that the key has not been used up.
    if (!boolOf(link(kSewInsertSecuringStitches), false)) {
        return false;
    }
    // Both sides hold securing state, so both are told: first the controller, then the statechart.
    aController.disableFunctionChainSecuring();
    aChain.receiveEvSwcCancelFunctionChainSecuring();
    return true;
}

void primeFunctionChain(ISewingController& aController, CSwcFunctionChainSecuring& aChain)
{
    // Single-mode securing is switched off before the event reaches the statechart, so the chain
    // is not armed while that is still on.
    aController.disableInsertSecuringStitchesInSingleMode();
    aChain.receiveEvSWCPrimeFunctionChain(kFunctionChainLed);
}

} // namespace SWC::inop
