/*
 * Checks that a CByteArray owns its block alone and that its length stays within 16 bits.
 * makeFilled lays down a rising byte pattern and holdsSequence looks for it, so a lost or altered
 * byte shows. Comparing block pointers tells a handed-over block from a copied one, and comparing
 * the allocated bytes before and after a scope shows whether blocks were given back.
 */
#include "framework/BTI/CByteArray.h"

#include "framework/OSSI/CountingAllocator.h"
#include "messaging/TCSI/assertionFailed.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

using BTI::CByteArray;

namespace {

// The pattern wraps at 256: with first 3 and size 65535, the last byte is (65534 + 3) mod 256 = 1.
// holdsSequence applies the same cast, so both agree for sizes above 256.
CByteArray makeFilled(std::size_t size, std::uint8_t first)
{
    CByteArray array(size);
    for (std::size_t i = 0; i < size; ++i) {
        array.getData()[i] = static_cast<std::uint8_t>(first + i);
    }
    return array;
}

bool holdsSequence(const CByteArray& array, std::size_t size, std::uint8_t first)
{
    // The size is compared first, so the loop never indexes beyond the array's block.
    if (array.getSize() != size) {
        return false;
    }
    for (std::size_t i = 0; i < size; ++i) {
        if (array.getData()[i] != static_cast<std::uint8_t>(first + i)) {
            return false;
        }
    }
    return true;
}

} // namespace

TEST(CByteArray, SizingConstructorHandlesZeroAndTheLargestLength)
{
    CByteArray empty(0);
    EXPECT_EQ(empty.getSize(), 0);
    EXPECT_EQ(empty.getData(), nullptr);

    CByteArray largest = makeFilled(CByteArray::kMaxSize, 3);
    EXPECT_EQ(largest.getSize(), 65535);
    EXPECT_TRUE(holdsSequence(largest, 65535, 3));
    CByteArray copy = largest;
    EXPECT_TRUE(holdsSequence(copy, 65535, 3)) << "the copy keeps all 65535 bytes";
}

TEST(CByteArray, CopiesAreDeepInBothDirections)
{
    CByteArray source = makeFilled(16, 10);

    CByteArray constructed(source);
    constructed.getData()[0] = 0xFF;
    // The target starts with 3 bytes, so the assignment has to replace a block of another size,
    // not just fill an empty array.
    CByteArray assigned(3);
    assigned = source;
    assigned.getData()[15] = 0xFF;

    EXPECT_TRUE(holdsSequence(source, 16, 10)) << "changing a copy leaves the source as it was";
    EXPECT_NE(constructed.getData(), source.getData());
    EXPECT_NE(assigned.getData(), source.getData());
    EXPECT_EQ(assigned.getSize(), 16);
    EXPECT_EQ(assigned.getData()[0], 10);

    CByteArray emptied = makeFilled(4, 1);
    emptied = CByteArray();
    EXPECT_EQ(emptied.getSize(), 0);
    // The cast makes the temporary a const lvalue, which selects copy assignment; the plain
    // temporary above goes through move assignment. Both must cope with an empty source.
    emptied = static_cast<const CByteArray&>(CByteArray());
    EXPECT_EQ(emptied.getData(), nullptr);
}

TEST(CByteArray, SelfAssignmentKeepsTheBytes)
{
    CByteArray array = makeFilled(8, 40);
    // Self-assignment has to leave even the block's address alone. An assignment that freed the
    // old block before copying would read its own freed bytes here.
    const std::uint8_t* before = array.getData();
    CByteArray& alias = array;
    array = alias;
    EXPECT_EQ(array.getData(), before);
    EXPECT_TRUE(holdsSequence(array, 8, 40));
}

