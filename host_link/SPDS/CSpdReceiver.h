#pragma once
// The ports that a frame receiver delivers to, by port type: one port per type, in ascending
// type order; the open ports of its context. Ports are entered and removed from the users' threads
// while frames may arrive, so the table is under a lock, which the receiver also holds while it
// hands a frame to a port: once removePort returned, no delivery to the port is under way. The
// lock is re-entrant, since a port user may open or close ports from its callback. The ports are
// borrowed.
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

namespace SPDS {

class CProtokollPort;

class CSpdReceiver {
public:
    virtual ~CSpdReceiver() = default;

    // A null port or a second port of one type is a fatal error.
    void addPort(CProtokollPort* port);
    // A null port or one that is not the port of its type here is a fatal error.
    void removePort(CProtokollPort* port);
    // The port of the type, or null.
    CProtokollPort* findPort(std::uint8_t type) const;
    // Appends the types of the ports in ascending order.
    void collectTypes(std::vector<std::uint8_t>& types) const;
    // Cuts every port off its sender (CProtokollPort::cutOff).
    void cutOffPorts();

protected:
    CSpdReceiver() = default;
    CSpdReceiver(const CSpdReceiver&) = delete;
    CSpdReceiver& operator=(const CSpdReceiver&) = delete;

    // Read them under the table's lock.
    const std::map<std::uint8_t, CProtokollPort*>& getPorts() const { return m_ports; }
    std::recursive_mutex& getTableMutex() const { return m_mutex; }

private:
    mutable std::recursive_mutex m_mutex;
    std::map<std::uint8_t, CProtokollPort*> m_ports;
};

} // namespace SPDS
