/*
 * Keeps the open ports in a map by number, under one lock, and gives the same port object to its
 * user through openPort and to the PC side through findPort. closePort removes, detaches and
 * deletes a port, while the destructor only detaches those left.
 */
#include "host_link/SPDS/testsupport/CInProcessProtokollMGR.h"

#include "host_link/SPDS/testsupport/CInProcessPort.h"
#include "host_link/SPDS/SpdsTrace.h"
#include "messaging/TCSI/assertionFailed.h"

namespace SPDS {

CInProcessProtokollMGR::CInProcessProtokollMGR() : CBasicSubSystemMGR({"SPD", 12}, g_trace) {}

CInProcessProtokollMGR::~CInProcessProtokollMGR()
{
    SYMI::CManagerSingleton<SPDI::ISerialProtokollMGR>::clearInstanceIf(this);
    std::lock_guard lock(m_mutex);
    for (auto& [number, port] : m_ports) {
        port->detach();
    }
}

SPDI::IProtokollPort* CInProcessProtokollMGR::openPort(std::uint8_t number, SPDI::IProtokollCB* callback)
{
    if (callback == nullptr) {
        return nullptr;
    }
    std::lock_guard lock(m_mutex);
    // An entry already there stays untouched: a second open of number 5 gets null and the first
    // user keeps the port.
    auto [entry, added] = m_ports.try_emplace(number, nullptr);
    if (!added) {
        return nullptr;
    }
    entry->second = new CInProcessPort(number, callback);
    return entry->second;
}

void CInProcessProtokollMGR::closePort(SPDI::IProtokollPort*& port)
{
    if (port == nullptr) {
        return;
    }
    CInProcessPort* closing = nullptr;
    {
        std::lock_guard lock(m_mutex);
        for (auto entry = m_ports.begin(); entry != m_ports.end(); ++entry) {
            if (entry->second == port) {
                closing = entry->second;
                m_ports.erase(entry);
                break;
            }
        }
    }
    TCSI_ASSERT(closing != nullptr);
    // The port has left the map by now, so findPort no longer returns it and its number can be
    // opened again.
    closing->detach();
    delete closing;
    port = nullptr;
}

CInProcessPort* CInProcessProtokollMGR::findPort(std::uint8_t number)
{
    std::lock_guard lock(m_mutex);
    auto found = m_ports.find(number);
    return found != m_ports.end() ? found->second : nullptr;
}

} // namespace SPDS
