#include "emulator/PFE/CStepperOutputPoint.h"

#include "emulator/PFE/ExpressionLock.h"
#include "emulator/PFE/PFETrace.h"
#include "io/IOPI/ramps/CStepWordList.h"
#include "io/IOPI/ramps/CStepperTimingProfile.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IInterruptCB.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace PFE {

namespace {

// One electrical cycle of the motor: 4 full steps of 4 quarter steps.
constexpr int kCycle = 16;

int wrapPhase(long long phase)
{
    return static_cast<int>(((phase % kCycle) + kCycle) % kCycle);
}

// Whether the input's value v after prev shows the edge (rising, falling or either).
bool showsEdge(int edge, std::int32_t prev, std::int32_t v)
{
    switch (edge) {
    case IOPI::IStepper::kRisingEdge:
        return v != 0 && prev == 0;
    case IOPI::IStepper::kFallingEdge:
        return v == 0 && prev != 0;
    case IOPI::IStepper::kEitherEdge:
        return v != prev;
    default:
        return false;
    }
}

std::int32_t readInput(IOPI::IDigitalInput& input)
{
    std::int32_t value = 0;
    input.read(value);
    return value;
}

} // namespace

// ---- The strategy listener ------------------------------------------------------------------

CStepperOutputPoint::CStepperRampStrategyListener::CStepperRampStrategyListener(CStepperOutputPoint& owner)
    : m_owner(owner), m_recorder(std::make_unique<IOPI::CStepperRampSingleStep>())
{
}

void CStepperOutputPoint::CStepperRampStrategyListener::endRepeat()
{
    m_repeatCount = 0;
    m_pendingPhase = -1;
}

void CStepperOutputPoint::CStepperRampStrategyListener::addStep(std::uint16_t)
{
    if (!m_stepping) {
        return;
    }
    if (m_pendingPhase >= 0) {
        m_owner.m_phase = m_pendingPhase;
        m_pendingPhase = -1;
        return;
    }
    const int delta = quarterStepsOfDivisor();
    if (delta == 0) {
        return;
    }
    for (int i = 0; i < m_repeatCount; ++i) {
        m_owner.m_phase = wrapPhase(static_cast<long long>(m_owner.m_phase) + delta);
        if (!m_owner.moveByQuarterSteps(delta)) {
            // Held at an end of the travel: the repetitions left only turn the phase (see NOTE 2).
            const long long left = static_cast<long long>(m_repeatCount) - i - 1;
            m_owner.m_phase = wrapPhase(static_cast<long long>(m_owner.m_phase) + left * delta);
            return;
        }
    }
}

void CStepperOutputPoint::CStepperRampStrategyListener::useCurrentTableItemIndex(const std::uint32_t& index)
{
    m_pendingPhase = static_cast<int>(std::min<std::uint32_t>(index, std::numeric_limits<int>::max()));
}

void CStepperOutputPoint::CStepperRampStrategyListener::prepare(MMU::CRcPtr<IOPI::IStepperRampStrategy> strategy,
                                                                bool direction, std::int32_t steps, std::int32_t timeUs)
{
    m_strategy = strategy;
    m_direction = direction;
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    m_steps = steps < -kMost ? kMost : std::abs(steps);
    m_time = timeUs;
}

bool CStepperOutputPoint::CStepperRampStrategyListener::run()
{
    beginCalculation(true);
    m_strategy->calculate(m_steps, m_time, this);
    return m_steps == 0 && m_currentTableSet && m_currentTableUsed && !m_badDivisor;
}

