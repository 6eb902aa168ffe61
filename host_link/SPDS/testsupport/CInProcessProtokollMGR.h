#pragma once
// A serial-protocol manager whose ports stay inside the process (CInProcessPort): tests play the
// PC through findPort. A port still open when the manager goes is cut off and stays with its
// user, who then deletes it. Thread: its own working thread (life cycle); ports are opened and
// closed from any thread.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "host_link/SPDI/ISerialProtokollMGR.h"

#include <cstdint>
#include <map>
#include <mutex>

namespace SPDS {

class CInProcessPort;

class CInProcessProtokollMGR : public SYMI::CBasicSubSystemMGR<SPDI::ISerialProtokollMGR> {
public:
    CInProcessProtokollMGR();
    // Stops being the published manager and cuts the ports still open off the link.
    ~CInProcessProtokollMGR() override;

    // Null when the number is open already or the callback is null.
    SPDI::IProtokollPort* openPort(std::uint8_t number, SPDI::IProtokollCB* callback) override;
    // A port this manager did not open is a fatal error.
    void closePort(SPDI::IProtokollPort*& port) override;

    // The open port with the number, or null: the PC side of the link for tests.
    CInProcessPort* findPort(std::uint8_t number);

private:
    std::mutex m_mutex;
    std::map<std::uint8_t, CInProcessPort*> m_ports;
};

} // namespace SPDS
