#include "host_link/UCSWin32/CCommunicationChannelTcpIp.h"

#include "framework/statecharts/FWK.h"
#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTickTimer.h"
#include "framework/statecharts/testsupport/FwThreadRunners.h"
#include "framework/testsupport/TraceCapture.h"
#include "host_link/UCSWin32/CUCSWin32MGR.h"
#include "io/IOPI/points/ICommunicationChannelCB.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "io/IOPMgr/CIOPointMGR.h"
#include "messaging/TCS/CConsoleTraceController.h"
#include "messaging/TCSI/ITraceController.h"
#include "platform/TcpConnection.h"
#include "platform/TcpListener.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using UCSWin32::CCommunicationChannelTcpIp;
namespace fs = std::filesystem;

// The channel's client: records what it hears, from whichever thread it hears it.
class RecordingClient : public IOPI::ICommunicationChannelCB {
public:
    // clang-format off
    void onConnected() override { record([this] { ++connected; }); }
    void onDisconnected() override { record([this] { ++disconnected; }); }
    void onReceived(int count) override { record([this, count] { received.push_back(count); }); }
    void onSent(int count) override { record([this, count] { sent.push_back(count); }); }
    void onTransmissionError() override { record([this] { ++errors; }); }
    // clang-format on

    // Waits until the condition, read under the client's lock, holds; false after the bound.
    bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds bound = kvdtest::kWaitBound)
    {
        return kvdtest::waitUntil(
            [&] {
                std::lock_guard lock(m_mutex);
                return condition();
            },
            bound);
    }
    template <class T>
    T read(const T& value)
    {
        std::lock_guard lock(m_mutex);
        return value;
    }

    int connected = 0;
    int disconnected = 0;
    int errors = 0;
    std::vector<int> received;
    std::vector<int> sent;

private:
    void record(const std::function<void()>& change)
    {
        std::lock_guard lock(m_mutex);
        change();
    }

    std::mutex m_mutex;
};

// Stands for the serial protocol's frame sender on a thread of its own: it sends a buffer and
// gives up on the connection, closing the channel, when the send is not reported within 10000 ms
// of machine time.
class SendWatch : public FwReactive {
public:
    static constexpr std::int32_t kSendTimeoutMs = 10000;
    static constexpr std::int32_t kTimeoutId = 1;

    SendWatch(FwThread* thread, CCommunicationChannelTcpIp& channel) : FwReactive(thread), m_channel(channel) {}

    // On the watch's thread.
    bool startSend(const void* data, std::uint32_t length)
    {
        if (!m_channel.send(data, length)) {
            return false;
        }
        getThread()->scheduleTimeout(kSendTimeoutMs, kTimeoutId, this);
        return true;
    }

    std::int32_t handleEvent(FwEvent* event) override
    {
        if (event->getId() != FwEvent::kTimeoutEventId) {
            return kNotConsumed;
        }
        closed = m_channel.close();
        return kConsumed;
    }

    // Written on the watch's thread, read after a run on that thread.
    bool closed = false;

private:
    CCommunicationChannelTcpIp& m_channel;
};

// The framework on a hand-driven tick of 10 ms, the IO-point registry, a temporary folder for the
// port file, and a channel on a port that the host chooses, with its client attached.
class TcpChannel : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FwTickTimerFactoryHook::install(&ticks));
        ASSERT_TRUE(FWK::init(0, nullptr, 10, 100, true));
        FWK::start(true);
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR);
        std::string pattern = (std::filesystem::temp_directory_path() / "kvd-ucs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        channel =
            std::make_unique<CCommunicationChannelTcpIp>("comHostViaTcpIp", 0, (folder / "pc-link.port").string());
        ASSERT_TRUE(channel->setCallback(&client));
    }
    void TearDown() override
    {
        channel.reset();
        FWK::end();
        runners.clear();
        IOPI::IIOPointMGR::deleteInstance();
        std::error_code error;
        fs::remove_all(folder, error);
    }

    // Opens the channel and connects a client to it.
    std::shared_ptr<platform::TcpConnection> openAndConnect()
    {
        EXPECT_TRUE(channel->open());
        EXPECT_EQ(channel->getState(), CCommunicationChannelTcpIp::kListening);
        const int before = client.read(client.connected);
        auto peer = platform::TcpConnection::connectLoopback(channel->getPort());
        EXPECT_NE(peer, nullptr);
        if (peer != nullptr) {
            EXPECT_TRUE(peer->setReceiveTimeout(10000));
        }
        EXPECT_TRUE(client.waitFor([&] { return client.connected == before + 1; }));
        return peer;
    }

    static inline FwManualTickTimerFactory ticks;
    fs::path folder;
    RecordingClient client;
    std::unique_ptr<CCommunicationChannelTcpIp> channel;
    fwtest::ThreadRunners runners;
};

