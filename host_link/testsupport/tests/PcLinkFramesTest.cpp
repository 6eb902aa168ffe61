// The PC side's frame codec: it cuts messages exactly as the machine does, and it joins frames
// back into messages per port type from a byte stream in any pieces, also when the frames of
// several types interleave.
#include "host_link/testsupport/PcLinkFrames.h"

#include "host_link/SPDS/CSpdSendJob.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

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

TEST(PcLinkFrames, EveryCutOfTheStreamBetweenTwoFeedsGivesTheSameFramesAndMessages)
{
    // A message of two frames on port 4 whose frames enclose a carrier and an empty message of
    // port 5, then a short message of port 4.
    std::string file(2500, '\0');
    for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<char>(i % 251);
    const std::vector<pclink::Frame> parts = pclink::splitMessage(4, file);
    ASSERT_EQ(parts.size(), 2u);
    const std::vector<pclink::Frame> frames = {
        parts[0], {89, true, "carrier"}, {5, true, ""}, parts[1], {4, true, "second"}};
    const std::vector<pclink::Message> messages = {{89, "carrier"}, {5, ""}, {4, file}, {4, "second"}};
    std::string stream;
    std::vector<std::size_t> frameEnds;
    for (const pclink::Frame& frame : frames) {
        stream += pclink::encodeFrame(frame);
        frameEnds.push_back(stream.size());
    }

    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        std::size_t wholeFrames = 0;
        std::size_t wholeMessages = 0;
        std::size_t lastEnd = 0;
        for (std::size_t i = 0; i < frames.size() && frameEnds[i] <= cut; ++i) {
            ++wholeFrames;
            wholeMessages += frames[i].last ? 1 : 0;
            lastEnd = frameEnds[i];
        }
        const std::string_view before = std::string_view(stream).substr(0, cut);
        const std::string_view after = std::string_view(stream).substr(cut);

        pclink::FrameDecoder decoder;
        decoder.feed(before);
        EXPECT_EQ(decoder.pendingBytes(), cut - lastEnd);
        std::vector<pclink::Frame> decoded;
        while (std::optional<pclink::Frame> frame = decoder.next()) decoded.push_back(*frame);
        EXPECT_EQ(decoded.size(), wholeFrames);
        decoder.feed(after);
        EXPECT_EQ(decoder.pendingBytes(), 0u);
        while (std::optional<pclink::Frame> frame = decoder.next()) decoded.push_back(*frame);
        ASSERT_EQ(decoded.size(), frames.size());
        for (std::size_t i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(decoded[i].type, frames[i].type);
            EXPECT_EQ(decoded[i].last, frames[i].last);
            EXPECT_EQ(decoded[i].payload, frames[i].payload);
        }

        // The count of completed messages is what wakes a waiting reader.
        pclink::MessageAssembler pc;
        EXPECT_EQ(pc.feed(before), wholeMessages);
        EXPECT_EQ(pc.hasPartial(4), cut >= frameEnds[0] && cut < frameEnds[3]) << "whole frames only";
        EXPECT_EQ(pc.feed(after), messages.size() - wholeMessages);
        EXPECT_FALSE(pc.hasPartial(4));
        for (const pclink::Message& want : messages) {
            std::optional<pclink::Message> got = pc.takeAny();
            ASSERT_TRUE(got.has_value());
            EXPECT_EQ(got->type, want.type);
            EXPECT_EQ(got->bytes, want.bytes);
        }
        EXPECT_FALSE(pc.takeAny().has_value());
    }
}

} // namespace
