// The PC side's frame codec: it cuts messages exactly as the machine does, and it joins frames
// back into messages per port type from a byte stream in any pieces, also when the frames of
// several types interleave.
#include "host_link/testsupport/PcLinkFrames.h"

#include "host_link/SPDS/CSpdSendJob.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PcLinkFrames, CutsMessagesAsTheMachineDoes)
{
    for (std::uint8_t type : {std::uint8_t{0}, std::uint8_t{88}, std::uint8_t{89}, std::uint8_t{255}}) {
        for (std::size_t size : {0u, 1u, 1886u, 1887u, 1893u, 1894u, 5000u}) {
            SCOPED_TRACE("type " + std::to_string(type) + ", " + std::to_string(size) + " bytes");
            std::string message(size, '\0');
            for (std::size_t i = 0; i < size; ++i) message[i] = static_cast<char>(i % 253);
            SPDS::CSpdSendJob job(type, message, nullptr);
            std::string machine;
            job.restart();
            do {
                machine += job.getFrame();
            } while (job.makeNextFrame(0));
            EXPECT_EQ(pclink::encodeMessage(type, message), machine);
        }
    }
}

TEST(PcLinkFrames, JoinsInterleavedFramesPerTypeFromAStreamInAnyPieces)
{
    std::string stream;
    const std::vector<pclink::Frame> first = pclink::splitMessage(4, std::string(2500, 'a'));
    ASSERT_EQ(first.size(), 2u);
    stream += pclink::encodeFrame(first[0]);
    stream += pclink::encodeMessage(89, "carrier");
    stream += pclink::encodeFrame(first[1]);
    stream += pclink::encodeMessage(4, "second");

    // A byte at a time, pieces that cut headers, and the whole stream in one piece.
    for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{1900}, stream.size()}) {
        SCOPED_TRACE("pieces of " + std::to_string(piece));
        pclink::MessageAssembler pc;
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            pc.feed(std::string_view(stream).substr(at, piece));
        }

        std::optional<pclink::Message> any = pc.takeAny();
        ASSERT_TRUE(any.has_value());
        EXPECT_EQ(any->type, 89);
        EXPECT_EQ(any->bytes, "carrier");
        EXPECT_EQ(pc.take(4), std::string(2500, 'a'));
        EXPECT_EQ(pc.take(4), "second");
        EXPECT_EQ(pc.take(4), std::nullopt);
        EXPECT_FALSE(pc.hasPartial(4));
    }
}

} // namespace
