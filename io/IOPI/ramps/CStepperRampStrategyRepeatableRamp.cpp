/*
 * Measures one repetition of the children in a trial run, sends the repetitions to the callback as
 * nested blocks, and charges steps and time for all of them at once.
 */
#include "io/IOPI/ramps/CStepperRampStrategyRepeatableRamp.h"

#include "io/IOPI/ramps/CStepperRampTreeCheck.h"
#include "io/IOPI/ramps/RampStrategySupport.h"
#include "serialisation/SERI/CGlobalFactory.h"

#include <algorithm>

namespace IOPI {

namespace {

// The most repetitions of one block.
constexpr std::int64_t kMaxBlockRepetitions = 255;

} // namespace

void CStepperRampStrategyRepeatableRamp::registerClass()
{
    SERI::CGlobalFactory::instance().registerClassCreator(kTypeName,
                                                          &SERI::creatorOf<CStepperRampStrategyRepeatableRamp>);
}

void CStepperRampStrategyRepeatableRamp::calculate(std::int32_t& steps, std::int32_t& timeUs, IStepperRampCB* callback)
{
    std::int32_t stepsLeft = steps;
    std::int32_t timeLeft = timeUs;
    calculateChildren(stepsLeft, timeLeft, nullptr);
    const std::int64_t used = std::int64_t{steps} - stepsLeft;
    const std::int64_t spent = std::int64_t{timeUs} - timeLeft;
    // Without forward steps no count of repetitions follows, and zero would be a division by zero
    // below; steps and time stay as they were.
    if (used <= 0) {
        return;
    }
    // Rounded down: 1000 steps at 300 per repetition give 3 repetitions, and 100 steps stay for
    // whoever comes next.
    const std::int64_t repetitions = steps / used;
    if (callback != nullptr) {
        // 600 repetitions go out as blocks of 255, 255 and 90.
        for (std::int64_t left = repetitions; left > 0;) {
            const std::int64_t block = std::min(left, kMaxBlockRepetitions);
            callback->beginNested(static_cast<int>(block));
            // Each block starts from the same full budget as the trial run, so that the children
            // choose the same way again; what they leave in these copies is dropped.
            std::int32_t blockSteps = steps;
            std::int32_t blockTimeUs = timeUs;
            calculateChildren(blockSteps, blockTimeUs, callback);
            callback->endNested();
            left -= block;
        }
    }
    ramp::lower(steps, ramp::product(used, repetitions));
    ramp::lower(timeUs, ramp::product(spent, repetitions));
}

std::uint64_t CStepperRampStrategyRepeatableRamp::checkLinks(CStepperRampTreeCheck& check)
{
    return CStepperRampTreeCheck::add(1, CStepperRampTreeCheck::times(checkChildren(check).sum, 2));
}

} // namespace IOPI
