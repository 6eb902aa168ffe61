// The packet protocol on the real program: started with --ps2-port 0, the machine's line uartPS2
// has its far end on a loopback port, and a test peer plays the external application there. It
// answers the machine's pings and is taken as connected, asks for the identification, reads the
// status flags and a parameter, writes a parameter (a PC subscribed on port 1 sees the change),
// runs a script by name, then falls silent and the machine drops the application.
#include "app/tests/RunningProgram.h"
#include "app/tests/TemporaryFolder.h"
#include "host_link/testsupport/PcLinkCodec.h"
#include "platform/TcpConnection.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

std::string ps2Bytes(std::initializer_list<int> values)
{
    std::string text;
    for (int value : values) text += static_cast<char>(value);
    return text;
}

const std::string kPs2Ping = ps2Bytes({0xAA, 0x00, 0x00, 0x01, 0x00});

// A package of the peer on the wire: small header, protocol, payload.
std::string ps2Package(int protocol, const std::string& payload)
{
    const auto length = static_cast<int>(payload.size());
    return ps2Bytes({0xAA, protocol, length / 128, length % 128}) + payload;
}

// The test's application at the far end of uartPS2: it frames the machine's packages, answers each
// ping of the machine with its own identification while it is talking, and keeps the others.
class Ps2Peer {
public:
    ~Ps2Peer() { close(); }

    bool connect(std::uint16_t port)
    {
        m_connection = platform::TcpConnection::connectLoopback(port);
        if (m_connection == nullptr) return false;
        m_reader = std::thread([this] { readLoop(); });
        return true;
    }
    void close()
    {
        if (m_connection != nullptr) m_connection->shutdown();
        if (m_reader.joinable()) m_reader.join();
    }
    void setTalking(bool talking) { m_talking.store(talking); }
    int pingsSeen() const { return m_pings.load(); }
    bool send(const std::string& bytes)
    {
        std::lock_guard lock(m_sendMutex);
        return m_connection->send(bytes.data(), static_cast<std::uint32_t>(bytes.size())) ==
               static_cast<std::int32_t>(bytes.size());
    }
    // The next package of the machine other than a ping, within the bound.
    std::optional<std::string> next(std::chrono::milliseconds bound = 20s)
    {
        std::unique_lock lock(m_mutex);
        if (!m_changed.wait_for(lock, bound, [&] { return !m_packages.empty(); })) return std::nullopt;
        std::string package = std::move(m_packages.front());
        m_packages.pop_front();
        return package;
    }
    // Sends the request and waits for the machine's answer.
    std::optional<std::string> ask(const std::string& request)
    {
        if (!send(request)) return std::nullopt;
        return next();
    }

private:
    void readLoop()
    {
        std::string buffer;
        char chunk[512];
        for (;;) {
            const std::int32_t count = m_connection->receive(chunk, sizeof(chunk));
            if (count <= 0) return;
            buffer.append(chunk, static_cast<std::size_t>(count));
            while (buffer.size() >= 4) {
                const std::size_t start = buffer.find('\xAA');
                if (start != 0) {
                    buffer.erase(0, start == std::string::npos ? buffer.size() : start);
                    continue;
                }
                const std::size_t length =
                    static_cast<unsigned char>(buffer[2]) * 128u + static_cast<unsigned char>(buffer[3]);
                if (buffer.size() < 4 + length) break;
                std::string package = buffer.substr(0, 4 + length);
                buffer.erase(0, 4 + length);
                if (package == kPs2Ping) {
                    ++m_pings;
                    // The application's identification: a CMP package of type 1.
                    if (m_talking.load()) send(ps2Package(0, ps2Bytes({0x08}) + "TESTAPP" + ps2Bytes({0})));
                    continue;
                }
                std::lock_guard lock(m_mutex);
                m_packages.push_back(std::move(package));
                m_changed.notify_all();
            }
        }
    }

    std::shared_ptr<platform::TcpConnection> m_connection;
    std::thread m_reader;
    std::atomic<bool> m_talking{true};
    std::atomic<int> m_pings{0};
    std::mutex m_sendMutex;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::string> m_packages;
};

// An SP request of session 0x1234 and the payload head of its reply.
std::string ps2Request(int command, const std::string& data)
{
    return ps2Package(1, ps2Bytes({0x24, 0x34, command}) + data);
}

std::string ps2ReplyHead(int command, int status)
{
    return ps2Bytes({0x24, 0x34, command | 0x40, status});
}

// The payload of a machine's package.
std::string payloadOf(const std::string& package)
{
    return package.size() >= 4 ? package.substr(4) : std::string();
}

std::string ps2Command(std::initializer_list<std::int32_t> fields)
{
    return pclink::encodeSignedValues(fields);
}

