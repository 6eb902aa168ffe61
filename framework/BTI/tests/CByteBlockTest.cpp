// The byte block that carries a long message's bytes from owner to owner: its edits, its room
// counted in the machine's heap as it grows and shrinks, and moves that copy nothing.
#include "framework/BTI/CByteBlock.h"

#include "framework/OSSI/CountingAllocator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace {

// The view borrows the block's bytes and is valid only until the next edit that moves or frees
// them. It carries the size along, so the bytes need no terminating zero.
std::string_view viewOf(const BTI::CByteBlock& block)
{
    return {block.data(), block.size()};
}

TEST(CByteBlock, EditsKeepTheBytesInOrder)
{
    // Each case edits a fresh block holding "abcdef". The edits are captureless lambdas, which
    // convert to plain function pointers, so the table needs no std::function.
    struct Case {
        const char* name;
        void (*edit)(BTI::CByteBlock&);
        const char* expected;
    };
    const Case cases[] = {
        {"append", [](BTI::CByteBlock& b) { b.append("ghi", 3); }, "abcdefghi"},
        {"prepend", [](BTI::CByteBlock& b) { b.prepend("xy", 2); }, "xyabcdef"},
        {"drop the front", [](BTI::CByteBlock& b) { b.dropFront(2); }, "cdef"},
        {"drop more than there is", [](BTI::CByteBlock& b) { b.dropFront(99); }, ""},
        {"truncate", [](BTI::CByteBlock& b) { b.truncate(4); }, "abcd"},
        {"truncate beyond the end", [](BTI::CByteBlock& b) { b.truncate(99); }, "abcdef"},
        {"shrink", [](BTI::CByteBlock& b) { b.shrinkToFit(); }, "abcdef"},
        {"drop, then append", [](BTI::CByteBlock& b) { b.dropFront(2), b.append("gh", 2); }, "cdefgh"},
        {"drop, then prepend into the dropped room", [](BTI::CByteBlock& b) { b.dropFront(3), b.prepend("xy", 2); },
         "xydef"},
        {"drop, then prepend more than the dropped room",
         [](BTI::CByteBlock& b) { b.dropFront(1), b.prepend("wxyz", 4); }, "wxyzbcdef"},
        {"drop, then grow", [](BTI::CByteBlock& b) { b.dropFront(2), b.reserve(1 << 16), b.append("g", 1); }, "cdefg"},
        {"drop, then shrink", [](BTI::CByteBlock& b) { b.dropFront(2), b.shrinkToFit(); }, "cdef"},
        {"drop all, then append", [](BTI::CByteBlock& b) { b.dropFront(6), b.append("z", 1); }, "z"},
        {"resize down", [](BTI::CByteBlock& b) { b.resize(2); }, "ab"},
        {"resize up, the new bytes written",
         [](BTI::CByteBlock& b) {
             // The two bytes added by growing from 6 to 8 have to be written before they are
             // compared; the case relies on no particular content for them.
             if (b.resize(8)) {
                 std::memcpy(b.data() + 6, "gh", 2);
             }
         },
         "abcdefgh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BTI::CByteBlock block;
        // Two appends build the text, so every case also depends on the second append landing
        // right behind the first.
        ASSERT_TRUE(block.append("abc", 3));
        ASSERT_TRUE(block.append("def", 3));
        c.edit(block);
        EXPECT_EQ(viewOf(block), c.expected);
        EXPECT_GE(block.capacity(), block.size());
    }
}

// Cutting a header off a long message moves none of its bytes.
TEST(CByteBlock, DroppingTheFrontMovesNoByte)
{
    BTI::CByteBlock block;
    ASSERT_TRUE(block.append("header:body", 11));
    // 7 is the length of "header:", so this pointer must still be the start of the data once the
    // front is dropped.
    const char* body = block.data() + 7;
    const std::size_t room = block.capacity();
    block.dropFront(7);
    EXPECT_EQ(block.data(), body);
    EXPECT_EQ(viewOf(block), "body");
    EXPECT_EQ(block.capacity(), room - 7) << "the room counts from the first byte";
    // Dropping the front gave no room back. Shrinking does, and it must keep the 4 bytes that
    // start behind the dropped front, not the first 4 of the old room.
    block.shrinkToFit();
    EXPECT_EQ(viewOf(block), "body");
    EXPECT_EQ(block.capacity(), 4u);
}

// A block sized for a read of known length holds exactly that room: nothing to trim afterwards.
TEST(CByteBlock, AResizedEmptyBlockHasExactlyTheRoomAskedFor)
{
    BTI::CByteBlock block;
    ASSERT_TRUE(block.resize(100000));
    EXPECT_EQ(block.size(), 100000u);
    EXPECT_EQ(block.capacity(), 100000u);
    ASSERT_TRUE(block.resize(0));
    EXPECT_TRUE(block.empty());
    EXPECT_EQ(block.capacity(), 100000u) << "a smaller size keeps the room";
}

// The room counts in the heap as it is held: grown in place, shrunk, handed over and given back,
// and a move hands the very block over.
TEST(CByteBlock, ItsRoomCountsInTheHeapAndAMoveHandsTheBlockOver)
{
    // 3 << 20 is 3145728 bytes, which takes 48 appends of 65536 bytes, so the block has to grow
    // repeatedly on the way.
    constexpr std::size_t kLarge = 3 << 20;
    const std::string piece(64 * 1024, 'p');
    OSSI::flushPooledCounts();
    // Later checks look at the difference from this baseline, so memory the program already holds
    // does not matter.
    const std::uint32_t before = OSSI::getAllocatedBytes();
    {
        BTI::CByteBlock block;
        while (block.size() < kLarge) {
            ASSERT_TRUE(block.append(piece.data(), piece.size()));
        }
        // Equality holds only if growing leaves no earlier, smaller block counted beside the
        // present one.
        EXPECT_EQ(OSSI::getAllocatedBytes() - before, block.capacity());
        EXPECT_LE(block.capacity(), 2 * block.size()) << "doubling, never more";
        block.shrinkToFit();
        EXPECT_EQ(block.capacity(), block.size());
        EXPECT_EQ(OSSI::getAllocatedBytes() - before, block.size());

        const char* bytes = block.data();
        // An unchanged allocation count across the move construction and the move assignment shows
        // that neither made a block, which the equal data pointer alone would not rule out.
        const std::uint64_t blocksBefore = OSSI::getAllocationCount();
        BTI::CByteBlock taken(std::move(block));
        BTI::CByteBlock again;
        again = std::move(taken);
        EXPECT_EQ(again.data(), bytes);
        EXPECT_EQ(OSSI::getAllocationCount(), blocksBefore);
        EXPECT_TRUE(block.empty());
        EXPECT_EQ(block.data(), nullptr);
        // Three block objects are alive here, yet the room is counted once, because only the last
        // one still holds it.
        EXPECT_EQ(OSSI::getAllocatedBytes() - before, again.size());
    }
    EXPECT_EQ(OSSI::getAllocatedBytes(), before);
}

TEST(CountingAllocatorResize, AResizedBlockKeepsItsBytesAndCountsItsNewSize)
{
    const std::uint32_t before = OSSI::getAllocatedBytes();
    auto* block = static_cast<char*>(OSSI::reallocateUncleared(nullptr, 100));
    ASSERT_NE(block, nullptr);
    std::memset(block, 'k', 100);
    EXPECT_EQ(OSSI::getAllocatedBytes() - before, 100u);
    // The sizes grow the block to 8 MiB, shrink it to 50 bytes and grow it again to 4096. Only the
    // first 50 bytes are compared, because the shrink to 50 discards the rest and growing again
    // does not bring them back.
    for (const std::size_t size : {std::size_t{8} << 20, std::size_t{50}, std::size_t{4096}}) {
        block = static_cast<char*>(OSSI::reallocateUncleared(block, size));
        ASSERT_NE(block, nullptr) << size;
        EXPECT_EQ(OSSI::getAllocatedBytes() - before, size);
        EXPECT_EQ(std::string_view(block, 50), std::string_view(std::string(50, 'k'))) << size;
    }
    // A size that cannot be had leaves the block as it was.
    EXPECT_EQ(OSSI::reallocateUncleared(block, SIZE_MAX - 8), nullptr);
    // The failed call must neither free the block nor change its count: the 4096 bytes of the last
    // successful resize still belong to the caller, who releases them below.
    EXPECT_EQ(OSSI::getAllocatedBytes() - before, 4096u);
    EXPECT_EQ(std::string_view(block, 50), std::string(50, 'k'));
    OSSI::releaseUncleared(block);
    EXPECT_EQ(OSSI::getAllocatedBytes(), before);
}

} // namespace