std::string readAll(platform::TcpConnection& peer, std::size_t length)
{
    std::string bytes(length, '\0');
    std::size_t received = 0;
    while (received < length) {
        std::int32_t count = peer.receive(bytes.data() + received, static_cast<std::uint32_t>(length - received));
        if (count <= 0) {
            break;
        }
        received += static_cast<std::size_t>(count);
    }
    bytes.resize(received);
    return bytes;
}

std::string readFile(const fs::path& path)
{
    std::ifstream file(path);
    std::string text;
    std::getline(file, text);
    return text;
}

TEST_F(TcpChannel, IsTheRegisteredCommunicationChannelUntilItGoes)
{
    IOPI::IIOPoint* point = IOPI::IIOPointMGR::getInstance()->getIOPoint("comHostViaTcpIp");
    EXPECT_EQ(IOPI::ICommunicationChannel::fromIOPoint(point), channel.get());
    EXPECT_TRUE(channel->check());
    channel.reset();
    EXPECT_FALSE(IOPI::IIOPointMGR::getInstance()->isRegistered("comHostViaTcpIp"));
}

TEST_F(TcpChannel, ServesAClientWholeRequestsBothWaysAndWritesItsPortFile)
{
    auto peer = openAndConnect();
    ASSERT_NE(peer, nullptr);
    EXPECT_NE(channel->getPort(), 0);
    EXPECT_EQ(readFile(folder / "pc-link.port"), std::to_string(channel->getPort()));

    // A frame header that arrives in two pieces completes one request of exactly its length.
    char header[7] = {};
    ASSERT_TRUE(channel->receive(header, sizeof(header)));
    EXPECT_EQ(channel->getState(), CCommunicationChannelTcpIp::kReceiving);
    ASSERT_EQ(peer->send("\x02\x00\x01", 3), 3);
    ASSERT_EQ(peer->send("\x04\x00\x00\x00", 4), 4);
    ASSERT_TRUE(client.waitFor([&] { return client.received.size() == 1; }));
    EXPECT_EQ(client.read(client.received), std::vector<int>{7});
    EXPECT_EQ(std::string(header, 7), std::string("\x02\x00\x01\x04\x00\x00\x00", 7));

    // Receive and send run side by side; a large send is reported once, when all of it went. The
    // send is larger than the socket buffers of both ends can hold, so it is still under way when
    // the second send is tried.
    char next[4] = {};
    ASSERT_TRUE(channel->receive(next, sizeof(next)));
    const std::string answer(32 * 1024 * 1024, 'a');
    ASSERT_TRUE(channel->send(answer.data(), static_cast<std::uint32_t>(answer.size())));
    EXPECT_FALSE(channel->send(answer.data(), 1)) << "one send at a time";
    EXPECT_TRUE(readAll(*peer, answer.size()) == answer) << "the whole answer arrives";
    ASSERT_TRUE(client.waitFor([&] { return client.sent.size() == 1; }));
    EXPECT_EQ(client.read(client.sent), std::vector<int>{static_cast<int>(answer.size())});
    EXPECT_EQ(channel->getState(), CCommunicationChannelTcpIp::kReceiving);
    ASSERT_EQ(peer->send("next", 4), 4);
    ASSERT_TRUE(client.waitFor([&] { return client.received.size() == 2; }));
    EXPECT_EQ(std::string(next, 4), "next");
    EXPECT_EQ(channel->getState(), CCommunicationChannelTcpIp::kConnected);
    EXPECT_EQ(client.read(client.disconnected), 0);
}

