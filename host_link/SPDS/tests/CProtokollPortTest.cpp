// A port joins the frames of its type into messages: a message is bounded, and one that grows
// beyond the bound is dropped with its further frames without disturbing the next message; the
// complete messages that wait for a user who does not take them are bounded too; writers send one
// message per non-empty flush.
#include "host_link/SPDS/CProtokollPort.h"

#include "framework/testsupport/TraceCapture.h"
#include "host_link/SPDS/CSpdReader.h"
#include "host_link/SPDS/CSpdSender.h"
#include "host_link/SPDS/tests/SpdsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using spdstest::occurrences;

class RecordingSender : public SPDS::CSpdSender {
public:
    void sendMessage(std::uint8_t type, std::string data, const std::shared_ptr<SPDI::IProtokollCB>& callback) override
    {
        sent.push_back({type, std::move(data), callback, BTI::CByteBlock()});
    }
    void sendMessageWithBody(std::uint8_t type, std::string data, BTI::CByteBlock body,
                             const std::shared_ptr<SPDI::IProtokollCB>& callback) override
    {
        sent.push_back({type, std::move(data), callback, std::move(body)});
    }
    struct Sent {
        std::uint8_t type;
        std::string data;
        std::shared_ptr<SPDI::IProtokollCB> callback;
        BTI::CByteBlock body;
    };
    std::vector<Sent> sent;
};

class CProtokollPort : public ::testing::Test {
protected:
    std::string next() { return spdstest::nextMessage(&port); }

    spdstest::Log log;
    spdstest::LoggingCB callback{"p", log};
    RecordingSender sender;
    SPDS::CProtokollPort port{4, &callback, sender};
};

TEST_F(CProtokollPort, AMessageAtTheBoundIsTakenAndALongerOneDroppedWithItsFurtherFrames)
{
    const std::size_t bound = SPDS::CProtokollPort::kMaxMessageSize;
    const std::string piece(64 * 1024, 'm');
    ASSERT_EQ(bound % piece.size(), 0u);
    const std::size_t pieces = bound / piece.size();
    for (std::size_t i = 1; i < pieces; ++i) port.addFrame(false, piece.data(), piece.size());
    port.addFrame(true, piece.data(), piece.size());
    ASSERT_EQ(log.count("p received"), 1u);
    std::unique_ptr<BTI::ITypedReader> whole = port.getNextMessage();
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(static_cast<SPDS::CSpdReader&>(*whole).getSize(), bound);

    for (std::size_t i = 0; i < pieces; ++i) port.addFrame(false, piece.data(), piece.size());
    port.addFrame(false, "1", 1); // one byte too many: dropped
    EXPECT_EQ(SPDS::CProtokollPort::getAssembledBytes(), 0u);
    port.addFrame(false, "more", 4);
    port.addFrame(true, "end", 3);
    EXPECT_EQ(log.count("p received"), 1u);
    EXPECT_EQ(next(), "<none>");

    port.addFrame(false, "next ", 5);
    port.addFrame(true, "message", 7);
    EXPECT_EQ(log.count("p received"), 2u);
    EXPECT_EQ(next(), "next message");
}

TEST_F(CProtokollPort, ALastFrameThatOverflowsEndsTheDroppedMessage)
{
    const std::string piece(SPDS::CProtokollPort::kMaxMessageSize, 'm');
    port.addFrame(false, piece.data(), piece.size());
    port.addFrame(true, "x", 1);
    port.addFrame(true, "alone", 5);
    EXPECT_EQ(log.entries(), std::vector<std::string>{"p received"});
    EXPECT_EQ(next(), "alone");
}

