/*
 * Exercises the channel base class: client registration, opening and closing, and the tracking of
 * pending requests, through derived channels that play the transport. RecordingChannel logs the
 * hooks the base calls, and the test calls the notifications itself, so most cases run on one
 * thread and compare exact sequences. The ConnectedChannel fixture starts from a connected channel
 * with empty logs. ThreadedChannel and ChainingClient complete requests on a worker thread
 * instead, so that requests and reports overlap.
 */
#include "io/IOPI/points/CCommunicationChannelAbstract.h"

#include "io/IOPI/points/ICommunicationChannelCB.h"
#include "io/IOPI/tests/IopiDeathTestSupport.h"
#include "messaging/TCSI/assertionFailed.h"

#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using ioptest::kFatal;

// A channel whose transport only records the hooks called; the test plays the transport's
// reports through the notifications.
class RecordingChannel : public IOPI::CCommunicationChannelAbstract {
public:
    // Hooks in call order, with the requested length but not the buffer; a refused request must
    // add nothing here.
    std::vector<std::string> hooks;

    using CCommunicationChannelAbstract::notifyConnected;
    using CCommunicationChannelAbstract::notifyDisconnected;
    using CCommunicationChannelAbstract::notifyReceived;
    using CCommunicationChannelAbstract::notifySent;
    using CCommunicationChannelAbstract::notifyTransmissionError;

protected:
    void doClose() override { hooks.push_back("close"); }
    void doOpen() override { hooks.push_back("open"); }
    void doReceive(void*, std::uint32_t length) override { hooks.push_back("receive " + std::to_string(length)); }
    void doSend(const void*, std::uint32_t length) override { hooks.push_back("send " + std::to_string(length)); }
};

class RecordingClient : public IOPI::ICommunicationChannelCB {
public:
    std::vector<std::string> calls;
    void onConnected() override { calls.push_back("connected"); }
    void onDisconnected() override { calls.push_back("disconnected"); }
    void onReceived(int count) override { calls.push_back("received " + std::to_string(count)); }
    void onSent(int count) override { calls.push_back("sent " + std::to_string(count)); }
    void onTransmissionError() override { calls.push_back("error"); }
};

// A channel with its client attached, opened and connected.
class ConnectedChannel : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(channel.setCallback(&client));
        ASSERT_TRUE(channel.open());
        channel.notifyConnected();
        // Drops the entries of opening and connecting, so that a test compares only what it causes
        // itself.
        channel.hooks.clear();
        client.calls.clear();
    }
    RecordingChannel channel;
    RecordingClient client;
    char buffer[16] = {};
};

TEST(CCommunicationChannelAbstract, OpensOnlyWithAClientAndOnlyOnce)
{
    RecordingChannel channel;
    RecordingClient client;
    EXPECT_TRUE(channel.check());
    EXPECT_FALSE(channel.open()) << "no client yet";
    EXPECT_FALSE(channel.close());
    EXPECT_TRUE(channel.setCallback(&client));
    EXPECT_TRUE(channel.open());
    EXPECT_FALSE(channel.open());
    EXPECT_TRUE(channel.close());
    EXPECT_FALSE(channel.close());
    // Three calls of open and three of close leave one hook each: a refused call must not reach
    // the transport.
    EXPECT_EQ(channel.hooks, (std::vector<std::string>{"open", "close"}));
}

TEST(CCommunicationChannelAbstract, OneClientAtATime)
{
    RecordingChannel channel;
    RecordingClient first, second;
    EXPECT_TRUE(channel.setCallback(&first));
    EXPECT_FALSE(channel.setCallback(&second));
    // Only the attached client can be removed. The refused attempt leaves first in place, which
    // its connected report below confirms.
    EXPECT_FALSE(channel.removeCallback(&second));
    ASSERT_TRUE(channel.open());
    channel.notifyConnected();
    EXPECT_EQ(first.calls, (std::vector<std::string>{"connected"}));
    EXPECT_TRUE(second.calls.empty());
    // Works while the channel is open and connected, and frees the place for the next client.
    EXPECT_TRUE(channel.removeCallback(&first));
    EXPECT_TRUE(channel.setCallback(&second));
}

TEST(CCommunicationChannelAbstract, RequestsNeedAnOpenConnectedChannel)
{
    RecordingChannel channel;
    RecordingClient client;
    char buffer[4] = {};
    ASSERT_TRUE(channel.setCallback(&client));
    EXPECT_FALSE(channel.send(buffer, 4)) << "closed";
    ASSERT_TRUE(channel.open());
    EXPECT_FALSE(channel.send(buffer, 4)) << "not connected";
    EXPECT_FALSE(channel.receive(buffer, 4)) << "not connected";
    channel.notifyConnected();
    EXPECT_TRUE(channel.send(buffer, 4));
    // The refused requests above end in the base class; this one passes all three conditions:
    // client attached, channel open, transport connected.
    EXPECT_EQ(channel.hooks.back(), "send 4");
}

