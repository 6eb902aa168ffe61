// The frame sender on a channel that the test drives: messages leave as frames cut at the limit
// of their type, one frame at a time and in the order given; a message without a connection, or
// pending when the connection ends, fails; a frame not sent within 10 s closes the channel, which
// is then opened again for the next peer; while the peer reads nothing, the messages waiting
// hold at most a bound of bytes and the ones beyond it fail at once.
#include "host_link/SPDS/CSpdCommunicationChannelSender.h"
#include "host_link/SPDS/CSpdSendJob.h"

#include "framework/statecharts/FWK.h"
#include "framework/testsupport/TraceCapture.h"
#include "host_link/SPDS/tests/SpdsTestSupport.h"
#include "host_link/testsupport/PcLinkFrames.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using kvdtest::waitUntil;
using spdstest::ChannelFixture;
using spdstest::LoggingCB;

class CSpdCommunicationChannelSender : public ChannelFixture {
protected:
    void sendMessage(std::uint8_t type, const std::string& data, LoggingCB& callback)
    {
        // The callbacks are the fixture's: the jobs only borrow them.
        context->getSender()->sendMessage(type, data,
                                          std::shared_ptr<SPDI::IProtokollCB>(std::shared_ptr<void>(), &callback));
    }
    LoggingCB a{"a", log};
    LoggingCB b{"b", log};
    LoggingCB c{"c", log};
};

TEST_F(CSpdCommunicationChannelSender, EachWriteIsOneFrameCutAtTheLimitOfTheType)
{
    struct Case {
        std::uint8_t type;
        std::size_t size;
        std::vector<std::size_t> writes;
    };
    const Case cases[] = {
        {1, 1886, {1893}},
        {1, 1887, {1893, 8}},
        {89, 1893, {1900}},
    };
    connect();
    std::size_t done = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE("type " + std::to_string(k.type) + ", " + std::to_string(k.size) + " bytes");
        const std::string message(k.size, static_cast<char>(k.type));
        const std::size_t before = channel.writeCount();
        sendMessage(k.type, message, a);
        ++done;
        ASSERT_TRUE(waitUntil([&] { return log.count("a sent") == done; }));
        const std::vector<std::string> writes = channel.writes();
        ASSERT_EQ(writes.size() - before, k.writes.size());
        pclink::MessageAssembler pc;
        for (std::size_t i = 0; i < k.writes.size(); ++i) {
            const std::string& write = writes[before + i];
            EXPECT_EQ(write.size(), k.writes[i]);
            EXPECT_EQ(write[2], i + 1 == k.writes.size() ? 1 : 0) << "last-frame flag of frame " << i;
            pc.feed(write);
        }
        EXPECT_EQ(pc.take(k.type), message);
    }
}

// A message whose body a writer took whole: its frames carry the data, then the body, as one
// message, and while it waits it holds both against the sender's bound.
TEST_F(CSpdCommunicationChannelSender, AMessageWithABodyGoesAsItsJoinedBytesAndHoldsBothWhileItWaits)
{
    using Sender = SPDS::CSpdCommunicationChannelSender;
    channel.setAutoCompleteSends(false);
    connect();
    std::string bodyBytes(100000, '\0');
    for (std::size_t i = 0; i < bodyBytes.size(); ++i) {
        bodyBytes[i] = static_cast<char>(i * 13 + i / 509);
    }
    BTI::CByteBlock body;
    ASSERT_TRUE(body.append(bodyBytes.data(), bodyBytes.size()));
    context->getSender()->sendMessageWithBody(4, "head", std::move(body),
                                              std::shared_ptr<SPDI::IProtokollCB>(std::shared_ptr<void>(), &a));
    ASSERT_TRUE(waitUntil([&] { return channel.isSendPending(); }));
    drain();
    auto* sender = static_cast<Sender*>(context->getSender());
    EXPECT_EQ(sender->getHeldBytes(), 4 + bodyBytes.size() + Sender::kHeldBytesPerMessage);
    channel.setAutoCompleteSends(true);
    channel.completeSend();
    ASSERT_TRUE(waitUntil([&] { return log.count("a sent") == 1; }));
    drain();
    pclink::MessageAssembler pc;
    pc.feed(channel.writtenBytes());
    EXPECT_TRUE(pc.take(4) == "head" + bodyBytes);
    EXPECT_EQ(sender->getHeldBytes(), 0u);
}

