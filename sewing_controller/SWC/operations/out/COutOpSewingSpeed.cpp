/*
 * Turns the maximum-speed link into a restriction of the drive. handleSpeed() stores a clone of
 * the link as the current parameter, lets adjustParameter() work out the restriction, and
 * publishes last, because adjustParameter() may replace the stored parameter. On leaving the scope
 * the base class goes first, and the restriction is lifted if no link can be read any more.
 */
#include "sewing_controller/SWC/operations/out/COutOpSewingSpeed.h"

#include "messaging/TCSI/TraceLevels.h"
#include "parameters/PARI/CVariant.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/CSwcConfiguration.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"

#include <algorithm>

namespace SWC {

namespace {

// The speed the caller starts from when it asks the processor for the combination's speed.
constexpr std::int32_t kCombinationSpeedDefault = 3000;

} // namespace

void COutOpSewingSpeed::adjustParameter(const PARI::ParameterConstPtr& aParameter)
{
    const PARI::VariantConstPtr maximum = aParameter.isNull() ? PARI::VariantConstPtr() : aParameter->getMaxValue();
    if (!swcparam::hasValue(aParameter) || !swcparam::hasLimit(maximum)) {
        g_trace.line(TCSI::kTraceError,
                     "COutOpSewingSpeed::adjustParameter(): SEW_MAX_SPEED without a value or a maximum is ignored");
        return;
    }
    std::int32_t speed = swcparam::valueOf(aParameter)->getLong();
    const std::int32_t max = maximum->getLong();
    // In combination mode the combination's speed replaces the link's value, both for the
    // restriction and for the parameter that handleSpeed() publishes. Without a processor it stays
    // at 3000.
    if (!controller().isSinglePatternMode()) {
        std::int32_t combinationSpeed = kCombinationSpeedDefault;
        std::int32_t second = kCombinationSpeedDefault;
        USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor();
        if (processor != nullptr) {
            processor->getMaxSpeed(combinationSpeed, second, 0);
        }
        speed = combinationSpeed;
        setParameter(PARI::ParameterConstPtr(
            new PARI::CParameter(aParameter->getId(), PARI::VariantPtr(new PARI::CVariant(combinationSpeed)))));
    }
    // Checked only after the parameter was replaced, so the combination's speed is still published
    // when restrictions are ignored.
    const CSwcConfiguration* configuration = controller().getItsCSwcConfiguration();
    if (configuration != nullptr && configuration->getIgnoreSpeedRestrictions()) {
        onExitScope();
        return;
    }
    // A speed of 1200 with a link maximum of 800 gives 800; the combination's speed is held to the
    // same maximum.
    speed = std::min(speed, max);
    if (speed != myLastSpeedRestriction) {
        myLastSpeedRestriction = speed;
        controller().setSpeedRestriction(speed);
    }
}

void COutOpSewingSpeed::onExitScope()
{
    controller().revokeSpeedRestriction();
}

bool COutOpSewingSpeed::handleSpeed(std::int32_t aId)
{
    const PARI::ParameterConstPtr link = readControlLink(aId);
    if (link.isNull()) {
        return false;
    }
    const PARI::ParameterConstPtr copy(link->clone());
    setParameter(copy);
    if (swcparam::hasValue(copy)) {
        adjustParameter(copy);
    }
    publishCurrentParameter(aId);
    return true;
}

void COutOpSewingSpeed::onCLChangeRange(std::int32_t aId)
{
    handleSpeed(aId);
}

void COutOpSewingSpeed::onCLChangeScope(std::int32_t aId)
{
    handleSpeed(aId);
}

void COutOpSewingSpeed::onCLChangeValue(std::int32_t aId)
{
    handleSpeed(aId);
}

void COutOpSewingSpeed::onCLEnterScope(std::int32_t aId)
{
    handleSpeed(aId);
}

void COutOpSewingSpeed::onCLExitScope(std::int32_t aId)
{
    COutOperation::onCLExitScope(aId);
    // A link that can still be read is handled like any other report, so its speed is evaluated
    // and published instead of the restriction simply being lifted.
    if (!handleSpeed(aId)) {
        onExitScope();
    }
}

} // namespace SWC
