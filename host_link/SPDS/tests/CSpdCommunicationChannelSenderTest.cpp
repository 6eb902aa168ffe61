// The frame sender on a channel that the test drives: messages leave as frames cut at the limit
// of their type, one frame at a time and in the order given; a message without a connection, or
// pending when the connection ends, fails; a frame not sent within 10 s closes the channel, which
// is then opened again for the next peer.
#include "host_link/SPDS/CSpdCommunicationChannelSender.h"

#include "framework/statecharts/FWK.h"
#include "host_link/SPDS/tests/SpdsTestSupport.h"
#include "host_link/testsupport/PcLinkFrames.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kvdtest::waitUntil;
using spdstest::ChannelFixture;
using spdstest::LoggingCB;

class CSpdCommunicationChannelSender : public ChannelFixture {
protected:
    void sendMessage(std::uint8_t type, const std::string& data, LoggingCB& callback)
    {
        context->getSender()->sendMessage(type, data, &callback);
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

} // namespace