// A message of the largest frames at the bound: the buffer grows in large steps but never beyond
// the bound, so the buffer and the one it grows from hold at most twice the bound.
TEST_F(CProtokollPort, TheBufferOfAMessageNeverGrowsBeyondTheBound)
{
    const std::size_t bound = SPDS::CProtokollPort::kMaxMessageSize;
    const std::string frame(1886, 'f');
    std::size_t sent = 0;
    std::size_t reallocations = 0;
    std::size_t capacity = 0;
    while (sent + frame.size() < bound) {
        port.addFrame(false, frame.data(), frame.size());
        sent += frame.size();
    }
    port.addFrame(true, frame.data(), bound - sent);
    std::unique_ptr<BTI::ITypedReader> whole = port.getNextMessage();
    ASSERT_NE(whole, nullptr);
    const auto& reader = static_cast<SPDS::CSpdReader&>(*whole);
    EXPECT_EQ(reader.getSize(), bound);
    EXPECT_EQ(reader.getCapacity(), bound);

    // Growing in large steps: a handful of reallocations for the whole message, not one per frame.
    SPDS::CSpdReader grown(frame.data(), frame.size(), bound);
    while (grown.getSize() + frame.size() <= bound) {
        grown.append(frame.data(), frame.size());
        if (grown.getCapacity() != capacity) {
            capacity = grown.getCapacity();
            ++reallocations;
        }
        ASSERT_LE(grown.getCapacity(), bound);
    }
    EXPECT_LT(reallocations, 8u);
}

// Messages started on several ports at once count together: a frame that would take the bytes
// under assembly beyond the shared bound drops its own message, and the others go on.
TEST(CProtokollPortShared, MessagesUnderAssemblyOnAllPortsTogetherAreBounded)
{
    const std::size_t bound = SPDS::CProtokollPort::kMaxMessageSize;
    ASSERT_EQ(SPDS::CProtokollPort::kMaxAssembledBytes, 2 * bound);
    spdstest::Log log;
    spdstest::LoggingCB a{"a", log};
    spdstest::LoggingCB b{"b", log};
    spdstest::LoggingCB c{"c", log};
    RecordingSender sender;
    SPDS::CProtokollPort portA{10, &a, sender};
    SPDS::CProtokollPort portB{11, &b, sender};
    auto portC = std::make_unique<SPDS::CProtokollPort>(12, &c, sender);
    const std::string full(bound, 'a');
    portA.addFrame(false, full.data(), full.size());
    portB.addFrame(false, full.data(), full.size() - 1);
    EXPECT_EQ(SPDS::CProtokollPort::getAssembledBytes(), 2 * bound - 1);

    portC->addFrame(false, "cc", 2);  // one byte beyond the shared bound: dropped
    portC->addFrame(true, "rest", 4); // the dropped message's last frame
    EXPECT_EQ(SPDS::CProtokollPort::getAssembledBytes(), 2 * bound - 1);
    portB.addFrame(true, "b", 1);
    EXPECT_EQ(SPDS::CProtokollPort::getAssembledBytes(), bound);
    portC->addFrame(false, "o", 1);
    EXPECT_EQ(SPDS::CProtokollPort::getAssembledBytes(), bound + 1);
    portC->addFrame(true, "k", 1);
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"b received", "c received"}));
    EXPECT_EQ(spdstest::nextMessage(portC.get()), "ok");

    // A message left under assembly gives its bytes back when its port ends or drops it.
    portC->addFrame(false, "left", 4);
    portC.reset();
    EXPECT_EQ(SPDS::CProtokollPort::getAssembledBytes(), bound);
    portA.dropMessageUnderAssembly();
    EXPECT_EQ(SPDS::CProtokollPort::getAssembledBytes(), 0u);
}

// A message of the port carrying its sequence number in its first four bytes, padded to the size.
std::string numbered(std::uint32_t number, std::size_t size)
{
    std::string message(size, 'n');
    std::memcpy(message.data(), &number, sizeof number);
    return message;
}

std::uint32_t numberOf(BTI::ITypedReader& message)
{
    std::uint32_t number = 0;
    message.readULong(number);
    return number;
}

