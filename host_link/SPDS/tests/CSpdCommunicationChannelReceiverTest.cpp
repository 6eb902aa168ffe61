// The frame receiver on a channel that the test feeds: frames are joined into messages per port,
// a header without payload is a transmission error after which the next header is read, a header
// that cannot be valid and a frame that stops coming close the connection, a quiet peer stays,
// frames without a port are dropped, and the end of a connection drops the message under assembly
// and tells every port.
#include "host_link/SPDS/CSpdCommunicationChannelReceiver.h"

#include "framework/testsupport/TraceCapture.h"
#include "host_link/SPDS/tests/SpdsTestSupport.h"
#include "host_link/testsupport/PcLinkFrames.h"
#include "platform/testsupport/WaitUntil.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"

#include <gtest/gtest.h>

#include <random>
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
    ASSERT_TRUE(waitForHeader());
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

TEST_F(CSpdCommunicationChannelReceiver, AHeaderThatCannotBeValidClosesTheConnectionWithOneErrorAndTheNextPeerIsServed)
{
    // Bytes that are no frame: their first seven read as a header announcing a length far beyond
    // the limit, as nearly every such header does.
    std::string noise(4096, '\0');
    std::mt19937 random(20261215);
    for (char& byte : noise) byte = static_cast<char>(random() & 0xFF);
    std::uint32_t announced = 0;
    for (int i = 0; i < 4; ++i)
        announced |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(noise[3 + i])) << (8 * i);
    ASSERT_GT(announced, 1900u) << "the seed makes a header within the limit";
    struct Case {
        const char* what;
        std::uint8_t type;
        std::string bytes;
        bool closes;
    };
    const Case cases[] = {
        {"a frame at the limit", 1, pclink::encodeHeader(1, true, 1893) + std::string(1893, 'p'), false},
        {"a carrier frame at its limit", 89, pclink::encodeHeader(89, true, 1900) + std::string(1900, 'p'), false},
        {"a frame one byte over the limit", 1, pclink::encodeHeader(1, true, 1894) + std::string(1894, 'p'), true},
        {"a carrier frame one byte over", 89, pclink::encodeHeader(89, true, 1901) + std::string(1901, 'p'), true},
        {"the largest length", 1, pclink::encodeHeader(1, true, 0xFFFFFFFFu) + std::string(100, 'p'), true},
        {"random bytes", 1, noise, true},
        {"a client of another protocol", 1, "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", true},
    };
    SPDS::CProtokollPort* ports[256] = {};
    ports[1] = openPort(1);
    ports[89] = openPort(89);
    connect();
    int closes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        const std::string received = std::to_string(c.type) + " received";
        const std::size_t before = log.count(received);
        const std::size_t heard = log.entries().size();
        // A good frame follows at once: read as the next frame, or never read.
        channel.feed(c.bytes + pclink::encodeMessage(c.type, "after"));
        if (!c.closes) {
            ASSERT_TRUE(waitUntil([&] { return log.count(received) == before + 2; }));
            drain();
            EXPECT_EQ(nextMessage(ports[c.type]).size(), c.bytes.size() - 7);
            EXPECT_EQ(nextMessage(ports[c.type]), "after");
            EXPECT_EQ(channel.closes(), closes);
            EXPECT_EQ(capture.text().find("SPDS/"), std::string::npos) << capture.text();
            continue;
        }
        ASSERT_TRUE(waitUntil([&] { return log.entries().size() == heard + 2; }));
        EXPECT_EQ(channel.closes(), ++closes);
        EXPECT_EQ(log.count("1 lost"), static_cast<std::size_t>(closes));
        EXPECT_EQ(log.count("89 lost"), static_cast<std::size_t>(closes));
        ASSERT_TRUE(waitUntil([&] { return channel.isOpenNow(); })) << "listening for the next peer";
        drain();
        const std::vector<std::string> lines = capture.lines();
        ASSERT_EQ(lines.size(), 1u) << capture.text();
        EXPECT_NE(lines[0].find("SPDS/Error/Default> Frame payload beyond the frame limit: bytes "), std::string::npos)
            << lines[0];
        EXPECT_NE(lines[0].find("closing the connection on context Main"), std::string::npos) << lines[0];
        EXPECT_EQ(nextMessage(ports[c.type]), "<none>") << "nothing after the bad header was read";

        // The next peer starts a fresh stream.
        connect();
        channel.feed(pclink::encodeMessage(c.type, "fresh"));
        ASSERT_TRUE(waitUntil([&] { return log.count(received) == before + 1; }));
        EXPECT_EQ(nextMessage(ports[c.type]), "fresh");
    }
}

