// Pixels in display memory: a new container reads zero throughout and commits its pages only as
// they are written; pixels given a value hold it; a block prepared ahead comes committed.
#include "platform/DisplayMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>
#include <thread>
#include <vector>

namespace {

// The number of the block's pages that the host has committed.
std::size_t residentPages(const void* block, std::size_t bytes)
{
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> resident((bytes + page - 1) / page);
    if (::mincore(const_cast<void*>(block), bytes, resident.data()) != 0) {
        return SIZE_MAX;
    }
    return static_cast<std::size_t>(
        std::count_if(resident.begin(), resident.end(), [](unsigned char flags) { return (flags & 1U) != 0; }));
}

} // namespace

TEST(DisplayMemory, NewPixelsReadZeroAndCommitTheirPagesAsTheyAreWritten)
{
    // A frame buffer of the simulation window's size, twice.
    constexpr std::size_t kPixels = 2u * 998u * 720u;
    platform::DisplayPixels pixels(kPixels);
    ASSERT_EQ(pixels.size(), kPixels);
    const std::size_t bytes = kPixels * sizeof(std::uint32_t);
    EXPECT_EQ(residentPages(pixels.data(), bytes), 0u) << "made without writing its zeros";
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t pixel) { return pixel == 0; }));

    platform::DisplayPixels drawn(kPixels);
    drawn[kPixels / 2] = 0x00FF8040;
    EXPECT_EQ(residentPages(drawn.data(), bytes), 1u);
    EXPECT_EQ(drawn[kPixels / 2 - 1], 0u);
    EXPECT_EQ(drawn[kPixels / 2 + 1], 0u);

    const platform::DisplayPixels filled(1000, 0x00123456);
    EXPECT_TRUE(std::all_of(filled.begin(), filled.end(), [](std::uint32_t pixel) { return pixel == 0x00123456; }));
    platform::DisplayPixels assigned;
    assigned.assign(1000, 0x00654321);
    EXPECT_TRUE(std::all_of(assigned.begin(), assigned.end(), [](std::uint32_t pixel) { return pixel == 0x00654321; }));
}

// A block committed ahead goes to the first request of its size, all its pages committed by the
// thread and its pixels zero; a request of another size, a later one of the same size, and a
// second preparation get nothing of it.
TEST(DisplayMemory, APreparedBlockGoesCommittedToTheFirstRequestOfItsSize)
{
    constexpr std::size_t kPixels = 2u * 1000u * 721u;
    const std::size_t bytes = kPixels * sizeof(std::uint32_t);
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t pages = (bytes + page - 1) / page;
    platform::prepareDisplayMemory(bytes);
    platform::prepareDisplayMemory(bytes / 2); // only the first call of the process counts

    const platform::DisplayPixels other(kPixels / 2);
    EXPECT_EQ(residentPages(other.data(), bytes / 2), 0u) << "another size: a fresh block";

    const platform::DisplayPixels screen(kPixels);
    // Nothing here writes the block: every page it shows committed is the thread's.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (residentPages(screen.data(), bytes) < pages && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    EXPECT_EQ(residentPages(screen.data(), bytes), pages);
    EXPECT_TRUE(std::all_of(screen.begin(), screen.end(), [](std::uint32_t pixel) { return pixel == 0; }));

    const platform::DisplayPixels again(kPixels);
    EXPECT_EQ(residentPages(again.data(), bytes), 0u) << "the prepared block goes once";
}
