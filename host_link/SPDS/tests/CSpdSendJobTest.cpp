// Cutting a message into frames: the limit of the type decides the payload of every frame but
// the last, every frame carries a correct header, and the payloads give back the message.
#include "host_link/SPDS/CSpdSendJob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

std::string patterned(std::size_t size)
{
    std::string data(size, '\0');
    for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<char>(i * 7 + i / 251);
    return data;
}

std::uint32_t headerLength(const std::string& frame)
{
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i)
        length |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(frame[3 + i])) << (8 * i);
    return length;
}

TEST(CSpdSendJob, CutsAtTheFrameLimitOfTheType)
{
    struct Case {
        std::uint8_t type;
        std::size_t size;
        std::vector<std::uint32_t> payloads;
    };
    const Case cases[] = {
        {1, 1886, {1886}},    // one full frame of 1893 bytes
        {1, 1887, {1886, 1}}, // one byte more: a second frame
        {89, 1893, {1893}},   // the carrier: one frame of 1900 bytes
        {89, 1894, {1893, 1}},
        {88, 1887, {1886, 1}}, // the neighbours of the carrier have the common limit
        {90, 1887, {1886, 1}},
        {4, 0, {0}},                       // an empty message is one empty frame
        {4, 3 * 1886, {1886, 1886, 1886}}, // exact multiples need no empty last frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + ", " + std::to_string(c.size) + " bytes");
        const std::string data = patterned(c.size);
        SPDS::CSpdSendJob job(c.type, data, nullptr);
        std::string joined;
        job.restart();
        for (std::size_t i = 0; i < c.payloads.size(); ++i) {
            if (i > 0) {
                ASSERT_TRUE(job.makeNextFrame(0));
            }
            const std::string& frame = job.getFrame();
            const bool last = i + 1 == c.payloads.size();
            ASSERT_EQ(frame.size(), 7 + c.payloads[i]);
            EXPECT_EQ(static_cast<std::uint8_t>(frame[0]), c.type);
            EXPECT_EQ(frame[1], 0);
            EXPECT_EQ(frame[2], last ? 1 : 0);
            EXPECT_EQ(headerLength(frame), c.payloads[i]);
            EXPECT_EQ(job.isLastFrameMade(), last);
            joined += frame.substr(7);
        }
        EXPECT_FALSE(job.makeNextFrame(0));
        EXPECT_EQ(joined, data);
    }
}

TEST(CSpdSendJob, RestartBeginsTheMessageAgainAndTheReservedByteIsTheCallers)
{
    const std::string data = patterned(2000);
    SPDS::CSpdSendJob job(3, data, nullptr);
    job.restart();
    const std::string first = job.getFrame();
    ASSERT_TRUE(job.makeNextFrame(0x5A));
    EXPECT_EQ(static_cast<std::uint8_t>(job.getFrame()[1]), 0x5A);
    EXPECT_FALSE(job.makeNextFrame(0));
    job.restart();
    EXPECT_EQ(job.getFrame(), first);
    EXPECT_FALSE(job.isLastFrameMade());
}

// Frames made together for one send: the same bytes as the frames made one by one, in their
// order, and never more of them than the batch holds (but always one).
TEST(CSpdSendJob, FramesMadeTogetherAreTheFramesMadeOneByOne)
{
    struct Case {
        std::size_t size;
        std::size_t batchBytes;
        std::vector<std::size_t> framesPerBatch;
    };
    const Case cases[] = {
        {5 * 1886 + 3, 0, {1, 1, 1, 1, 1, 1}},    // no batch: one frame each
        {5 * 1886 + 3, 1000, {1, 1, 1, 1, 1, 1}}, // a batch below one frame still gives one
        {5 * 1886 + 3, 2 * 1893 - 1, {1, 1, 1, 1, 1, 1}},
        {5 * 1886 + 3, 2 * 1893, {2, 2, 2}}, // the short last frame goes with the fifth
        {5 * 1886 + 3, 3 * 1893, {3, 3}},
        {5 * 1886 + 3, 64 * 1024, {6}},
        {3 * 1886, 64 * 1024, {3}}, // exact multiples still end without an empty frame
        {0, 64 * 1024, {1}},        // an empty message is one empty frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " bytes in batches of " + std::to_string(c.batchBytes));
        const std::string data = patterned(c.size);
        SPDS::CSpdSendJob single(4, data, nullptr);
        std::string expected;
        single.restart();
        do {
            expected += single.getFrame();
        } while (single.makeNextFrame(0));

        SPDS::CSpdSendJob job(4, data, nullptr);
        std::string sent;
        std::vector<std::size_t> framesPerBatch;
        job.restart(c.batchBytes);
        do {
            const std::string& batch = job.getFrame();
            EXPECT_TRUE(batch.size() <= std::max<std::size_t>(c.batchBytes, 1893));
            std::size_t frames = 0;
            for (std::size_t at = 0; at < batch.size(); at += 7 + headerLength(batch.substr(at, 7))) ++frames;
            framesPerBatch.push_back(frames);
            sent += batch;
        } while (job.makeNextFrames(0, c.batchBytes));
        EXPECT_EQ(framesPerBatch, c.framesPerBatch);
        EXPECT_EQ(sent, expected);
        EXPECT_TRUE(job.isLastFrameMade());
    }
}

// A message of two parts (the data, then a body block taken whole from its writer) gives the very
// frames of the joined message, wherever the parts meet: inside a frame, at a frame's edge, at the
// message's start or end, in batches and one by one.
TEST(CSpdSendJob, AMessageOfTwoPartsGivesTheFramesOfTheJoinedMessage)
{
    struct Case {
        std::size_t data;
        std::size_t body;
    };
    const Case cases[] = {{75, 5 * 1886 + 3}, {1886, 1886}, {1885, 2}, {0, 4000}, {4000, 0}, {0, 0}, {3, 1}};
    for (const Case& c : cases) {
        for (const std::size_t batchBytes : {std::size_t{0}, std::size_t{3 * 1893}, std::size_t{64 * 1024}}) {
            SCOPED_TRACE(std::to_string(c.data) + " + " + std::to_string(c.body) + " bytes in batches of " +
                         std::to_string(batchBytes));
            const std::string whole = patterned(c.data + c.body);
            SPDS::CSpdSendJob joined(4, whole, nullptr);
            BTI::CByteBlock body;
            ASSERT_TRUE(body.append(whole.data() + c.data, c.body));
            SPDS::CSpdSendJob parts(4, whole.substr(0, c.data), std::move(body), nullptr);
            std::string expected;
            std::string sent;
            joined.restart(batchBytes);
            parts.restart(batchBytes);
            do {
                expected += joined.getFrame();
            } while (joined.makeNextFrames(0, batchBytes));
            do {
                sent += parts.getFrame();
            } while (parts.makeNextFrames(0, batchBytes));
            EXPECT_EQ(sent, expected);
        }
    }
}

} // namespace
