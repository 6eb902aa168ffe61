// The pointing-device message on real framework threads: the movement given at delivery, the
// merging of a run of messages of one action while the receiver is busy, the rule that a message
// a receiver has begun to read is never changed, the pressed flag, and the click command.
#include "io/PDCI/CCmdPDCClick.h"
#include "io/PDCI/CMsgPDCCalibrationResult.h"
#include "io/PDCI/CMsgPDCPointingStateChanged.h"
#include "io/PDCI/CMsgPDCSetCalibrationPoint.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/MMU/CUntypedMemPool.h"
#include "messaging/MSGI/IMsgFactory.h"
#include "platform/testsupport/WaitUntil.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CXMLENV2ObjStreamer.h"

#include <gtest/gtest.h>

#include <future>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using PDCI::CMsgPDCPointingStateChanged;
using Sender = CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedSender;

constexpr std::int32_t kReleased = CMsgPDCPointingStateChanged::kReleased;
constexpr std::int32_t kPressed = CMsgPDCPointingStateChanged::kPressed;
constexpr std::int32_t kMoved = CMsgPDCPointingStateChanged::kMoved;

// What a receiver saw of one message: on entering the handler, and once more before leaving it.
struct Seen {
    std::int32_t action, x, y, deltaX, deltaY;
    bool operator==(const Seen&) const = default;
};

Seen seenOf(const CMsgPDCPointingStateChanged& message)
{
    return {message.getAction(), message.getPositionX(), message.getPositionY(), message.getDeltaX(),
            message.getDeltaY()};
}

std::ostream& operator<<(std::ostream& out, const Seen& seen)
{
    return out << "{" << seen.action << " (" << seen.x << ", " << seen.y << ") d(" << seen.deltaX << ", " << seen.deltaY
               << ")}";
}

// Records every message it handles. A test may hold it inside the handler of the next message
// (holdNextInHandler) to see what a send does to a message being read.
class CPointingRecorder : public CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedReceiver {
public:
    void onMsgPDCPointingStateChanged(CMsgPDCPointingStateChanged* message) override
    {
        const Seen atEntry = seenOf(*message);
        std::shared_future<void> hold;
        {
            std::lock_guard lock(m_mutex);
            m_entered.push_back(atEntry);
            m_pressedAfter.push_back(message->isPressedAfter());
            hold = m_hold;
            m_hold = {};
        }
        if (hold.valid()) {
            hold.wait();
        }
        std::lock_guard lock(m_mutex);
        m_atExit.push_back(seenOf(*message));
    }

    void holdNextInHandler(std::shared_future<void> hold)
    {
        std::lock_guard lock(m_mutex);
        m_hold = std::move(hold);
    }
    std::vector<Seen> entered() const
    {
        std::lock_guard lock(m_mutex);
        return m_entered;
    }
    std::vector<Seen> atExit() const
    {
        std::lock_guard lock(m_mutex);
        return m_atExit;
    }
    std::vector<bool> pressedAfter() const
    {
        std::lock_guard lock(m_mutex);
        return m_pressedAfter;
    }

private:
    mutable std::mutex m_mutex;
    std::shared_future<void> m_hold;
    std::vector<Seen> m_entered;
    std::vector<Seen> m_atExit;
    std::vector<bool> m_pressedAfter;
};

class PointingMessages : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        receiverThread = makeThread();
        senderThread = makeThread();
        ASSERT_TRUE(runOn(receiverThread, [this] { recorder = std::make_unique<CPointingRecorder>(); }));
        ASSERT_TRUE(runOn(senderThread, [this] { sender = std::make_unique<Sender>(); }));
    }
    void TearDown() override
    {
        EXPECT_TRUE(runOn(receiverThread, [this] { recorder.reset(); }));
        EXPECT_TRUE(runOn(senderThread, [this] { sender.reset(); }));
        cmditest::Framework::TearDown();
    }

    void send(std::int32_t action, std::int32_t x, std::int32_t y)
    {
        ASSERT_TRUE(
            runOn(senderThread, [&] { sender->send(action, CMsgPDCPointingStateChanged::kPrimaryButton, x, y); }));
    }
    // The receiver's thread waits, outside any handler, until the returned promise is kept.
    std::promise<void> blockReceiverThread()
    {
        std::promise<void> gate;
        post(receiverThread, [open = gate.get_future().share()] { open.wait(); });
        return gate;
    }
    std::vector<Seen> handledAfter(std::promise<void>& gate)
    {
        gate.set_value();
        EXPECT_TRUE(flush(receiverThread));
        return recorder->entered();
    }

    FwThread* receiverThread = nullptr;
    FwThread* senderThread = nullptr;
    std::unique_ptr<CPointingRecorder> recorder;
    std::unique_ptr<Sender> sender;
};