TEST_F(ConnectedChannel, OneRequestOfEachDirectionAtATime)
{
    EXPECT_TRUE(channel.send(buffer, 3));
    EXPECT_FALSE(channel.send(buffer, 3)) << "a send is pending";
    EXPECT_TRUE(channel.receive(buffer, 7)) << "the other direction is free";
    EXPECT_FALSE(channel.receive(buffer, 7));
    // The transport's report ends the pending send, and only then is the next send accepted. The
    // receive stays pending until its own report.
    channel.notifySent(3);
    EXPECT_TRUE(channel.send(buffer, 5));
    channel.notifyReceived(7);
    EXPECT_TRUE(channel.receive(buffer, 2));
    EXPECT_EQ(channel.hooks, (std::vector<std::string>{"send 3", "receive 7", "send 5", "receive 2"}));
    EXPECT_EQ(client.calls, (std::vector<std::string>{"sent 3", "received 7"}));
}

TEST_F(ConnectedChannel, ZeroLengthRequestsEndAtOnceWithoutTheTransport)
{
    // A null buffer is accepted because the length is 0; with a length of 4 it is fatal, as the
    // death test shows.
    EXPECT_TRUE(channel.receive(nullptr, 0));
    EXPECT_TRUE(channel.send(nullptr, 0));
    // No notification was played here, so the base class itself reported the end of both requests.
    EXPECT_EQ(client.calls, (std::vector<std::string>{"received 0", "sent 0"}));
    EXPECT_TRUE(channel.hooks.empty());
    EXPECT_TRUE(channel.receive(buffer, 1)) << "nothing left pending";
}

TEST_F(ConnectedChannel, DisconnectionDropsEveryFlagUntilTheClientOpensAgain)
{
    EXPECT_TRUE(channel.send(buffer, 3));
    EXPECT_TRUE(channel.receive(buffer, 7));
    channel.notifyDisconnected();
    EXPECT_EQ(client.calls, (std::vector<std::string>{"disconnected"})) << "pending requests end unreported";
    EXPECT_FALSE(channel.send(buffer, 3)) << "without close the channel counts as closed";
    EXPECT_FALSE(channel.close());
    // The client is still attached after the disconnection, so open succeeds without another
    // setCallback.
    EXPECT_TRUE(channel.open());
    channel.notifyConnected();
    EXPECT_TRUE(channel.send(buffer, 3)) << "nothing is left pending";
    EXPECT_TRUE(channel.receive(buffer, 7));
}

TEST_F(ConnectedChannel, TransmissionErrorIsOnlyPassedOn)
{
    EXPECT_TRUE(channel.send(buffer, 3));
    channel.notifyTransmissionError();
    EXPECT_EQ(client.calls, (std::vector<std::string>{"error"}));
    // An error report does not end the request; in these tests a sent report or a disconnection
    // does.
    EXPECT_FALSE(channel.send(buffer, 3)) << "the send stays pending";
}

TEST(CCommunicationChannelAbstract, ConfigureReachesTheTransportOnlyWhileClosed)
{
    RecordingChannel channel;
    RecordingClient client;
    EXPECT_FALSE(channel.configure(1, 2)) << "the default takes no settings";
    ASSERT_TRUE(channel.setCallback(&client));
    ASSERT_TRUE(channel.open());
    EXPECT_FALSE(channel.configure(1, 2));
}

TEST(CCommunicationChannelAbstractDeathTest, BrokenRulesOfClientAndTransportAreFatal)
{
    RecordingChannel channel;
    RecordingClient client;
    // EXPECT_EXIT runs its statement in a child process, so the fatal call leaves this process's
    // channel unchanged and the later checks can go on with the same object.
    EXPECT_EXIT(channel.setCallback(nullptr), kFatal, "Assertion failed");
    EXPECT_EXIT(channel.removeCallback(nullptr), kFatal, "Assertion failed");
    EXPECT_EXIT(channel.notifyConnected(), kFatal, "Assertion failed") << "no client";
    EXPECT_EXIT(channel.notifyTransmissionError(), kFatal, "Assertion failed") << "no client";
    // Set up in the test's own process, so each check below starts from a connected channel with
    // nothing pending.
    ASSERT_TRUE(channel.setCallback(&client));
    ASSERT_TRUE(channel.open());
    channel.notifyConnected();
    EXPECT_EXIT(channel.notifyConnected(), kFatal, "Assertion failed") << "connected already";
    EXPECT_EXIT(channel.notifyReceived(1), kFatal, "Assertion failed") << "nothing pending";
    EXPECT_EXIT(channel.notifySent(1), kFatal, "Assertion failed") << "nothing pending";
    EXPECT_EXIT(channel.receive(nullptr, 4), kFatal, "Assertion failed");
    EXPECT_EXIT(channel.send(nullptr, 4), kFatal, "Assertion failed");
}

