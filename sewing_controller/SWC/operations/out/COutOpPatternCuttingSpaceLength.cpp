#include "sewing_controller/SWC/operations/out/COutOpPatternCuttingSpaceLength.h"

#include "parameters/PARI/CVariant.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/out/SwcOutOperationIds.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"

namespace SWC {

namespace {

float layerNumber(const PARI::ParameterConstPtr& aParameter, std::int32_t aLayer)
{
    if (aParameter.isNull()) {
        return 0.0f;
    }
    const PARI::VariantConstPtr value = aParameter->getValue(aLayer, true);
    return !value.isNull() && value->isScalar() ? value->getFloat() : 0.0f;
}

} // namespace

std::int32_t COutOpPatternCuttingSpaceLength::transferToDarningLength(std::int32_t aId)
{
    const PARI::ParameterConstPtr darning = readControlLink(outid::kSewPatternDarningLength);
    USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor();
    if (!swcparam::hasValue(darning) || processor == nullptr) {
        return aId;
    }
    const PARI::ParameterConstPtr cutting = readControlLink(aId);
    const PARI::ParameterPtr copy = darning->clone();
    copy->setTempValue(layerNumber(cutting, PARI::CParameter::eTemporaryLayer));
    copy->setUserValue(layerNumber(cutting, PARI::CParameter::eUserLayer));
    copy->setDefaultValue(PARI::VariantPtr(new PARI::CVariant(layerNumber(cutting, PARI::CParameter::eDefaultLayer))));
    for (const std::int32_t layer :
         {std::int32_t(PARI::CParameter::eTemporaryLayer), std::int32_t(PARI::CParameter::eUserLayer),
          std::int32_t(PARI::CParameter::eDefaultLayer)}) {
        if (darning->hasLayerValue(layer)) {
            processor->setControlLinkValue(copy, nullptr, true, true, false, layer);
        }
    }
    return outid::kSewPatternDarningLength;
}

void COutOpPatternCuttingSpaceLength::onCLChangeRange(std::int32_t aId)
{
    controller().refreshStitchSnapShotFrom(CSWCHelper::getPatternIndex());
    COutOperation::onCLChangeRange(transferToDarningLength(aId));
}

void COutOpPatternCuttingSpaceLength::onCLChangeScope(std::int32_t aId)
{
    COutOperation::onCLChangeValue(transferToDarningLength(aId));
}

void COutOpPatternCuttingSpaceLength::onCLChangeValue(std::int32_t aId)
{
    COutOperation::onCLChangeValue(transferToDarningLength(aId));
}

void COutOpPatternCuttingSpaceLength::onCLEnterScope(std::int32_t aId)
{
    COutOperation::onCLEnterScope(transferToDarningLength(aId));
}

} // namespace SWC