bool CStepperOutputPoint::CStepperRampStrategyListener::runUntilInput(int edge, IOPI::IDigitalInput* input,
                                                                      std::int32_t& stepsAfterEdge)
{
    // The recording plays the move step by step; a second calculation, whose steps move nothing,
    // leaves direction and step size as the move has them.
    if (!m_recorder->record(m_strategy, m_direction ? m_steps : -m_steps, m_time)) {
        return false;
    }
    beginCalculation(false);
    m_strategy->calculate(m_steps, m_time, this);

    std::int32_t prev = input != nullptr ? readInput(*input) : 0;
    int lastPhase = m_owner.m_phase;
    bool triggered = false;
    m_steps = 0;
    std::int32_t value = 0;
    std::uint16_t stepTimeUs = 0;
    while (m_recorder->nextStep(m_owner.m_phase, value, stepTimeUs)) {
        if (triggered) {
            m_steps += m_direction ? -1 : 1;
        }
        if (m_owner.m_phase != lastPhase) {
            lastPhase = m_owner.m_phase;
            const int delta = quarterStepsOfDivisor();
            TCSI_ASSERT(delta != 0); // the recording refuses steps of an unknown size
            m_owner.moveByQuarterSteps(delta);
        }
        if (!triggered) {
            TCSI_ASSERT(edge == IOPI::IStepper::kNoEdge || input != nullptr);
            const std::int32_t v = input != nullptr ? readInput(*input) : 0;
            if (showsEdge(edge, prev, v)) {
                m_recorder->startDeceleration();
                triggered = true;
            }
            prev = v;
        }
    }
    stepsAfterEdge = m_steps;
    return true;
}

void CStepperOutputPoint::CStepperRampStrategyListener::beginCalculation(bool stepping)
{
    m_pendingPhase = -1;
    m_stepDivisor = 0;
    m_repeatCount = 0;
    m_currentTableSet = false;
    m_currentTableUsed = false;
    m_stepping = stepping;
    m_badDivisor = false;
}

int CStepperOutputPoint::CStepperRampStrategyListener::quarterStepsOfDivisor()
{
    int quarterSteps = 0;
    switch (m_stepDivisor) {
    case 1:
        quarterSteps = 4;
        break;
    case 2:
        quarterSteps = 2;
        break;
    case 4:
        quarterSteps = 1;
        break;
    default:
        if (!m_badDivisor) {
            g_trace.line(TCSI::kTraceError, m_owner.getFullName() + ": the strategy's step divisor " +
                                                std::to_string(m_stepDivisor) +
                                                " is not 1, 2 or 4; its steps are not made");
        }
        m_badDivisor = true;
        return 0;
    }
    return m_direction ? quarterSteps : -quarterSteps;
}

// ---- The point ------------------------------------------------------------------------------

CStepperOutputPoint::CStepperOutputPoint() : m_listener(*this) {}

CStepperOutputPoint::~CStepperOutputPoint() = default;

void CStepperOutputPoint::resolveInputs()
{
    m_helper.readAttributes(*this);
    readUnsigned("SynchStep", m_synchStep);
    const bool hasReduction = readFloat("Reduction", m_reduction);
    CInputExpression::resolveInputs();
    const bool hasMin = readFloat("MinValue", m_minValue);
    const bool hasMax = readFloat("MaxValue", m_maxValue);
    if (hasReduction && !(m_reduction > 0.0)) {
        reportError("Reduction must be above 0");
    }
    if (hasMin && hasMax && !(m_minValue <= m_maxValue)) {
        reportError("MaxValue lies below MinValue");
    }
}

bool CStepperOutputPoint::registerPoints()
{
    const bool registered = m_helper.registerPoint(static_cast<IOPI::IIOPoint*>(this), *this);
    return CInputExpression::registerPoints() && registered;
}

bool CStepperOutputPoint::moveUntilInput(int endCondition, IOPI::IDigitalInput* sensor, IStepperMotionDoneCB* callback)
{
    if (!m_listener.hasStrategy()) {
        return false;
    }
    std::int32_t stepsAfterEdge = 0;
    if (!m_listener.runUntilInput(endCondition, sensor, stepsAfterEdge)) {
        return false;
    }
    if (callback != nullptr) {
        callback->onMotionDone(true, stepsAfterEdge);
    }
    return true;
}

