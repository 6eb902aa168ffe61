/*
 * Copies the present value of an input to a session variable, once at the first read and again at
 * each poll. onPrepare settles which of four kinds the point is, readInput reads through the
 * pointer that was set, and copyInput writes the value. When the read fails, the variable keeps
 * its old value.
 */
#include "io/IOPI/CCmdIOPInputToVariablePermanently.h"

#include "commands/CMDI/ICmdFactory.h"
#include "io/IOPI/IAnalogInput.h"
#include "io/IOPI/IDigitalInput.h"
#include "io/IOPI/IMachinePosition.h"
#include "io/IOPI/ISpeedMeasuring.h"
#include "serialisation/SERI/AddSimple.h"

namespace IOPI {

void CCmdIOPInputToVariablePermanently::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdIOPInputToVariablePermanently>);
}

CCmdIOPInputToVariablePermanently::CCmdIOPInputToVariablePermanently() = default;

CCmdIOPInputToVariablePermanently::~CCmdIOPInputToVariablePermanently() = default;

void CCmdIOPInputToVariablePermanently::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Name", m_name);
    SERI::addSimple(context, "Variable", m_variable);
    SERI::addSimple(context, "PollingTimeMs", m_pollingTimeMs);
}

void CCmdIOPInputToVariablePermanently::onPrepare()
{
    // Looked up once, as every IO command's point.
    if (m_digitalInput != nullptr || m_analogInput != nullptr || m_position != nullptr || m_speed != nullptr) {
        return;
    }
    IIOPoint* point = findRegisteredPoint(m_name);
    // The kinds are tried in this order, so a point that fits several is read as the first. If
    // none fits, the pointers stay null: readInput answers false, and a later preparation repeats
    // the lookup.
    if ((m_digitalInput = IDigitalInput::fromIOPoint(point)) != nullptr) {
        checkAndOpen(m_digitalInput);
    } else if ((m_analogInput = IAnalogInput::fromIOPoint(point)) != nullptr) {
        checkAndOpen(m_analogInput);
    } else if ((m_position = IMachinePosition::fromIOPoint(point)) != nullptr) {
        checkAndOpen(m_position);
    } else if ((m_speed = ISpeedMeasuring::fromIOPoint(point)) != nullptr) {
        checkAndOpen(m_speed);
    }
}

bool CCmdIOPInputToVariablePermanently::readInput(std::int32_t& value)
{
    if (m_digitalInput != nullptr) {
        return m_digitalInput->read(value);
    }
    if (m_analogInput != nullptr) {
        return m_analogInput->read(value, 1);
    }
    if (m_position != nullptr) {
        return m_position->getPosition(value);
    }
    if (m_speed != nullptr) {
        // The speed is taken whatever the point answers.
        m_speed->getSpeed(value);
        return true;
    }
    return false;
}

bool CCmdIOPInputToVariablePermanently::copyInput()
{
    // The zero matters for a speed point: readInput answers true for it in any case, so this is
    // what gets written if getSpeed leaves the value alone.
    std::int32_t value = 0;
    if (!readInput(value)) {
        return false;
    }
    // Going through unsigned turns a negative reading into a large positive number: -1 is passed
    // on as 4294967295.
    writeVariable(static_cast<std::uint32_t>(value));
    return true;
}

bool CCmdIOPInputToVariablePermanently::readFirst()
{
    return copyInput();
}

void CCmdIOPInputToVariablePermanently::poll()
{
    // The result is dropped on purpose of the cycle: a failed poll is simply skipped and the next
    // one tries again. A failure is reported through readFirst alone.
    copyInput();
}

} // namespace IOPI
