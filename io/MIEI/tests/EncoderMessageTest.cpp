// The encoder message's delivery by encoder code and the dropping of turns when its pool runs
// low; on real framework threads.
#include "io/MIEI/CMsgMIEEncoderValueChanged.h"
#include "io/MIEI/tests/EncoderRecorder.h"

#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/MMU/CUntypedMemPool.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <vector>

namespace {

using MIEI::CMsgMIEEncoderValueChanged;
using mietest::CEncoderRecorder;
using mietest::Turn;
using EncoderSender = CMsgMIEEncoderValueChanged::CMsgMIEEncoderValueChangedSender;

// A fixture with one thread for the receivers and another for the sender, so a message waits in
// the receiver thread's queue after the send has returned. A test therefore calls
// flush(receiverThread) before it reads the recorded turns, above all where it expects that
// nothing arrived.
class EncoderMessages : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        receiverThread = makeThread();
        senderThread = makeThread();
        // Made on the thread that later sends, because a sender belongs to the thread that makes
        // it.
        ASSERT_TRUE(runOn(senderThread, [this] { sender = std::make_unique<EncoderSender>(); }));
    }
    void TearDown() override
    {
        // Recorders and sender go on the threads they were made on, and before the framework below
        // them is torn down.
        EXPECT_TRUE(runOn(receiverThread, [this] { recorders.clear(); }));
        EXPECT_TRUE(runOn(senderThread, [this] { sender.reset(); }));
        cmditest::Framework::TearDown();
    }
    CEncoderRecorder* makeRecorder()
    {
        CEncoderRecorder* made = nullptr;
        EXPECT_TRUE(runOn(receiverThread, [&] {
            // The vector holds pointers, so the address handed out stays good when a later
            // recorder makes the vector grow. The new recorder is on the channel but has no code
            // yet.
            recorders.push_back(std::make_unique<CEncoderRecorder>());
            made = recorders.back().get();
        }));
        return made;
    }
    void subscribe(CEncoderRecorder* recorder, std::int32_t code, bool subscribe)
    {
        ASSERT_TRUE(runOn(receiverThread, [=] { recorder->subscribeEncoder(code, subscribe); }));
    }
    bool sendTurn(std::int32_t code, std::int32_t delta)
    {
        bool sent = false;
        EXPECT_TRUE(runOn(senderThread, [&] { sent = sender->send(code, delta, 96); }));
        return sent;
    }

    FwThread* receiverThread = nullptr;
    FwThread* senderThread = nullptr;
    std::unique_ptr<EncoderSender> sender;
    std::vector<std::unique_ptr<CEncoderRecorder>> recorders;
};

TEST_F(EncoderMessages, ATurnReachesTheReceiversOfItsCodeOnly)
{
    CEncoderRecorder* one = makeRecorder();
    CEncoderRecorder* two = makeRecorder();
    CEncoderRecorder* onlyOnTheChannel = makeRecorder();
    subscribe(one, 1, true);
    subscribe(two, 2, true);
    // The repeated subscription must not add a second entry, or the single turn of code 2 would be
    // recorded twice.
    subscribe(two, 2, true);

    EXPECT_TRUE(sendTurn(2, -3));
    EXPECT_TRUE(sendTurn(7, 5)) << "a code nobody subscribed to is sent and reaches nobody";
    ASSERT_TRUE(flush(receiverThread));
    EXPECT_EQ(two->turns(), (std::vector<Turn>{{2, -3, 96}})) << "subscribed twice, told once";
    EXPECT_TRUE(one->turns().empty());
    EXPECT_TRUE(onlyOnTheChannel->turns().empty());

    // Leaving the last code's receiver removes the code's list; a receiver that goes leaves all.
    subscribe(two, 2, false);
    EXPECT_EQ(CMsgMIEEncoderValueChanged::getReceiverCount(2), 0u);
    EXPECT_TRUE(sendTurn(2, 1));
    ASSERT_TRUE(flush(receiverThread));
    EXPECT_EQ(two->turns().size(), 1u);
    // Recorder one still holds code 1, so this makes two receivers for it.
    subscribe(two, 1, true);
    EXPECT_EQ(CMsgMIEEncoderValueChanged::getReceiverCount(1), 2u);
    // Index 1 is recorder two, the second one made; its pointer must not be used after this. Its
    // destructor leaves code 1 to recorder one, and code 2 already lost its list, so one
    // subscribed code remains.
    ASSERT_TRUE(runOn(receiverThread, [&] { recorders[1].reset(); }));
    EXPECT_EQ(CMsgMIEEncoderValueChanged::getReceiverCount(1), 1u);
    EXPECT_EQ(CMsgMIEEncoderValueChanged::getSubscribedCodeCount(), 1u);
}

TEST_F(EncoderMessages, ATurnIsDroppedWhileTwoOrFewerBlocksAreFree)
{
    // The receiver is kept busy, so the messages stay in its queue and hold their blocks.
    CEncoderRecorder* recorder = makeRecorder();
    subscribe(recorder, 1, true);
    std::promise<void> gate;
    // Blocks the receiver thread until set_value below. If an assertion ends the test earlier, the
    // promise's destructor makes the future ready as well, so the thread is not left waiting.
    post(receiverThread, [open = gate.get_future().share()] { open.wait(); });
    MMU::CUntypedMemPool& pool = CMsgMIEEncoderValueChanged::getPool();
    std::vector<std::int32_t> sentAt;
    // The delta is the loop index, which shows later which turns got through: 0 to 13 take 14
    // blocks, then 14 to 19 find only two free and are refused.
    for (int i = 0; i < 20; ++i) {
        // Read before the send, so sentAt keeps the count each successful send started from, 0 for
        // the first and 13 for the last.
        const std::int32_t used = static_cast<std::int32_t>(pool.getUsedCount());
        if (sendTurn(1, i)) sentAt.push_back(used);
    }
    ASSERT_EQ(sentAt.size(), static_cast<std::size_t>(CMsgMIEEncoderValueChanged::kPoolBlocks - 2));
    EXPECT_EQ(sentAt.back(), 13) << "with 13 blocks in use the turn is sent";
    EXPECT_EQ(pool.getUsedCount(), 14u) << "with 14 in use every further turn was dropped";
    gate.set_value();
    ASSERT_TRUE(flush(receiverThread));
    const std::vector<Turn> turns = recorder->turns();
    ASSERT_EQ(turns.size(), sentAt.size());
    EXPECT_EQ(std::get<1>(turns.back()), 13) << "the dropped deltas are not carried over";
    EXPECT_TRUE(sendTurn(1, 0)) << "the blocks came back";
}

} // namespace