// The port's user is a thread of its own that is held while the PC sends a burst: the messages
// within the bound wait, the ones beyond it are dropped unheard, traced once for the burst. Once
// the user takes its messages again, the burst ends with the number dropped; a second burst is
// traced anew. Then the user takes while the PC sends: every message is either taken, in order,
// or counted as dropped, and nothing stays counted once all are taken.
TEST_F(CProtokollPort, MessagesBeyondTheBoundOfWaitingBytesAreDroppedTracedOncePerBurst)
{
    using Port = SPDS::CProtokollPort;
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    const std::size_t size = 64 * 1024;
    const std::size_t fitting = Port::kMaxQueuedBytes / (size + Port::kQueuedBytesPerMessage);
    std::uint32_t number = 0;
    std::vector<std::uint32_t> taken;
    // Each message in two frames: a waiting message counts its bytes, not the room its buffer
    // grew by while it was joined.
    const auto sendBurst = [&](std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            const std::string message = numbered(number++, size);
            port.addFrame(false, message.data(), size / 2);
            port.addFrame(true, message.data() + size / 2, size / 2);
        }
    };
    const auto takeAll = [&] {
        while (std::unique_ptr<BTI::ITypedReader> message = port.getNextMessage()) taken.push_back(numberOf(*message));
    };
    // The user's thread: held until the burst is sent, then it takes everything that waits.
    const auto whileUserHeld = [&](const std::function<void()>& burst) {
        std::latch release(1);
        std::thread user([&] {
            release.wait();
            takeAll();
        });
        burst();
        release.count_down();
        user.join();
    };

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const std::uint32_t first = number;
        whileUserHeld([&] {
            sendBurst(fitting + 10);
            EXPECT_EQ(port.getRefusedCount(), round * 10u);
            EXPECT_EQ(log.count("p received"), round * fitting) << "the dropped messages are not announced";
            const std::string burst = capture.take();
            EXPECT_EQ(
                occurrences(burst, "Messages from the PC dropped: port 4, more than 1048576 bytes wait to be taken"),
                1u)
                << burst;
            EXPECT_EQ(occurrences(burst, "no longer dropped"), 0u) << burst;
        });
        const std::string end = capture.take();
        EXPECT_EQ(occurrences(end, "Messages from the PC no longer dropped: port 4: dropped 10"), 1u) << end;
        EXPECT_EQ(taken.size(), round * fitting);
        EXPECT_EQ(taken.back(), first + fitting - 1) << "the messages within the bound, the first ones of the burst";
        EXPECT_EQ(Port::getQueuedBytesAll(), 0u);
    }

    // Taking while the PC sends: the bound may or may not be reached, but nothing is lost unseen.
    taken.clear();
    const std::uint64_t refusedBefore = port.getRefusedCount();
    constexpr std::uint32_t kStreamed = 2000;
    std::atomic<bool> done{false};
    std::thread user([&] {
        while (!done.load()) takeAll();
        takeAll();
    });
    sendBurst(kStreamed);
    done.store(true);
    user.join();
    EXPECT_EQ(taken.size() + (port.getRefusedCount() - refusedBefore), kStreamed);
    for (std::size_t i = 1; i < taken.size(); ++i) ASSERT_LT(taken[i - 1], taken[i]) << "taken in order";
    EXPECT_EQ(Port::getQueuedBytesAll(), 0u);
    // Every burst of the stream ended, at the latest when the user took the last message.
    const std::string streamed = capture.take();
    EXPECT_EQ(occurrences(streamed, "Messages from the PC dropped"), occurrences(streamed, "no longer dropped"))
        << streamed;
}

// The longest message always gets into an empty queue, even beyond the port's bound; the waiting
// messages of all ports together are bounded, and a port whose message was dropped for that bound
// ends its burst when a message of it is let in again.
TEST(CProtokollPortShared, WaitingMessagesOnAllPortsTogetherAreBounded)
{
    using Port = SPDS::CProtokollPort;
    ASSERT_GT(Port::kMaxMessageSize, Port::kMaxQueuedBytes);
    ASSERT_EQ(Port::kMaxQueuedBytesAll, 2 * Port::kMaxMessageSize + Port::kMaxQueuedBytes);
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    spdstest::Log log;
    spdstest::LoggingCB a{"a", log};
    spdstest::LoggingCB b{"b", log};
    spdstest::LoggingCB c{"c", log};
    RecordingSender sender;
    Port portA{20, &a, sender};
    Port portB{21, &b, sender};
    Port portC{22, &c, sender};
    const std::string longest(Port::kMaxMessageSize, 'L');
    // One byte more than the room that two longest messages leave on all ports together.
    const std::string tooMuch(Port::kMaxQueuedBytes - 3 * Port::kQueuedBytesPerMessage + 1, 't');

    portA.addFrame(true, longest.data(), longest.size());
    portB.addFrame(true, longest.data(), longest.size());
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"a received", "b received"}));
    portC.addFrame(true, tooMuch.data(), tooMuch.size());
    EXPECT_EQ(portC.getRefusedCount(), 1u);
    EXPECT_EQ(log.count("c received"), 0u);
    EXPECT_EQ(occurrences(capture.take(),
                          "Messages from the PC dropped: port 22, messages waiting on all ports together more than " +
                              std::to_string(Port::kMaxQueuedBytesAll) + " bytes wait to be taken"),
              1u);

    // Port A's user takes its message: room for port C again, whose burst ends.
    std::unique_ptr<BTI::ITypedReader> takenA = portA.getNextMessage();
    ASSERT_NE(takenA, nullptr);
    EXPECT_EQ(static_cast<SPDS::CSpdReader&>(*takenA).getSize(), longest.size());
    portC.addFrame(true, "ok", 2);
    EXPECT_EQ(log.count("c received"), 1u);
    EXPECT_EQ(spdstest::nextMessage(&portC), "ok");
    EXPECT_EQ(occurrences(capture.take(), "Messages from the PC no longer dropped: port 22: dropped 1"), 1u);
}

