#include "sewing_controller/SWC/operations/out/COutOpLMSCurrentLength.h"

#include "messaging/TCSI/TraceLevels.h"
#include "parameters/PARI/CVariant.h"
#include "serialisation/SERI/NumberText.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/CSwcLMSUpdater.h"
#include "sewing_controller/SWC/operations/out/SwcOutOperationIds.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"

#include <string>

namespace SWC {

namespace {

std::string lengthText(const PARI::ParameterConstPtr& aLength, std::int32_t aLayer, bool aFallThrough)
{
    const PARI::VariantConstPtr value = aLength->getValue(aLayer, aFallThrough);
    return !value.isNull() && value->isScalar() ? SERI::formatDouble("%3.3f", value->getDouble()) : std::string("none");
}

void writeZero(std::uint16_t aId)
{
    USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor();
    if (processor != nullptr) {
        processor->setControlLinkValue(
            PARI::ParameterConstPtr(new PARI::CParameter(aId, PARI::VariantPtr(new PARI::CVariant(0.0f)))), nullptr,
            true, true, false, PARI::CParameter::eTemporaryLayer);
    }
}

} // namespace

void COutOpLMSCurrentLength::traceLMSCurrentLength()
{
    USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor();
    if (processor == nullptr || !g_trace.isEnabled(TCSI::kTraceInfo)) {
        return;
    }
    g_trace.line(TCSI::kTraceInfo, "COutOpLMSCurrentLength::traceLMSCurrentLength()  stimmt das noch .....  testen");
    std::string element;
    CSWCHelper::getCurrentElementText(element);
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryMaster,
                   "COutOpLMSCurrentLength::handleEnterRecordableSegment()   combination-title: " + element);
    const std::int32_t pattern = CSWCHelper::getPatternIndex();
    std::int32_t patterns = -1;
    std::int32_t segments = -1;
    std::int32_t actions = -1;
    CSWCHelper::getElementCounts(patterns, segments, actions);
    for (std::int32_t segment = 0; segment < segments; ++segment) {
        const PARI::ParameterConstPtr length =
            processor->getControlInput(outid::kSewLmsCurrentLength, pattern, segment, -1);
        if (!length.isNull()) {
            g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryMaster,
                           "    Seg-Index " + std::to_string(segment) + "  LMSCurrentLength  Default = " +
                               lengthText(length, PARI::CParameter::eDefaultLayer, false) +
                               " Temp = " + lengthText(length, PARI::CParameter::eTemporaryLayer, false));
        }
    }
}

void COutOpLMSCurrentLength::enterRecordableSegment()
{
    traceLMSCurrentLength();
    writeZero(outid::kSewLmsCorrection);
    writeZero(outid::kSewLmsCurrentLength);
    if (CSwcLMSUpdater::getInstance() != nullptr) {
        CSwcLMSUpdater::getInstance()->enterRecordableSegment();
    }
}

void COutOpLMSCurrentLength::onCLChangeScope(std::int32_t aId)
{
    enterRecordableSegment();
    COutOperation::onCLChangeScope(aId);
}

void COutOpLMSCurrentLength::onCLEnterScope(std::int32_t aId)
{
    enterRecordableSegment();
    COutOperation::onCLEnterScope(aId);
}

void COutOpLMSCurrentLength::onCLExitScope(std::int32_t aId)
{
    traceLMSCurrentLength();
    if (CSwcLMSUpdater::getInstance() != nullptr) {
        CSwcLMSUpdater::getInstance()->exitRecordableSegment();
    }
    COutOperation::onCLExitScope(aId);
}

} // namespace SWC
