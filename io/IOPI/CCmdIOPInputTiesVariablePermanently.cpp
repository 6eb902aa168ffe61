/*
 * Follows the movement of an input and adds it to a running sum, which is held between m_rangeMin
 * and m_rangeMax and written to a session variable. onPrepare finds the point and the range in
 * which its values wrap. readFirst then takes the reference value, and poll adds the step since
 * the last value read. The order matters: poll measures from m_lastValue, and its wrapping needs
 * the range from onPrepare.
 */
#include "io/IOPI/CCmdIOPInputTiesVariablePermanently.h"

#include "commands/CMDI/ICmdFactory.h"
#include "io/IOPI/IAnalogInput.h"
#include "io/IOPI/IDigitalInput.h"
#include "io/IOPI/IMachinePosition.h"
#include "serialisation/SERI/AddSimple.h"

namespace IOPI {

namespace {

// The positions of a machine-position point: one turn of the main shaft.
constexpr std::int64_t kPositionUpper = 143;
constexpr std::int64_t kPositionLower = 0;

} // namespace

void CCmdIOPInputTiesVariablePermanently::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdIOPInputTiesVariablePermanently>);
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
    // Looked up once, as every IO command's point.
    if (m_digitalInput != nullptr || m_analogInput != nullptr || m_position != nullptr) {
        return;
    }
    IIOPoint* point = findRegisteredPoint(m_name);
    INumericIOPoint* numeric = nullptr;
    // The first kind that fits wins, and at most one of the three pointers ends up set. With none
    // set, readInput answers false and the next preparation looks again.
    if ((m_digitalInput = IDigitalInput::fromIOPoint(point)) != nullptr) {
        checkAndOpen(m_digitalInput);
        numeric = m_digitalInput;
    } else if ((m_analogInput = IAnalogInput::fromIOPoint(point)) != nullptr) {
        checkAndOpen(m_analogInput);
        numeric = m_analogInput;
    } else if ((m_position = IMachinePosition::fromIOPoint(point)) != nullptr) {
        checkAndOpen(m_position);
        m_rangeUpper = kPositionUpper;
        m_rangeLower = kPositionLower;
    }
    if (numeric != nullptr) {
        m_rangeUpper = numeric->getRangeMax();
        m_rangeLower = numeric->getRangeMin();
    }
}

bool CCmdIOPInputTiesVariablePermanently::readInput(std::int32_t& value)
{
    if (m_digitalInput != nullptr) {
        return m_digitalInput->read(value);
    }
    if (m_analogInput != nullptr) {
        return m_analogInput->read(value, 3);
    }
    if (m_position != nullptr) {
        return m_position->getPosition(value);
    }
    return false;
}

bool CCmdIOPInputTiesVariablePermanently::readFirst()
{
    if (!readInput(m_lastValue)) {
        return false;
    }
    // Reads the input again and writes the variable at once, normally with a step of zero. Should
    // this second read fail, the variable is not written yet but the result is still true.
    poll();
    return true;
}

void CCmdIOPInputTiesVariablePermanently::poll()
{
    std::int32_t value = 0;
    // A failed read keeps both the sum and m_lastValue, so the next good poll counts the movement
    // made in between.
    if (!readInput(value)) {
        return;
    }
    if (value != m_lastValue) {
        // The short way round the range: half of it or less forward, else backward.
        const std::int64_t span = m_rangeUpper - m_rangeLower + 1;
        const std::int64_t half = span / 2;
        // Widened to 64 bits because the difference of two 32-bit values may not fit in 32. With
        // the range 0 to 143, span is 144 and half is 72: from 140 to 5 the step is -135, then +9;
        // from 5 to 140 it is 135, then -9. Exactly 72 either way counts as forward.
        std::int64_t step = static_cast<std::int64_t>(value) - m_lastValue;
        if (step < 0) {
            step += span;
        }
        if (step > half) {
            step -= span;
        }
        // m_initialValue is the running sum as well as the configured start, so a later readFirst
        // carries on from the sum reached.
        m_initialValue += static_cast<double>(step);
        // Movement beyond a limit is dropped, not remembered: with a maximum of 100, a sum of 98
        // and a step of 5 give 100, and a following step of -2 gives 98.
        if (m_initialValue > m_rangeMax) {
            m_initialValue = m_rangeMax;
        } else if (!(m_initialValue >= m_rangeMin)) {
            m_initialValue = m_rangeMin;
        }
    }
    writeVariable(m_initialValue);
    m_lastValue = value;
}

} // namespace IOPI
