/*
 * Waits for a digital input to show a wanted value, looking once at execution and then at each
 * time-out of the command. A time-out here is one poll and not the end of the wait: onTimeout
 * looks again and starts the next one while time remains. The waited time is a sum of polling
 * periods, not a clock reading.
 */
#include "io/IOPI/commands/CCmdIOPDigitalInputCheckValue.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "serialisation/SERI/AddSimple.h"

#include <string>

namespace IOPI {

void CCmdIOPDigitalInputCheckValue::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdIOPDigitalInputCheckValue>);
}

CCmdIOPDigitalInputCheckValue::CCmdIOPDigitalInputCheckValue() = default;

CCmdIOPDigitalInputCheckValue::~CCmdIOPDigitalInputCheckValue() = default;

void CCmdIOPDigitalInputCheckValue::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
    SERI::addSimple(context, "Name", m_name);
    SERI::addSimple(context, "Value", m_value);
    SERI::addSimple(context, "PollingTimeMs", m_pollingTimeMs);
}

void CCmdIOPDigitalInputCheckValue::onPrepare()
{
    if (m_input == nullptr) {
        m_input = IDigitalInput::fromIOPoint(findRegisteredPoint(m_name));
        checkAndOpen(m_input);
    }
}

bool CCmdIOPDigitalInputCheckValue::showsValue()
{
    std::int32_t value = 0;
    // A refused read counts as the value not being shown, so the polling goes on through it.
    return m_input != nullptr && m_input->read(value) && value == m_value;
}

void CCmdIOPDigitalInputCheckValue::doExecute()
{
    if (m_input == nullptr) {
        notifyFailed("Invalid DigitalInput " + m_name);
        return;
    }
    // The timer takes no such time: the script is wrong, whether this run would poll or not.
    if (m_timeoutMs != 0 && m_pollingTimeMs <= 0) {
        notifyFailed("Polling time of " + std::to_string(m_pollingTimeMs) + " ms is not positive");
        return;
    }
    if (showsValue()) {
        notifySuccessful();
        return;
    }
    if (m_timeoutMs == 0) {
        notifyFailed();
        return;
    }
    // A command object that runs again must not inherit the time of its previous run.
    m_elapsedMs = 0;
    startTimeout(m_pollingTimeMs);
}

void CCmdIOPDigitalInputCheckValue::onTimeout()
{
    // Looking before adding up the time lets a value that appears at the last poll still succeed.
    if (showsValue()) {
        notifySuccessful();
        return;
    }
    // A negative TimeoutMs skips the count. With TimeoutMs 50 and PollingTimeMs 20 the sum goes
    // 20, 40, 60, and the third poll fails the run.
    if (m_timeoutMs > 0) {
        m_elapsedMs += m_pollingTimeMs;
        if (m_elapsedMs >= m_timeoutMs) {
            notifyFailed();
            return;
        }
    }
    startTimeout(m_pollingTimeMs);
}

} // namespace IOPI
