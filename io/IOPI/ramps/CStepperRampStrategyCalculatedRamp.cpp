#include "io/IOPI/ramps/CStepperRampStrategyCalculatedRamp.h"

#include "io/IOPI/ramps/CStepperRampTreeCheck.h"
#include "io/IOPI/ramps/RampStrategySupport.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CGlobalFactory.h"

#include <algorithm>

namespace IOPI {

namespace {

enum class Phase { accelerate, run, decelerate, done };

// The longest run of one step that one block repeats.
constexpr std::int64_t kMaxRunRepetitions = 255;

// A step time of the 24.8 fixed-point value, rounded and held within 16 bits.
std::int64_t stepTimeOf(std::int64_t fixedPoint)
{
    return std::clamp<std::int64_t>((fixedPoint + 128) >> 8, 0, 0xFFFF);
}

void takeStep(std::int32_t& steps, std::int32_t& timeUs, IStepperRampStrategy::IStepperRampCB* callback,
              std::int64_t stepTimeUs)
{
    ramp::lower(steps, 1);
    ramp::lower(timeUs, stepTimeUs);
    if (callback != nullptr) {
        callback->addStep(static_cast<std::uint16_t>(stepTimeUs));
    }
}

// The strategy between two phases, with no steps and no time of its own.
void runBetweenPhases(IStepperRampStrategy* strategy, IStepperRampStrategy::IStepperRampCB& callback)
{
    if (strategy != nullptr) {
        std::int32_t steps = 0;
        std::int32_t timeUs = 0;
        strategy->calculate(steps, timeUs, &callback);
    }
}

// The run's steps in blocks of up to 255 repetitions; the last block stays open until the
// deceleration starts (or the ramp ends).
void addRunBlocks(IStepperRampStrategy::IStepperRampCB& callback, std::int64_t count, std::uint16_t stepTimeUs)
{
    for (std::int64_t left = count; left > 0;) {
        const std::int64_t block = std::min(left, kMaxRunRepetitions);
        callback.beginNested(static_cast<int>(block));
        callback.addStep(stepTimeUs);
        left -= block;
        if (left > 0) {
            callback.endNested();
        }
    }
}

} // namespace

void CStepperRampStrategyCalculatedRamp::registerClass()
{
    SERI::CGlobalFactory::instance().registerClassCreator(kTypeName,
                                                          &SERI::creatorOf<CStepperRampStrategyCalculatedRamp>);
}

void CStepperRampStrategyCalculatedRamp::serialize(SERI::ISerContext& context)
{
    IStepperRampStrategy::serialize(context);
    SERI::addSimple(context, "MinStepUs", m_minStepUs);
    SERI::addSimple(context, "MaxStepUs", m_maxStepUs);
    SERI::addSimple(context, "StrategyNameAfterAcceleration", m_afterAccelerationName);
    SERI::addSimple(context, "StrategyNameBeforeDecceleration", m_beforeDecelerationName);
}

void CStepperRampStrategyCalculatedRamp::calculate(std::int32_t& steps, std::int32_t& timeUs, IStepperRampCB* callback)
{
    // The variables are named as in NOTE 2; 64 bits hold every intermediate value.
    const std::int64_t n = steps;
    if (n <= 0) {
        return;
    }
    std::int64_t d = m_maxStepUs;
    std::int64_t c = d * 256;
    std::int64_t q = 1;
    Phase phase = Phase::accelerate;
    const std::int64_t mid = (n - 1) / 2;
    std::int64_t runEnd = 0;
    if (callback != nullptr) {
        callback->beginNested(1);
    }
    for (std::int64_t i = 0; i != n; ++i) {
        if (phase == Phase::accelerate || phase == Phase::decelerate) {
            takeStep(steps, timeUs, callback, d);
        }
        if (phase == Phase::accelerate && i == mid) {
            phase = Phase::decelerate;
            q = 4 * (i - n) + 1;
            if (n % 2 == 0) {
                q += 4;
                continue;
            }
        } else if (phase == Phase::run) {
            if (i == runEnd) {
                phase = Phase::decelerate;
                if (callback != nullptr) {
                    callback->endNested();
                    runBetweenPhases(m_beforeDeceleration.get(), *callback);
                    callback->beginNested(1);
                }
                q = 4 * (i - n) + 5;
            }
            continue;
        } else if (phase == Phase::done) {
            continue;
        }
        if (i == n - 1) {
            phase = Phase::done;
            continue;
        }
        q += 4;
        c -= (2 * c) / q;
        d = stepTimeOf(c);
        if (d > m_minStepUs) {
            continue;
        }
        phase = Phase::run;
        runEnd = n - i;
        d = m_minStepUs;
        // See NOTE 1 for the run that starts after the first step.
        const std::int64_t runSteps = i == 0 ? n - 1 : runEnd - i;
        if (callback != nullptr) {
            callback->endNested();
            runBetweenPhases(m_afterAcceleration.get(), *callback);
            addRunBlocks(*callback, runSteps, m_minStepUs);
        }
        ramp::lower(steps, runSteps);
        ramp::lower(timeUs, ramp::product(runSteps, d));
        i = runEnd - 1;
    }
    if (callback != nullptr) {
        callback->endNested();
    }
}

void CStepperRampStrategyCalculatedRamp::resolve(IStepperRampStrategy* root)
{
    if (root == nullptr) {
        return;
    }
    if (m_afterAcceleration.isNull() && !m_afterAccelerationName.empty()) {
        m_afterAcceleration = root->find(m_afterAccelerationName);
    }
    if (m_beforeDeceleration.isNull() && !m_beforeDecelerationName.empty()) {
        m_beforeDeceleration = root->find(m_beforeDecelerationName);
    }
}

std::uint64_t CStepperRampStrategyCalculatedRamp::checkLinks(CStepperRampTreeCheck& check)
{
    const std::uint64_t afterAcceleration = check.visit(m_afterAcceleration.get());
    return CStepperRampTreeCheck::add(
        1, CStepperRampTreeCheck::add(afterAcceleration, check.visit(m_beforeDeceleration.get())));
}

void CStepperRampStrategyCalculatedRamp::unbind()
{
    m_afterAcceleration = nullptr;
    m_beforeDeceleration = nullptr;
}

} // namespace IOPI

// NOTE 1: When the first step time computed after the first step is already at or below
// "MinStepUs" (for example "MaxStepUs" equal to "MinStepUs"), the run phase starts at the first
// index, where the mirrored deceleration would have minus one steps. The machine then made
// n + 1 steps (steps ended at -1), while every other strategy relies on a ramp making exactly
// the steps it is given: a node with children hands a ramp the remainder and expects it used up.
// Here that run has n - 1 steps, so the ramp makes one step at "MaxStepUs" and n - 1 at
// "MinStepUs".
//
// NOTE 2: The ramp in the fixed point of 24.8: c is the step time times 256, q the divisor of the
// update c := c - 2c / q (truncated toward zero, as C divides), which grows by 4 per step while
// accelerating and starts from 4 (i - n) + 1 (+ 4 for an even n, + 4 after a run) to mirror the
// acceleration on the way down; d is the rounded step time c / 256. mid is the last index of
// the acceleration when no run phase comes; runEnd the index where the deceleration after a run
// starts. q never reaches 0: it stays 1 modulo 4.
