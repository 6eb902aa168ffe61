// What a framework's end leaves to the next framework of the same process: the tick factory given
// up, the messages still held dropped and no message timer left in the table; the next
// framework's start holds the first sends again, so that it starts as the first one did.
#include "framework/statecharts/FwTickTimer.h"
#include "messaging/MSGI/CHeldMessageQueue.h"
#include "messaging/MSGI/CLastMessage.h"
#include "messaging/MSGI/CLastValue.h"
#include "messaging/MSGI/CMsgTimerTable.h"
#include "messaging/MSGI/CMsgXXXYYY.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/MSGI/tests/TimerTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using MSGI::CMsgXXXYYY;

class FrameworkEnd : public msgitest::ManualTickFramework {
protected:
    // Sends from the timer thread; whether a receiver had the channel.
    bool send(std::int32_t value)
    {
        bool delivered = false;
        EXPECT_TRUE(runOn(timerThread, [&] { sender.send(new CMsgXXXYYY(value), 0, &delivered); }));
        return delivered;
    }
    // Ends the framework as a test's TearDown does, checks what it left, and starts the next one.
    void restart()
    {
        TearDown();
        MSGI::CMsgTimerTable& table = MSGI::CMsgTimerTable::instance();
        EXPECT_EQ(FwTickTimerFactoryHook::get(), nullptr) << "the tick factory is given up";
        EXPECT_EQ(MSGI::CHeldMessageQueue::instance().getCount(), 0u);
        EXPECT_EQ(CMsgXXXYYY::getPool().getUsedCount(), 0u) << "the dropped messages are freed";
        EXPECT_EQ(table.getActiveCount(), 0u);
        EXPECT_EQ(table.getFreeCount(), MSGI::CMsgTimerTable::kSlotCount);
        SetUp();
        EXPECT_FALSE(MSGI::IMsgChannel::isReleased());
        EXPECT_TRUE(MSGI::CHeldMessageQueue::instance().isHolding());
    }

    CMsgXXXYYY::CMsgXXXYYYSender sender;
};

TEST_F(FrameworkEnd, EachFrameworkOfTheProcessHoldsItsFirstSendsAndCountsItsTimersOnlyAfterItsRelease)
{
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const std::size_t before = log.size();
        {
            auto receiver = makeOn<msgitest::ArgumentReceiver>(timerThread, &log, "A");
            auto logger = makeLogger("T");
            EXPECT_TRUE(send(round));
            logger->startTimeout(20);
            tick(5);
            EXPECT_EQ(log.size(), before) << "held, and no timer counts before the release";

            release();
            ASSERT_TRUE(log.waitForCount(before + 1));
            tick(1);
            EXPECT_EQ(log.size(), before + 1) << "the timer counts from the release on";
            tick(1);
            ASSERT_TRUE(log.waitForCount(before + 2));
            EXPECT_EQ(log.entries()[before].value, round);
            EXPECT_EQ(log.entries()[before + 1].receiver, "T");
        }
        restart();
    }
}

TEST_F(FrameworkEnd, TheLastValuesAndMessagesKeptOfAClassAreForgottenAndTheMessageFreed)
{
    MSGI::CLastValue<CMsgXXXYYY, std::int32_t> lastValue(-1);
    MSGI::CLastMessage<CMsgXXXYYY> lastMessage;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(lastValue.get(), -1) << "nothing delivered in this framework yet";
        EXPECT_TRUE(lastMessage.get().isNull());
        lastValue.store(7);
        lastMessage.store(new CMsgXXXYYY(7));
        EXPECT_EQ(CMsgXXXYYY::getPool().getUsedCount(), 1u);
        restart();
    }
}

TEST_F(FrameworkEnd, AMessageStillHeldAtTheEndIsDroppedAndNeverReachesTheNextFramework)
{
    {
        auto first = makeOn<msgitest::ArgumentReceiver>(timerThread, &log, "first");
        EXPECT_TRUE(send(41));
        EXPECT_EQ(MSGI::CHeldMessageQueue::instance().getCount(), 1u);
    }
    restart();
    auto next = makeOn<msgitest::ArgumentReceiver>(timerThread, &log, "next");
    release();
    EXPECT_TRUE(send(42));
    ASSERT_TRUE(log.waitForCount(1));
    drain();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.entries()[0].receiver, "next");
    EXPECT_EQ(log.entries()[0].value, 42);
}

TEST_F(FrameworkEnd, ASendAfterTheEndOfAReleasedFrameworkIsNotHeldForANextOneThatNeverComes)
{
    // As a static object of the ending program sends, with a sender bound to a thread of the
    // framework that is gone.
    std::unique_ptr<CMsgXXXYYY::CMsgXXXYYYSender> late;
    ASSERT_TRUE(runOn(timerThread, [&] { late = std::make_unique<CMsgXXXYYY::CMsgXXXYYYSender>(); }));
    release();
    TearDown();
    late->send(new CMsgXXXYYY(7));
    EXPECT_EQ(MSGI::CHeldMessageQueue::instance().getCount(), 0u);
    EXPECT_EQ(CMsgXXXYYY::getPool().getUsedCount(), 0u) << "freed at once: nobody receives it";
    late.reset();
    SetUp();
}

} // namespace
