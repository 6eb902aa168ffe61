// Channel sends before and after the release of the held messages, directed sends, ignored
// senders and the channel's Info records, on framework threads of the thread manager.
#include "framework/MMU/CRcPtr.h"
#include "framework/MMU/CUntypedMemPool.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/MSGI/CHeldMessageQueue.h"
#include "messaging/MSGI/CMsgValue.h"
#include "messaging/MSGI/CMsgXXXYYY.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/MSGI/tests/MsgiTestSupport.h"

#include <gtest/gtest.h>

#include <new>
#include <sstream>

using MSGI::CMsgValue;
using MSGI::CMsgXXXYYY;
using msgitest::kNormal;

namespace {

// A class of its own rather than msgitest::ArgumentReceiver: the channel's Info records name the
// class of the receiver, which the tests read.
class HeldArgumentReceiver : public CMsgXXXYYY::CMsgXXXYYYReceiver {
public:
    // Only the pointer to the name is stored, so the text must outlive the receiver; the tests
    // pass string literals. The log must outlive it as well, which holds because the log is a
    // fixture member and the receivers are locals of the test body.
    HeldArgumentReceiver(msgitest::Log* log, const char* name) : m_log(log), m_name(name) {}
    void onMsgXXXYYY(CMsgXXXYYY* message) override { m_log->add(m_name, message->getArgument1()); }

private:
    msgitest::Log* m_log;
    const char* m_name;
};

class ValueReceiver : public CMsgValue::CMsgValueReceiver {
public:
    ValueReceiver(msgitest::Log* log, const char* name) : m_log(log), m_name(name) {}
    void onMsgValue(CMsgValue* message) override
    {
        // The log keeps integers, so the cast drops any fraction. A value of 42 named "forwarded"
        // and taken by the receiver "values" is logged as "values:forwarded" with 42.
        m_log->add(m_name + (":" + message->getValueName()), static_cast<std::int64_t>(message->getValue()));
    }

private:
    msgitest::Log* m_log;
    std::string m_name;
};

// Two working threads, one to receive on and one to send from, and the channel's pool empty.
class HeldMessages : public msgitest::Framework {
protected:
    void SetUp() override
    {
        Framework::SetUp();
        receiving = makeThread("RCV", kNormal);
        sending = makeThread("SND", kNormal);
    }
    void TearDown() override
    {
        // The receivers and references of a test body are gone by now, so a block still in use
        // means that some reference was not given back. The count is taken before the framework is
        // torn down.
        EXPECT_EQ(CMsgXXXYYY::getPool().getUsedCount(), 0u) << "every message is freed";
        Framework::TearDown();
    }

    // Sends from the sending thread; the channel's result.
    bool send(MSGI::IMsgSender& sender, MSGI::IMessage* message, MSGI::IMessage::ReceiverKey key = 0)
    {
        // The result is written on the sending thread and read here after runOn has come back, so
        // capturing local variables by reference works. A key of 0 is an undirected send; another
        // key names one receiver.
        bool delivered = false;
        EXPECT_TRUE(runOn(sending, [&] { sender.send(message, key, &delivered); }));
        return delivered;
    }
    void release()
    {
        // A failing ASSERT_TRUE leaves only this helper, not the test that called it.
        ASSERT_TRUE(runOn(sending, [] { MSGI::IMsgChannel::releaseHeldMessages(); }));
    }
    // Returns once the thread has handled everything queued on it before.
    void drain(FwThread* thread)
    {
        // The empty function queues behind the earlier events of the thread. Tests also drain
        // after waitForCount, because a handler writes its log entry before it returns: without
        // the drain its event could still hold the message when TearDown counts the pool.
        ASSERT_TRUE(runOn(thread, [] {}));
    }

