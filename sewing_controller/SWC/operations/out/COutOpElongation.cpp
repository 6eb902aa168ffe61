#include "sewing_controller/SWC/operations/out/COutOpElongation.h"

#include "sewing_controller/SWC/core/CStitchManager.h"
#include "sewing_controller/SWC/core/ISewingController.h"

namespace SWC {

COutOpElongation::COutOpElongation(ISewingController* aController)
    : COutOperation(aController), myStitchManager(controller().getItsCStitchManager())
{
}

COutOpElongation::~COutOpElongation() = default;

void COutOpElongation::onCLChangeValue(std::int32_t aId)
{
    if (myStitchManager != nullptr) {
        myStitchManager->triggerPostProcessing();
    }
    COutOperation::onCLChangeValue(aId);
}

} // namespace SWC