TEST_F(PointingMessages, EachMessageGetsItsMovementFromThePreviousOneAndThePressedFlagFollows)
{
    EXPECT_FALSE(CMsgPDCPointingStateChanged::isPressed());
    send(kPressed, 100, 50);
    EXPECT_TRUE(CMsgPDCPointingStateChanged::isPressed());
    send(kMoved, 110, 50);
    EXPECT_TRUE(CMsgPDCPointingStateChanged::isPressed());
    send(kReleased, 110, 50);
    EXPECT_FALSE(CMsgPDCPointingStateChanged::isPressed());
    ASSERT_TRUE(flush(receiverThread));
    EXPECT_EQ(recorder->entered(),
              (std::vector<Seen>{{kPressed, 100, 50, 100, 50}, {kMoved, 110, 50, 10, 0}, {kReleased, 110, 50, 0, 0}}));
    EXPECT_EQ(CMsgPDCPointingStateChanged::getLastPositionX(), 110);
    EXPECT_EQ(CMsgPDCPointingStateChanged::getLastPositionY(), 50);
}

TEST_F(PointingMessages, MovementsBetweenPositionsFarApartAreHeldAtTheBoundsOfTheirType)
{
    constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kGreatest = std::numeric_limits<std::int32_t>::max();
    send(kPressed, 1, kGreatest);
    send(kMoved, kLeast, kLeast);
    send(kReleased, kGreatest, -1);
    ASSERT_TRUE(flush(receiverThread));
    EXPECT_EQ(recorder->entered(), (std::vector<Seen>{{kPressed, 1, kGreatest, 1, kGreatest},
                                                      {kMoved, kLeast, kLeast, kLeast, kLeast},
                                                      {kReleased, kGreatest, -1, kGreatest, kGreatest}}));
    // Movements summed while the receiver is busy are held the same way.
    std::promise<void> gate = blockReceiverThread();
    send(kMoved, kLeast, 0);
    send(kMoved, kGreatest, 0);
    send(kMoved, kLeast, 0);
    const std::vector<Seen> seen = handledAfter(gate);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.back(), (Seen{kMoved, kLeast, 0, kLeast, 1}));
}

TEST_F(PointingMessages, MovesWhileTheReceiverIsBusyArriveAsOneWithTheNewestPositionAndTheSummedMovement)
{
    std::promise<void> gate = blockReceiverThread();
    send(kMoved, 10, 10);
    send(kMoved, 12, 10);
    send(kMoved, 15, 10);
    EXPECT_EQ(handledAfter(gate), (std::vector<Seen>{{kMoved, 15, 10, 15, 10}}));
    EXPECT_EQ(CMsgPDCPointingStateChanged::getLastPositionX(), 15);

    // Once the receiver has handled it, the next move is a message of its own.
    send(kMoved, 20, 10);
    ASSERT_TRUE(flush(receiverThread));
    EXPECT_EQ(recorder->entered().size(), 2u);
    EXPECT_EQ(recorder->entered().back(), (Seen{kMoved, 20, 10, 5, 0}));
}

