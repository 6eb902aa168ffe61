// The kit's own message queue: its first-in first-out order, folding and purging, the terminate
// message of an empty queue, and the timers that the window timer's ticks drive.
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/tests/GkTestKit.h"

#include "framework/OSSWin32/COSServiceMGR.h"
#include "framework/testsupport/TraceCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using gktest::Probe;

class GkMessageQueueTest : public gktest::RealKitTest {
protected:
    // Ticks the window timer `ticks` times and lists, for each tick, the timer messages for the
    // owner that it left in the queue ("3:1" is timer 1 on tick 3), taking everything out.
    std::string TickAndCollect(const GkThing* owner, int ticks)
    {
        std::string fired;
        for (int tick = 1; tick <= ticks; ++tick) {
            queue.TimerTick();
            while (queue.PendingCount() != 0) {
                GkMessage message;
                queue.Receive(message);
                if (message.type == GkMessage::kTimer && message.target == owner) {
                    fired += std::to_string(tick) + ":" + std::to_string(message.data) + " ";
                }
            }
        }
        return fired;
    }

    Probe owner{1};
    Probe other{2};
};

TEST_F(GkMessageQueueTest, KeepsOrderFoldsAndPurgesAndEndsWithTerminate)
{
    const auto message = [](GkThing* target, std::uint16_t type, std::int16_t data, std::int32_t value) {
        GkMessage m(target, type);
        m.data = data;
        m.value = value;
        return m;
    };
    queue.Push(message(&owner, 40, 0, 1));
    queue.Push(message(&other, 40, 0, 2));
    queue.Push(message(&owner, 40, 5, 3));
    // Same type, target and data word as the first: it takes that one's place.
    queue.Fold(message(&owner, 40, 0, 4));
    // Another data word, target or type: appended.
    queue.Fold(message(&owner, 40, 6, 5));
    queue.Fold(message(&other, 41, 0, 6));
    EXPECT_EQ(queue.PendingCount(), 5U);

    std::vector<std::int32_t> values;
    GkMessage taken;
    queue.Receive(taken);
    values.push_back(taken.value);
    queue.Purge(&owner); // voids 3 and 5, which wait behind 2
    while (queue.PendingCount() != 0) {
        queue.Receive(taken);
        values.push_back(taken.value);
    }
    EXPECT_EQ(values, (std::vector<std::int32_t>{4, 2, 6}));

    // Nothing pending: the terminate message for the presentation manager, without source.
    queue.Receive(taken);
    EXPECT_EQ(taken.type, GkMessage::kTerminate);
    EXPECT_EQ(taken.target, manager);
    EXPECT_EQ(taken.source, nullptr);
    EXPECT_EQ(taken.data, 0);
}

TEST_F(GkMessageQueueTest, APointerMoveFoldsOnlyIntoAMoveNoPressOrReleaseWaitsBehind)
{
    const auto pointer = [](std::uint16_t type, std::int16_t data, std::int16_t x) {
        GkMessage m(nullptr, type);
        m.data = data;
        m.x = x;
        return m;
    };
    // A drag, its release and the next press wait: the next drag's move comes after the press.
    queue.Push(pointer(GkMessage::kPointerMove, 1, 1));
    queue.Push(pointer(GkMessage::kPointerUp, 0, 2));
    queue.Push(pointer(GkMessage::kPointerDown, 1, 3));
    queue.Fold(pointer(GkMessage::kPointerMove, 1, 4));
    // A move behind the press takes the later one.
    queue.Fold(pointer(GkMessage::kPointerMove, 1, 5));
    std::vector<int> seen;
    while (queue.PendingCount() != 0) {
        GkMessage taken;
        queue.Receive(taken);
        seen.push_back(taken.type * 100 + taken.x);
    }
    EXPECT_EQ(seen, (std::vector<int>{901, 1102, 1003, 905}));
}

