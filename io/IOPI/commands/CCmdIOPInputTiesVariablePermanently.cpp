/*
 * Turns the readings of a circular input into a running sum that can pass the end of the input's
 * range. Preparation fixes the range, the first read of a run sets the reference value, and each
 * poll adds the signed step since the last good reading. The sum is limited and then written to
 * the session variable.
 */
#include "io/IOPI/commands/CCmdIOPInputTiesVariablePermanently.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "io/IOPI/points/IAnalogInput.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "serialisation/SERI/AddSimple.h"

namespace IOPI {

namespace {

// The positions of a machine-position point: one turn of the main shaft.
constexpr std::int64_t kPositionUpper = 143;
constexpr std::int64_t kPositionLower = 0;
// The mode in which an analog input is read.
constexpr int kAnalogMode = 3;

} // namespace

void CCmdIOPInputTiesVariablePermanently::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName,
                                                      &CMDI::cmdCreatorOf<CCmdIOPInputTiesVariablePermanently>);
}

CCmdIOPInputTiesVariablePermanently::CCmdIOPInputTiesVariablePermanently() = default;

CCmdIOPInputTiesVariablePermanently::~CCmdIOPInputTiesVariablePermanently() = default;

void CCmdIOPInputTiesVariablePermanently::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Name", m_name);
    SERI::addSimple(context, "Variable", m_variable);
    SERI::addSimple(context, "PollingTimeMs", m_pollingTimeMs);
    SERI::addSimple(context, "InitialValue", m_initialValue);
    SERI::addSimple(context, "RangeMin", m_rangeMin);
    SERI::addSimple(context, "RangeMax", m_rangeMax);
}

void CCmdIOPInputTiesVariablePermanently::onPrepare()
{
    findInput(false);
    if (m_position != nullptr) {
        m_rangeUpper = kPositionUpper;
        m_rangeLower = kPositionLower;
        return;
    }
    // With no input found the range stays as it was, which does no harm because readInput then
    // refuses before the range is used.
    INumericIOPoint* numeric = m_digitalInput;
    if (numeric == nullptr) {
        numeric = m_analogInput;
    }
    if (numeric != nullptr) {
        m_rangeUpper = numeric->getRangeMax();
        m_rangeLower = numeric->getRangeMin();
    }
}

bool CCmdIOPInputTiesVariablePermanently::readFirst()
{
    // Taking a fresh reference at each run keeps movement between two runs out of the sum.
    if (!readInput(m_lastValue, kAnalogMode)) {
        return false;
    }
    // Writes the starting sum at once, plus any change since the read just above.
    poll();
    return true;
}

void CCmdIOPInputTiesVariablePermanently::poll()
{
    std::int32_t value = 0;
    if (!readInput(value, kAnalogMode)) {
        return;
    }
    if (value != m_lastValue) {
        // The short way round the range: half of it or less forward, else backward.
        const std::int64_t span = m_rangeUpper - m_rangeLower + 1;
        const std::int64_t half = span / 2;
        // Widened to 64 bits before subtracting, so that distant 32-bit values cannot overflow.
        // For span 144 and half 72, going from 0 to 143 gives 143, which is above 72 and becomes
        // -1; going from 10 to 5 gives -5, then 139, then -5 again.
        std::int64_t step = static_cast<std::int64_t>(value) - m_lastValue;
        if (step < 0) {
            step += span;
        }
        if (step > half) {
            step -= span;
        }
        m_initialValue += static_cast<double>(step);
        // Overshoot is dropped, so a step back from a limit shows at once.
        if (m_initialValue > m_rangeMax) {
            m_initialValue = m_rangeMax;
        } else if (!(m_initialValue >= m_rangeMin)) {
            m_initialValue = m_rangeMin;
        }
    }
    // Written even without a change, which restores the variable if something else has set it.
    writeVariable(m_initialValue);
    m_lastValue = value;
}

} // namespace IOPI