TEST_F(TcpChannel, BytesInAnyPiecesReachRequestsOfAnyLengthWholeAndInOrder)
{
    auto peer = openAndConnect();
    ASSERT_NE(peer, nullptr);
    // Far more than the channel receives ahead, sent in pieces from one byte to more than the
    // ring holds, while the requests range from one byte (a frame split over many reads) to more
    // than the ring holds (a request served from several fillings of it) and headers and payloads
    // that arrive many to a piece.
    std::string stream(3u << 20, '\0');
    for (std::size_t i = 0; i < stream.size(); ++i) {
        stream[i] = static_cast<char>((i * 131 + i / 4099) & 0xFF);
    }
    std::thread sender([&peer, &stream] {
        const std::size_t pieces[] = {1, 2, 3, 7, 11, 1893, 1900, 65536, 300000};
        std::size_t sent = 0;
        for (std::size_t i = 0; sent < stream.size(); ++i) {
            const std::size_t length = std::min(pieces[i % std::size(pieces)], stream.size() - sent);
            if (peer->send(stream.data() + sent, static_cast<std::uint32_t>(length)) !=
                static_cast<std::int32_t>(length)) {
                return;
            }
            sent += length;
        }
    });
    const std::uint32_t requests[] = {7, 1886, 1, 1, 5, 7, 1893, 300000, 4096, 70000};
    std::string received;
    std::vector<int> expected;
    std::string buffer;
    for (std::size_t i = 0; received.size() < stream.size(); ++i) {
        const std::size_t left = stream.size() - received.size();
        const auto length = static_cast<std::uint32_t>(std::min<std::size_t>(requests[i % std::size(requests)], left));
        buffer.assign(length, '\0');
        expected.push_back(static_cast<int>(length));
        if (!channel->receive(buffer.data(), length) ||
            !client.waitFor([&] { return client.received.size() == expected.size(); })) {
            ADD_FAILURE() << "request " << i << " of " << length << " bytes not served after " << received.size();
            break;
        }
        received += buffer;
    }
    if (received.size() < stream.size()) {
        // Frees the sender, and the buffer of a request still pending.
        peer->shutdown();
        channel->close();
    }
    sender.join();
    EXPECT_EQ(client.read(client.received), expected) << "each request completes once, with its whole length";
    EXPECT_TRUE(received == stream) << "the bytes arrive as sent";
    EXPECT_EQ(client.read(client.disconnected), 0);
    EXPECT_EQ(channel->getState(), CCommunicationChannelTcpIp::kConnected);
}

