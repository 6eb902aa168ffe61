// A reserved range's pages committed, written, decommitted and committed again.
#include "platform/AddressRange.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(AddressRange, PagesCommitZeroFilledAndComeBackZeroFilledAfterADecommit)
{
    const std::size_t page = platform::hostPageSize();
    ASSERT_GE(page, 4096u);
    constexpr std::size_t kPages = 64;
    auto* start = static_cast<unsigned char*>(platform::reserveAddressRange(kPages * page));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(start) % page, 0u);

    // Two runs of pages, apart: each zero-filled and writable on its own.
    for (const std::size_t first : {std::size_t{0}, std::size_t{61}}) {
        // With 64 pages, the runs cover pages 0 to 2 and 61 to 63, so the second ends exactly
        // where the reservation does.
        unsigned char* at = start + first * page;
        ASSERT_TRUE(platform::commitPages(at, 3 * page)) << first;
        // The stride is shorter than the smallest page accepted above (4096), so every page of the
        // run is sampled several times, at shifting offsets.
        for (std::size_t i = 0; i < 3 * page; i += 509) {
            ASSERT_EQ(at[i], 0) << first << " " << i;
        }
        // The non-zero fill gives the zero checks after the second commit their meaning: without
        // it, pages that kept their old contents would pass too.
        std::memset(at, 0xA5, 3 * page);
        EXPECT_EQ(at[3 * page - 1], 0xA5);
    }
    platform::decommitPages(start, 3 * page);
    ASSERT_TRUE(platform::commitPages(start, 3 * page));
    EXPECT_EQ(start[0], 0) << "a decommitted page's contents are gone";
    EXPECT_EQ(start[3 * page - 1], 0);
    EXPECT_EQ(start[61 * page], 0xA5) << "the other run kept its own";
    // The release spans the whole reservation, with both runs still committed.
    platform::releaseAddressRange(start, kPages * page);

    EXPECT_EQ(platform::reserveAddressRange(0), nullptr);
}
