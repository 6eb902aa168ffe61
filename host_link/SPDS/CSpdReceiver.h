#pragma once
// The ports that a frame receiver delivers to, by port type: one port per type, in ascending
// type order. The table has no lock: ports are entered and removed while no traffic flows (the
// start-up and termination steps), or on the receiver's thread. The ports are borrowed.
#include <cstdint>
#include <map>

namespace SPDS {

class CProtokollPort;

class CSpdReceiver {
public:
    virtual ~CSpdReceiver() = default;

    // A null port or a second port of one type is a fatal error.
    void addPort(CProtokollPort* port);
    // A null port or a type without a port is a fatal error.
    void removePort(CProtokollPort* port);
    // The port of the type, or null.
    CProtokollPort* findPort(std::uint8_t type) const;

protected:
    CSpdReceiver() = default;
    CSpdReceiver(const CSpdReceiver&) = default;
    CSpdReceiver& operator=(const CSpdReceiver&) = default;

    const std::map<std::uint8_t, CProtokollPort*>& getPorts() const { return m_ports; }

private:
    std::map<std::uint8_t, CProtokollPort*> m_ports;
};

} // namespace SPDS