TEST_F(CSpdCommunicationChannelSender, SendsOneFrameAtATimeAndQueuedMessagesInTheirOrder)
{
    channel.setAutoCompleteSends(false);
    connect();
    sendMessage(4, std::string(1887, 'A'), a);
    sendMessage(5, "B", b);
    sendMessage(6, "C", c);
    ASSERT_TRUE(waitUntil([&] { return channel.isSendPending(); }));
    drain();
    ASSERT_EQ(channel.writeCount(), 1u);
    pclink::MessageAssembler pc;
    for (std::size_t frames = 1; frames <= 4; ++frames) {
        SCOPED_TRACE(frames);
        ASSERT_EQ(channel.writeCount(), frames);
        channel.completeSend();
        if (frames < 4) {
            ASSERT_TRUE(waitUntil([&] { return channel.writeCount() == frames + 1; }));
        }
    }
    ASSERT_TRUE(waitUntil([&] { return log.entries().size() == 3; }));
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"a sent", "b sent", "c sent"}));
    pc.feed(channel.writtenBytes());
    EXPECT_EQ(pc.take(4), std::string(1887, 'A'));
    EXPECT_EQ(pc.take(5), "B");
    EXPECT_EQ(pc.take(6), "C");
}

TEST_F(CSpdCommunicationChannelSender, AContextGoingWithAFrameUnderWayClosesItsChannelBeforeItReleasesTheFrame)
{
    channel.setAutoCompleteSends(false);
    connect();
    sendMessage(4, "under way", a);
    ASSERT_TRUE(waitUntil([&] { return channel.isSendPending(); }));
    const std::string frame = channel.writes().front();
    FWK::end();
    context.reset();
    EXPECT_EQ(channel.bytesOfSendAtClose(), frame);
}

TEST_F(CSpdCommunicationChannelSender, AMessageWithoutAConnectionFailsAtOnce)
{
    sendMessage(4, "early", a);
    ASSERT_TRUE(waitUntil([&] { return log.count("a failed") == 1; }));
    drain();
    EXPECT_EQ(channel.writeCount(), 0u);
    EXPECT_EQ(log.entries().size(), 1u);
}

TEST_F(CSpdCommunicationChannelSender, AFrameNotSentWithinTenSecondsClosesTheChannelAndFailsEveryPendingMessage)
{
    channel.setAutoCompleteSends(false);
    connect();
    sendMessage(4, "in flight", a);
    sendMessage(5, "queued", b);
    ASSERT_TRUE(waitUntil([&] { return channel.isSendPending(); }));
    drain();

    ticks.tick(990); // 9.9 s
    drain();
    EXPECT_EQ(channel.closes(), 0);
    EXPECT_TRUE(log.entries().empty());

    ticks.tick(20);
    ASSERT_TRUE(waitUntil([&] { return log.entries().size() == 2; }));
    EXPECT_EQ(channel.closes(), 1);
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"a failed", "b failed"}));
    // Listening again for the next peer, who is served.
    ASSERT_TRUE(waitUntil([&] { return channel.opens() == 2; }));
    channel.setAutoCompleteSends(true);
    connect();
    sendMessage(6, "next", c);
    ASSERT_TRUE(waitUntil([&] { return log.count("c sent") == 1; }));
    pclink::MessageAssembler pc;
    pc.feed(channel.writes().back());
    EXPECT_EQ(pc.take(6), "next");
}

TEST_F(CSpdCommunicationChannelSender, ThePeerLeavingFailsTheMessageInFlightFirstAndTheNextPeerIsServed)
{
    channel.setAutoCompleteSends(false);
    connect();
    sendMessage(4, std::string(4000, 'x'), a);
    sendMessage(5, "queued", b);
    ASSERT_TRUE(waitUntil([&] { return channel.isSendPending(); }));
    channel.completeSend(); // the first of three frames
    ASSERT_TRUE(waitUntil([&] { return channel.writeCount() == 2; }));

    channel.peerClose();
    ASSERT_TRUE(waitUntil([&] { return log.entries().size() == 2; }));
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"a failed", "b failed"}));
    ASSERT_TRUE(waitUntil([&] { return channel.opens() == 2; }));
    EXPECT_EQ(channel.closes(), 0);

    channel.setAutoCompleteSends(true);
    connect();
    sendMessage(6, "again", c);
    ASSERT_TRUE(waitUntil([&] { return log.count("c sent") == 1; }));
    drain();
    EXPECT_EQ(log.entries().size(), 3u);
}

