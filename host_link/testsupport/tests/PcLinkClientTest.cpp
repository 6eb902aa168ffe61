// The PC-side client on a real loopback connection, with the test playing the machine: messages
// of both contexts arrive by type while the client's reader thread takes the bytes, what the
// client sends is the framed form, a response of the interpreter cut over two messages is joined,
// receives end at their bound or when the machine closes, and a new connection starts clean.
#include "host_link/testsupport/PcLinkClient.h"

#include "platform/TcpConnection.h"
#include "platform/TcpListener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The machine's end: a listener on a free port and the connection it accepted.
class Machine {
public:
    Machine()
    {
        std::string error;
        m_listener = platform::TcpListener::listenLoopback(0, error);
    }
    ~Machine()
    {
        if (m_connection) m_connection->shutdown();
        if (m_listener) m_listener->shutdown();
    }
    std::uint16_t port() const { return m_listener ? m_listener->getPort() : 0; }
    bool accept()
    {
        std::string error;
        m_connection = m_listener->accept(error);
        return m_connection != nullptr && m_connection->setReceiveTimeout(20000);
    }
    bool send(const std::string& bytes)
    {
        return m_connection->send(bytes.data(), static_cast<std::uint32_t>(bytes.size())) ==
               static_cast<std::int32_t>(bytes.size());
    }
    // Exactly count bytes from the client, or what came before the bound passed.
    std::string receive(std::size_t count)
    {
        std::string bytes;
        char buffer[4096];
        while (bytes.size() < count) {
            const std::int32_t got = m_connection->receive(
                buffer, static_cast<std::uint32_t>(std::min(sizeof buffer, count - bytes.size())));
            if (got <= 0) break;
            bytes.append(buffer, static_cast<std::size_t>(got));
        }
        return bytes;
    }
    void close() { m_connection->shutdown(); }

private:
    std::shared_ptr<platform::TcpListener> m_listener;
    std::shared_ptr<platform::TcpConnection> m_connection;
};

TEST(PcLinkClient, ExchangesFramedMessagesWithTheMachineAndSeesItClose)
{
    Machine machine;
    ASSERT_NE(machine.port(), 0);
    pclink::PcLinkClient pc;
    ASSERT_TRUE(pc.connect(machine.port()));
    ASSERT_TRUE(machine.accept());

    // What the client sends is the framed form, a "Monitor" message inside a carrier.
    ASSERT_TRUE(pc.send(81, pclink::encodeValues({0})));
    const std::string monitorBytes = pclink::encodeMonitorMessage(81, pclink::encodeValues({0}));
    EXPECT_EQ(machine.receive(monitorBytes.size()), monitorBytes);
    ASSERT_TRUE(pc.sendText(6, "<Message TYPE=\"CNone\"></Message>"));
    const std::string gatewayBytes =
        pclink::encodeMessage(6, pclink::encodeString("<Message TYPE=\"CNone\"></Message>"));
    EXPECT_EQ(machine.receive(gatewayBytes.size()), gatewayBytes);

    // A response of the interpreter cut over two messages of port 2, a monitor answer and a
    // gateway text; each is taken by its type, not in the order of arrival.
    const std::string framed = "<Response_CSI>         4body</Response_CSI>";
    ASSERT_TRUE(machine.send(pclink::encodeMessage(2, framed.substr(0, 20)) +
                             pclink::encodeMessage(89, pclink::encodeMessage(81, pclink::encodeValues({1}))) +
                             pclink::encodeMessage(5, pclink::encodeString("forwarded")) +
                             pclink::encodeMessage(2, framed.substr(20))));
    EXPECT_EQ(pc.receiveText(5), "forwarded");
    EXPECT_EQ(pc.receive(81), pclink::encodeValues({1}));
    EXPECT_EQ(pc.receiveCsiResponse(), "body");

    // Nothing more of a type: the receive ends at its bound.
    EXPECT_EQ(pc.receive(7, 50ms), std::nullopt);
    EXPECT_FALSE(pc.isClosedByPeer());

    // The machine closes: a waiting receive ends at once, not at its bound.
    machine.close();
    const auto start = Clock::now();
    EXPECT_EQ(pc.receive(7, 60s), std::nullopt);
    EXPECT_LT(Clock::now() - start, 30s);
    EXPECT_TRUE(pc.isClosedByPeer());
}