TEST(CByteArray, MoveLeavesTheSourceEmpty)
{
    CByteArray source = makeFilled(5, 7);
    const std::uint8_t* block = source.getData();
    CByteArray moved(std::move(source));
    EXPECT_EQ(moved.getData(), block);
    EXPECT_EQ(source.getSize(), 0); // NOLINT(bugprone-use-after-move): moved-from state is specified
    EXPECT_EQ(source.getData(), nullptr);

    CByteArray target = makeFilled(2, 0);
    // The target already owns 2 bytes, so the move also has to dispose of a block before taking
    // the new one.
    target = std::move(moved);
    EXPECT_TRUE(holdsSequence(target, 5, 7));
    EXPECT_EQ(moved.getSize(), 0); // NOLINT(bugprone-use-after-move)
}

TEST(CByteArray, SetSizeReplacesTheBlock)
{
    CByteArray array = makeFilled(4, 1);
    array.setSize(300);
    EXPECT_EQ(array.getSize(), 300);
    ASSERT_NE(array.getData(), nullptr);
    array.getData()[299] = 1; // the whole new length is writable (ASan checks the bounds)
    array.setSize(0);
    EXPECT_EQ(array.getSize(), 0);
    EXPECT_EQ(array.getData(), nullptr);
}

TEST(CByteArray, AttachAndDetachHandTheBlockOver)
{
    const std::uint32_t before = OSSI::getAllocatedBytes();
    {
        auto* block = new std::uint8_t[6]{1, 2, 3, 4, 5, 6};
        CByteArray array = makeFilled(3, 0);
        // The array's earlier 3-byte block has to be freed by attach, otherwise the byte count at
        // the end of the test stays 3 too high.
        array.attach(block, 6);
        EXPECT_EQ(array.getData(), block);
        EXPECT_EQ(array.getSize(), 6);

        std::uint8_t* given = array.detach();
        EXPECT_EQ(given, block);
        EXPECT_EQ(array.getSize(), 0);
        EXPECT_EQ(array.getData(), nullptr);

        // Handing the block to a second array: only that one frees it (ASan reports a double free
        // or a leak otherwise).
        CByteArray owner;
        // After detach the raw pointer has no owner, so the block would leak if it were not
        // attached again.
        owner.attach(given, 6);
        EXPECT_EQ(owner.getData()[5], 6);

        // Attaching an array's own block changes only its length.
        owner.attach(owner.getData(), 2);
        EXPECT_EQ(owner.getSize(), 2);
        EXPECT_EQ(owner.getData(), block);
    }
    EXPECT_EQ(OSSI::getAllocatedBytes(), before) << "every block was freed exactly once";
}

TEST(CByteArray, BlocksComeFromTheCountingAllocator)
{
    const std::uint32_t before = OSSI::getAllocatedBytes();
    {
        CByteArray array(1000);
        // The count rises by exactly the 1000 bytes asked for; the array object itself lives on
        // the stack and adds nothing.
        EXPECT_EQ(OSSI::getAllocatedBytes() - before, 1000u);
    }
    EXPECT_EQ(OSSI::getAllocatedBytes(), before);
}

TEST(CByteArrayDeathTest, LengthsBeyondSixteenBitsStopTheProgram)
{
    // EXPECT_EXIT runs each statement in a child process, so the test program outlives the failed
    // assertion. It checks the exit code and matches the pattern against the child's error output.
    // 65536 is the first length above kMaxSize.
    const auto assertion = testing::ExitedWithCode(TCSI::kAssertionExitCode);
    EXPECT_EXIT(CByteArray array(65536), assertion, "Assertion failed!.*CByteArray\\.cpp");
    EXPECT_EXIT(
        {
            CByteArray array;
            array.setSize(70000);
        },
        assertion, "CByteArray\\.cpp");
    EXPECT_EXIT(
        {
            CByteArray array;
            array.attach(new std::uint8_t[65536], 65536);
        },
        assertion, "CByteArray\\.cpp");
    // A null block is refused when a length other than 0 comes with it, since getSize would then
    // promise bytes that do not exist.
    EXPECT_EXIT(
        {
            CByteArray array;
            array.attach(nullptr, 4);
        },
        assertion, "CByteArray\\.cpp");
}