// On a channel that keeps no boundaries between sends, the frames of a long message go several
// to a send: the peer gets the bytes of the frames one by one, in their order; the message counts
// as sent only when its last send is done, and the next message starts a send of its own.
TEST_F(CSpdCommunicationChannelSender, FramesOfOneMessageGoTogetherWhereTheChannelAllowsAndTheMessageIsSentAfterTheLast)
{
    channel.setSendBatchBytes(3 * 1893);
    channel.setAutoCompleteSends(false);
    connect();
    std::string message(7 * 1886 + 5, '\0');
    for (std::size_t i = 0; i < message.size(); ++i) message[i] = static_cast<char>(i * 13 + i / 256);
    sendMessage(4, message, a);
    sendMessage(5, "B", b);
    const std::vector<std::size_t> expectedWrites = {3 * 1893, 3 * 1893, 1893 + 12, 8};
    for (std::size_t i = 0; i < expectedWrites.size(); ++i) {
        SCOPED_TRACE("write " + std::to_string(i));
        ASSERT_TRUE(waitUntil([&] { return channel.writeCount() == i + 1 && channel.isSendPending(); }));
        drain();
        EXPECT_EQ(channel.writes()[i].size(), expectedWrites[i]);
        // "a" is sent with its last write done, not before.
        EXPECT_EQ(log.count("a sent"), i < 3 ? 0u : 1u);
        channel.completeSend();
    }
    ASSERT_TRUE(waitUntil([&] { return log.entries().size() == 2; }));
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"a sent", "b sent"}));
    // The same bytes as frame by frame: every frame whole, with its flag, in order.
    std::string oneByOne;
    SPDS::CSpdSendJob frames(4, message, nullptr);
    frames.restart();
    do {
        oneByOne += frames.getFrame();
    } while (frames.makeNextFrame(0));
    const std::string written = channel.writtenBytes();
    EXPECT_EQ(written.substr(0, oneByOne.size()), oneByOne);
    pclink::MessageAssembler pc;
    pc.feed(written);
    EXPECT_EQ(pc.take(4), message);
    EXPECT_EQ(pc.take(5), "B");
}

// A message stopped between its sends of several frames: by the peer leaving, it fails and the
// next peer is served from a message's first frame; by a send that does not end in time, the
// channel is closed and the message fails as well.
TEST_F(CSpdCommunicationChannelSender, AMessageStoppedBetweenItsBatchesFailsAndTheNextPeerGetsWholeMessages)
{
    channel.setSendBatchBytes(2 * 1893);
    channel.setAutoCompleteSends(false);
    connect();
    sendMessage(4, std::string(5 * 1886, 'x'), a);
    ASSERT_TRUE(waitUntil([&] { return channel.isSendPending(); }));
    channel.completeSend();
    ASSERT_TRUE(waitUntil([&] { return channel.writeCount() == 2 && channel.isSendPending(); }));
    channel.peerClose();
    ASSERT_TRUE(waitUntil([&] { return log.count("a failed") == 1; }));
    ASSERT_TRUE(waitUntil([&] { return channel.opens() == 2; }));

    connect();
    const std::size_t before = channel.writeCount();
    sendMessage(5, std::string(3 * 1886, 'y'), b);
    ASSERT_TRUE(waitUntil([&] { return channel.writeCount() == before + 1 && channel.isSendPending(); }));
    drain();
    ticks.tick(1010); // past the 10 s of a send
    ASSERT_TRUE(waitUntil([&] { return log.count("b failed") == 1; }));
    EXPECT_EQ(channel.closes(), 1);
    EXPECT_EQ(log.count("b sent"), 0u);

    ASSERT_TRUE(waitUntil([&] { return channel.opens() == 3; }));
    channel.setAutoCompleteSends(true);
    connect();
    const std::size_t next = channel.writeCount();
    sendMessage(6, std::string(3 * 1886, 'z'), c);
    ASSERT_TRUE(waitUntil([&] { return log.count("c sent") == 1; }));
    const std::vector<std::string> writes = channel.writes();
    ASSERT_EQ(writes.size(), next + 2);
    pclink::MessageAssembler pc;
    pc.feed(writes[next] + writes[next + 1]);
    EXPECT_EQ(pc.take(6), std::string(3 * 1886, 'z'));
}

