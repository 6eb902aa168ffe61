/*
 * Keeps the map from port type to port under one re-entrant lock, which each method here holds
 * until it returns. The map holds bare pointers, so a port must be removed before it is destroyed.
 */
#include "host_link/SPDS/CSpdReceiver.h"

#include "host_link/SPDS/CProtokollPort.h"
#include "messaging/TCSI/assertionFailed.h"

namespace SPDS {

void CSpdReceiver::addPort(CProtokollPort* port)
{
    TCSI_ASSERT(port != nullptr);
    std::lock_guard lock(m_mutex);
    // An entry already there is left untouched, so a second port of the type shows as added being
    // false.
    const bool added = m_ports.try_emplace(port->getType(), port).second;
    TCSI_ASSERT(added);
}

void CSpdReceiver::removePort(CProtokollPort* port)
{
    TCSI_ASSERT(port != nullptr);
    std::lock_guard lock(m_mutex);
    auto found = m_ports.find(port->getType());
    TCSI_ASSERT(found != m_ports.end() && found->second == port);
    m_ports.erase(found);
}

CProtokollPort* CSpdReceiver::findPort(std::uint8_t type) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_ports.find(type);
    // The lock ends with this return; the caller must know that the port stays open while it uses
    // the pointer.
    return found != m_ports.end() ? found->second : nullptr;
}

void CSpdReceiver::collectTypes(std::vector<std::uint8_t>& types) const
{
    std::lock_guard lock(m_mutex);
    for (const auto& entry : m_ports) {
        types.push_back(entry.first);
    }
}

void CSpdReceiver::cutOffPorts()
{
    std::lock_guard lock(m_mutex);
    for (const auto& entry : m_ports) {
        entry.second->cutOff();
    }
}

} // namespace SPDS
