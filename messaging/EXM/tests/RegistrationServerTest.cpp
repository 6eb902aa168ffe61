// The registration server paces the draining of the trace in simulated time: a burst of requests
// drains once, a request after the pause drains again.
#include "messaging/EXM/CRegistrationServer.h"

#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "messaging/MSB/tests/BusTestSupport.h"
#include "messaging/MSGI/CMyTimerFactory.h"
#include "messaging/TCS/CConsoleTraceController.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

// Overrides drain with a bare count, so the test measures how often a drain is made and not what
// it prints.
class DrainCounter : public TCS::CConsoleTraceController {
public:
    void drain() override { ++drains; }
    // Atomic because the server's thread may increment it while the test's thread reads it.
    std::atomic<int> drains{0};
};

class DrainPacing : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MSGI::CMyTimerFactory::install(&s_ticks));
        ASSERT_TRUE(FWK::init(0, nullptr, 10, 100, true));
        FWK::start(true);
        THMI::IWinThread::setInstance(&holder);
        THM::CThreadMGR::createInstance();
        TCSI::setTraceController(&counter);
        THM::CThreadMGR::instance()->registerThreadOwner(&owner);
        thread = owner.getThread();
        // The server is built and started on the thread it was given; TearDown destroys it there
        // too.
        ASSERT_TRUE(bustest::runOn(thread, [&] {
            server = std::make_unique<EXM::CRegistrationServer>(thread);
            server->startBehavior();
        }));
    }
    void TearDown() override
    {
        // The server goes first, while its thread can still run the lambda; the later steps take
        // down what that thread rests on.
        ASSERT_TRUE(bustest::runOn(thread, [&] { server.reset(); }));
        THM::CThreadMGR::instance()->unregisterThreadOwner(&owner);
        THM::CThreadMGR::deleteInstance();
        THMI::IWinThread::terminateInstance();
        FWK::end();
        // The counter dies with the fixture, so the pointer to it must be cleared before then.
        TCSI::setTraceController(nullptr);
    }
    // Everything queued on the server's thread before now has been handled.
    void settle()
    {
        ASSERT_TRUE(bustest::runOn(thread, [] {}));
    }
    void advanceMs(std::uint32_t ms)
    {
        // One tick stands for 10 ms and a remainder is dropped: 490 gives 49 ticks, 9 would give
        // none. Settling after each tick lets the server handle what that tick queued before time
        // moves on.
        for (std::uint32_t i = 0; i < ms / 10; ++i) {
            s_ticks.tick();
            settle();
        }
    }

    static inline FwManualTickTimerFactory s_ticks;
    bustest::WinThreadHolder holder;
    bustest::Owner owner{"EXM", 5};
    FwThread* thread = nullptr;
    DrainCounter counter;
    std::unique_ptr<EXM::CRegistrationServer> server;
};

TEST_F(DrainPacing, TenRequestsWithin100MsDrainOnceAndALaterOneAgain)
{
    // The requests come at 0, 10 and so on up to 90 ms of simulated time, each handled before the
    // next.
    for (int i = 0; i < 10; ++i) {
        server->drainTrace();
        settle();
        advanceMs(10);
    }
    EXPECT_EQ(counter.drains.load(), 1) << "the burst needs one drain";
    advanceMs(490); // 600 ms after the first request
    server->drainTrace();
    settle();
    EXPECT_EQ(counter.drains.load(), 2);
    // No tick lies between this request and the one before it, so the count has to stay at 2.
    server->drainTrace();
    settle();
    EXPECT_EQ(counter.drains.load(), 2) << "within the pause again";
}

} // namespace
