#pragma once
// A PC on the link for tests that drive the real program: connects to the machine's port on
// 127.0.0.1, sends messages on a port type (cut into frames; a "Monitor" type's frames wrapped in
// carriers), and receives the machine's messages by port type. A reader thread takes the
// machine's bytes as they come, so the machine never waits on a PC that is busy elsewhere, and
// wakes a waiting receive when a message is complete; every receive waits at most the time given
// and answers none when it passed or the machine closed the connection first.
// Thread: the calls come from one test thread; the reader thread only feeds the demultiplexer.
#include "host_link/testsupport/PcLinkCodec.h"
#include "platform/testsupport/WaitUntil.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform {
class TcpConnection;
}

namespace pclink {

class PcLinkClient {
public:
    PcLinkClient() = default;
    ~PcLinkClient();
    PcLinkClient(const PcLinkClient&) = delete;
    PcLinkClient& operator=(const PcLinkClient&) = delete;

    // Connects to 127.0.0.1 at the port, dropping an earlier connection and what it left
    // unread; false when nobody accepts there.
    bool connect(std::uint16_t port);
    // Connects and waits until the machine answers an echo, so that the machine serves this
    // connection. A connection made while the machine still held the last one may be refused
    // when the machine listens anew; such a connection, or one refused at once, is made again
    // until the time given passed.
    bool connectServed(std::uint16_t port, std::chrono::milliseconds wait = kvdtest::kWaitBound);
    // Ends the connection and waits for the reader thread.
    void disconnect();
    bool isConnected() const { return m_connection != nullptr; }
    // Whether the machine closed the connection (or it failed) since it was made.
    bool isClosedByPeer() const;

    // Sends the message on the port type; a "Monitor" type goes inside carriers.
    bool send(std::uint8_t type, std::string_view message);
    // Sends bytes as they are, for tests of what the machine does with a broken stream.
    bool sendRaw(std::string_view bytes);
    // The oldest message of the type not taken yet, waiting for it at most the time given.
    std::optional<std::string> receive(std::uint8_t type, std::chrono::milliseconds wait = kvdtest::kWaitBound);

    // Port 0.
    bool sendHello() { return send(kControlType, encodeValues({kControlHello})); }
    bool sendEcho() { return send(kControlType, encodeValues({kControlEcho})); }
    // Sends a hello and then an echo, and collects the port notices that come before the echo's
    // answer: the answer to the hello. None when the echo's answer did not come in time or a
    // control message was neither.
    std::optional<std::vector<PortNotice>> helloNotices(std::chrono::milliseconds wait = kvdtest::kWaitBound);

    // Texts that travel as one string per message (the gateway, the variable requests).
    bool sendText(std::uint8_t type, std::string_view text) { return send(type, encodeString(text)); }
    // The text of the next message of the type; none when it did not come in time or held
    // something else than one string.
    std::optional<std::string> receiveText(std::uint8_t type, std::chrono::milliseconds wait = kvdtest::kWaitBound);

    // Port 2: a script in the interpreter's framing, and the body of its next response.
    bool sendCsiScript(std::string_view script);
    std::optional<std::string> receiveCsiResponse(std::chrono::milliseconds wait = kvdtest::kWaitBound);
    std::size_t malformedCsiResponses() const;

private:
    void readLoop(std::shared_ptr<platform::TcpConnection> connection);

    std::shared_ptr<platform::TcpConnection> m_connection;
    std::thread m_reader;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    // Guarded by m_mutex.
    LinkDemultiplexer m_link;
    CsiResponseParser m_csi;
    bool m_closed = false;
};

} // namespace pclink
