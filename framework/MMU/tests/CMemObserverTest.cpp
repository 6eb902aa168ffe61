#include "framework/MMU/CMemObserver.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

namespace {
class Watched : public MMU::CMemObserver {};
class Other : public MMU::CMemObserver {};
} // namespace

TEST(CMemObserver, CountsLiveObjectsPerClassAndKeepsThePeak)
{
    EXPECT_TRUE(MMU::CMemObserver::getClassCounts().empty());
    auto first = std::make_unique<Watched>();
    auto second = std::make_unique<Watched>();
    Other other;
    second.reset();
    const MMU::CMemObserver::ClassCounts& counts = MMU::CMemObserver::getClassCounts();
    // The second one died before the first count: it was never seen alive.
    EXPECT_EQ(counts.at(typeid(Watched).name()).current, 1);
    EXPECT_EQ(counts.at(typeid(Watched).name()).peak, 1);
    EXPECT_EQ(counts.at(typeid(Other).name()).current, 1);

    auto third = std::make_unique<Watched>();
    EXPECT_EQ(MMU::CMemObserver::getClassCounts().at(typeid(Watched).name()).peak, 2);
    first.reset();
    third.reset();
    const auto& after = MMU::CMemObserver::getClassCounts();
    EXPECT_EQ(after.at(typeid(Watched).name()).current, 0);
    EXPECT_EQ(after.at(typeid(Watched).name()).peak, 2);
}
