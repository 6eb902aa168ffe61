// The key message's delivery by key code with the last state of every code, subscribing with the
// current state, the dropping of key events when the pool runs low, and the LED message's last
// states; on real framework threads.
#include "io/KICI/CMsgKICActivateLED.h"
#include "io/KICI/CMsgKICKeyStateChanged.h"
#include "io/KICI/tests/KeyRecorder.h"

#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace {

using KICI::CMsgKICActivateLED;
using KICI::CMsgKICKeyStateChanged;
using kictest::CKeyRecorder;
using kictest::Key;
using KeySender = CMsgKICKeyStateChanged::CMsgKICKeyStateChangedSender;

// The recorders are made, subscribed and destroyed on the receiver's thread, and the sender on its
// own, so each helper hands its work over with runOn and waits for it. The test's thread touches a
// recorder only through keys(), which copies the list under the recorder's lock.
class KeyMessages : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        receiverThread = makeThread();
        senderThread = makeThread();
        ASSERT_TRUE(runOn(senderThread, [this] { sender = std::make_unique<KeySender>(); }));
    }
    void TearDown() override
    {
        // Recorders and sender are destroyed on the threads that made them, which must still run;
        // the base class's TearDown therefore comes last.
        EXPECT_TRUE(runOn(receiverThread, [this] { recorders.clear(); }));
        EXPECT_TRUE(runOn(senderThread, [this] { sender.reset(); }));
        cmditest::Framework::TearDown();
    }
    CKeyRecorder* makeRecorder()
    {
        CKeyRecorder* made = nullptr;
        EXPECT_TRUE(runOn(receiverThread, [&] {
            recorders.push_back(std::make_unique<CKeyRecorder>());
            // The plain pointer stays valid when the vector grows, because only the unique_ptr
            // moves and not the recorder.
            made = recorders.back().get();
        }));
        return made;
    }
    void registerKeyCode(CKeyRecorder* recorder, std::int32_t code, bool add, bool sendCurrent)
    {
        ASSERT_TRUE(runOn(receiverThread, [=] { recorder->registerKeyCode(code, add, sendCurrent); }));
    }
    bool sendKey(std::int32_t code, bool pressed)
    {
        bool sent = false;
        // The expectation covers only that the task ran. The result of the send goes back to the
        // caller, so a refused key is something a test can check and not a failure here.
        EXPECT_TRUE(runOn(senderThread, [&] { sent = sender->send(code, pressed); }));
        return sent;
    }

    FwThread* receiverThread = nullptr;
    FwThread* senderThread = nullptr;
    std::unique_ptr<KeySender> sender;
    std::vector<std::unique_ptr<CKeyRecorder>> recorders;
};

TEST_F(KeyMessages, AKeyReachesTheReceiversOfItsCodeOnlyAndItsStateIsKept)
{
    CKeyRecorder* five = makeRecorder();
    CKeyRecorder* six = makeRecorder();
    // Never registers a code, so it shows that being a receiver is not enough to get keys.
    CKeyRecorder* onlyOnTheChannel = makeRecorder();
    registerKeyCode(five, 5, true, false);
    registerKeyCode(six, 6, true, false);
    EXPECT_FALSE(CMsgKICKeyStateChanged::getLastKeyState(5)) << "unknown until the first message";

    EXPECT_TRUE(sendKey(5, true));
    // The key waits in the receiver thread's queue after the send; without the flush the recorders
    // could be read too early.
    ASSERT_TRUE(flush(receiverThread));
    EXPECT_EQ(five->keys(), (std::vector<Key>{{5, true}}));
    EXPECT_TRUE(six->keys().empty());
    EXPECT_TRUE(onlyOnTheChannel->keys().empty());
    EXPECT_TRUE(CMsgKICKeyStateChanged::getLastKeyState(5));
    // False stands both for a key that is up and for one never reported, as here for code 6.
    EXPECT_FALSE(CMsgKICKeyStateChanged::getLastKeyState(6));

    // Unsubscribing the last receiver of a code removes the code's list; the state still follows.
    registerKeyCode(five, 5, false, false);
    EXPECT_EQ(CMsgKICKeyStateChanged::getReceiverCount(5), 0u);
    // Code 6 is the one still subscribed.
    EXPECT_EQ(CMsgKICKeyStateChanged::getSubscribedCodeCount(), 1u);
    EXPECT_TRUE(sendKey(5, false));
    ASSERT_TRUE(flush(receiverThread));
    // The release of key 5 was not recorded, yet the last state below follows it.
    EXPECT_EQ(five->keys().size(), 1u);
    EXPECT_FALSE(CMsgKICKeyStateChanged::getLastKeyState(5));

    // A receiver that goes leaves every code it had.
    registerKeyCode(five, 7, true, false);
    registerKeyCode(five, 8, true, false);
    // Codes 6, 7 and 8. The first recorder holds 7 and 8, so destroying it leaves only code 6; its
    // pointer must not be used after that.
    EXPECT_EQ(CMsgKICKeyStateChanged::getSubscribedCodeCount(), 3u);
    ASSERT_TRUE(runOn(receiverThread, [&] { recorders.front().reset(); }));
    EXPECT_EQ(CMsgKICKeyStateChanged::getSubscribedCodeCount(), 1u);
}

