#include "sewing_controller/SWC/operations/out/COutOpPatternTaperingLength.h"

#include "messaging/TCSI/TraceLevels.h"
#include "parameters/PARI/CVariant.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/out/SwcOutOperationIds.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"

#include <algorithm>

namespace SWC {

namespace {

// The shortest segment when the processor knows none.
constexpr double kMinimumSegmentLength = 0.3;

} // namespace

// The processor's minimum segment length is the scaled Y extent of the segment being worked on
// (setCommandCreatorOption).
void COutOpPatternTaperingLength::checkMinimum(std::int32_t aId)
{
    USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor();
    if (processor == nullptr) {
        return;
    }
    double minimum = kMinimumSegmentLength;
    processor->setCommandCreatorOption(minimum);
    const PARI::ParameterConstPtr tapering = processor->getControlInput(aId, -1, -1, -1);
    if (tapering.isNull()) {
        return;
    }
    double sum = 0.0;
    PARI::ParameterConstPtr segment;
    CSWCHelper::getElementParameter(segment, 0, 0, -1, outid::kSewSegmentLength);
    if (swcparam::hasValue(segment)) {
        sum += std::max<double>(swcparam::valueOf(segment)->getFloat(), minimum);
    }
    sum += minimum;
    CSWCHelper::getElementParameter(segment, 0, 2, -1, outid::kSewSegmentLength);
    if (swcparam::hasValue(segment)) {
        sum += std::max<double>(swcparam::valueOf(segment)->getFloat(), minimum);
    }
    const PARI::ParameterPtr result = tapering->clone();
    const PARI::ParameterPtr reference = tapering->clone();
    result->setMinValue(PARI::VariantPtr(new PARI::CVariant(static_cast<float>(sum))));
    reference->setMinValue(PARI::VariantPtr(new PARI::CVariant(static_cast<float>(sum))));
    PARI::ParameterConstPtr held = result;
    roundAndClampValue(reference, held, minimum);
    if (!processor->setControlLinkValue(held, nullptr, false, false, false, PARI::CParameter::eTemporaryLayer)) {
        g_trace.line(TCSI::kTraceInfo,
                     "setControlLinkValue(aParameter)   Parameter: " + swcparam::nameOf(held->getId()) + " failed");
    }
}

void COutOpPatternTaperingLength::onCLChangeRange(std::int32_t aId)
{
    checkMinimum(aId);
    COutOperation::onCLChangeRange(aId);
    updateStitch(-1, -1, false);
}

void COutOpPatternTaperingLength::onCLChangeScope(std::int32_t aId)
{
    checkMinimum(aId);
    COutOperation::onCLChangeScope(aId);
    updateStitch(-1, -1, false);
}

void COutOpPatternTaperingLength::onCLChangeValue(std::int32_t aId)
{
    checkMinimum(aId);
    COutOperation::onCLChangeValue(aId);
    updateStitch(-1, -1, false);
}

void COutOpPatternTaperingLength::onCLEnterScope(std::int32_t aId)
{
    const PARI::ParameterConstPtr manual = readControlLink(outid::kSewManualIsActive);
    if (swcparam::hasValue(manual) && swcparam::valueOf(manual)->getBool()) {
        publishIdWithoutValue(outid::kSewPatternTaperingLength);
    } else {
        checkMinimum(aId);
        COutOperation::onCLEnterScope(aId);
    }
    updateStitch(-1, -1, false);
}

void COutOpPatternTaperingLength::onCLExitScope(std::int32_t aId)
{
    COutOperation::onCLExitScope(aId);
    updateStitch(-1, -1, false);
}

} // namespace SWC
