// The frame receiver on a channel that the test feeds: frames are joined into messages per port,
// bad headers are transmission errors after which the next header is read, frames without a port
// are dropped, and the end of a connection drops the message under assembly and tells every port.
#include "host_link/SPDS/CSpdCommunicationChannelReceiver.h"

#include "host_link/SPDS/tests/SpdsTestSupport.h"
#include "host_link/testsupport/PcLinkFrames.h"
#include "platform/testsupport/WaitUntil.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kvdtest::waitUntil;
using spdstest::ChannelFixture;
using spdstest::nextMessage;

class CSpdCommunicationChannelReceiver : public ChannelFixture {};

TEST_F(CSpdCommunicationChannelReceiver, ThreeFramesOfOneMessageGiveOneReceiptAndReadBackContiguously)
{
    SPDS::CProtokollPort* port = openPort(4);
    connect();
    std::string message;
    {
        SERI::CBinaryBufferWriter writer(message);
        for (std::uint32_t i = 0; i < 1000; ++i) writer.writeULong(i * 2654435761u);
    }
    const std::vector<pclink::Frame> frames = pclink::splitMessage(4, message);
    ASSERT_EQ(frames.size(), 3u); // 1886 + 1886 + 228 bytes: values straddle the frame borders
    // The PC's bytes arrive in odd pieces.
    const std::string bytes = pclink::encodeMessage(4, message);
    for (std::size_t offset = 0; offset < bytes.size(); offset += 333) channel.feed(bytes.substr(offset, 333));

    ASSERT_TRUE(waitUntil([&] { return log.count("4 received") == 1; }));
    ASSERT_TRUE(waitUntil([&] { return channel.waitingReceive() == 7; }));
    drain();
    EXPECT_EQ(log.entries(), std::vector<std::string>{"4 received"});
    std::unique_ptr<BTI::ITypedReader> reader = port->getNextMessage();
    ASSERT_NE(reader, nullptr);
    for (std::uint32_t i = 0; i < 1000; ++i) {
        std::uint32_t value = 0;
        reader->readULong(value);
        ASSERT_EQ(value, i * 2654435761u) << "value " << i;
    }
    EXPECT_TRUE(reader->isOk());
    EXPECT_EQ(port->getNextMessage(), nullptr);
}

TEST_F(CSpdCommunicationChannelReceiver, AHeaderWithLengthZeroIsIgnoredAndTheNextHeaderIsRead)
{
    SPDS::CProtokollPort* port = openPort(4);
    connect();
    channel.feed(pclink::encodeHeader(4, true, 0) + pclink::encodeMessage(4, "abc"));
    ASSERT_TRUE(waitUntil([&] { return log.count("4 received") == 1; }));
    EXPECT_EQ(nextMessage(port), "abc");
    EXPECT_EQ(nextMessage(port), "<none>");
}

TEST_F(CSpdCommunicationChannelReceiver, APayloadLongerThanTheFrameLimitIsATransmissionError)
{
    struct Case {
        std::uint8_t type;
        std::uint32_t length;
        bool taken;
    };
    const Case cases[] = {
        {1, 1893, true}, {1, 1894, false}, {89, 1900, true}, {89, 1901, false}, {1, 0xFFFFFFFFu, false},
    };
    SPDS::CProtokollPort* ports[256] = {};
    ports[1] = openPort(1);
    ports[89] = openPort(89);
    connect();
    std::size_t received = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + ", " + std::to_string(c.length) + " bytes");
        if (c.taken) {
            channel.feed(pclink::encodeHeader(c.type, true, c.length) + std::string(c.length, 'p'));
            ++received;
            ASSERT_TRUE(waitUntil([&] { return log.count(std::to_string(c.type) + " received") == 1; }));
            EXPECT_EQ(nextMessage(ports[c.type]).size(), c.length);
        } else {
            // The header is refused at once: the frame that follows is read as the next one.
            channel.feed(pclink::encodeHeader(c.type, true, c.length) + pclink::encodeMessage(c.type, "after"));
            ASSERT_TRUE(waitUntil([&] { return channel.waitingReceive() == 7; }));
            ASSERT_TRUE(waitUntil([&] { return log.entries().size() == received + 1; }));
            ++received;
            EXPECT_EQ(nextMessage(ports[c.type]), "after");
        }
        EXPECT_EQ(nextMessage(ports[c.type]), "<none>");
    }
}

TEST_F(CSpdCommunicationChannelReceiver, FramesOfATypeWithoutAPortAreDropped)
{
    SPDS::CProtokollPort* port = openPort(4);
    connect();
    channel.feed(pclink::encodeMessage(7, std::string(3000, 'n')) + pclink::encodeMessage(4, "for 4"));
    ASSERT_TRUE(waitUntil([&] { return log.count("4 received") == 1; }));
    drain();
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(nextMessage(port), "for 4");
}

TEST_F(CSpdCommunicationChannelReceiver, ThePeerLeavingMidMessageDropsItAndTellsEveryPortInTypeOrder)
{
    SPDS::CProtokollPort* port5 = openPort(5);
    openPort(2);
    openPort(22);
    connect();
    const std::vector<pclink::Frame> frames = pclink::splitMessage(5, std::string(2000, 'o'));
    ASSERT_EQ(frames.size(), 2u);
    channel.feed(pclink::encodeFrame(frames[0]));
    ASSERT_TRUE(waitUntil([&] { return channel.waitingReceive() == 7; }));

    channel.peerClose();
    ASSERT_TRUE(waitUntil([&] { return log.entries().size() == 3; }));
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"2 lost", "5 lost", "22 lost"}));
    ASSERT_TRUE(waitUntil([&] { return channel.isOpenNow(); }));

    // The next peer's message stands alone.
    connect();
    channel.feed(pclink::encodeMessage(5, "new"));
    ASSERT_TRUE(waitUntil([&] { return log.count("5 received") == 1; }));
    EXPECT_EQ(nextMessage(port5), "new");
}

TEST_F(CSpdCommunicationChannelReceiver, PortsOpenOnlyInTheContextsRangesAndAreListedInTypeOrder)
{
    openPort(89);
    openPort(4);
    openPort(0);
    EXPECT_EQ(context->createPort(80, callbacks.back().get()), nullptr);
    std::vector<std::uint8_t> types;
    context->collectOpenTypes(types);
    EXPECT_EQ(types, (std::vector<std::uint8_t>{0, 4, 89}));
    context->removePort(ports[1].get());
    types.clear();
    context->collectOpenTypes(types);
    EXPECT_EQ(types, (std::vector<std::uint8_t>{0, 89}));
}

} // namespace