TEST(PcLinkClient, MessageLongerThanTheReadBufferReachesAReceiveWaitingForIt)
{
    Machine machine;
    ASSERT_NE(machine.port(), 0);
    pclink::PcLinkClient pc;
    ASSERT_TRUE(pc.connect(machine.port()));
    ASSERT_TRUE(machine.accept());
    std::future<std::optional<std::string>> load = std::async(std::launch::async, [&] { return pc.receive(4); });

    // Over three reads of the client's buffer, with a control message between its frames.
    std::string file(3 * 256 * 1024 + 1000, '\0');
    for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<char>(i % 251);
    const std::vector<pclink::Frame> frames = pclink::splitMessage(4, file);
    std::string wire;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        wire += pclink::encodeFrame(frames[i]);
        if (i == frames.size() / 2) wire += pclink::encodeMessage(0, pclink::encodeValues({4}));
    }
    ASSERT_TRUE(machine.send(wire));
    EXPECT_EQ(load.get(), file);
    EXPECT_EQ(pc.receive(0), pclink::encodeValues({4}));
}

TEST(PcLinkClient, NewConnectionStartsWithoutWhatTheLastOneLeft)
{
    Machine machine;
    ASSERT_NE(machine.port(), 0);
    pclink::PcLinkClient pc;
    ASSERT_TRUE(pc.connect(machine.port()));
    ASSERT_TRUE(machine.accept());
    ASSERT_TRUE(machine.send(pclink::encodeMessage(0, pclink::encodeValues({4})) +
                             pclink::encodeMessage(0, pclink::encodeValues({4})) +
                             pclink::encodeFrame({2, false, "<Response_CSI>"})));
    EXPECT_EQ(pc.receive(0), pclink::encodeValues({4}));

    ASSERT_TRUE(pc.connect(machine.port()));
    ASSERT_TRUE(machine.accept());
    EXPECT_FALSE(pc.isClosedByPeer());
    ASSERT_TRUE(machine.send(pclink::encodeMessage(2, "         2ok</Response_CSI>") +
                             pclink::encodeMessage(0, pclink::encodeValues({1, 0}))));
    EXPECT_EQ(pc.receive(0), pclink::encodeValues({1, 0})) << "the echo left unread went with the old connection";
    // Sent before the echo on the same connection, the rest of the response has arrived too.
    EXPECT_EQ(pc.receiveCsiResponse(0ms), std::nullopt) << "so did the start of a response";

    pc.disconnect();
    EXPECT_FALSE(pc.isConnected());
    EXPECT_FALSE(pc.send(0, pclink::encodeValues({3})));
}

TEST(PcLinkClient, ConnectionRefusedBeforeTheMachineServedItIsMadeAgain)
{
    Machine machine;
    ASSERT_NE(machine.port(), 0);
    pclink::PcLinkClient pc;
    std::future<bool> served = std::async(std::launch::async, [&] { return pc.connectServed(machine.port()); });

    // The first connection goes unanswered: the machine closes it as when it listens anew.
    ASSERT_TRUE(machine.accept());
    machine.close();
    ASSERT_TRUE(machine.accept());
    const std::string echo = pclink::encodeMessage(0, pclink::encodeValues({4}));
    EXPECT_EQ(machine.receive(echo.size()), echo);
    ASSERT_TRUE(machine.send(pclink::encodeMessage(0, pclink::encodeValues({1, 81})) + echo));
    EXPECT_TRUE(served.get());
    EXPECT_FALSE(pc.isClosedByPeer());
}

} // namespace
