// The line "uartPS2" and its loopback bridge: without a port it stays silent; with one, a peer on
// 127.0.0.1 gets what the machine writes and its bytes complete the machine's reads, one peer at
// a time (a second waits until the first goes), and a flood beyond the receive buffer is cut
// with a Warning.
#include "emulator/PFE/CPs2LinkOutputPoint.h"

#include "framework/testsupport/TraceCapture.h"
#include "io/IOPI/points/IUartDeviceCB.h"
#include "platform/TcpConnection.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using PFE::CPs2LinkOutputPoint;

class Ps2Callback : public IOPI::IUartDeviceCB {
public:
    void onStreamError(int) override {}
    void onDataReceived() override { ++received; }
    void onDataSent() override { ++sent; }
    std::atomic<int> received{0};
    std::atomic<int> sent{0};
};

// The bytes the peer receives within the bound, until count have come.
std::string receiveAtPeer(platform::TcpConnection& peer, std::size_t count)
{
    std::string bytes;
    peer.setReceiveTimeout(5000);
    char chunk[256];
    while (bytes.size() < count) {
        const std::int32_t got = peer.receive(chunk, sizeof(chunk));
        if (got <= 0) break;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    return bytes;
}

class Ps2Bridge : public ::testing::Test {
protected:
    void TearDown() override
    {
        point.reset();
        CPs2LinkOutputPoint::configureBridge({});
        std::error_code error;
        std::filesystem::remove(portFile, error);
    }
    void makePoint()
    {
        point = std::make_unique<CPs2LinkOutputPoint>();
        point->setCallback(&callback);
        point->registerPoints();
    }
    // The machine asks for count bytes into the buffer.
    void readInto(char* buffer, std::uint32_t count) { point->read(buffer, count); }
    void writeFromMachine(const std::string& bytes)
    {
        point->getStreamWriter()->write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    }

    std::string portFile =
        (std::filesystem::temp_directory_path() / ("kvd-ps2-" + std::to_string(::getpid()) + ".port")).string();
    Ps2Callback callback;
    std::unique_ptr<CPs2LinkOutputPoint> point;
};

TEST_F(Ps2Bridge, WithoutAPortTheLineIsSilent)
{
    makePoint();
    EXPECT_EQ(point->getBridgePort(), 0);
    writeFromMachine("\xAA\x00\x00\x01\x00");
    EXPECT_EQ(callback.sent.load(), 1) << "the write completes into the void";
    char buffer[4];
    readInto(buffer, 1);
    EXPECT_EQ(callback.received.load(), 0);
    EXPECT_FALSE(std::filesystem::exists(portFile));
}

TEST_F(Ps2Bridge, APeerOnTheLoopbackPortTalksWithTheMachineOneAtATime)
{
    std::uint16_t reported = 0;
    CPs2LinkOutputPoint::configureBridge(
        {0, portFile, [&](std::uint16_t port, const std::string&) { reported = port; }, {}});
    makePoint();
    const std::uint16_t port = point->getBridgePort();
    ASSERT_NE(port, 0);
    EXPECT_EQ(reported, port);
    std::ifstream file(portFile);
    int written = 0;
    file >> written;
    EXPECT_EQ(written, port);

    std::shared_ptr<platform::TcpConnection> first = platform::TcpConnection::connectLoopback(port);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(kvdtest::waitUntil([&] { return point->isPeerConnected(); }));
    // The peer's bytes complete a pending read, in pieces as they come.
    char buffer[8] = {};
    readInto(buffer, 3);
    ASSERT_EQ(first->send("\xAA\x01", 2), 2);
    ASSERT_EQ(first->send("\x00", 1), 1);
    ASSERT_TRUE(kvdtest::waitUntil([&] { return callback.received.load() == 1; }));
    EXPECT_EQ(std::string(buffer, 3), std::string("\xAA\x01\x00", 3));
    writeFromMachine(std::string("\xAA\x00\x00\x01\x00", 5));
    EXPECT_EQ(receiveAtPeer(*first, 5), std::string("\xAA\x00\x00\x01\x00", 5));

    // A second peer waits in the listener's backlog: its bytes come once the first has gone.
    std::shared_ptr<platform::TcpConnection> second = platform::TcpConnection::connectLoopback(port);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->send("\x07", 1), 1);
    readInto(buffer, 1);
    first->shutdown();
    first.reset();
    ASSERT_TRUE(kvdtest::waitUntil([&] { return callback.received.load() == 2; }));
    EXPECT_EQ(buffer[0], '\x07');
    writeFromMachine("\x05");
    EXPECT_EQ(receiveAtPeer(*second, 1), "\x05");
}

TEST_F(Ps2Bridge, ClosingForgetsThePeersBytesAndAFloodIsCutWithOneWarning)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    makePoint();
    const std::string flood(CPs2LinkOutputPoint::kReceiveBufferSize + 10, '\x01');
    point->putBytes(flood.data(), static_cast<std::uint32_t>(flood.size()));
    point->putBytes(flood.data(), 5);
    const std::string text = capture.text();
    const std::string warning = "uartPS2: the receive buffer is full, peer bytes dropped: ";
    EXPECT_NE(text.find(warning + "10"), std::string::npos) << text;
    EXPECT_EQ(text.find(warning), text.rfind(warning)) << "one Warning until a read makes room: " << text;
    point->close();
    char buffer[2];
    readInto(buffer, 1);
    EXPECT_EQ(callback.received.load(), 0) << "nothing buffered after close";
    point->putBytes("\x02", 1);
    EXPECT_EQ(callback.received.load(), 1);
    EXPECT_EQ(buffer[0], '\x02');
}

} // namespace
