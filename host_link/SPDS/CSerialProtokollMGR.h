#pragma once
// The serial-protocol manager of the PC link: it runs the framed protocol in two contexts on its
// own thread and opens the ports of the machine's components in them. "Main" runs on the TCP
// channel "comHostViaTcpIp" and serves the port types 0 to 79 and 89 to 255; "Monitor" runs on a
// channel carried in the messages of port 89 of "Main" and serves 80 to 88. The manager's own
// control port 0 answers the PC: value 3 (hello) with one message 1, type for every open port,
// those of "Main" first, each context in ascending order, and from then on it announces every
// port opened (1, type) and closed (2, type); value 4 is echoed, value 5 ignored, any other value
// traced as an error and ignored.
// Thread: its own (creation, the contexts, the control protocol and every port callback); ports
// are opened and closed from the users' threads. Created by the start-up; owned by its subsystem
// runner, which deletes it on its thread. Ports still open then are cut off the link and stay
// with their users.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "host_link/SPDI/IProtokollCB.h"
#include "host_link/SPDI/ISerialProtokollMGR.h"

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace SPDS {

class CCommunicationChannelProtokollPort;
class CProtokollPort;
class CSpdCommunicationChannelContext;

class CSerialProtokollMGR : public SYMI::CBasicSubSystemMGR<SPDI::ISerialProtokollMGR>, public SPDI::IProtokollCB {
public:
    static constexpr const char* kChannelName = "comHostViaTcpIp";
    static constexpr std::uint8_t kControlPort = 0;

    // Control values.
    static constexpr std::uint32_t kPortOpened = 1;
    static constexpr std::uint32_t kPortClosed = 2;
    static constexpr std::uint32_t kHello = 3;
    static constexpr std::uint32_t kEcho = 4;
    static constexpr std::uint32_t kIgnored = 5;

    CSerialProtokollMGR();
    // Stops being the published manager, cuts the ports still open off the link, then deletes
    // "Monitor", "Main", the carrier channel and the manager's two ports. On the manager's
    // thread, or after the framework has ended.
    ~CSerialProtokollMGR() override;

    // Builds the contexts on the manager's thread (the TCP channel listens from then on) and opens
    // the carrier and control ports. The channel missing from the IO-point registry is a fatal
    // error.
    void doCreateSubSystem() override;

    // The port of the type in the first context that serves it, announced to the PC after its
    // hello; null when no context serves the type (or before the creation). A type open already
    // or a null callback is a fatal error.
    SPDI::IProtokollPort* openPort(std::uint8_t type, SPDI::IProtokollCB* callback) override;
    // Announces the closing after the hello, takes the port out of its context, deletes it and
    // nulls the pointer (a caller that deletes the nulled pointer afterwards does no harm); a null
    // pointer does nothing. A port this manager did not open is a fatal error.
    void closePort(SPDI::IProtokollPort*& port) override;

    // The control port's callback: one control message per call. Manager's thread.
    void onConnectionFailed() override {}
    void onReceived() override;
    void onSent() override {}

private:
    // After the hello: tells the PC that the port of the type was opened or closed (kPortOpened,
    // kPortClosed).
    void announce(std::uint32_t change, std::uint8_t type);
    // One control message of the values on the control port.
    void sendControl(std::initializer_list<std::uint32_t> values);
    void answerHello();

    std::atomic<bool> m_handshake{false};
    std::unique_ptr<CCommunicationChannelProtokollPort> m_carrierChannel;
    // "Main", then "Monitor".
    std::vector<std::unique_ptr<CSpdCommunicationChannelContext>> m_contexts;
    SPDI::IProtokollPort* m_controlPort = nullptr;
    SPDI::IProtokollPort* m_carrierPort = nullptr;
};

} // namespace SPDS
