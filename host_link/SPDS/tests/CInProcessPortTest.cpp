// The in-process ports of the serial-protocol manager: one message per writer flush, received
// messages read back in order with the user called for each, numbers open once, and ports that
// outlive their manager cut off the link.
#include "host_link/SPDS/testsupport/CInProcessPort.h"

#include "host_link/SPDI/IProtokollCB.h"
#include "host_link/SPDS/testsupport/CInProcessProtokollMGR.h"
#include "serialisation/SERI/CBinaryBufferReader.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// The counts are atomic because the test with many threads has the callbacks run on four threads
// at once.
class CountingCB : public SPDI::IProtokollCB {
public:
    void onConnectionFailed() override { ++failed; }
    void onReceived() override { ++received; }
    void onSent() override { ++sent; }
    std::atomic<int> failed{0};
    std::atomic<int> received{0};
    std::atomic<int> sent{0};
};

// The writer is a temporary that is gone after its statement, so the string is returned with no
// writer left on it.
std::string messageOf(std::uint32_t code)
{
    std::string message;
    SERI::CBinaryBufferWriter(message).writeULong(code);
    return message;
}

// Reads the leading value only, so messages can be told apart by their code whatever follows it.
std::uint32_t firstULong(const std::string& message)
{
    SERI::CBinaryBufferReader reader(message.data(), static_cast<std::int32_t>(message.size()));
    std::uint32_t value = 0;
    reader.readULong(value);
    return value;
}

TEST(CInProcessPort, EveryNonEmptyFlushAndTheWritersEndSendOneMessage)
{
    CountingCB callback;
    SPDS::CInProcessPort port(81, &callback);
    {
        // The inner scope releases the writer before the messages are taken: the value 3 gets no
        // flush of its own and leaves only through that release.
        auto writer = port.createWriter();
        writer->writeULong(1).writeString("version");
        writer->flush();
        writer->flush(); // nothing staged: no message
        writer->writeULong(2);
        writer->flush();
        writer->writeULong(3);
    }
    std::vector<std::string> sent = port.takeSentMessages();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(firstULong(sent[0]), 1u);
    EXPECT_EQ(sent[0].size(), 4u + 2u + 7u) << "u32, then a 16-bit length and the characters";
    EXPECT_EQ(firstULong(sent[1]), 2u);
    EXPECT_EQ(firstULong(sent[2]), 3u);
    // The user hears onSent once per message, so the flush with nothing staged must not count here
    // either.
    EXPECT_EQ(callback.sent.load(), 3);
    EXPECT_TRUE(port.takeSentMessages().empty()) << "taken once";
}

TEST(CInProcessPort, ReceivedMessagesAreReadOldestFirstAndTheUserIsCalledForEach)
{
    CountingCB callback;
    SPDS::CInProcessPort port(81, &callback);
    EXPECT_EQ(port.getNextMessage(), nullptr) << "nothing queued";
    for (std::uint32_t code : {7u, 3u}) {
        port.pushReceived(messageOf(code));
    }
    // Both calls are counted before any message is taken: the user is called on arrival, not on
    // reading.
    EXPECT_EQ(callback.received.load(), 2);
    for (std::uint32_t expected : {7u, 3u}) {
        std::unique_ptr<BTI::ITypedReader> reader = port.getNextMessage();
        ASSERT_NE(reader, nullptr);
        std::uint32_t code = 0;
        reader->readULong(code);
        EXPECT_EQ(code, expected);
        // One 32-bit value moves the cursor to 4, which shows that each reader starts at its own
        // message's first byte.
        EXPECT_EQ(reader->getCurrentPos(), 4);
    }
    EXPECT_EQ(port.getNextMessage(), nullptr);

    // A null reader means that nothing is queued, so a message without bytes has to come back as a
    // reader, one that is not ok even before the first read.
    port.pushReceived(std::string());
    std::unique_ptr<BTI::ITypedReader> empty = port.getNextMessage();
    ASSERT_NE(empty, nullptr) << "an empty message is a message";
    EXPECT_FALSE(empty->isOk());
}

TEST(CInProcessPort, KeepsOnlyTheNewestSentMessages)
{
    CountingCB callback;
    SPDS::CInProcessPort port(80, &callback);
    auto writer = port.createWriter();
    // Five messages more than the port keeps: the values 0 to 4 fall out, which leaves 5 as the
    // oldest and kMaxSentMessages + 4 as the newest.
    for (std::uint32_t i = 0; i < SPDS::CInProcessPort::kMaxSentMessages + 5; ++i) {
        writer->writeULong(i);
        writer->flush();
    }
    std::vector<std::string> sent = port.takeSentMessages();
    ASSERT_EQ(sent.size(), SPDS::CInProcessPort::kMaxSentMessages);
    EXPECT_EQ(firstULong(sent.front()), 5u);
    EXPECT_EQ(firstULong(sent.back()), SPDS::CInProcessPort::kMaxSentMessages + 4);
}

