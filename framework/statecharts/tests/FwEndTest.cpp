// The framework's end gives the process back as it was before the framework's start: the tick
// factory is given up, and the end actions of the layers above run once each, in the order of
// their registration; the start actions run at each init, before anything starts.
#include "framework/statecharts/FWK.h"
#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "framework/statecharts/FwTickTimer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string g_ran;
void first()
{
    g_ran += "1";
}
void second()
{
    g_ran += "2";
}
void starting()
{
    g_ran += "S";
}

TEST(FWKEnd, GivesUpTheTickFactoryAndRunsEachActionOnceInTheOrderOfRegistration)
{
    FWK::addEndAction(&first);
    FWK::addEndAction(&second);
    FWK::addEndAction(&first);
    FWK::addEndAction(nullptr);
    FWK::addStartAction(&starting);
    FWK::addStartAction(&starting);
    static FwManualTickTimerFactory ticks;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        g_ran.clear();
        ASSERT_TRUE(FwTickTimerFactoryHook::install(&ticks)) << "the last framework gave it up";
        EXPECT_FALSE(FwTickTimerFactoryHook::install(&ticks)) << "the first installation wins";
        ASSERT_TRUE(FWK::init(0, nullptr, 10, 100, true));
        EXPECT_EQ(g_ran, "S");
        FWK::start(true);
        FWK::end();
        EXPECT_EQ(FwTickTimerFactoryHook::get(), nullptr);
        EXPECT_EQ(g_ran, "S12");
    }
}

} // namespace