bool CStepperOutputPoint::startMotion(IOPI::IInterruptCB* callback)
{
    if (!m_listener.hasStrategy()) {
        return false;
    }
    const bool done = m_listener.run();
    if (done && callback != nullptr) {
        callback->onInterrupt();
    }
    return done;
}

bool CStepperOutputPoint::prepareMotion(std::int32_t steps, std::int32_t timeUs)
{
    if (m_rampStrategy.isNull()) {
        return false;
    }
    m_listener.prepare(m_rampStrategy, steps > 0, steps, timeUs);
    return true;
}

void CStepperOutputPoint::setRampStrategy(MMU::CRcPtr<IOPI::IStepperRampStrategy> strategy)
{
    m_rampStrategy = strategy;
}

void CStepperOutputPoint::setStopInput(int edge, IOPI::IDigitalInput* input)
{
    m_stopEdge = edge;
    m_stopInput = input;
    m_stepTableRunning = true;
    if (input != nullptr) {
        input->check();
        input->open();
        m_stopInputValue = readInput(*input);
    }
}

bool CStepperOutputPoint::runStepTable(IOPI::IInterruptCB* callback, const IOPI::CStepWordList& stepTable, int stepKind,
                                       int, bool direction, std::uint32_t repeatCount, bool setPhase, int phase, int,
                                       int)
{
    if (setPhase) {
        m_phase = phase;
        positionFromPhase();
    }
    const std::uint64_t steps = static_cast<std::uint64_t>(repeatCount) * stepTable.size();
    for (std::uint64_t i = 0; i < steps; ++i) {
        stepTableStep(stepKind, direction);
    }
    if (callback != nullptr) {
        callback->onInterrupt();
    }
    return true;
}

void CStepperOutputPoint::setRampProfile(const IOPI::CStepperTimingProfile& profile)
{
    RampProfile built;
    const auto ticksOf = [this](std::uint32_t nanoseconds) {
        return static_cast<std::uint16_t>(static_cast<std::uint32_t>(nanoseconds / m_tickLength));
    };
    for (std::uint32_t time : profile.getAccelerationStepTimes()) {
        built.accelerationTicks.push_back(ticksOf(time));
        built.accelerationTime += time / 1000;
    }
    for (std::uint32_t time : profile.getDecelerationStepTimes()) {
        built.decelerationTicks.push_back(ticksOf(time));
        built.decelerationTime += time / 1000;
    }
    TCSI_ASSERT(built.accelerationTicks.size() <= kMaxProfileEntries &&
                built.decelerationTicks.size() <= kMaxProfileEntries);
    built.constantTicks = ticksOf(profile.getConstantStepTime());
    built.constantTime = profile.getConstantStepTime() / 1000;
    built.totalCount = static_cast<std::uint16_t>(built.accelerationTicks.size() + built.decelerationTicks.size() + 1);
    if (built.totalCount > 1) {
        m_rampProfiles[built.totalCount] = built;
    } else {
        m_halfConstantStepTime = static_cast<std::uint32_t>(built.constantTicks * m_tickLength / 1000) / 2;
        m_constantProfile = std::make_unique<RampProfile>(built);
    }
    mergeStepTimes();
}