    FwThread* receiving = nullptr;
    FwThread* sending = nullptr;
    msgitest::Log log;
    // Constructed with the fixture on the test's own thread, although the helper above sends
    // through it from the sending thread.
    CMsgXXXYYY::CMsgXXXYYYSender sender;
};

TEST_F(HeldMessages, SendWithAReceiverAnswersTrueButDeliversOnlyAtRelease)
{
    auto receiver = makeOn<HeldArgumentReceiver>(receiving, &log, "A");
    // The true result says that the channel has a receiver, not that the message has reached it.
    EXPECT_TRUE(send(sender, new CMsgXXXYYY(7)));
    // Without the drain, a message delivered too early could still be queued on the receiving
    // thread, and the empty log below would prove nothing.
    drain(receiving);
    EXPECT_EQ(log.size(), 0u);
    EXPECT_EQ(MSGI::CHeldMessageQueue::instance().getCount(), 1u);
    EXPECT_FALSE(MSGI::IMsgChannel::isReleased());

    release();
    ASSERT_TRUE(log.waitForCount(1));
    drain(receiving);
    EXPECT_EQ(log.entries()[0].value, 7);
    // The release ran on the sending thread, yet the handler must have run on the thread the
    // receiver was made on.
    EXPECT_EQ(log.entries()[0].osThreadId, receiving->getOsThreadId());
    EXPECT_EQ(MSGI::CHeldMessageQueue::instance().getCount(), 0u);
    EXPECT_TRUE(MSGI::IMsgChannel::isReleased());

    EXPECT_TRUE(send(sender, new CMsgXXXYYY(8))) << "after the release, sends deliver at once";
    ASSERT_TRUE(log.waitForCount(2));
    drain(receiving);
    EXPECT_EQ(log.entries()[1].value, 8);
}

TEST_F(HeldMessages, SendWithoutReceiverAnswersFalseAndIsStillSentAtRelease)
{
    // The answer reflects the receivers at the moment of the send. The message is held all the
    // same, so a receiver made before the release still gets it.
    EXPECT_FALSE(send(sender, new CMsgXXXYYY(1)));
    auto late = makeOn<HeldArgumentReceiver>(receiving, &log, "late");
    release();
    ASSERT_TRUE(log.waitForCount(1));
    drain(receiving);
    EXPECT_EQ(log.entries()[0].value, 1);
}

TEST_F(HeldMessages, HeldMessagesGoOutInArrivalOrder)
{
    auto receiver = makeOn<HeldArgumentReceiver>(receiving, &log, "A");
    // One thread sends and one thread handles, so the order in the log can only come from the
    // queue of held messages and the release.
    for (int i = 1; i <= 5; ++i) {
        send(sender, new CMsgXXXYYY(i));
    }
    release();
    ASSERT_TRUE(log.waitForCount(5));
    drain(receiving);
    std::vector<std::int64_t> values;
    for (const auto& entry : log.entries()) values.push_back(entry.value);
    EXPECT_EQ(values, (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
}

TEST_F(HeldMessages, DirectedSendThatWasHeldIsBroadcastAtRelease)
{
    auto first = makeOn<HeldArgumentReceiver>(receiving, &log, "first");
    auto second = makeOn<HeldArgumentReceiver>(receiving, &log, "second");
    // The key counts for the answer but is not kept with the held message: at the release the
    // second receiver gets it too, which makes two log entries for one send.
    EXPECT_TRUE(send(sender, new CMsgXXXYYY(3), first->getReceiver()));
    release();
    ASSERT_TRUE(log.waitForCount(2));
    drain(receiving);
    EXPECT_EQ(log.receivers(), (std::vector<std::string>{"first", "second"}));
}

TEST_F(HeldMessages, SameMessageSentTwiceBeforeReleaseIsDeliveredAtOnceTheSecondTime)
{
    auto receiver = makeOn<HeldArgumentReceiver>(receiving, &log, "A");
    // The test's own reference lets the same object be sent twice without depending on who else
    // holds it. It ends with the test body, before TearDown counts the pool.
    MMU::CRcPtr<MSGI::IMessage> message(new CMsgXXXYYY(9));
    EXPECT_TRUE(send(sender, message.get()));
    drain(receiving);
    EXPECT_EQ(log.size(), 0u) << "the first send is held";

    EXPECT_TRUE(send(sender, message.get()));
    ASSERT_TRUE(log.waitForCount(1)) << "the second send finds it on its channel and delivers it";

    release();
    ASSERT_TRUE(log.waitForCount(2)) << "the held first send goes out at the release";
    drain(receiving);
    // The count is read again after the drain to show that there is no third delivery: one came
    // from the second send and one from the release.
    EXPECT_EQ(log.size(), 2u);
}

// A synchronous handler that runs during the release and sends a first message of another class
// must not lose that message: it is still held at that moment.
TEST_F(HeldMessages, MessageSentByAHandlerDuringTheReleaseIsNotLost)
{
    // The handler's send builds a CMsgValue from the name and the argument, so 42 sent as
    // CMsgXXXYYY arrives as the value 42 of another message class.
    class Forwarder : public CMsgXXXYYY::CMsgXXXYYYReceiver {
    public:
        void onMsgXXXYYY(CMsgXXXYYY* message) override { valueSender.send("forwarded", message->getArgument1()); }
        CMsgValue::CMsgValueSender valueSender;
    };
    auto forwarder = makeOn<Forwarder>(sending);
    // The forwarder lives on the thread that runs the release and is synchronous, so its handler
    // runs inside the release. Handled later from the thread's queue, its send would come after
    // the release and not test this case.
    forwarder->setSynchronous(true);
    auto values = makeOn<ValueReceiver>(receiving, &log, "values");

    send(sender, new CMsgXXXYYY(42));
    release();
    ASSERT_TRUE(log.waitForCount(1));
    drain(receiving);
    EXPECT_EQ(log.entries()[0].receiver, "values:forwarded");
    EXPECT_EQ(log.entries()[0].value, 42);
    // The message added during the release must have left the queue as well, not stayed behind for
    // a release that never comes.
    EXPECT_EQ(MSGI::CHeldMessageQueue::instance().getCount(), 0u);
    // TearDown looks at the pool of CMsgXXXYYY only, so the forwarded class is checked here.
    EXPECT_EQ(CMsgValue::getPool().getUsedCount(), 0u);
}

TEST_F(HeldMessages, DirectedSendReachesOnlyItsReceiverAndAnUnknownKeyNobody)
{
    // Released first, because a key takes effect only on a send that is delivered at once; a held
    // one would go to both receivers.
    release();
    auto first = makeOn<HeldArgumentReceiver>(receiving, &log, "first");
    auto second = makeOn<HeldArgumentReceiver>(receiving, &log, "second");
    EXPECT_TRUE(send(sender, new CMsgXXXYYY(1), second->getReceiver()));
    HeldArgumentReceiver* gone = first.get();
    // The key has to be read while the receiver exists. Afterwards it is used only as a value that
    // no longer matches any receiver.
    MSGI::IMessage::ReceiverKey goneKey = gone->getReceiver();
    first.reset();
    EXPECT_FALSE(send(sender, new CMsgXXXYYY(2), goneKey));
    drain(receiving);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.entries()[0].receiver, "second");
    EXPECT_EQ(log.entries()[0].value, 1);
}

TEST_F(HeldMessages, SenderReturnsTheSerialNumberAlsoWhenNobodyTookTheMessage)
{
    release();
    auto* message = new CMsgXXXYYY(5);
    // Read before the send: with no receiver nothing keeps the message, so the pointer must not be
    // used once send has returned.
    std::uint32_t expected = message->getSerialNumber();
    std::uint32_t serial = 0;
    ASSERT_TRUE(runOn(sending, [&] { serial = sender.send(message); }));
    EXPECT_EQ(serial, expected);
    ASSERT_TRUE(runOn(sending, [&] { serial = sender.send(6); }));
    // This holds because no other message is made between the two: if the first has number 10, the
    // one that send(6) builds gets 11.
    EXPECT_EQ(serial, expected + 1) << "one process-wide counter";
}

TEST_F(HeldMessages, IgnoredSenderIsDroppedAndTracedAsNoReceiverAtInfo)
{
    release();
    showTraces();
    CMsgXXXYYY::CMsgXXXYYYSender other;
    auto receiver = makeOn<HeldArgumentReceiver>(receiving, &log, "A");
    // The ignoring belongs to this receiver and names one sender. The message from the other
    // sender below shows that the receiver still listens.
    receiver->setIgnoredSender(&sender);
    MSGI::IMsgChannel& channel = CMsgXXXYYY::getClassChannel();
    // A channel starts at the warning level, so Info records appear only after it is raised.
    channel.getObservable().setLevel(TCSI::kTraceInfo);

    auto* ignored = new CMsgXXXYYY(1);
    std::uint32_t serial = ignored->getSerialNumber();
    kvdtest::TraceCapture capture;
    bool delivered = send(sender, ignored);
    std::string output = capture.text();
    // The channel belongs to the class and outlives the test, so the level is put back before any
    // check that could leave the test early.
    channel.getObservable().resetLevel();
    EXPECT_FALSE(delivered);
    // The record is searched for among all lines, so other records in the capture do not matter.
    std::vector<std::string> records = msgitest::lines(output);
    EXPECT_NE(std::find(records.begin(), records.end(),
                        "CMsgXXXYYY/Info/Default> " + std::to_string(serial) + " No receiver!"),
              records.end())
        << output;

    EXPECT_TRUE(send(other, new CMsgXXXYYY(2)));
    ASSERT_TRUE(log.waitForCount(1));
    drain(receiving);
    EXPECT_EQ(log.entries()[0].value, 2);
}

// The ignoring names the sender, not its address: a sender made later in the same memory is
// heard, while what the ignored one sent before it went (held until the release) stays dropped.
TEST_F(HeldMessages, IgnoringASenderEndsWithItAndANewSenderAtItsAddressIsHeard)
{
    using Sender = CMsgXXXYYY::CMsgXXXYYYSender;
    // Raw storage makes sure that the second sender gets exactly the address of the first, which
    // two heap allocations would not guarantee. Its destructors must be called by hand.
    alignas(Sender) unsigned char storage[sizeof(Sender)];
    auto* ignored = new (storage) Sender;
    auto receiver = makeOn<HeldArgumentReceiver>(receiving, &log, "A");
    receiver->setIgnoredSender(ignored);
    EXPECT_TRUE(send(*ignored, new CMsgXXXYYY(1))) << "held: the channel has a receiver";
    ignored->~Sender();

    auto* later = new (storage) Sender;
    release();
    EXPECT_TRUE(send(*later, new CMsgXXXYYY(2)));
    const bool heard = log.waitForCount(1);
    // Gives a wrongly delivered first message time to reach the log, so that the size of 1 below
    // really means it was dropped.
    drain(receiving);
    later->~Sender(); // before any assertion returns: the channel lists its senders
    ASSERT_TRUE(heard);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.entries()[0].value, 2);
}

TEST_F(HeldMessages, ChannelAtInfoRecordsEachSendAndEachHandling)
{
    release();
    showTraces();
    auto receiver = makeOn<HeldArgumentReceiver>(receiving, &log, "A");
    // With a synchronous receiver the handling is over when send returns, even though it lives on
    // another thread. The capture can therefore be read right away and holds both the Out and the
    // In record.
    receiver->setSynchronous(true);
    MSGI::IMsgChannel& channel = CMsgXXXYYY::getClassChannel();
    channel.getObservable().setLevel(TCSI::kTraceInfo);
    kvdtest::TraceCapture capture;
    std::uint32_t serial = 0;
    ASSERT_TRUE(runOn(sending, [&] { serial = sender.send(5); }));
    std::string output = capture.text();
    channel.getObservable().resetLevel();

    std::vector<std::string> records = msgitest::lines(output);
    ASSERT_EQ(records.size(), 2u) << output;
    std::string number = std::to_string(serial);
    EXPECT_EQ(records[0],
              "CMsgXXXYYY/Info/Out> " + number + " >>> MSGI::CMsgXXXYYY::CMsgXXXYYYSender: CMsgXXXYYY  Argument1=5 ");
    const std::string head =
        "CMsgXXXYYY/Info/In> " + number + "     (anonymous namespace)::HeldArgumentReceiver: processed after ";
    const std::string tail = " microseconds";
    // At least one character must lie between head and tail. This also protects the subtraction
    // below, which is unsigned and would wrap around for a shorter record.
    ASSERT_GT(records[1].size(), head.size() + tail.size()) << records[1];
    EXPECT_EQ(records[1].substr(0, head.size()), head);
    EXPECT_EQ(records[1].substr(records[1].size() - tail.size()), tail);
    // The time differs from run to run, so only its form is checked: "processed after 35
    // microseconds" leaves "35", which must be all digits.
    std::string elapsed = records[1].substr(head.size(), records[1].size() - head.size() - tail.size());
    EXPECT_EQ(elapsed.find_first_not_of("0123456789"), std::string::npos) << elapsed;
}

TEST_F(HeldMessages, TheRecordWrittenAtTheReleaseNamesASenderThatIsGoneByThen)
{
    showTraces();
    auto receiver = makeOn<HeldArgumentReceiver>(receiving, &log, "A");
    MSGI::IMsgChannel& channel = CMsgXXXYYY::getClassChannel();
    channel.getObservable().setLevel(TCSI::kTraceInfo);
    kvdtest::TraceCapture capture;
    // Made on the heap so that it can be destroyed between the send and the release. The record
    // written at the release then has to name it without asking the object.
    auto* gone = new CMsgXXXYYY::CMsgXXXYYYSender;
    EXPECT_TRUE(send(*gone, new CMsgXXXYYY(4)));
    delete gone; // as a temporary sender is, long before the release
    EXPECT_TRUE(send(sender, new CMsgXXXYYY(5))) << "a held message of a live sender";
    release();
    ASSERT_TRUE(log.waitForCount(2));
    drain(receiving);
    std::string output = capture.text();
    channel.getObservable().resetLevel();

    std::size_t named = 0;
    for (const std::string& record : msgitest::lines(output)) {
        if (record.find("/Out> ") != std::string::npos) {
            EXPECT_NE(record.find(" >>> MSGI::CMsgXXXYYY::CMsgXXXYYYSender: CMsgXXXYYY  Argument1="), std::string::npos)
                << record;
            ++named;
        }
    }
    // Two messages with two Out records each give 4, and the loop has checked the sender's name in
    // each of them.
    EXPECT_EQ(named, 4u) << "each message when it is held and again at the release\n" << output;
}

TEST_F(HeldMessages, EventsOfADestroyedReceiverGiveTheirMessagesBack)
{
    release();
    auto receiver = makeOn<HeldArgumentReceiver>(receiving, &log, "A");
    std::promise<void> unblock;
    std::shared_future<void> blocked = unblock.get_future().share();
    // post does not wait for the function, unlike runOn, so the receiving thread stays blocked
    // here and the three messages pile up behind it. The future is captured by value, so the
    // function holds its own share of the state.
    post(receiving, [blocked] { blocked.wait(); });
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(send(sender, new CMsgXXXYYY(i)));
    }
    EXPECT_EQ(CMsgXXXYYY::getPool().getUsedCount(), 3u) << "queued for the receiver";
    // release() takes the receiver from its owning pointer, so that it is deleted on the test's
    // thread. This must come before the unblocking, or the thread could start handling the
    // messages while the receiver still exists.
    delete receiver.release(); // here, not on its thread: that is busy with something else
    unblock.set_value();
    drain(receiving);
    // The three events still come up on the thread, but no handler runs, and their references are
    // given back: the pool goes from 3 used blocks to 0.
    EXPECT_EQ(log.size(), 0u);
    EXPECT_EQ(CMsgXXXYYY::getPool().getUsedCount(), 0u);
}

} // namespace
