#include "host_link/SPDS/CSpdContext.h"

#include "host_link/SPDS/CProtokollPort.h"
#include "host_link/SPDS/CSpdReceiver.h"
#include "messaging/TCSI/assertionFailed.h"

namespace SPDS {

CSpdContext::~CSpdContext() = default;

void CSpdContext::removePort(CProtokollPort* port)
{
    TCSI_ASSERT(m_receiver != nullptr);
    m_receiver->removePort(port);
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
    m_receiver->addPort(port.get());
    return port;
}

void CSpdContext::addTypeRange(std::uint8_t lowest, std::uint8_t highest)
{
    m_ranges.push_back({highest, lowest});
}

void CSpdContext::collectOpenTypes(std::vector<std::uint8_t>& types) const
{
    TCSI_ASSERT(m_receiver != nullptr);
    m_receiver->collectTypes(types);
}

void CSpdContext::cutOffPorts()
{
    TCSI_ASSERT(m_receiver != nullptr);
    m_receiver->cutOffPorts();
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
