/*
 * Reports the crossings of one encoder edge to the trigger's receivers. resolve must succeed
 * first, since it sets the manager and the reactor that the other methods use. The first receiver
 * attaches the trigger to the reactor, and the last one to leave detaches it.
 */
#include "drives/UMS/CTrigger2Encoder.h"

#include "drives/UMS/CEncoder2Window.h"
#include "drives/UMS/UmsTrace.h"
#include "serialisation/SERI/AddSimple.h"

#include <algorithm>
#include <string>

namespace UMS {

void CWindowEncoderManager::CTrigger2Encoder::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Trigger", m_start);
}

bool CWindowEncoderManager::CTrigger2Encoder::resolve(CWindowEncoderManager* manager, const std::string& name)
{
    m_manager = manager;
    setName(name);
    m_inWindow = false;
    m_stop = m_start;
    // Edges count from 0: with 144 increments 143 is the last one accepted, and 144 is refused
    // before a reactor is looked up.
    if (m_start >= manager->getEncoderSize()) {
        g_trace.line(TCSI::kTraceError, "Trigger " + name + ": " + std::to_string(m_start) + " beyond the encoder's " +
                                            std::to_string(manager->getEncoderSize()) + " increments");
        return false;
    }
    m_length = 1;
    m_reactor = manager->getEncoder2Window(m_start);
    return true;
}

void CWindowEncoderManager::CTrigger2Encoder::onEncoder(std::uint32_t, bool forward)
{
    // A receiver gets true twice running when the shaft crosses forth and back; the direction, 1
    // or -1, tells the two apart.
    notifyReceivers(true, forward ? 1 : -1);
}

bool CWindowEncoderManager::CTrigger2Encoder::addReceiver(CWindowCB* receiver, bool notifyNow)
{
    const std::int32_t direction = m_manager->getDirection();
    if (m_receivers.empty()) {
        m_reactor->attachWindow(this, true);
    }
    m_receivers.push_back(receiver);
    if (notifyNow) {
        // An edge has no inside, so the immediate report says false.
        notifyReceivers(false, direction);
    }
    return true;
}

bool CWindowEncoderManager::CTrigger2Encoder::removeReceiver(CWindowCB* receiver)
{
    auto found = std::find(m_receivers.begin(), m_receivers.end(), receiver);
    if (found == m_receivers.end()) {
        return false;
    }
    m_receivers.erase(found);
    // Reached after a receiver was really erased, so an unknown one cannot detach the trigger.
    if (m_receivers.empty()) {
        m_reactor->attachWindow(this, false);
    }
    return true;
}

} // namespace UMS