TEST_F(TcpChannel, AFullRingSetsTheWorkerToWorkAgainOnlyOnceAQuarterOfItIsFree)
{
    auto peer = openAndConnect();
    ASSERT_NE(peer, nullptr);
    // A peer that sends faster than the user reads: the ring fills and the worker stops.
    constexpr std::size_t kRing = CCommunicationChannelTcpIp::kReceiveAheadBytes;
    std::string stream(4 * kRing, '\0');
    for (std::size_t i = 0; i < stream.size(); ++i) {
        stream[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    }
    std::thread sender([&peer, &stream] { peer->send(stream.data(), static_cast<std::uint32_t>(stream.size())); });
    std::string received;
    std::string buffer;
    auto take = [&](std::uint32_t length) {
        buffer.assign(length, '\0');
        const std::size_t before = client.read(client.received).size();
        if (!channel->receive(buffer.data(), length) ||
            !client.waitFor([&] { return client.received.size() == before + 1; })) {
            return false;
        }
        received += buffer;
        return true;
    };
    // The first request sets the worker to work; it receives until the ring is full. Waited for
    // outside the client's lock, since the channel calls the client under its own.
    ASSERT_TRUE(take(7));
    EXPECT_TRUE(kvdtest::waitUntil([&] { return channel->getBytesAhead() == kRing; }, kvdtest::kWaitBound));
    const std::uint32_t runs = channel->getReceiveAheadRuns();
    const std::size_t atFull = received.size();

    // Frames taken from the full ring, each as a header and then its payload: the worker stays
    // idle until a quarter of the ring is free, and is set to work once then.
    bool taken = true;
    while (taken && received.size() - atFull + 1893 < kRing / 4) {
        taken = take(7) && take(1886);
    }
    EXPECT_EQ(channel->getReceiveAheadRuns(), runs) << "the worker stays idle while less than a quarter is free";
    while (taken && received.size() - atFull < kRing / 4) {
        taken = take(7) && take(1886);
    }
    EXPECT_EQ(channel->getReceiveAheadRuns(), runs + 1) << "set to work once a quarter is free";

    // The rest arrives whole and in order.
    while (taken && received.size() < stream.size()) {
        taken = take(static_cast<std::uint32_t>(std::min<std::size_t>(1893, stream.size() - received.size())));
    }
    if (!taken) {
        peer->shutdown();
        channel->close();
    }
    sender.join();
    EXPECT_TRUE(received == stream) << "the bytes arrive as sent";
}

TEST_F(TcpChannel, WhatThePeerSentBeforeItLeftIsDeliveredAndOnlyTheReceiveAfterItEndsTheConnection)
{
    auto peer = openAndConnect();
    ASSERT_NE(peer, nullptr);
    ASSERT_EQ(peer->send("headerpayload", 13), 13);
    peer.reset();

    char header[6] = {};
    ASSERT_TRUE(channel->receive(header, sizeof(header)));
    ASSERT_TRUE(client.waitFor([&] { return client.received.size() == 1; }));
    char payload[7] = {};
    ASSERT_TRUE(channel->receive(payload, sizeof(payload)));
    ASSERT_TRUE(client.waitFor([&] { return client.received.size() == 2; }));
    EXPECT_EQ(std::string(header, 6) + std::string(payload, 7), "headerpayload");
    EXPECT_EQ(client.read(client.disconnected), 0);

    char more = 0;
    ASSERT_TRUE(channel->receive(&more, 1));
    ASSERT_TRUE(client.waitFor([&] { return client.disconnected == 1; }));
    EXPECT_EQ(client.read(client.received).size(), 2u);
    EXPECT_EQ(channel->getState(), CCommunicationChannelTcpIp::kClosed);
}

TEST_F(TcpChannel, BytesReceivedAheadAreReadyAndARequestOfThemIsServedBeforeReceiveReturns)
{
    auto peer = openAndConnect();
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(channel->getReadyBytes(), 0u) << "nothing received yet";
    ASSERT_EQ(peer->send("h0123456789", 11), 11);

    // The first request sets the worker to receive ahead; the rest then waits in the ring.
    char first = 0;
    ASSERT_TRUE(channel->receive(&first, 1));
    ASSERT_TRUE(client.waitFor([&] { return client.received.size() == 1; }));
    ASSERT_TRUE(kvdtest::waitUntil([&] { return channel->getBytesAhead() == 10; }, kvdtest::kWaitBound));
    EXPECT_EQ(channel->getReadyBytes(), 10u);

    char rest[10] = {};
    ASSERT_TRUE(channel->receive(rest, 4));
    EXPECT_EQ(client.read(client.received), (std::vector<int>{1, 4})) << "served on the caller's thread at once";
    EXPECT_EQ(channel->getReadyBytes(), 6u);
    ASSERT_TRUE(channel->receive(rest + 4, 6));
    EXPECT_EQ(client.read(client.received), (std::vector<int>{1, 4, 6}));
    EXPECT_EQ(std::string(1, first) + std::string(rest, 10), "h0123456789");

    // A receive waiting for bytes takes whatever comes, so none are ready for another.
    char more[4] = {};
    ASSERT_TRUE(channel->receive(more, sizeof(more)));
    EXPECT_EQ(channel->getReadyBytes(), 0u);
    ASSERT_EQ(peer->send("abcdef", 6), 6);
    ASSERT_TRUE(client.waitFor([&] { return client.received.size() == 4; }));
    EXPECT_EQ(std::string(more, 4), "abcd");
    ASSERT_TRUE(kvdtest::waitUntil([&] { return channel->getBytesAhead() == 2; }, kvdtest::kWaitBound));
    EXPECT_EQ(channel->getReadyBytes(), 2u);

    // None once the connection is gone.
    peer.reset();
    ASSERT_TRUE(channel->receive(more, 3));
    ASSERT_TRUE(client.waitFor([&] { return client.disconnected == 1; }));
    EXPECT_EQ(channel->getReadyBytes(), 0u);
}

TEST_F(TcpChannel, ASendTheSocketTakesAtOnceIsReportedBeforeSendReturns)
{
    auto peer = openAndConnect();
    ASSERT_NE(peer, nullptr);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(channel->send("frame", 5));
        EXPECT_EQ(client.read(client.sent).size(), static_cast<std::size_t>(i + 1)) << "on the caller's thread";
        EXPECT_EQ(channel->getState(), CCommunicationChannelTcpIp::kConnected);
    }
    EXPECT_EQ(readAll(*peer, 15), "frameframeframe");
}