void CStepperOutputPoint::getMotionTime(PARI::CNullableValue<std::uint32_t>& result, std::uint16_t quarterSteps,
                                        int mode, int, std::uint16_t quarterStepsOver)
{
    TCSI_ASSERT(mode == 1);
    const std::size_t halfSteps = quarterSteps / 2;
    std::uint32_t base = 0;
    if (halfSteps < m_stepTimes.size()) {
        base = m_stepTimes[halfSteps];
    } else {
        const RampProfile* longest =
            !m_rampProfiles.empty() ? &m_rampProfiles.rbegin()->second : m_constantProfile.get();
        TCSI_ASSERT(longest != nullptr);
        const std::uint32_t last = m_stepTimes.empty() ? 0 : m_stepTimes.back();
        base = last + static_cast<std::uint32_t>(halfSteps - m_stepTimes.size() + 1) * longest->constantTime;
    }
    const std::uint32_t time = base + m_halfConstantStepTime * quarterStepsOver + 2 * m_halfConstantStepTime;
    g_trace.line(TCSI::kTraceInfo, "getMotionTime: aQuarterSteps=" + std::to_string(quarterSteps) +
                                       " aQuarterStepsOver=" + std::to_string(quarterStepsOver) +
                                       " calculatedTime=" + std::to_string(time));
    result = PARI::CNullableValue<std::uint32_t>(time);
}

bool CStepperOutputPoint::startStepTable(const IOPI::CStepWordList& stepTable, int stepKind, int reserved1,
                                         bool direction, std::uint32_t repeatCount, bool setPhase, int phase,
                                         int reserved2, int reserved3)
{
    return runStepTable(m_motionDoneCB, stepTable, stepKind, reserved1, direction, repeatCount, setPhase, phase,
                        reserved2, reserved3);
}

PARI::CNullableValue<std::uint32_t>& CStepperOutputPoint::prepareSteps(PARI::CNullableValue<std::uint32_t>& result,
                                                                       std::uint16_t count, int mode, bool direction,
                                                                       std::uint16_t settleSteps)
{
    m_stepCount = count;
    m_stepMode = mode;
    m_stepDirection = direction;
    m_settleSteps = settleSteps;
    result = PARI::CNullableValue<std::uint32_t>(static_cast<std::uint32_t>(count) * 16);
    return result;
}

bool CStepperOutputPoint::setMotionDoneCB(IOPI::IInterruptCB* callback)
{
    m_motionDoneCB = callback;
    return true;
}

void CStepperOutputPoint::setTableEntry(int key, int value)
{
    m_tableEntries[key] = value;
}

void CStepperOutputPoint::runSteps()
{
    while (m_stepCount > 0 && stopCheck()) {
        if (m_phase % 2 != 0 || m_stepCount == 1 || m_stepMode == 2) {
            stepTableStep(IOPI::IExtendedStepper::kQuarterStep, m_stepDirection);
            m_stepCount -= 1;
        } else {
            stepTableStep(IOPI::IExtendedStepper::kHalfStep, m_stepDirection);
            m_stepCount -= 2;
        }
    }
    for (int i = 0; i < m_settleSteps && stopCheck(); ++i) {
        stepTableStep(IOPI::IExtendedStepper::kQuarterStep, m_stepDirection);
    }
    for (int i = 0; i < m_settleSteps && stopCheck(); ++i) {
        stepTableStep(IOPI::IExtendedStepper::kQuarterStep, !m_stepDirection);
    }
    if (m_motionDoneCB != nullptr) {
        m_motionDoneCB->onInterrupt();
    }
}

bool CStepperOutputPoint::moveByQuarterSteps(int quarterSteps)
{
    CExpressionLock lock;
    const double position = getPosition();
    const double held = std::clamp(position + quarterSteps / quarterStepsPerUnit(), m_minValue, m_maxValue);
    if (held == position && (held == m_minValue || held == m_maxValue)) {
        return false;
    }
    setPosition(held);
    return true;
}

void CStepperOutputPoint::positionFromPhase()
{
    CExpressionLock lock;
    const double perUnit = quarterStepsPerUnit();
    const auto n = static_cast<long long>(std::floor(getPosition() * perUnit + 0.5));
    const int p = wrapPhase(n + m_synchStep);
    int d = m_phase - p;
    if (d > kCycle / 2) {
        d -= kCycle;
    } else if (d < -kCycle / 2) {
        d += kCycle;
    }
    double x = static_cast<double>(n + d) / perUnit;
    // At an end of its travel the mechanism stays put, and the motor falls back by one cycle.
    if (x > m_maxValue) {
        d += d > 0 ? -kCycle : kCycle;
        x = static_cast<double>(n + d) / perUnit;
        TCSI_ASSERT(x >= m_minValue);
    } else if (x < m_minValue) {
        d += d > 0 ? -kCycle : kCycle;
        x = static_cast<double>(n + d) / perUnit;
        TCSI_ASSERT(x <= m_maxValue);
    }
    setPosition(x);
}

