/*
 * Sets the emphasis of the thread-tension axis from one correction table keyed by the orientation
 * angle. initialize loads the table that both the plain lookup and the angle notification read.
 * Without it neither has any effect, so the last emphasis stays in force.
 */
#include "sewing_controller/SWC/tension/CSwcTTShifterStrategyDependingOnDirectionOnly.h"

#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/PDU/CValueCorrection.h"
#include "sewing_controller/SWC/axes/CSwcLogicalAxis.h"
#include "sewing_controller/SWC/tension/SwcThreadTensionInternals.h"

namespace SWC {

CSwcTTShifterStrategyDependingOnDirectionOnly::CSwcTTShifterStrategyDependingOnDirectionOnly(
    CSwcConfiguration* aConfiguration)
    : ASwcStoredType(kTypeName), ISwcTTShifterStrategyDirectionalSewing(aConfiguration)
{
}

CSwcTTShifterStrategyDependingOnDirectionOnly::~CSwcTTShifterStrategyDependingOnDirectionOnly() = default;

void CSwcTTShifterStrategyDependingOnDirectionOnly::initialize()
{
    // Drops the old table before loading, so the two are never held together.
    myValueCorrection.reset();
    myValueCorrection = swctension::loadValueCorrection(kTypeName);
    TCSI_ASSERT(myValueCorrection != nullptr);
}

void CSwcTTShifterStrategyDependingOnDirectionOnly::getCorrespondingThreadTensionValue(const double& aKey,
                                                                                       double& aValue)
{
    // Without a table aValue keeps what the caller put there, so callers need to preset it.
    if (myValueCorrection != nullptr) {
        aValue = myValueCorrection->correct(aKey);
    }
}

void CSwcTTShifterStrategyDependingOnDirectionOnly::notifyOrientationAngle(const PARI::ParameterConstPtr& aParameter)
{
    // A parameter without a TEMP value is ignored and does not reset the emphasis.
    if (myValueCorrection == nullptr || !swctension::hasTempValue(aParameter)) {
        return;
    }
    swctension::tensionAxis()->setEmphasis(
        static_cast<float>(myValueCorrection->correct(swctension::tempValue(aParameter))));
}

} // namespace SWC