TEST_F(PointingMessages, WhileTheReceiverIsBusyOnlyARunOfOneActionMergesAndTheOrderOfActionsHolds)
{
    // What a busy receiver gets of what was sent meanwhile: a message merges only into the one
    // sent just before it, when that one has its action. Merging across another action would
    // reorder presses and releases and leave the receiver believing the wrong state (the second
    // click's release merged into the first one's arrived before the second press).
    struct Sent {
        std::int32_t action, x, y;
    };
    struct Case {
        const char* what;
        std::vector<Sent> sent;
        std::vector<Seen> seen;
    };
    const Case cases[] = {
        {"two clicks",
         {{kPressed, 30, 40}, {kReleased, 30, 40}, {kPressed, 35, 45}, {kReleased, 35, 45}},
         {{kPressed, 30, 40, 30, 40}, {kReleased, 30, 40, 0, 0}, {kPressed, 35, 45, 5, 5}, {kReleased, 35, 45, 0, 0}}},
        {"a click and a press",
         {{kPressed, 30, 40}, {kReleased, 30, 40}, {kPressed, 35, 45}},
         {{kPressed, 30, 40, 30, 40}, {kReleased, 30, 40, 0, 0}, {kPressed, 35, 45, 5, 5}}},
        {"a drag",
         {{kMoved, 5, 5},
          {kPressed, 10, 10},
          {kMoved, 12, 10},
          {kMoved, 15, 10},
          {kReleased, 15, 10},
          {kMoved, 20, 20}},
         {{kMoved, 5, 5, 5, 5},
          {kPressed, 10, 10, 5, 5},
          {kMoved, 15, 10, 5, 0},
          {kReleased, 15, 10, 0, 0},
          {kMoved, 20, 20, 5, 10}}},
        {"presses in a row", {{kPressed, 1, 2}, {kPressed, 3, 4}}, {{kPressed, 3, 4, 3, 4}}},
        {"another action between moves",
         {{kMoved, 10, 10}, {7, 11, 10}, {kMoved, 12, 10}},
         {{kMoved, 10, 10, 10, 10}, {7, 11, 10, 1, 0}, {kMoved, 12, 10, 1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts released at the origin, with nothing waiting.
        send(kReleased, 0, 0);
        ASSERT_TRUE(flush(receiverThread));
        const std::size_t before = recorder->entered().size();
        std::promise<void> gate = blockReceiverThread();
        for (const Sent& sent : c.sent) {
            send(sent.action, sent.x, sent.y);
        }
        const std::vector<Seen> all = handledAfter(gate);
        const std::vector<Seen> seen(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        EXPECT_EQ(seen, c.seen);
    }
}

TEST_F(PointingMessages, EachMessageCarriesThePressedStateItsDeliveryLeftHoweverLateItIsRead)
{
    // A move read after the press that followed it still says that the device was released.
    std::promise<void> gate = blockReceiverThread();
    send(kMoved, 10, 10);
    send(kPressed, 10, 10);
    send(kMoved, 12, 10);
    send(kReleased, 12, 10);
    send(kMoved, 14, 10);
    send(kPressed, 14, 10);
    EXPECT_EQ(handledAfter(gate).size(), 6u);
    EXPECT_EQ(recorder->pressedAfter(), (std::vector<bool>{false, true, true, false, false, true}));
}

TEST_F(PointingMessages, AMessageThatAReceiverHasBegunToReadIsNeverChanged)
{
    // The receiver is held inside its handler of the first move; the moves sent meanwhile must
    // neither change that message under it nor be lost.
    std::promise<void> inHandler;
    recorder->holdNextInHandler(inHandler.get_future().share());
    send(kMoved, 10, 10);
    ASSERT_TRUE(kvdtest::waitUntil([&] { return recorder->entered().size() == 1; }));
    send(kMoved, 12, 10);
    send(kMoved, 15, 10);
    inHandler.set_value();
    ASSERT_TRUE(flush(receiverThread));

    const std::vector<Seen> entered = recorder->entered();
    ASSERT_EQ(entered.size(), 2u);
    EXPECT_EQ(recorder->atExit().front(), entered.front()) << "changed while the receiver read it";
    EXPECT_EQ(entered[0], (Seen{kMoved, 10, 10, 10, 10}));
    // The later two still merge with each other: they waited together.
    EXPECT_EQ(entered[1], (Seen{kMoved, 15, 10, 5, 0}));
}

TEST_F(PointingMessages, OtherActionsAreDeliveredAsTheyAreAndLeaveThePressedFlag)
{
    send(kPressed, 1, 1);
    std::promise<void> gate = blockReceiverThread();
    send(7, 5, 5);
    send(7, 6, 5);
    EXPECT_TRUE(CMsgPDCPointingStateChanged::isPressed());
    EXPECT_EQ(handledAfter(gate), (std::vector<Seen>{{kPressed, 1, 1, 1, 1}, {7, 5, 5, 4, 4}, {7, 6, 5, 1, 0}}));
}

TEST_F(PointingMessages, ManySendersAndABusyReceiverLoseNoMovement)
{
    // Moves from two threads at once: whatever merges, the movements the receiver sees add up to
    // the last position, and the last message it sees carries that position.
    FwThread* otherSender = makeThread();
    std::unique_ptr<Sender> second;
    ASSERT_TRUE(runOn(otherSender, [&] { second = std::make_unique<Sender>(); }));
    std::promise<void> firstDone;
    std::promise<void> secondDone;
    post(senderThread, [&] {
        for (std::int32_t i = 1; i <= 200; ++i) sender->send(kMoved, 1, i, i);
        firstDone.set_value();
    });
    post(otherSender, [&] {
        for (std::int32_t i = 1; i <= 200; ++i) second->send(kMoved, 1, 1000 - i, i);
        secondDone.set_value();
    });
    ASSERT_EQ(firstDone.get_future().wait_for(kvdtest::kWaitBound), std::future_status::ready);
    ASSERT_EQ(secondDone.get_future().wait_for(kvdtest::kWaitBound), std::future_status::ready);
    ASSERT_TRUE(flush(receiverThread));
    std::int32_t sumX = 0;
    std::int32_t sumY = 0;
    for (const Seen& seen : recorder->entered()) {
        sumX += seen.deltaX;
        sumY += seen.deltaY;
    }
    EXPECT_EQ(sumX, CMsgPDCPointingStateChanged::getLastPositionX());
    EXPECT_EQ(sumY, CMsgPDCPointingStateChanged::getLastPositionY());
    EXPECT_EQ(recorder->entered().back().x, CMsgPDCPointingStateChanged::getLastPositionX());
    EXPECT_TRUE(runOn(otherSender, [&] { second.reset(); }));
}

TEST_F(PointingMessages, ClickPressesAndReleasesAtThePositionAndSucceedsAtOnce)
{
    FwThread* sessionThread = makeThread();
    auto session = std::make_unique<CMDI::CCmdSession>(sessionThread);
    PDCI::CCmdPDCClick click;
    const std::string text =
        "<root><CCmdPDCClick><Button>1</Button><PositionX>240</PositionX><PositionY>136</PositionY></CCmdPDCClick></root>";
    SERI::CStringBufferReader reader(text.data(), static_cast<std::int32_t>(text.size()));
    SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
    streamer.streamComplexType(click);
    ASSERT_EQ(streamer.getStatus(), SERI::kStreamGood);

    // The receiver is kept busy: the command must not wait for it.
    std::promise<void> gate = blockReceiverThread();
    cmditest::RecordingCallback callback(sessionThread);
    click.init(session.get());
    click.prepare();
    click.execute(&callback);
    ASSERT_TRUE(callback.waitForCount(1));
    EXPECT_EQ(callback.words(), (std::vector<std::string>{"ok"}));
    EXPECT_EQ(handledAfter(gate), (std::vector<Seen>{{kPressed, 240, 136, 240, 136}, {kReleased, 240, 136, 0, 0}}));
    EXPECT_FALSE(CMsgPDCPointingStateChanged::isPressed());
    EXPECT_TRUE(flush(sessionThread));
    session.reset();
}

// The pressed flag, the last position and the message kept for merging belong to one run of the
// framework: the next one of the process starts as the first did.
TEST_F(PointingMessages, AFrameworkStartedAgainForgetsThePressAndMeasuresItsFirstMovementFromTheOrigin)
{
    send(kPressed, 30, 40);
    send(kMoved, 35, 45);
    ASSERT_TRUE(flush(receiverThread));
    ASSERT_TRUE(CMsgPDCPointingStateChanged::isPressed());

    TearDown();
    EXPECT_FALSE(CMsgPDCPointingStateChanged::isPressed());
    EXPECT_EQ(CMsgPDCPointingStateChanged::getLastPositionX(), 0);
    EXPECT_EQ(CMsgPDCPointingStateChanged::getLastPositionY(), 0);
    EXPECT_EQ(CMsgPDCPointingStateChanged::getPool().getUsedCount(), 0u) << "the messages kept for merging are freed";
    SetUp();

    send(kMoved, 5, 6);
    ASSERT_TRUE(flush(receiverThread));
    EXPECT_EQ(recorder->entered(), (std::vector<Seen>{{kMoved, 5, 6, 5, 6}}));
}

TEST_F(PointingMessages, CalibrationMessagesKeepTheLastDeliveredValues)
{
    EXPECT_EQ(PDCI::CMsgPDCCalibrationResult::getLastMsgId(), 0);
    ASSERT_TRUE(runOn(senderThread, [] {
        PDCI::CMsgPDCCalibrationResult::CMsgPDCCalibrationResultSender result;
        result.send(7, true);
        PDCI::CMsgPDCSetCalibrationPoint::CMsgPDCSetCalibrationPointSender point;
        point.send(20, 252);
    }));
    EXPECT_EQ(PDCI::CMsgPDCCalibrationResult::getLastMsgId(), 7);
    EXPECT_TRUE(PDCI::CMsgPDCCalibrationResult::getLastResult());
    EXPECT_EQ(PDCI::CMsgPDCSetCalibrationPoint::getLastPositionX(), 20);
    EXPECT_EQ(PDCI::CMsgPDCSetCalibrationPoint::getLastPositionY(), 252);
}

} // namespace