TEST(Ps2LinkEndToEnd, ATestPeerPlaysTheApplicationOnTheLoopbackPort)
{
    apptest::TemporaryFolder folder;
    const std::string root = (folder.path() / "machine").string();
    apptest::RunningProgram program(root, {"--ps2-port", "0"});
    ASSERT_TRUE(program.start());
    std::uint16_t port = 0;
    ASSERT_TRUE(kvdtest::waitUntil([&] {
        std::ifstream in(std::filesystem::path(root) / "work" / "ps2-link.port");
        unsigned value = 0;
        if (in >> value && value > 0 && value <= 65535) port = static_cast<std::uint16_t>(value);
        return port != 0;
    })) << program.output();
    EXPECT_TRUE(program.waitForOutput("the line uartPS2 listens on 127.0.0.1 port " + std::to_string(port)));

    // Taken as connected once it answers a ping.
    Ps2Peer peer;
    ASSERT_TRUE(peer.connect(port));
    ASSERT_TRUE(program.waitForOutput("Application: qm started")) << program.output();
    EXPECT_GE(peer.pingsSeen(), 1);
    EXPECT_EQ(program.output().find("Failed to load: qmscripts.zip|enter.xml"), std::string::npos)
        << "the factory's sample archive runs\n"
        << program.output();

    // The identification.
    std::optional<std::string> answer = peer.ask(kPs2Ping);
    ASSERT_TRUE(answer.has_value()) << program.output();
    EXPECT_EQ(*answer, ps2Bytes({0xAA, 0x00, 0x00, 0x09, 0x08}) + "TOLVANE" + ps2Bytes({0}));

    // The status flags: decimal text with its zero byte; the machine is busy outside the serial mode.
    answer = peer.ask(ps2Request(0, ps2Bytes({0, 0})));
    ASSERT_TRUE(answer.has_value()) << program.output();
    std::string payload = payloadOf(*answer);
    ASSERT_GE(payload.size(), 6u);
    EXPECT_EQ(payload.substr(0, 4), ps2ReplyHead(0, 0));
    EXPECT_EQ(payload.back(), '\0');
    EXPECT_NE(std::stoi(payload.substr(4)) & 16, 0) << "Busy";

    // A parameter: the sewing stitch count (KVD_STITCHES_TOTAL_SEWING), which the machine observer
    // keeps and publishes.
    constexpr int kStitches = 475;
    const std::string id = ps2Bytes({kStitches / 128, kStitches % 128});
    answer = peer.ask(ps2Request(0, id));
    ASSERT_TRUE(answer.has_value()) << program.output();
    payload = payloadOf(*answer);
    EXPECT_EQ(payload.substr(0, 4), ps2ReplyHead(0, 0));
    EXPECT_EQ(payload.back(), '\0');

    // A write, which a PC subscribed on port 1 sees.
    constexpr std::uint8_t kParameterPort = 1;
    ASSERT_TRUE(program.pc.send(kParameterPort, ps2Command({1, kStitches})));
    answer = peer.ask(ps2Request(1, id + "1234" + ps2Bytes({0})));
    ASSERT_TRUE(answer.has_value()) << program.output();
    EXPECT_EQ(payloadOf(*answer), ps2ReplyHead(1, 0)) << program.output();
    bool seen = false;
    while (!seen) {
        const std::optional<std::string> value = program.pc.receiveText(kParameterPort);
        if (!value.has_value()) break;
        seen = *value == "4 475 1234";
    }
    EXPECT_TRUE(seen) << program.output();
    answer = peer.ask(ps2Request(0, id));
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(payloadOf(*answer), ps2ReplyHead(0, 0) + "1234 " + ps2Bytes({0}));

    // A script by name, answered when it ends.
    std::ofstream(std::filesystem::path(root) / "V" / "ps2test.xml", std::ios::binary)
        << apptest::script(apptest::element("CCmdWait", "<TimeoutMs>200 </TimeoutMs>"));
    answer = peer.ask(ps2Request(2, "ps2test" + ps2Bytes({0})));
    ASSERT_TRUE(answer.has_value()) << program.output();
    EXPECT_EQ(payloadOf(*answer), ps2ReplyHead(2, 0)) << program.output();

    // Silent: within 3.5 s of the last sign of life the machine drops the application, and it
    // pings on to find it again.
    peer.setTalking(false);
    ASSERT_TRUE(program.waitForOutput("Application: qm terminated")) << program.output();
    EXPECT_EQ(program.output().find("Failed to load: qmscripts.zip|enter.xml"), std::string::npos);
    const int pings = peer.pingsSeen();
    EXPECT_TRUE(kvdtest::waitUntil([&] { return peer.pingsSeen() > pings; }));
    peer.close();
    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

} // namespace