TEST_F(KeyMessages, SubscribingWithTheCurrentStateSendsAHeldKeyToThatReceiverOnly)
{
    CKeyRecorder* first = makeRecorder();
    CKeyRecorder* late = makeRecorder();
    CKeyRecorder* whileUp = makeRecorder();
    registerKeyCode(first, 9, true, false);
    EXPECT_TRUE(sendKey(9, true));
    ASSERT_TRUE(flush(receiverThread));

    registerKeyCode(late, 9, true, true);
    ASSERT_TRUE(flush(receiverThread));
    EXPECT_EQ(late->keys(), (std::vector<Key>{{9, true}}));
    EXPECT_EQ(first->keys(), (std::vector<Key>{{9, true}})) << "the current state goes to the newcomer only";

    // Subscribing while the key is up sends nothing.
    registerKeyCode(whileUp, 10, true, true);
    // The recorder is not yet subscribed to code 9, so this release does not reach it as a
    // message. At the next call key 9 is up, as the never reported key 10 was, and nothing is
    // sent.
    EXPECT_TRUE(sendKey(9, false));
    registerKeyCode(whileUp, 9, true, true);
    ASSERT_TRUE(flush(receiverThread));
    EXPECT_TRUE(whileUp->keys().empty());
}

TEST_F(KeyMessages, KeyEventsAreDroppedWhenThePoolRunsLow)
{
    // The receiver is kept busy, so the messages stay in its queue and hold their blocks.
    CKeyRecorder* recorder = makeRecorder();
    registerKeyCode(recorder, 3, true, false);
    std::promise<void> gate;
    // Blocks the receiver's thread until the gate's value is set, so no message is handled while
    // the loop sends.
    post(receiverThread, [open = gate.get_future().share()] { open.wait(); });
    int sent = 0;
    for (int i = 0; i < 20; ++i) {
        // Twenty attempts are more than the pool can serve: with 16 blocks and 2 kept free, 14
        // sends succeed and 6 return false.
        sent += sendKey(3, i % 2 == 0) ? 1 : 0;
    }
    // Two of the sixteen blocks stay free.
    EXPECT_EQ(sent, CMsgKICKeyStateChanged::kPoolBlocks - 2);
    gate.set_value();
    ASSERT_TRUE(flush(receiverThread));
    // A refused key is lost and not delivered later, so the recorder has exactly the keys whose
    // send returned true.
    EXPECT_EQ(recorder->keys().size(), static_cast<std::size_t>(sent));
    EXPECT_TRUE(sendKey(3, true)) << "the blocks came back";
}

TEST_F(KeyMessages, TheLastStateOfEveryLedIsKept)
{
    // Starts as true so that an output left alone can be told from one set to false.
    bool state = true;
    EXPECT_FALSE(CMsgKICActivateLED::getLastLEDState(4, state));
    EXPECT_TRUE(state) << "left alone when nothing is known";
    // No LED receiver exists and the sender is gone when the task ends, so the states read below
    // are kept apart from both. No flush is needed, as they are known once the send has returned.
    ASSERT_TRUE(runOn(senderThread, [] {
        CMsgKICActivateLED::CMsgKICActivateLEDSender led;
        led.send(4, false);
        led.send(5, true);
    }));
    EXPECT_TRUE(CMsgKICActivateLED::getLastLEDState(4, state));
    EXPECT_FALSE(state);
    EXPECT_TRUE(CMsgKICActivateLED::getLastLEDState(5, state));
    EXPECT_TRUE(state);
}

} // namespace