// A transport whose requests are completed by a thread of its own, as a real transport's workers
// do: each request is queued by the hook and reported from the transport thread.
class ThreadedChannel : public IOPI::CCommunicationChannelAbstract {
public:
    using CCommunicationChannelAbstract::notifyConnected;

    ThreadedChannel() : m_worker([this] { run(); }) {}
    ~ThreadedChannel() override
    {
        {
            std::lock_guard lock(m_mutex);
            // Set under the lock, so the worker cannot test the flag, miss the change and then
            // sleep through the wake-up.
            m_stop = true;
        }
        m_wake.notify_all();
        // The thread must have ended before the mutex, the condition and the queue it uses are
        // destroyed.
        m_worker.join();
    }

protected:
    void doClose() override {}
    void doOpen() override {}
    void doReceive(void*, std::uint32_t length) override { queue('r', length); }
    void doSend(const void*, std::uint32_t length) override { queue('s', length); }

private:
    void queue(char kind, std::uint32_t length)
    {
        {
            std::lock_guard lock(m_mutex);
            m_requests.emplace_back(kind, static_cast<int>(length));
        }
        m_wake.notify_all();
    }
    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || !m_requests.empty(); });
            // Stopping goes before queued work: requests still waiting are dropped without a
            // report.
            if (m_stop) return;
            const auto [kind, length] = m_requests.front();
            m_requests.pop_front();
            // The report runs without the lock, because the client may ask again from its
            // callback. That request comes back through doReceive to queue on this same thread,
            // and locking a std::mutex its thread already holds would be undefined, typically a
            // deadlock.
            lock.unlock();
            if (kind == 'r')
                notifyReceived(length);
            else
                notifySent(length);
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::pair<char, int>> m_requests;
    bool m_stop = false;
    // Declared last, since members are initialised in order of declaration and the thread uses the
    // others as soon as it starts.
    std::thread m_worker;
};

// Counts the ends of its requests and issues the next receive from the callback itself.
class ChainingClient : public IOPI::ICommunicationChannelCB {
public:
    explicit ChainingClient(ThreadedChannel& channel) : m_channel(channel) {}
    void onConnected() override {}
    void onDisconnected() override {}
    void onReceived(int count) override
    {
        // Added before the count goes up, so a test that sees the final count also sees all the
        // bytes.
        bytesReceived += count;
        // The test issues the first receive and this callback the other 499; the 500th report asks
        // for nothing more, which ends the chain.
        if (++received < kRounds) {
            EXPECT_TRUE(m_channel.receive(buffer, 1)) << "the callback may ask again";
        }
    }
    void onSent(int count) override
    {
        bytesSent += count;
        ++sent;
    }
    void onTransmissionError() override {}

    static constexpr int kRounds = 500;
    // Atomic because the transport's thread changes the counters while the test's thread polls
    // them.
    std::atomic<int> received{0};
    std::atomic<int> sent{0};
    std::atomic<int> bytesReceived{0};
    std::atomic<int> bytesSent{0};
    char buffer[4] = {};

private:
    ThreadedChannel& m_channel;
};

TEST(CCommunicationChannelAbstract, RequestsOfTheClientsThreadAndReportsOfTheTransportsThreadInterleave)
{
    ThreadedChannel channel;
    ChainingClient client(channel);
    ASSERT_TRUE(channel.setCallback(&client));
    ASSERT_TRUE(channel.open());
    channel.notifyConnected();
    ASSERT_TRUE(channel.receive(client.buffer, 1));
    // The client's thread sends whenever the previous send has ended, while the transport's
    // thread reports the receives and sends.
    const char data[2] = {'a', 'b'};
    int taken = 0;
    while (taken < ChainingClient::kRounds) {
        // A send is refused while the previous one is pending, so only accepted sends count and
        // the loop yields until the worker has reported.
        if (channel.send(data, 2))
            ++taken;
        else
            std::this_thread::yield();
    }
    // The loop ends once the last send is accepted, not reported, and the chain of receives may
    // still be running.
    ASSERT_TRUE(kvdtest::waitUntil(
        [&] { return client.sent == ChainingClient::kRounds && client.received == ChainingClient::kRounds; }));
    // 500 sends of 2 bytes make 1000, and 500 receives of 1 byte make 500; a lost or doubled
    // report would change the sums.
    EXPECT_EQ(client.bytesSent, 2 * ChainingClient::kRounds);
    EXPECT_EQ(client.bytesReceived, ChainingClient::kRounds);
    EXPECT_TRUE(channel.send(data, 2)) << "nothing is left pending";
    // The client is destroyed before the channel and its worker, so this last report is awaited
    // while the client still exists.
    ASSERT_TRUE(kvdtest::waitUntil([&] { return client.sent == ChainingClient::kRounds + 1; }));
}

} // namespace