void CStepperOutputPoint::stepTableStep(int stepKind, bool direction)
{
    int quarterSteps = 0;
    switch (stepKind) {
    case IOPI::IExtendedStepper::kFullStep:
        quarterSteps = 4;
        break;
    case IOPI::IExtendedStepper::kHalfStep:
        quarterSteps = 2;
        break;
    case IOPI::IExtendedStepper::kQuarterStep:
        quarterSteps = 1;
        break;
    default:
        break;
    }
    m_phase = wrapPhase(static_cast<long long>(m_phase) + (direction ? quarterSteps : -quarterSteps));
    positionFromPhase();
}

bool CStepperOutputPoint::stopCheck()
{
    if (m_stopInput == nullptr) {
        TCSI_ASSERT(m_stopEdge < kRisingEdge || m_stopEdge > kEitherEdge);
        return m_stepTableRunning;
    }
    const std::int32_t v = readInput(*m_stopInput);
    if (showsEdge(m_stopEdge, m_stopInputValue, v)) {
        m_stepTableRunning = false;
    }
    m_stopInputValue = v;
    return m_stepTableRunning;
}

void CStepperOutputPoint::setPosition(double position)
{
    setInputValue(position);
}

double CStepperOutputPoint::getPosition() const
{
    CExpressionLock lock;
    return getInputValue();
}

// see NOTE 1
void CStepperOutputPoint::mergeStepTimes()
{
    std::size_t length = m_constantProfile != nullptr ? 1 : 0;
    for (const auto& [totalCount, profile] : m_rampProfiles) {
        length = std::max<std::size_t>(length, totalCount);
    }
    m_stepTimes.assign(length, 0);
    for (std::size_t k = 0; k < length; ++k) {
        std::uint64_t fastest = std::numeric_limits<std::uint64_t>::max();
        if (m_constantProfile != nullptr) {
            fastest = k * static_cast<std::uint64_t>(m_constantProfile->constantTime);
        }
        for (const auto& [totalCount, profile] : m_rampProfiles) {
            if (k + 1 >= totalCount) {
                const std::uint64_t time = std::uint64_t{profile.accelerationTime} + profile.decelerationTime +
                                           (k - (totalCount - 1u)) * std::uint64_t{profile.constantTime};
                fastest = std::min(fastest, time);
            }
        }
        const std::uint32_t before = k > 0 ? m_stepTimes[k - 1] : 0;
        if (fastest == std::numeric_limits<std::uint64_t>::max()) {
            fastest = before;
        }
        const auto limited = std::min<std::uint64_t>(fastest, std::numeric_limits<std::uint32_t>::max());
        m_stepTimes[k] = std::max(before, static_cast<std::uint32_t>(limited));
    }
}

} // namespace PFE

// NOTE 1: which earlier entries a new profile replaces is not fixed by the step generator's
// contract. The step times are rebuilt from every profile kept: entry k (half steps) is the
// fastest time any profile gives for k, where a profile with ramps gives one only from its own
// ramps' length on and the constant profile for any k, and never less than entry k - 1.
// NOTE 2: a strategy runs the constant part of a move as repetitions of one step, up to 255 a
// block, and a move may ask for up to 2^31 steps: step by step, the network would be updated with
// the same end position billions of times inside one call. Once the position stands at an end,
// a repetition would only update the network with the position it already has, so the rest of
// the block turns the phase at once; each further block costs one such check.