TEST_F(TcpChannel, PeerClosingDuringAReceiveGivesOneDisconnectionAndTheNextClientIsServed)
{
    auto first = openAndConnect();
    ASSERT_NE(first, nullptr);
    char buffer[7] = {};
    ASSERT_TRUE(channel->receive(buffer, sizeof(buffer)));
    ASSERT_EQ(first->send("abc", 3), 3) << "part of a frame, then the peer goes";
    first.reset();
    ASSERT_TRUE(client.waitFor([&] { return client.disconnected == 1; }));
    EXPECT_EQ(channel->getState(), CCommunicationChannelTcpIp::kClosed);
    EXPECT_TRUE(client.read(client.received).empty()) << "no partial delivery";
    EXPECT_FALSE(channel->receive(buffer, sizeof(buffer))) << "closed until the client opens again";
    const std::uint16_t port = channel->getPort();

    // As the frame sender does: open again at once; the same port serves the next client.
    auto second = openAndConnect();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(channel->getPort(), port);
    EXPECT_EQ(client.read(client.connected), 2);
    ASSERT_TRUE(channel->receive(buffer, 2));
    ASSERT_EQ(second->send("ok", 2), 2);
    ASSERT_TRUE(client.waitFor([&] { return client.received.size() == 1; }));
    EXPECT_EQ(client.read(client.disconnected), 1) << "one disconnection only";
}

TEST_F(TcpChannel, PeerTakingNoDataForTenSecondsDuringASendIsCutOffAndTheChannelListensAgain)
{
    auto thread = new FwThread;
    thread->start();
    auto watch = std::make_unique<SendWatch>(thread, *channel);
    auto peer = openAndConnect();
    ASSERT_NE(peer, nullptr);
    char header[7] = {};
    ASSERT_TRUE(channel->receive(header, sizeof(header)));

    // The peer reads nothing: far more than the host's socket buffers hold blocks the send.
    const std::vector<char> bulk(32u << 20, 'm');
    bool started = false;
    const auto startSend = [&] { started = watch->startSend(bulk.data(), static_cast<std::uint32_t>(bulk.size())); };
    ASSERT_TRUE(runners.runOn(thread, startSend));
    ASSERT_TRUE(started);
    EXPECT_EQ(channel->getState(), CCommunicationChannelTcpIp::kReceivingAndSending);

    ticks.tick(999);
    ASSERT_TRUE(runners.runOn(thread, [] {}));
    EXPECT_EQ(client.read(client.disconnected), 0) << "9990 ms is not yet too long";
    EXPECT_EQ(channel->getState(), CCommunicationChannelTcpIp::kReceivingAndSending);

    ticks.tick(1);
    ASSERT_TRUE(client.waitFor([&] { return client.disconnected == 1; }));
    ASSERT_TRUE(runners.runOn(thread, [] {}));
    EXPECT_TRUE(watch->closed);
    EXPECT_EQ(channel->getState(), CCommunicationChannelTcpIp::kClosed);
    EXPECT_TRUE(client.read(client.sent).empty()) << "the cut-off send is never reported sent";
    EXPECT_TRUE(client.read(client.received).empty());

    auto second = openAndConnect();
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(channel->send("hi", 2));
    EXPECT_EQ(readAll(*second, 2), "hi");
    ASSERT_TRUE(client.waitFor([&] { return client.sent.size() == 1; }));
    EXPECT_EQ(client.read(client.disconnected), 1) << "the woken send and receive report nothing more";

    watch.reset();
    thread->queueEvent(new FwEvent(FwEvent::kEndThreadEventId), 0);
}

