#include "host_link/UCSWin32/CReceiveRing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using UCSWin32::CReceiveRing;

// Writes up to count bytes of the stream at its position into the free space as a receive would;
// how many went in.
std::size_t write(CReceiveRing& ring, const std::string& stream, std::size_t& position, std::size_t count)
{
    std::size_t room = 0;
    char* space = ring.freeSpace(room);
    const std::size_t length = std::min({count, room, stream.size() - position});
    std::memcpy(space, stream.data() + position, length);
    ring.commit(length);
    position += length;
    return length;
}

} // namespace

TEST(CReceiveRing, PassesAStreamThroughInOrderWhateverPiecesGoInAndComeOut)
{
    // Pieces of odd sizes both ways make the free space and the taken bytes wrap at the ring's end
    // at every place.
    std::string stream(10000, '\0');
    for (std::size_t i = 0; i < stream.size(); ++i) {
        stream[i] = static_cast<char>('a' + (i * 7 + i / 26) % 26);
    }
    const struct {
        std::size_t capacity;
        std::size_t in;
        std::size_t out;
    } cases[] = {{16, 5, 3}, {16, 3, 5}, {16, 16, 16}, {17, 16, 1}, {1, 1, 1}, {64, 7, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "capacity " << c.capacity << ", in " << c.in << ", out " << c.out);
        CReceiveRing ring(c.capacity);
        std::size_t written = 0;
        std::string read;
        while (read.size() < stream.size()) {
            // A writer given space that ends at the ring's end writes the rest of its piece in a
            // second receive.
            const std::size_t first = write(ring, stream, written, c.in);
            if (first < c.in) {
                write(ring, stream, written, c.in - first);
            }
            ASSERT_LE(ring.size(), c.capacity);
            std::string piece(c.out, '\0');
            const std::size_t taken = ring.take(piece.data(), piece.size());
            ASSERT_GT(taken, 0u);
            read.append(piece.data(), taken);
        }
        EXPECT_TRUE(read == stream);
        EXPECT_EQ(ring.size(), 0u);
    }
}

TEST(CReceiveRing, AFullRingOffersNoSpaceAndTakingFreesItWithoutMovingTheWritersPlace)
{
    CReceiveRing ring(8);
    std::size_t room = 0;
    char* start = ring.freeSpace(room);
    EXPECT_EQ(room, 8u);
    std::memcpy(start, "abcdefgh", 8);
    ring.commit(8);
    EXPECT_TRUE(ring.isFull());
    ring.freeSpace(room);
    EXPECT_EQ(room, 0u);

    // The writer is given the freed front; emptying the ring meanwhile leaves that place as it is.
    char out[8] = {};
    EXPECT_EQ(ring.take(out, 3), 3u);
    char* front = ring.freeSpace(room);
    EXPECT_EQ(front, start);
    EXPECT_EQ(room, 3u);
    EXPECT_EQ(ring.take(out, 8), 5u);
    EXPECT_EQ(std::string(out, 5), "defgh");
    std::memcpy(front, "xy", 2);
    ring.commit(2);
    EXPECT_EQ(ring.take(out, 8), 2u);
    EXPECT_EQ(std::string(out, 2), "xy");
    EXPECT_EQ(ring.take(out, 8), 0u) << "nothing is left";
}
