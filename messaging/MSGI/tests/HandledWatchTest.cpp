// The watch that lets an outside entry wait until the machine has handled its last request, on
// real threads: it waits while a receiver on another thread has the message queued, and not for a
// receiver on the entry's own thread or for a reference kept beyond the handling.
#include "framework/MMU/CRcPtr.h"
#include "messaging/MSGI/CHandledWatch.h"
#include "messaging/MSGI/CMsgXXXYYY.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/MSGI/tests/MsgiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using MSGI::CHandledWatch;
using MSGI::CMsgXXXYYY;

namespace {

class HandledWatch : public msgitest::Framework {
protected:
    void SetUp() override
    {
        Framework::SetUp();
        entry = makeThread("ENT", msgitest::kNormal);
        receiving = makeThread("RCV", msgitest::kNormal);
        ASSERT_TRUE(runOn(entry, [this] {
            MSGI::IMsgChannel::releaseHeldMessages();
            sender = std::make_unique<CMsgXXXYYY::CMsgXXXYYYSender>();
        }));
    }
    void TearDown() override
    {
        EXPECT_TRUE(runOn(entry, [this] {
            watch.reset();
            sender.reset();
        }));
        Framework::TearDown();
    }
    // On the entry's thread: follows a new message with the argument and sends it.
    CMsgXXXYYY* watchAndSend(std::int32_t argument)
    {
        auto* message = new CMsgXXXYYY(argument);
        watch->watch(message);
        sender->send(message);
        return message;
    }

    FwThread* entry = nullptr;
    FwThread* receiving = nullptr;
    std::unique_ptr<CMsgXXXYYY::CMsgXXXYYYSender> sender;
    std::unique_ptr<CHandledWatch> watch = std::make_unique<CHandledWatch>();
    msgitest::Log log;
};

TEST_F(HandledWatch, TheEntryWaitsWhileAReceiverOnAnotherThreadHasTheMessageQueued)
{
    auto receiver = makeOn<msgitest::ArgumentReceiver>(receiving, &log, "other");
    bool waitingWhileHeld = false;
    bool handledWhileHeld = true;
    runWhileHeld(receiving, [&] {
        ASSERT_TRUE(runOn(entry, [&] {
            watchAndSend(1);
            waitingWhileHeld = watch->isWaiting();
            handledWhileHeld = watch->waitHandled(0);
        }));
    });
    EXPECT_TRUE(waitingWhileHeld);
    EXPECT_FALSE(handledWhileHeld);

    bool handled = false;
    ASSERT_TRUE(runOn(entry, [&] { handled = watch->waitHandled(10000); }));
    EXPECT_TRUE(handled);
    EXPECT_EQ(log.entries().size(), 1u) << "the receiver had handled it when the wait ended";
    bool waitingAfter = true;
    ASSERT_TRUE(runOn(entry, [&] { waitingAfter = watch->isWaiting(); }));
    EXPECT_FALSE(waitingAfter);
}

TEST_F(HandledWatch, NeitherAReceiverOnTheEntrysThreadNorAKeptReferenceIsWaitedFor)
{
    auto own = makeOn<msgitest::ArgumentReceiver>(entry, &log, "own");
    MMU::CRcPtr<CMsgXXXYYY> kept;
    bool waiting = true;
    bool handled = false;
    ASSERT_TRUE(runOn(entry, [&] {
        kept = watchAndSend(2);
        // The own receiver's handling waits behind this function on the same thread.
        waiting = watch->isWaiting();
        handled = watch->waitHandled(0);
    }));
    EXPECT_FALSE(waiting);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(log.waitForCount(1));
    EXPECT_EQ(kept->getRefCount(), 1) << "done waiting, the watch gave its reference back";
}

TEST_F(HandledWatch, AMessageWatchedAgainAfterEachSendCountsOnlyItsOwnQueuings)
{
    // Two receivers on two other threads, each held in turn: the watch follows the newest message
    // only, and a block handed out again for the next message starts from nothing.
    FwThread* second = makeThread("RC2", msgitest::kNormal);
    auto first = makeOn<msgitest::ArgumentReceiver>(receiving, &log, "first");
    auto other = makeOn<msgitest::ArgumentReceiver>(second, &log, "second");
    for (std::int32_t round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        bool waiting = false;
        runWhileHeld(round % 2 == 0 ? receiving : second, [&] {
            ASSERT_TRUE(runOn(entry, [&] {
                watchAndSend(round);
                waiting = watch->isWaiting();
            }));
        });
        EXPECT_TRUE(waiting);
        bool handled = false;
        ASSERT_TRUE(runOn(entry, [&] { handled = watch->waitHandled(10000); }));
        EXPECT_TRUE(handled);
    }
    EXPECT_TRUE(log.waitForCount(40));
}

} // namespace
