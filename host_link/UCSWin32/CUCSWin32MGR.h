#pragma once
// The holder of the TCP channel "comHostViaTcpIp" that stands in for the serial link to the PC:
// it makes the channel at creation, which registers itself as an IO point, and deletes it with
// itself. Thread: the start-up thread. One per process: created by the start-up after the IO-point
// registry and the framework, and deleted by its tear-down before the framework ends.
#include "host_link/UCSWin32/CCommunicationChannelTcpIp.h"

#include <cstdint>
#include <memory>
#include <string>

namespace UCSWin32 {

class CUCSWin32MGR {
public:
    static constexpr const char* kChannelName = "comHostViaTcpIp";
    static constexpr std::uint16_t kDefaultPort = 58099;

    // Creates the one instance with its channel on the port (0: one the host chooses); the
    // channel writes the port it listens on into the host file portFile when one is given, and
    // tells the reports, where given, that it listens or that an opening cannot listen (see
    // CCommunicationChannelTcpIp::ListenReports). A second instance is a fatal error.
    static void createInstance(std::uint16_t port = kDefaultPort, const std::string& portFile = {},
                               CCommunicationChannelTcpIp::ListenReports reports = {});
    // Deletes the instance; none is a fatal error.
    static void deleteInstance();
    // The instance, or null.
    static CUCSWin32MGR* existingInstance();

    CUCSWin32MGR(const CUCSWin32MGR&) = delete;
    CUCSWin32MGR& operator=(const CUCSWin32MGR&) = delete;

    CCommunicationChannelTcpIp* getChannel() const { return m_channel.get(); }

private:
    CUCSWin32MGR(std::uint16_t port, const std::string& portFile, CCommunicationChannelTcpIp::ListenReports reports);
    ~CUCSWin32MGR();

    std::unique_ptr<CCommunicationChannelTcpIp> m_channel;
};

} // namespace UCSWin32