TEST_F(TcpChannel, TheClientHearsOfTheDisconnectionOnlyOnceNoWorkerIsInsideATransfer)
{
    // The client may release its buffers as soon as it hears that the connection ended, so the
    // channel reports it only when no worker is inside a socket call on them. The test holds the
    // send gate as a send worker inside a send would, until the worker that saw the peer go has
    // begun to close the channel and has had a while to report, which it must not.
    class CGatedChannel : public CCommunicationChannelTcpIp {
    public:
        using CCommunicationChannelTcpIp::CCommunicationChannelTcpIp;
        std::mutex& sendGate() { return m_sendGate; }
        std::atomic<bool> closing{false};

    protected:
        void doClose() override
        {
            closing = true;
            CCommunicationChannelTcpIp::doClose();
        }
    };
    channel.reset();
    auto gated = std::make_unique<CGatedChannel>("comHostViaTcpIp", 0);
    ASSERT_TRUE(gated->setCallback(&client));
    ASSERT_TRUE(gated->open());
    auto peer = platform::TcpConnection::connectLoopback(gated->getPort());
    ASSERT_NE(peer, nullptr);
    ASSERT_TRUE(client.waitFor([&] { return client.connected == 1; }));
    char buffer[7] = {};
    ASSERT_TRUE(gated->receive(buffer, sizeof(buffer)));

    std::unique_lock inside(gated->sendGate());
    peer.reset();
    EXPECT_TRUE(kvdtest::waitUntil([&] { return gated->closing.load(); })) << "the peer's end was not seen";
    // The worker waits at the gate, which nothing outside it shows: a report would come at once.
    EXPECT_FALSE(client.waitFor([&] { return client.disconnected == 1; }, std::chrono::milliseconds(200)))
        << "reported while a send was still under way";
    inside.unlock();
    EXPECT_TRUE(client.waitFor([&] { return client.disconnected == 1; }));
    gated.reset();
}

TEST_F(TcpChannel, ClosingWhileListeningIsSilentAndWhileConnectedReportsBeforeCloseReturns)
{
    ASSERT_TRUE(channel->open());
    const std::uint16_t port = channel->getPort();
    ASSERT_TRUE(channel->close());
    EXPECT_EQ(channel->getState(), CCommunicationChannelTcpIp::kClosed);
    EXPECT_EQ(platform::TcpConnection::connectLoopback(port), nullptr) << "nobody listens";

    auto peer = openAndConnect();
    ASSERT_NE(peer, nullptr);
    char buffer[7] = {};
    ASSERT_TRUE(channel->receive(buffer, sizeof(buffer)));
    ASSERT_TRUE(channel->close());
    EXPECT_EQ(client.read(client.disconnected), 1) << "reported on the closing thread";
    char byte = 0;
    EXPECT_EQ(peer->receive(&byte, 1), 0) << "the peer sees the end";
    EXPECT_EQ(client.read(client.connected), 1) << "the closed listener made no stray report";
    EXPECT_TRUE(client.read(client.received).empty());
}

TEST_F(TcpChannel, ASecondClientIsNotServedWhileOneIsConnectedAndRefusedWhenItEnds)
{
    auto first = openAndConnect();
    ASSERT_NE(first, nullptr);
    char buffer[7] = {};
    ASSERT_TRUE(channel->receive(buffer, sizeof(buffer)));
    // The host may take the second client into the backlog of one; nobody accepts it.
    auto second = platform::TcpConnection::connectLoopback(channel->getPort());
    first.reset();
    ASSERT_TRUE(client.waitFor([&] { return client.disconnected == 1; }));
    if (second != nullptr) {
        ASSERT_TRUE(second->setReceiveTimeout(10000));
        char byte = 0;
        EXPECT_LE(second->receive(&byte, 1), 0) << "refused when the listening socket closed";
    }
    EXPECT_EQ(client.read(client.connected), 1);
}

TEST_F(TcpChannel, GoesWhileConnectedWithBothRequestsPendingWithoutTellingItsClient)
{
    auto peer = openAndConnect();
    ASSERT_NE(peer, nullptr);
    char buffer[7] = {};
    ASSERT_TRUE(channel->receive(buffer, sizeof(buffer)));
    const std::vector<char> bulk(32u << 20, 'd');
    ASSERT_TRUE(channel->send(bulk.data(), static_cast<std::uint32_t>(bulk.size())));
    channel.reset();
    EXPECT_EQ(client.read(client.disconnected), 0);
    EXPECT_TRUE(client.read(client.sent).empty());
    char byte = 0;
    std::int32_t last = 1;
    while (last > 0) {
        last = peer->receive(&byte, 1);
    }
    EXPECT_EQ(last, 0) << "the peer sees the end after what was sent";
}