TEST_F(GkMessageQueueTest, TimersFireWhenTheirCountReachesZero)
{
    struct Case {
        const char* name;
        std::int32_t count;
        std::int32_t reset;
        const char* fired; // over 9 ticks
        int armedAfter;
    };
    const Case cases[] = {
        {"one shot on the third tick", 3, 0, "3:7 ", 0},
        {"one shot with a negative reset", 3, -4, "3:7 ", 0},
        {"periodic: every second tick after the first firing", 3, 2, "3:7 5:7 7:7 9:7 ", 1},
        {"every tick", 1, 1, "1:7 2:7 3:7 4:7 5:7 6:7 7:7 8:7 9:7 ", 1},
        {"count 0 never fires", 0, 1, "", 1},
        {"a negative count never fires", -2, 1, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner.SetTimer(7, c.count, c.reset);
        EXPECT_EQ(TickAndCollect(&owner, 9), c.fired);
        EXPECT_EQ(queue.TimerCount(), c.armedAfter);
        owner.KillTimer(0);
    }
}

TEST_F(GkMessageQueueTest, ADeletedThingTakesItsTimersAndQueuedMessagesWithIt)
{
    // Deleted with plain delete while linked into the tree, not through Destroy, as a card deck
    // deletes its cards, with a message still queued for it and for its child.
    auto* doomed = new Probe(3);
    auto* child = new Probe(4);
    owner.Add(doomed, false);
    doomed->Add(child, false);
    doomed->SetTimer(1, 1, 1);
    doomed->SetTimer(2, 2, 0);
    owner.SetTimer(1, 1, 0);
    queue.Push(GkMessage(doomed, 40));
    queue.Push(GkMessage(&owner, 41));
    queue.Push(GkMessage(child, 42));
    delete doomed;
    ASSERT_EQ(queue.PendingCount(), 1U);
    GkMessage left;
    queue.Receive(left);
    EXPECT_EQ(left.target, &owner);
    EXPECT_EQ(left.type, 41);
    EXPECT_EQ(queue.TimerCount(), 1);
    // The owner's own timer still fires; nothing is addressed to the freed thing.
    EXPECT_EQ(TickAndCollect(&owner, 2), "1:1 ");
}

TEST_F(GkMessageQueueTest, ReArmingKeepsOneRecordAndAWaitingTimerMessageIsFolded)
{
    owner.SetTimer(1, 5, 0);
    owner.SetTimer(1, 2, 1); // the same owner and id: count and reset replaced
    other.SetTimer(1, 2, 0); // another owner: a timer of its own
    EXPECT_EQ(queue.TimerCount(), 2);
    EXPECT_EQ(TickAndCollect(&owner, 2), "2:1 ");

    // Ticks that fire while the message still waits leave one message per owner and id.
    owner.SetTimer(2, 1, 1);
    queue.TimerTick();
    queue.TimerTick();
    queue.TimerTick();
    EXPECT_EQ(queue.PendingCount(), 2U);
}

TEST_F(GkMessageQueueTest, KillTimerRemovesOneIdOrAllOfTheOwner)
{
    owner.SetTimer(1, 1, 1);
    owner.SetTimer(2, 1, 1);
    owner.SetTimer(3, 1, 1);
    other.SetTimer(2, 1, 1);

    owner.KillTimer(2);
    EXPECT_EQ(queue.TimerCount(), 3);
    EXPECT_EQ(TickAndCollect(&owner, 1), "1:3 1:1 ");
    owner.KillTimer(0);
    EXPECT_EQ(queue.TimerCount(), 1);
    EXPECT_EQ(TickAndCollect(&other, 1), "1:2 ");
}

TEST_F(GkMessageQueueTest, TheHundredAndFirstTimerIsRefusedAndNothingIsArmed)
{
    std::vector<Probe*> owners;
    for (int index = 0; index < GkMessageQueue::kTimerPoolSize; ++index) {
        owners.push_back(new Probe(static_cast<std::uint16_t>(100 + index)));
        owners.back()->SetTimer(1, 1, 0);
    }
    EXPECT_EQ(queue.TimerCount(), 100);
    // Re-arming one that exists needs no record.
    owners.front()->SetTimer(1, 2, 0);
    {
        // The console trace writer stamps its lines through the operating-system services.
        OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR);
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        owner.SetTimer(9, 1, 0);
        EXPECT_NE(capture.text().find("GkMessageQueue::SetTimer: all 100 timers are armed; timer 9 of thing 1"),
                  std::string::npos)
            << capture.text();
    }
    OSSI::IOSServiceMGR::deleteInstance();
    EXPECT_EQ(queue.TimerCount(), 100);
    EXPECT_EQ(TickAndCollect(&owner, 2), "");

    // The one-shot timers that fired gave their records back.
    owner.SetTimer(9, 1, 0);
    EXPECT_EQ(TickAndCollect(&owner, 1), "1:9 ");
    for (Probe* probe : owners) {
        delete probe;
    }
}

TEST_F(GkMessageQueueTest, TheLoopDeliversTimerMessagesToTheirOwner)
{
    struct Counting : Probe {
        using Probe::Probe;
        std::int16_t Message(const GkMessage& message) override
        {
            if (message.type == GkMessage::kTimer) {
                ids += std::to_string(message.data) + " ";
            }
            return Probe::Message(message);
        }
        std::string ids;
    };
    auto* counting = new Counting(5);
    manager->Add(counting, false);
    counting->SetTimer(4, 1, 0);
    counting->SetTimer(6, 2, 0);
    queue.TimerTick();
    queue.TimerTick();

    EXPECT_EQ(manager->Execute(), GkMessage::kTerminate);
    EXPECT_EQ(counting->ids, "4 6 ");
}

} // namespace
