#pragma once
// The in-process link for tests of the system on real threads: it notes in the test's log the ports
// it closes ("Link.close <port type>") and its own termination ("Link.terminate").
#include "framework/SYM/tests/SymTestSupport.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "host_link/SPDI/IProtokollPort.h"
#include "host_link/SPDS/testsupport/CInProcessProtokollMGR.h"

#include <string>

namespace spdtest {

class LoggingLink : public SPDS::CInProcessProtokollMGR {
public:
    explicit LoggingLink(symtest::Log& log) : m_log(log) {}
    void closePort(SPDI::IProtokollPort*& port) override
    {
        if (port != nullptr) {
            m_log.add("Link.close " + std::to_string(port->getType()));
        }
        CInProcessProtokollMGR::closePort(port);
    }
    void doTerminate() override { m_log.add("Link.terminate"); }

private:
    symtest::Log& m_log;
};

// Makes the link, registers it at the thread manager and installs it as the serial-protocol
// manager, as the start-up does; call while the system is built. The system owns it.
inline LoggingLink* installLoggingLink(symtest::Log& log)
{
    auto* link = new LoggingLink(log);
    link->registerAtThreadManager();
    SYMI::CManagerSingleton<SPDI::ISerialProtokollMGR>::setInstance(link);
    return link;
}

} // namespace spdtest