TEST_F(TcpChannel, ReportsOnceThatItListensWithThePortTheHostChoseAndThePortFile)
{
    std::vector<std::pair<std::uint16_t, std::string>> heard;
    const std::string portFile = (folder / "reported.port").string();
    auto reported = std::make_unique<CCommunicationChannelTcpIp>(
        "comReported", 0, portFile,
        CCommunicationChannelTcpIp::ListenReports{
            [&heard](std::uint16_t port, const std::string& file) { heard.emplace_back(port, file); }, {}});
    RecordingClient reportedClient;
    ASSERT_TRUE(reported->setCallback(&reportedClient));
    ASSERT_TRUE(reported->open());
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NE(heard[0].first, 0);
    EXPECT_EQ(heard[0].first, reported->getPort());
    EXPECT_EQ(heard[0].second, portFile);
    EXPECT_EQ(readFile(portFile), std::to_string(heard[0].first)) << "the file is written before the report";

    // A client comes and goes, and the channel listens again for the next: nothing more to tell.
    auto peer = platform::TcpConnection::connectLoopback(reported->getPort());
    ASSERT_NE(peer, nullptr);
    ASSERT_TRUE(reportedClient.waitFor([&] { return reportedClient.connected == 1; }));
    EXPECT_TRUE(reported->close());
    for (int opening = 0; opening < 2; ++opening) {
        EXPECT_TRUE(reported->open());
        EXPECT_TRUE(reported->close());
    }
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(TcpChannel, PortHeldByAnotherProgramIsTracedAndReportedAndTheChannelStaysClosed)
{
    std::string error;
    auto holder = platform::TcpListener::listenLoopback(0, error);
    ASSERT_NE(holder, nullptr) << error;
    // The opening runs on this thread, and so does the report.
    std::vector<std::pair<std::uint16_t, std::string>> reports;
    auto blocked = std::make_unique<CCommunicationChannelTcpIp>(
        "comBlocked", holder->getPort(), std::string(),
        CCommunicationChannelTcpIp::ListenReports{
            [&reports](std::uint16_t port, const std::string&) { reports.emplace_back(port, "listening"); },
            [&reports](std::uint16_t port, const std::string& reason) { reports.emplace_back(port, reason); }});
    RecordingClient blockedClient;
    ASSERT_TRUE(blocked->setCallback(&blockedClient));

    TCS::CConsoleTraceController console;
    TCSI::setTraceController(&console);
    kvdtest::TraceCapture capture;
    EXPECT_TRUE(blocked->open()) << "the user counts it open";
    const std::string text = capture.text();
    TCSI::setTraceController(nullptr);
    EXPECT_NE(text.find("Cannot listen for the PC on 127.0.0.1 port " + std::to_string(holder->getPort()) + ": bind:"),
              std::string::npos)
        << text;
    EXPECT_EQ(blocked->getState(), CCommunicationChannelTcpIp::kClosed);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, holder->getPort());
    EXPECT_EQ(reports[0].second.rfind("bind:", 0), 0u) << reports[0].second;

    // Once the port is free, a close and an open by the user listen, which is reported once: not
    // again for the openings that follow.
    const std::uint16_t port = holder->getPort();
    holder->shutdown();
    holder.reset();
    for (int opening = 0; opening < 3; ++opening) {
        EXPECT_TRUE(blocked->close());
        EXPECT_TRUE(blocked->open());
        EXPECT_EQ(blocked->getState(), CCommunicationChannelTcpIp::kListening);
    }
    EXPECT_TRUE(blocked->close());
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1], std::make_pair(port, std::string("listening")));
}

TEST(CUCSWin32MGR, HoldsTheRegisteredChannelOnTheDefaultPortForItsLifetime)
{
    static FwManualTickTimerFactory ticks;
    ASSERT_TRUE(FwTickTimerFactoryHook::install(&ticks));
    ASSERT_TRUE(FWK::init(0, nullptr, 10, 100, true));
    IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR);
    UCSWin32::CUCSWin32MGR::createInstance();
    CCommunicationChannelTcpIp* held = UCSWin32::CUCSWin32MGR::existingInstance()->getChannel();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->getPort(), 58099);
    EXPECT_EQ(IOPI::IIOPointMGR::getInstance()->getIOPoint("comHostViaTcpIp"), held);
    UCSWin32::CUCSWin32MGR::deleteInstance();
    EXPECT_EQ(UCSWin32::CUCSWin32MGR::existingInstance(), nullptr);
    EXPECT_FALSE(IOPI::IIOPointMGR::getInstance()->isRegistered("comHostViaTcpIp"));
    FWK::end();
}

} // namespace
