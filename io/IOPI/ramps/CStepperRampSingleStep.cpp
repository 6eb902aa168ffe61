#include "io/IOPI/ramps/CStepperRampSingleStep.h"

#include "io/IOPI/ramps/RampStrategySupport.h"
#include "messaging/TCSI/assertionFailed.h"

#include <cstdlib>
#include <limits>
#include <string>

namespace IOPI {

namespace {

// How far one step moves the position in a table of that many words, for a step divisor; 0 when
// the pair cannot be replayed. A 16-word table knows full, half and quarter steps; a 32-word
// table eighth steps too.
int strideOf(std::size_t tableSize, std::uint16_t divisor)
{
    if (tableSize != 16 && tableSize != 32) {
        return 0;
    }
    const int fullStep = static_cast<int>(tableSize) / 4;
    switch (divisor) {
    case 1:
    case 2:
    case 4:
        return fullStep / divisor;
    case 8:
        return tableSize == 32 ? 1 : 0;
    default:
        return 0;
    }
}

} // namespace

CStepperRampSingleStep::CStepperRampSingleStep() = default;

void CStepperRampSingleStep::endRepeat()
{
    if (m_failure == nullptr) {
        const int blockLength = m_stepCount - m_repeatStart;
        const long long total = m_stepCount + static_cast<long long>(blockLength) * (m_repeatCount - 1);
        if (blockLength > 0 && m_repeatCount > 1 && total > kCapacity) {
            fail("its repeated steps exceed the recording");
        } else {
            for (int repeat = 1; repeat < m_repeatCount; ++repeat) {
                for (int i = 0; i < blockLength; ++i) {
                    const Entry repeated = m_steps[static_cast<std::size_t>(m_repeatStart + i)];
                    m_steps[static_cast<std::size_t>(m_stepCount++)] = repeated;
                }
            }
        }
    }
    m_repeatCount = 0;
    m_repeatStart = 0;
}

void CStepperRampSingleStep::addTime(std::int32_t timeUs)
{
    if (m_failure != nullptr) {
        return;
    }
    if (m_stepCount == 0) {
        fail("a pause before the first step");
        return;
    }
    Entry& last = m_steps[static_cast<std::size_t>(m_stepCount - 1)];
    last.stepTimeUs = static_cast<std::uint16_t>(last.stepTimeUs + static_cast<std::uint16_t>(timeUs));
}

void CStepperRampSingleStep::toggleDirection()
{
    m_forward = !m_forward;
}

void CStepperRampSingleStep::beginRepeat(int count)
{
    m_repeatCount = count;
    m_repeatStart = m_stepCount;
}

void CStepperRampSingleStep::setCurrentTable(const std::vector<std::uint32_t>& table, std::uint16_t slot,
                                             IStepperRampStrategy*)
{
    if (slot >= kSlots) {
        fail("a current-table slot beyond the last");
        return;
    }
    m_tables[slot] = &table;
}

void CStepperRampSingleStep::addStep(std::uint16_t stepTimeUs)
{
    if (m_failure != nullptr) {
        return;
    }
    if (m_stepCount >= kCapacity) {
        fail("more steps than the recording holds");
        return;
    }
    const std::vector<std::uint32_t>* table = m_slot < kSlots ? m_tables[m_slot] : nullptr;
    if (const char* problem = checkStep(table, m_stepDivisor, m_nextItemIndex)) {
        fail(problem);
        return;
    }
    m_steps[static_cast<std::size_t>(m_stepCount++)] = {table, m_forward, m_stepDivisor,
                                                        static_cast<std::int16_t>(m_nextItemIndex), stepTimeUs};
    m_nextItemIndex = -1;
}

void CStepperRampSingleStep::useCurrentTable(std::uint16_t slot)
{
    m_slot = slot;
}

void CStepperRampSingleStep::useCurrentTableItemIndex(const std::uint32_t& index)
{
    // A position beyond any table is refused by the next step.
    m_nextItemIndex = index > 0x7fff ? 0x7fff : static_cast<std::int32_t>(index);
}

void CStepperRampSingleStep::setStepDivisor(std::uint16_t divisor)
{
    m_stepDivisor = divisor;
}

bool CStepperRampSingleStep::record(MMU::CRcPtr<IStepperRampStrategy> strategy, std::int32_t steps, std::int32_t timeUs)
{
    reset();
    m_strategy = strategy;
    if (m_strategy.isNull()) {
        return false;
    }
    m_forward = steps >= 0;
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    std::int32_t stepsLeft = steps < -kMost ? kMost : std::abs(steps);
    std::int32_t timeLeft = timeUs;
    m_strategy->calculate(stepsLeft, timeLeft, this);
    if (m_failure != nullptr) {
        traceError("CStepperRampSingleStep: the move of " + std::to_string(steps) + " steps by " +
                   describe(*m_strategy) + " is not recorded: " + m_failure);
        m_stepCount = 0;
        return false;
    }
    return stepsLeft == 0;
}

bool CStepperRampSingleStep::nextStep(int& phase, std::int32_t& value, std::uint16_t& stepTimeUs)
{
    if (m_replayPosition >= m_stepCount - 1) {
        const std::vector<std::uint32_t>* table = m_slot < kSlots ? m_tables[m_slot] : nullptr;
        if (table != nullptr && phase >= 0 && static_cast<std::size_t>(phase) < table->size()) {
            value = static_cast<std::int32_t>((*table)[static_cast<std::size_t>(phase)]);
        }
        return false;
    }
    const Entry& entry = m_steps[static_cast<std::size_t>(++m_replayPosition)];
    const int size = static_cast<int>(entry.table->size());
    if (entry.itemIndex >= 0) {
        phase = entry.itemIndex;
    } else {
        const int stride = strideOf(entry.table->size(), entry.divisor);
        TCSI_ASSERT(stride != 0); // addStep refuses such steps
        phase = ((phase + (entry.forward ? stride : -stride)) % size + size) % size;
    }
    value = static_cast<std::int32_t>((*entry.table)[static_cast<std::size_t>(phase)]);
    stepTimeUs = entry.stepTimeUs;
    return true;
}

void CStepperRampSingleStep::startDeceleration()
{
    if (m_replayPosition < 0) {
        return;
    }
    const std::uint16_t present = m_steps[static_cast<std::size_t>(m_replayPosition)].stepTimeUs;
    for (int i = m_stepCount - 1; i >= 0; --i) {
        if (m_steps[static_cast<std::size_t>(i)].stepTimeUs <= present) {
            m_replayPosition = i;
            return;
        }
    }
}

void CStepperRampSingleStep::reset()
{
    m_strategy = nullptr;
    m_forward = true;
    m_replayPosition = -1;
    m_stepCount = 0;
    m_nextItemIndex = -1;
    m_slot = 0;
    m_stepDivisor = 0;
    m_repeatCount = 0;
    m_repeatStart = 0;
    m_tables.fill(nullptr);
    m_failure = nullptr;
}

void CStepperRampSingleStep::fail(const char* reason)
{
    if (m_failure == nullptr) {
        m_failure = reason;
    }
}

const char* CStepperRampSingleStep::checkStep(const std::vector<std::uint32_t>* table, std::uint16_t divisor,
                                              std::int32_t itemIndex) const
{
    if (table == nullptr) {
        return "a step without a current table";
    }
    if (divisor == 0) {
        return "a step without a step divisor";
    }
    if (itemIndex >= 0) {
        return static_cast<std::size_t>(itemIndex) < table->size() ? nullptr : "a table position beyond its table";
    }
    return strideOf(table->size(), divisor) != 0 ? nullptr : "a step size that its current table does not know";
}

} // namespace IOPI