TEST_F(CSpdCommunicationChannelSender, AMessageWrittenThroughAPortLeavesAsOneFrameOfThePortsType)
{
    SPDS::CProtokollPort* port = openPort(22);
    connect();
    {
        auto writer = port->createWriter();
        writer->writeULong(0x04030201).writeULong(0x08070605);
    }
    ASSERT_TRUE(waitUntil([&] { return log.count("22 sent") == 1; }));
    const std::vector<std::string> writes = channel.writes();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0], pclink::encodeHeader(22, true, 8) + std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8));
}

// A PC that sends requests but reads nothing: the answers wait up to the bound and the ones
// beyond it fail at once, traced once for the burst; once the PC reads again and the waiting bytes
// fall to half the bound, the burst ends with the count, and the messages that waited go out.
TEST_F(CSpdCommunicationChannelSender, MessagesBeyondTheBoundOfWaitingBytesFailAtOnceTracedOncePerBurst)
{
    using Sender = SPDS::CSpdCommunicationChannelSender;
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    channel.setAutoCompleteSends(false);
    connect();
    const std::string answer(64 * 1024, 'y');
    const std::size_t held = answer.size() + Sender::kHeldBytesPerMessage;
    const std::size_t fitting = Sender::kMaxHeldBytes / held;
    for (std::size_t i = 0; i < fitting + 10; ++i) {
        sendMessage(4, answer, i < fitting ? a : b);
    }
    ASSERT_TRUE(waitUntil([&] { return log.count("b failed") == 10; }));
    drain();
    EXPECT_EQ(log.entries().size(), 10u) << "the messages within the bound wait";
    auto* sender = static_cast<Sender*>(context->getSender());
    EXPECT_EQ(sender->getHeldBytes(), fitting * held);
    EXPECT_EQ(sender->getRefusedCount(), 10u);
    const std::string burst = capture.take();
    const std::string refusal = "Messages for the PC dropped: more than 4194304 bytes wait to be sent in context ";
    EXPECT_EQ(burst.find(refusal), burst.rfind(refusal)) << burst;
    EXPECT_NE(burst.find(refusal), std::string::npos) << burst;

    // The PC reads: the waiting answers leave; the burst ends when half the bound is left.
    channel.setAutoCompleteSends(true);
    channel.completeSend();
    ASSERT_TRUE(waitUntil([&] { return log.count("a sent") == fitting; }));
    drain();
    EXPECT_EQ(sender->getHeldBytes(), 0u);
    const std::string end = capture.take();
    EXPECT_NE(end.find("Messages for the PC no longer dropped in context"), std::string::npos) << end;
    EXPECT_NE(end.find(": dropped 10"), std::string::npos) << end;

    // A message longer than the bound goes when nothing else waits.
    sendMessage(5, std::string(Sender::kMaxHeldBytes + 1, 'L'), c);
    ASSERT_TRUE(waitUntil([&] { return log.count("c sent") == 1; }));
    EXPECT_EQ(sender->getRefusedCount(), 10u);
}

// Writers on several threads race for the bound: it holds, every message ends exactly once,
// and the count of waiting bytes returns to zero.
TEST_F(CSpdCommunicationChannelSender, TheBoundHoldsForWritersOnSeveralThreads)
{
    using Sender = SPDS::CSpdCommunicationChannelSender;
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    channel.setAutoCompleteSends(false);
    connect();
    const std::string answer(100 * 1024, 'z');
    constexpr int kThreads = 4;
    constexpr int kEach = 20;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([&] {
            for (int i = 0; i < kEach; ++i) sendMessage(4, answer, a);
        });
    }
    for (std::thread& writer : writers) writer.join();
    auto* sender = static_cast<Sender*>(context->getSender());
    const std::size_t held = answer.size() + Sender::kHeldBytesPerMessage;
    ASSERT_TRUE(
        waitUntil([&] { return log.count("a failed") == sender->getRefusedCount() && sender->getRefusedCount() > 0; }));
    drain();
    EXPECT_LE(sender->getHeldBytes(), Sender::kMaxHeldBytes);
    EXPECT_EQ(sender->getHeldBytes(), (kThreads * kEach - log.count("a failed")) * held);
    channel.setAutoCompleteSends(true);
    channel.completeSend();
    ASSERT_TRUE(waitUntil([&] { return log.entries().size() == kThreads * kEach; }));
    EXPECT_EQ(sender->getHeldBytes(), 0u);
}

} // namespace
