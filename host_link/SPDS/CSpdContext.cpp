#include "host_link/SPDS/CSpdContext.h"

#include "host_link/SPDS/CProtokollPort.h"
#include "host_link/SPDS/CSpdReceiver.h"
#include "messaging/TCSI/assertionFailed.h"

namespace SPDS {

CSpdContext::~CSpdContext() = default;

void CSpdContext::removePort(CProtokollPort* port)
{
    TCSI_ASSERT(m_receiver != nullptr);
    TCSI_ASSERT(port != nullptr);
    {
        std::lock_guard lock(m_portsMutex);
        auto found = m_ports.find(port->getType());
        TCSI_ASSERT(found != m_ports.end() && found->second == port);
    }
    // The receiver first: once it let go, no frame reaches the port any more.
    m_receiver->removePort(port);
    std::lock_guard lock(m_portsMutex);
    m_ports.erase(port->getType());
}

std::unique_ptr<CProtokollPort> CSpdContext::createPort(std::uint8_t type, SPDI::IProtokollCB* callback)
{
    TCSI_ASSERT(callback != nullptr);
    TCSI_ASSERT(m_receiver != nullptr);
    TCSI_ASSERT(m_sender != nullptr);
    if (!holdsType(type)) {
        return nullptr;
    }
    auto port = std::make_unique<CProtokollPort>(type, callback, *m_sender);
    {
        std::lock_guard lock(m_portsMutex);
        TCSI_ASSERT(m_ports.count(type) == 0);
        m_ports.emplace(type, port.get());
    }
    m_receiver->addPort(port.get());
    return port;
}

void CSpdContext::addTypeRange(std::uint8_t lowest, std::uint8_t highest)
{
    m_ranges.push_back({highest, lowest});
}

void CSpdContext::collectOpenTypes(std::vector<std::uint8_t>& types) const
{
    std::lock_guard lock(m_portsMutex);
    for (const auto& entry : m_ports) {
        types.push_back(entry.first);
    }
}

void CSpdContext::cutOffPorts()
{
    std::lock_guard lock(m_portsMutex);
    for (const auto& entry : m_ports) {
        entry.second->cutOff();
    }
}

bool CSpdContext::holdsType(std::uint8_t type) const
{
    for (const CSpdTypeRange& range : m_ranges) {
        if (range.lowest <= type && type <= range.highest) {
            return true;
        }
    }
    return false;
}

} // namespace SPDS
