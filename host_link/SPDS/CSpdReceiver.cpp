#include "host_link/SPDS/CSpdReceiver.h"

#include "host_link/SPDS/CProtokollPort.h"
#include "messaging/TCSI/assertionFailed.h"

namespace SPDS {

void CSpdReceiver::addPort(CProtokollPort* port)
{
    TCSI_ASSERT(port != nullptr);
    std::lock_guard lock(m_mutex);
    const bool added = m_ports.try_emplace(port->getType(), port).second;
    TCSI_ASSERT(added);
}

void CSpdReceiver::removePort(CProtokollPort* port)
{
    TCSI_ASSERT(port != nullptr);
    std::lock_guard lock(m_mutex);
    const bool removed = m_ports.erase(port->getType()) == 1;
    TCSI_ASSERT(removed);
}

CProtokollPort* CSpdReceiver::findPort(std::uint8_t type) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_ports.find(type);
    return found != m_ports.end() ? found->second : nullptr;
}

} // namespace SPDS