TEST_F(CSpdCommunicationChannelReceiver, AFrameNotWholeWithinTenSecondsOfItsFirstByteClosesTheConnection)
{
    const std::string frame = pclink::encodeMessage(4, "0123456789");
    struct Case {
        const char* what;
        std::size_t bytes;    // of the frame, sent before the peer stops
        std::uint32_t waited; // the receive the machine then waits in
    };
    const Case cases[] = {
        {"the first byte of a header", 1, 6},
        {"six bytes of a header", 6, 6},
        {"a header without its payload", 7, 10},
        {"a header and half its payload", 12, 10},
    };
    SPDS::CProtokollPort* port = openPort(4);
    connect();
    int closes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        channel.feed(frame.substr(0, c.bytes));
        ASSERT_TRUE(waitUntil([&] { return channel.waitingReceive() == c.waited; }));
        drain();

        ticks.tick(990); // 9.9 s
        drain();
        EXPECT_EQ(channel.closes(), closes);
        ticks.tick(20);
        ASSERT_TRUE(waitUntil([&] { return log.count("4 lost") == static_cast<std::size_t>(closes + 1); }));
        EXPECT_EQ(channel.closes(), ++closes);
        drain();
        const std::vector<std::string> lines = capture.lines();
        ASSERT_EQ(lines.size(), 1u) << capture.text();
        EXPECT_NE(lines[0].find("SPDS/Error/Default> Frame not complete within 10000 ms of its first byte, closing "
                                "the connection on context Main"),
                  std::string::npos)
            << lines[0];

        // The next peer's frame is read from its own first byte.
        ASSERT_TRUE(waitUntil([&] { return channel.isOpenNow(); }));
        connect();
        channel.feed(frame);
        ASSERT_TRUE(waitUntil([&] { return log.count("4 received") == static_cast<std::size_t>(closes); }));
        EXPECT_EQ(nextMessage(port), "0123456789");
    }
}

TEST_F(CSpdCommunicationChannelReceiver, FramesTheChannelHoldsAlreadyAreTakenHeaderWholeAndTheTimeRunsForWhatIsMissing)
{
    channel.setTellsReadyBytes(true);
    SPDS::CProtokollPort* port = openPort(4);
    connect();
    std::string message(4000, '\0');
    for (std::size_t i = 0; i < message.size(); ++i) message[i] = static_cast<char>(i * 31 + i / 97);
    const std::string bytes = pclink::encodeMessage(4, message); // 1886 + 1886 + 228 bytes

    // The first header's first byte was asked for before anything came; the frames after it are
    // there when asked for: a header whole, then its payload.
    channel.feed(bytes);
    ASSERT_TRUE(waitUntil([&] { return log.count("4 received") == 1; }));
    ASSERT_TRUE(waitForHeader());
    drain();
    EXPECT_EQ(channel.receiveLengths(), (std::vector<std::uint32_t>{1, 6, 1886, 7, 1886, 7, 228, 1}));
    EXPECT_EQ(nextMessage(port), message);

    // A quiet minute after frames taken at once leaves the connection open.
    ticks.tick(6000);
    drain();
    EXPECT_EQ(channel.closes(), 0);

    // A frame whose header is there but whose payload stops coming is still cut off after 10 s.
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    const std::string frame = pclink::encodeMessage(4, "0123456789");
    channel.feed(frame + frame.substr(0, 12));
    ASSERT_TRUE(waitUntil([&] { return log.count("4 received") == 2; }));
    ASSERT_TRUE(waitUntil([&] { return channel.waitingReceive() == 10; }));
    drain();
    EXPECT_EQ(channel.receiveLengths().back(), 10u);
    EXPECT_EQ(*(channel.receiveLengths().end() - 2), 7u) << "the second header taken whole";
    ticks.tick(990);
    drain();
    EXPECT_EQ(channel.closes(), 0);
    ticks.tick(20);
    ASSERT_TRUE(waitUntil([&] { return log.count("4 lost") == 1; }));
    EXPECT_EQ(channel.closes(), 1);
    EXPECT_NE(capture.text().find("Frame not complete within 10000 ms"), std::string::npos) << capture.text();
    EXPECT_EQ(nextMessage(port), "0123456789");
    EXPECT_EQ(nextMessage(port), "<none>");
}

TEST_F(CSpdCommunicationChannelReceiver, AQuietPeerStaysConnectedAndASlowFrameWithinTheBoundIsTaken)
{
    SPDS::CProtokollPort* port = openPort(4);
    connect();
    // A minute without a byte between frames.
    ticks.tick(6000);
    drain();
    EXPECT_EQ(channel.closes(), 0);

    // A frame whose bytes come over 9.9 s, after another minute of quiet.
    const std::string frame = pclink::encodeMessage(4, "slow");
    channel.feed(frame.substr(0, 1));
    ASSERT_TRUE(waitUntil([&] { return channel.waitingReceive() == 6; }));
    drain();
    ticks.tick(500);
    channel.feed(frame.substr(1, 8));
    ASSERT_TRUE(waitUntil([&] { return channel.waitingReceive() == 4; }));
    drain();
    ticks.tick(490);
    channel.feed(frame.substr(9));
    ASSERT_TRUE(waitUntil([&] { return log.count("4 received") == 1; }));
    ASSERT_TRUE(waitForHeader());
    EXPECT_EQ(nextMessage(port), "slow");

    // The bound is the frame's: it starts again with the next one.
    channel.feed(frame.substr(0, 3));
    ASSERT_TRUE(waitUntil([&] { return channel.waitingReceive() == 6; }));
    drain();
    ticks.tick(990);
    drain();
    channel.feed(frame.substr(3));
    ASSERT_TRUE(waitUntil([&] { return log.count("4 received") == 2; }));
    ticks.tick(6000);
    drain();
    EXPECT_EQ(channel.closes(), 0);
    EXPECT_EQ(nextMessage(port), "slow");
    EXPECT_EQ(log.count("4 lost"), 0u);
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
    ASSERT_TRUE(waitForHeader());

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
