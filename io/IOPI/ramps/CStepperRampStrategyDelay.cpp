/*
 * Spends a fixed time without a step, by sending pauses to the callback and charging the same time
 * to the budget.
 */
#include "io/IOPI/ramps/CStepperRampStrategyDelay.h"

#include "io/IOPI/ramps/RampStrategySupport.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CGlobalFactory.h"

namespace IOPI {

void CStepperRampStrategyDelay::registerClass()
{
    SERI::CGlobalFactory::instance().registerClassCreator(kTypeName, &SERI::creatorOf<CStepperRampStrategyDelay>);
}

void CStepperRampStrategyDelay::serialize(SERI::ISerContext& context)
{
    IStepperRampStrategy::serialize(context);
    SERI::addSimple(context, "DelayUs", m_delayUs);
}

void CStepperRampStrategyDelay::calculate(std::int32_t&, std::int32_t& timeUs, IStepperRampCB* callback)
{
    if (callback != nullptr) {
        ramp::addPauses(*callback, m_delayUs);
    }
    // Charged without a callback too, so that a parent's trial run counts the pause; the steps
    // stay untouched.
    ramp::lower(timeUs, m_delayUs);
}

} // namespace IOPI