TEST(CInProcessPort, MessagesFromManyThreadsAllArrive)
{
    CountingCB callback;
    SPDS::CInProcessPort port(80, &callback);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&port] {
            for (int i = 0; i < 100; ++i) {
                // Each pass makes its own writer, so no writer is shared between threads; it is
                // dropped at the end of the statement, which sends the message without a flush.
                port.createWriter()->writeULong(1);
                port.pushReceived("x");
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // 4 threads with 100 passes each give 400. The port drops its oldest messages beyond
    // kMaxSentMessages, so this count also needs that bound to be at least 400.
    EXPECT_EQ(port.takeSentMessages().size(), 400u);
    EXPECT_EQ(callback.sent.load(), 400);
    EXPECT_EQ(callback.received.load(), 400);
}

TEST(CInProcessProtokollMGR, OpensEachNumberOnceAndClosesWhatItOpened)
{
    CountingCB trace;
    CountingCB monitor;
    SPDS::CInProcessProtokollMGR manager;
    SPDI::IProtokollPort* port80 = manager.openPort(80, &trace);
    SPDI::IProtokollPort* port81 = manager.openPort(81, &monitor);
    ASSERT_NE(port80, nullptr);
    ASSERT_NE(port81, nullptr);
    // The second opening names another user and is still refused: the number alone decides.
    EXPECT_EQ(manager.openPort(80, &monitor), nullptr) << "an open number has no place";
    // Number 82 is free, so the missing user is the only ground for the refusal.
    EXPECT_EQ(manager.openPort(82, nullptr), nullptr);
    EXPECT_EQ(manager.findPort(81), port81);

    manager.findPort(81)->failConnection();
    // Each port has its own callback, so a failure that reached the wrong user would show in the
    // other's count.
    EXPECT_EQ(monitor.failed.load(), 1);
    EXPECT_EQ(trace.failed.load(), 0);

    // closePort sets the caller's pointer to null, so the second close below passes null and not a
    // dangling pointer.
    manager.closePort(port80);
    EXPECT_EQ(port80, nullptr);
    EXPECT_EQ(manager.findPort(80), nullptr);
    manager.closePort(port80); // null: nothing
    SPDI::IProtokollPort* again = manager.openPort(80, &trace);
    EXPECT_NE(again, nullptr) << "a closed number opens again";
    // Both ports are closed while the manager lives; a port left open would outlive it and be the
    // test's to delete, as in the last test.
    manager.closePort(again);
    manager.closePort(port81);
}

TEST(CInProcessProtokollMGR, ClosingAForeignPortIsAFatalError)
{
    CountingCB callback;
    SPDS::CInProcessProtokollMGR manager;
    SPDS::CInProcessProtokollMGR other;
    SPDI::IProtokollPort* port = other.openPort(80, &callback);
    // The statement runs in a child process, which ends with code 3. In this process the port
    // stays open and the pointer unchanged, so its own manager can still close it below.
    EXPECT_EXIT(manager.closePort(port), ::testing::ExitedWithCode(3), "Assertion failed");
    other.closePort(port);
}

TEST(CInProcessProtokollMGR, PortsOutlivingTheManagerAreCutOffTheLink)
{
    CountingCB callback;
    auto manager = std::make_unique<SPDS::CInProcessProtokollMGR>();
    SPDI::IProtokollPort* port = manager->openPort(81, &callback);
    // Fetched while the manager still exists, since findPort is the way to the port's test
    // controls. It is the same object as port, so neither pointer may be used after the delete.
    auto* inProcess = manager->findPort(81);
    manager.reset();

    // The dropped writer would normally send here; with the link cut off the message is neither
    // kept nor reported, not even as a failure.
    port->createWriter()->writeULong(5);
    inProcess->pushReceived("late");
    inProcess->failConnection();
    EXPECT_EQ(callback.sent.load(), 0);
    EXPECT_EQ(callback.received.load(), 0);
    EXPECT_EQ(callback.failed.load(), 0);
    EXPECT_TRUE(inProcess->takeSentMessages().empty());
    EXPECT_EQ(port->getNextMessage(), nullptr);
    delete port; // the user's to release once the manager is gone
}

} // namespace