TEST_F(CProtokollPort, WritersSendEveryNonEmptyFlushAsOneMessageOfThePort)
{
    {
        auto writer = port.createWriter();
        writer->writeULong(1).writeULong(2);
        writer->flush();
        writer->flush();
        writer->writeString("end");
    }
    auto unused = port.createWriter();
    unused = MMU::CGenericRcPtr<BTI::ITypedWriter>();
    ASSERT_EQ(sender.sent.size(), 2u);
    EXPECT_EQ(sender.sent[0].type, 4);
    EXPECT_EQ(sender.sent[0].data, std::string("\x01\0\0\0\x02\0\0\0", 8));
    EXPECT_EQ(sender.sent[1].data, std::string("\x03\0end", 5));
    sender.sent[0].callback->onSent();
    sender.sent[1].callback->onConnectionFailed();
    EXPECT_EQ(log.count("p sent"), 1u);
    EXPECT_EQ(log.count("p failed"), 1u);
}

// A block that the writer takes whole reaches the sender as the message's body, the very block,
// behind the bytes written before it; a value written behind it joins it to the message's bytes,
// which keep their order.
TEST_F(CProtokollPort, ABlockTakenByAWriterReachesTheSenderWholeBehindTheBytesBeforeIt)
{
    const std::string bytes(100000, 'b');
    BTI::CByteBlock block;
    ASSERT_TRUE(block.append(bytes.data(), bytes.size()));
    const char* at = block.data();
    {
        auto writer = port.createWriter();
        writer->writeULong(1);
        writer->writeTaken(block);
        EXPECT_TRUE(block.empty());
        EXPECT_EQ(writer->getCurrentPos(), static_cast<std::int32_t>(4 + bytes.size()));
    }
    ASSERT_TRUE(block.append("tail", 4));
    {
        auto writer = port.createWriter();
        writer->writeTaken(block);
        writer->writeULong(2);
    }
    ASSERT_EQ(sender.sent.size(), 2u);
    EXPECT_EQ(sender.sent[0].data, std::string("\x01\0\0\0", 4));
    EXPECT_EQ(sender.sent[0].body.data(), at);
    EXPECT_TRUE(std::string(sender.sent[0].body.data(), sender.sent[0].body.size()) == bytes);
    EXPECT_EQ(sender.sent[1].data, std::string("tail\x02\0\0\0", 8));
    EXPECT_TRUE(sender.sent[1].body.empty());
}

TEST_F(CProtokollPort, AMessageThatOutlivesItsPortEndsUnheard)
{
    // The sender may still hold a message when its port closes and the port's user goes.
    spdstest::LoggingCB gone("gone", log);
    auto closing = std::make_unique<SPDS::CProtokollPort>(7, &gone, sender);
    closing->createWriter()->writeULong(1);
    ASSERT_EQ(sender.sent.size(), 1u);
    closing.reset();
    sender.sent[0].callback->onSent();
    sender.sent[0].callback->onConnectionFailed();
    EXPECT_EQ(log.count("gone sent"), 0u);
    EXPECT_EQ(log.count("gone failed"), 0u);
}

} // namespace
