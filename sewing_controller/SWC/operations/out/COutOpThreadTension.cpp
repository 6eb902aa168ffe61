/*
 * Links the tension parameter to the controller's thread-tension update and publication. Scope,
 * value and enter reports go through writeNotifyRepublish, while a range report skips the default
 * and only notifies and publishes.
 */
#include "sewing_controller/SWC/operations/out/COutOpThreadTension.h"

#include "parameters/PARI/CVariant.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/CSwcConfiguration.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/out/SwcOutOperationIds.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"

namespace SWC {

// Works only for the tension id, with a configuration that asks for the default and a processor to
// write to. The current link is read just for its limits, so without a link nothing is written.
void COutOpThreadTension::writeDefaultTension(std::int32_t aId)
{
    const CSwcConfiguration* configuration = controller().getItsCSwcConfiguration();
    USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor();
    if (aId != outid::kSewThreadTension || configuration == nullptr || !configuration->getUseDefaultThreadTension() ||
        processor == nullptr) {
        return;
    }
    const PARI::ParameterConstPtr tension = processor->getControlInput(outid::kSewThreadTension, -1, -1, -1);
    if (tension.isNull()) {
        return;
    }
    // The new parameter gets its own copies of the limits and shares no variant with the link. A
    // limit the link lacks stays null instead of being dereferenced.
    const PARI::ParameterConstPtr defaultTension(new PARI::CParameter(
        outid::kSewThreadTension, PARI::VariantPtr(new PARI::CVariant(configuration->getDefaultThreadTension())),
        PARI::VariantPtr(tension->getMinValue().isNull() ? nullptr : new PARI::CVariant(*tension->getMinValue())),
        PARI::VariantPtr(tension->getMaxValue().isNull() ? nullptr : new PARI::CVariant(*tension->getMaxValue()))));
    processor->setControlLinkValue(defaultTension, nullptr, true, true, true, PARI::CParameter::eDefaultLayer);
}

void COutOpThreadTension::notifyThreadTension(std::int32_t aId)
{
    // Another id skips the update, yet the callers still publish.
    if (aId == outid::kSewThreadTension) {
        controller().updateThreadTension();
    }
}

// The republication is the core's publishThreadTension, which reads the link anew.
void COutOpThreadTension::writeNotifyRepublish(std::int32_t aId)
{
    // The default must be in the link before the publication reads it; the other way round, the
    // value from before the write would be published.
    writeDefaultTension(aId);
    notifyThreadTension(aId);
    controller().publishThreadTension();
}

void COutOpThreadTension::onCLChangeRange(std::int32_t aId)
{
    notifyThreadTension(aId);
    controller().publishThreadTension();
}

void COutOpThreadTension::onCLChangeScope(std::int32_t aId)
{
    writeNotifyRepublish(aId);
}

void COutOpThreadTension::onCLChangeValue(std::int32_t aId)
{
    writeNotifyRepublish(aId);
}

void COutOpThreadTension::onCLEnterScope(std::int32_t aId)
{
    writeNotifyRepublish(aId);
}

void COutOpThreadTension::onCLExitScope(std::int32_t aId)
{
    writeDefaultTension(aId);
    COutOperation::onCLEnterScope(aId);
    notifyThreadTension(aId);
}

} // namespace SWC
