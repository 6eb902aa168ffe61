/*
 * Measures the children in a trial run without a callback, puts the time they leave over in front
 * as pauses, and then runs them for real.
 */
#include "io/IOPI/ramps/CStepperRampStrategyAsLateAsPossible.h"

#include "io/IOPI/ramps/CStepperRampTreeCheck.h"
#include "io/IOPI/ramps/RampStrategySupport.h"
#include "serialisation/SERI/CGlobalFactory.h"

namespace IOPI {

void CStepperRampStrategyAsLateAsPossible::registerClass()
{
    SERI::CGlobalFactory::instance().registerClassCreator(kTypeName,
                                                          &SERI::creatorOf<CStepperRampStrategyAsLateAsPossible>);
}

void CStepperRampStrategyAsLateAsPossible::calculate(std::int32_t& steps, std::int32_t& timeUs,
                                                     IStepperRampCB* callback)
{
    std::int32_t stepsLeft = steps;
    std::int32_t timeLeft = timeUs;
    calculateChildren(stepsLeft, timeLeft, nullptr);
    // The pause needs an exact fit: with steps left over or the time overrun, the children start
    // at once with the whole budget.
    const bool waits = stepsLeft == 0 && timeLeft > 0;
    if (waits) {
        if (callback != nullptr) {
            ramp::addPauses(*callback, timeLeft);
        }
        // With 1000 µs given and 300 left over, the children now get 700, which is what the trial
        // run spent.
        ramp::lower(timeUs, timeLeft);
    }
    if (callback != nullptr) {
        calculateChildren(steps, timeUs, callback);
        return;
    }
    steps = stepsLeft;
    // With a pause the spare time counts as spent, so nothing is left.
    timeUs = waits ? 0 : timeLeft;
}

std::uint64_t CStepperRampStrategyAsLateAsPossible::checkLinks(CStepperRampTreeCheck& check)
{
    return CStepperRampTreeCheck::add(1, CStepperRampTreeCheck::times(checkChildren(check).sum, 2));
}

} // namespace IOPI
