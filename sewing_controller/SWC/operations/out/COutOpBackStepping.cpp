/*
 * Passes each back-stepping report to the processor before the base class publishes it. Changes
 * and the end of the scope also update the current stitch, whereas entering the scope only applies
 * the command mode. Without a processor both steps are skipped, but the report is still published.
 */
#include "sewing_controller/SWC/operations/out/COutOpBackStepping.h"

#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/CSwcConfiguration.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"

namespace SWC {

// The processor takes note of back stepping through applyCommandMode.
void COutOpBackStepping::notifyAndUpdate(std::int32_t aId)
{
    USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor();
    if (processor == nullptr) {
        return;
    }
    processor->applyCommandMode(aId);
    const CSwcConfiguration* configuration = controller().getItsCSwcConfiguration();
    // A missing configuration counts as "not immediately". The stitch update follows
    // applyCommandMode so that it works with the mode already applied.
    updateCurrentStitch(aId, configuration != nullptr && configuration->getHandleBacksteppingImmediately());
}

void COutOpBackStepping::onCLChangeScope(std::int32_t aId)
{
    notifyAndUpdate(aId);
    COutOperation::onCLChangeScope(aId);
}

void COutOpBackStepping::onCLChangeValue(std::int32_t aId)
{
    notifyAndUpdate(aId);
    COutOperation::onCLChangeValue(aId);
}

void COutOpBackStepping::onCLEnterScope(std::int32_t aId)
{
    // Does not use notifyAndUpdate, because entering the scope leaves the current stitch alone.
    USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor();
    if (processor != nullptr) {
        processor->applyCommandMode(aId);
    }
    COutOperation::onCLEnterScope(aId);
}

void COutOpBackStepping::onCLExitScope(std::int32_t aId)
{
    notifyAndUpdate(aId);
    COutOperation::onCLExitScope(aId);
}

} // namespace SWC
