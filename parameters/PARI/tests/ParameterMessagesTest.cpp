// The change and the changed message: routing by parameter id, the last known value of every
// parameter, increments held to the range, set-wise sends, requests read from outside with values
// of another type, the sent-message trace, and the last known value read from many threads.
#include "framework/testsupport/TraceCapture.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"

#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/MSGI/IMsgFactory.h"
#include "messaging/MSGI/tests/MsgiTestSupport.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CReadParamSet.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "parameters/PARI/tests/PariTestSupport.h"
#include "parameters/PARI/tests/PariThreadsFixture.h"
#include "platform/testsupport/WaitUntil.h"
#include "serialisation/SERI/CObj2XMLStreamer.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CStringBufferWriter.h"
#include "serialisation/SERI/CXML2ObjStreamer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <latch>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using PARI::CMsgPARChangeParameter;
using PARI::CMsgPARParameterChanged;
using PARI::CParameter;
using PARI::CVariant;
using PARI::ParameterConstPtr;
using PARI::ParameterPtr;
using PARI::VariantPtr;
using paritest::kBool;
using paritest::kFloat;
using paritest::kLong;
using paritest::kString;
using paritest::longValue;
using ChangeSender = CMsgPARChangeParameter::CMsgPARChangeParameterSender;
using ChangedSender = CMsgPARParameterChanged::CMsgPARParameterChangedSender;

// Dictionary entries the tests use besides those.
constexpr std::uint16_t kOtherLong = 2; // EBY_MAX_SPEED, long

// A long parameter of the id whose TEMP holds the value, with an optional static range.
ParameterPtr longParameter(std::uint16_t id, std::int32_t value, const VariantPtr& minimum = VariantPtr(),
                           const VariantPtr& maximum = VariantPtr())
{
    // The default layer gets 0 and only TEMP gets the value, so a test can tell which layer it is
    // reading: longParameter(kLong, 7) holds Default 0 and TEMP 7. Null range pointers leave the
    // parameter without static limits.
    ParameterPtr parameter(new CParameter(id, longValue(0), minimum, maximum));
    parameter->setTempValue(longValue(value));
    return parameter;
}

// The second argument of getValue picks the view. With true the value is held to the range in
// force: a TEMP of 2059 with a run-time range of -10 to -1 reads as -1. Checks that need the
// stored value pass false instead.
std::int32_t effectiveLong(const ParameterConstPtr& parameter)
{
    return parameter->getValue(CParameter::eTemporaryLayer, true)->getLong();
}

// The parameters that a receiver was handed, in order; a test waits for a count with a bound.
class Received {
public:
    // Runs on whichever thread handles the message, so the list is guarded. The inner block drops
    // the lock before the notification, so a woken waiter does not run straight into a mutex that
    // is still held.
    void add(const ParameterConstPtr& parameter)
    {
        {
            std::lock_guard lock(m_mutex);
            m_parameters.push_back(parameter);
        }
        m_changed.notify_all();
    }
    // Answers false when the bound passes first. The condition is "at least count", so a surplus
    // message does not make it fail; a test that needs an exact number checks size() afterwards.
    bool waitForCount(std::size_t count)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, kvdtest::kWaitBound, [&] { return m_parameters.size() >= count; });
    }
    // Hands out a copy made under the lock, so a caller can index and iterate while the other
    // thread still adds. The pointers in the copy refer to the same parameter objects as the list,
    // which lets tests compare identities.
    std::vector<ParameterConstPtr> parameters() const
    {
        std::lock_guard lock(m_mutex);
        return m_parameters;
    }
    std::size_t size() const
    {
        std::lock_guard lock(m_mutex);
        return m_parameters.size();
    }
    // Takes no lock of its own, because parameters() locks the mutex and std::mutex must not be
    // locked twice by one thread. The loop then walks the returned copy.
    std::vector<std::uint16_t> ids() const
    {
        std::vector<std::uint16_t> result;
        for (const ParameterConstPtr& parameter : parameters()) result.push_back(parameter->getId());
        return result;
    }

private:
    // Mutable, because the const readers lock it too.
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<ParameterConstPtr> m_parameters;
};

// Keeps the parameter pointer and not the message, so the recorded parameter can be examined after
// the handling of the message has ended.
class ChangeReceiver : public CMsgPARChangeParameter::CMsgPARChangeParameterReceiver, public Received {
public:
    void onMsgPARChangeParameter(CMsgPARChangeParameter* message) override { add(message->getParameter()); }
};

class ChangedReceiver : public CMsgPARParameterChanged::CMsgPARParameterChangedReceiver, public Received {
public:
    void onMsgPARParameterChanged(CMsgPARParameterChanged* message) override { add(message->getParameter()); }
};

// The sending and the receivers' thread; messages are held until release().
class ParameterMessages : public paritest::SenderAndReceiverThreads {
protected:
    // Deletes a receiver on the receivers' thread, so that it never goes while that thread is
    // still inside the handling of one of its messages.
    struct DeleteOnReceiverThread {
        // Not owned. The fixture has to outlive the receivers, which holds as long as they are
        // locals of a test body.
        ParameterMessages* fixture;
        template <class Receiver>
        void operator()(Receiver* receiver) const
        {
            // The expectation turns a receiver thread that did not run the deletion into a test
            // failure. Tests also rely on the deletion being finished when this returns: they read
            // the receiver counts right after reset().
            EXPECT_TRUE(fixture->runOn(fixture->receiverThread, [receiver] { delete receiver; }));
        }
    };
    template <class Receiver>
    using ReceiverPtr = std::unique_ptr<Receiver, DeleteOnReceiverThread>;

    // A synchronous receiver is called inside the delivery, so after release() a test may look at
    // it as soon as onWorker() returns. One that is not synchronous is called on the receivers'
    // thread and needs waitForCount() or drainReceivers() first.
    template <class Receiver>
    ReceiverPtr<Receiver> makeReceiver(bool synchronous = false)
    {
        // The receiver is created on the same thread that will delete it. release() takes it out
        // of the pointer that makeOn() returned, so that this deleter alone is responsible for it.
        ReceiverPtr<Receiver> receiver(makeOn<Receiver>(receiverThread).release(), DeleteOnReceiverThread{this});
        // Set before the receiver is handed out, thus before a test subscribes it to an id, so no
        // message can reach it in the other mode.
        receiver->setSynchronous(synchronous);
        return receiver;
    }
};

// ---- Routing by id -------------------------------------------------------------------------

TEST_F(ParameterMessages, SendByIdReachesOnlyTheSubscribersOfTheIdAndAnswersWhetherOneTookIt)
{
    release();
    auto receiver = makeReceiver<ChangeReceiver>();
    auto other = makeReceiver<ChangeReceiver>();
    receiver->registerParameter(kLong, true);
    receiver->registerParameter(kLong, true); // once only
    other->registerParameter(kOtherLong, true);
    // The second registration of the same id must not count, otherwise this would be 2 and a
    // single send would arrive twice.
    EXPECT_EQ(CMsgPARChangeParameter::getReceiverCount(kLong), 1u);
    EXPECT_EQ(CMsgPARChangeParameter::getReceiverCount(kFloat), 0u);

    onWorker([] {
        ChangeSender sender;
        EXPECT_TRUE(sender.send(kLong, std::int32_t{42}));
        EXPECT_FALSE(sender.send(kFloat, 1.5f)) << "nobody subscribed to the id";
    });
    ASSERT_TRUE(receiver->waitForCount(1));
    // Waiting for one message does not show that there is no second one. Draining lets the
    // receivers' thread finish what is queued, and only then does the exact size mean something.
    drainReceivers();
    ASSERT_EQ(receiver->size(), 1u);
    const ParameterConstPtr request = receiver->parameters()[0];
    EXPECT_EQ(request->getId(), kLong);
    // A send by id and value puts the value in the default layer and leaves TEMP empty. An
    // increment does the opposite and puts its result in TEMP, so the layer to look in depends on
    // how the request was made.
    EXPECT_EQ(request->getValue(CParameter::eDefaultLayer, false)->getLong(), 42);
    EXPECT_FALSE(request->hasLayerValue(CParameter::eTemporaryLayer));
    EXPECT_TRUE(request->getMinValue().isNull());
    EXPECT_TRUE(request->getMaxValue().isNull());
    EXPECT_EQ(other->size(), 0u);

    // A receiver that left the id gets nothing more; one that subscribed to nothing never did.
    receiver->registerParameter(kLong, false);
    auto idle = makeReceiver<ChangeReceiver>(true);
    // The only subscriber of the id has just left, so the send has to answer false even though
    // receivers still exist.
    onWorker([] { EXPECT_FALSE(ChangeSender().send(kLong, std::int32_t{43})); });
    drainReceivers();
    EXPECT_EQ(receiver->size(), 1u);
    EXPECT_EQ(idle->size(), 0u);
}

TEST_F(ParameterMessages, SubscribingToAllIdsReceivesEveryIdUntilOneIsLeftAndDestructionLeavesThemAll)
{
    release();
    auto receiver = makeReceiver<ChangedReceiver>(true);
    receiver->registerAllParameters(true);
    // Takes both ends of the id range, 0 and kMaxId, besides two ordinary ids, to catch a
    // subscription that stops one short.
    for (std::uint16_t id : {std::uint16_t{0}, kOtherLong, kLong, std::uint16_t{CParameter::kMaxId}}) {
        EXPECT_EQ(CMsgPARParameterChanged::getReceiverCount(id), 1u) << id;
    }
    // Leaving one id after subscribing to all must take out just that id. Of the three sends
    // below, the one for kLong is therefore the only one that answers false.
    receiver->registerParameter(kLong, false);
    onWorker([] {
        ChangedSender sender;
        EXPECT_TRUE(sender.send(ParameterConstPtr(longParameter(kOtherLong, 1))));
        EXPECT_FALSE(sender.send(ParameterConstPtr(longParameter(kLong, 2))));
        EXPECT_TRUE(sender.send(ParameterConstPtr(longParameter(615, 3))));
    });
    EXPECT_EQ(receiver->ids(), (std::vector<std::uint16_t>{kOtherLong, 615}));

    receiver.reset(); // on the receivers' thread
    EXPECT_EQ(CMsgPARParameterChanged::getReceiverCount(kOtherLong), 0u);
    EXPECT_EQ(CMsgPARParameterChanged::getReceiverCount(615), 0u);
    // Without an argument the count is that of the whole channel and not of one id.
    EXPECT_EQ(CMsgPARParameterChanged::getReceiverCount(), 0u) << "the receiver left the channel too";
}

TEST_F(ParameterMessages, MessageCarriesACloneThatLaterChangesOfTheSenderDoNotReach)
{
    release();
    auto receiver = makeReceiver<ChangeReceiver>(true);
    receiver->registerParameter(kLong, true);
    ParameterPtr original = longParameter(kLong, 5);
    onWorker([&] {
        ChangeSender sender;
        EXPECT_TRUE(sender.send(ParameterConstPtr(original)));
        // Changed only after send() has returned. If the message shared the sender's object, the
        // receiver's pointer would now show 6 instead of 5.
        original->setTempValue(longValue(6));
    });
    ASSERT_EQ(receiver->size(), 1u);
    const ParameterConstPtr carried = receiver->parameters()[0];
    EXPECT_NE(carried.get(), original.get());
    EXPECT_EQ(effectiveLong(carried), 5);
}

// ---- The last known value ------------------------------------------------------------------

TEST_F(ParameterMessages, LastKnownValueIsEmptyUntilAChangedMessageIsDeliveredThenTheLatestOne)
{
    // The two receivers differ on purpose: this one is checked without waiting, while the other
    // takes its messages on its own thread and is waited for below.
    auto changes = makeReceiver<ChangeReceiver>(true);
    changes->registerParameter(kLong, true);
    auto changed = makeReceiver<ChangedReceiver>();
    changed->registerParameter(kLong, true);
    EXPECT_TRUE(CMsgPARParameterChanged::getParameter(kLong).isNull());

    // Held before the release: not delivered yet, so not known yet.
    onWorker([] {
        // Nothing has been delivered for the id at this point, so there is no base value to add
        // the 1 to and no request is made.
        ChangeSender().sendIncrement(kLong, 1);
        ChangedSender().send(ParameterConstPtr(longParameter(kLong, 9)));
    });
    EXPECT_TRUE(CMsgPARParameterChanged::getParameter(kLong).isNull());
    EXPECT_EQ(changes->size(), 0u) << "no increment without a known value";

    release();
    // Read without a wait after the release: the value is stored as part of the delivery and does
    // not depend on the receiver's thread having handled the message.
    ASSERT_FALSE(CMsgPARParameterChanged::getParameter(kLong).isNull());
    EXPECT_EQ(effectiveLong(CMsgPARParameterChanged::getParameter(kLong)), 9);
    ASSERT_TRUE(changed->waitForCount(1));
    EXPECT_EQ(CMsgPARParameterChanged::getParameter(kLong).get(), changed->parameters()[0].get())
        << "the cache holds the message's own copy";

    // Nobody subscribed to this id: the value is still known.
    onWorker([] { EXPECT_FALSE(ChangedSender().send(ParameterConstPtr(longParameter(kOtherLong, 77)))); });
    // The send answered false because nobody took the message, yet the value is stored. The cache
    // therefore does not depend on subscribers.
    EXPECT_EQ(effectiveLong(CMsgPARParameterChanged::getParameter(kOtherLong)), 77);

    onWorker([] { ChangedSender().send(ParameterConstPtr(longParameter(kLong, 10))); });
    ASSERT_TRUE(changed->waitForCount(2));
    EXPECT_EQ(effectiveLong(CMsgPARParameterChanged::getParameter(kLong)), 10);
    // A new message replaces the stored pointer and does not write into the old parameter. Whoever
    // still holds the parameter with 9 keeps reading 9 while the cache already answers 10.
    EXPECT_EQ(effectiveLong(changed->parameters()[0]), 9) << "the first message's parameter keeps its value";
    EXPECT_TRUE(CMsgPARParameterChanged::getParameter(kFloat).isNull());
}

TEST_F(ParameterMessages, TheFrameworksEndForgetsTheLastKnownValuesAndTheNextFrameworkHoldsItsFirstChanges)
{
    release();
    onWorker([] { ChangedSender().send(ParameterConstPtr(longParameter(kLong, 9))); });
    ASSERT_FALSE(CMsgPARParameterChanged::getParameter(kLong).isNull());

    // The next framework of the same process, as the next test of a grouped suite starts it.
    TearDown();
    // Called by hand in the middle of the test and followed by SetUp() below, so that the
    // framework is up again when gtest runs its own TearDown() at the end. No receiver is alive
    // across this, since its deleter needs the fixture's receiver thread.
    EXPECT_TRUE(CMsgPARParameterChanged::getParameter(kLong).isNull()) << "forgotten at the end";
    SetUp();
    onWorker([] { ChangedSender().send(ParameterConstPtr(longParameter(kLong, 10))); });
    EXPECT_TRUE(CMsgPARParameterChanged::getParameter(kLong).isNull()) << "held again until the release";
    release();
    ASSERT_FALSE(CMsgPARParameterChanged::getParameter(kLong).isNull());
    EXPECT_EQ(effectiveLong(CMsgPARParameterChanged::getParameter(kLong)), 10);
}

TEST_F(ParameterMessages, IncrementAsksForTheLastKnownValuePlusTheDeltaHeldToTheRange)
{
    release();
    auto changes = makeReceiver<ChangeReceiver>(true);
    // kBool is subscribed although no request is expected for it. Only then does the unchanged
    // count at the end of the test show that nothing was sent, and not merely that nobody
    // listened.
    for (std::uint16_t id : {kLong, kFloat, kBool}) changes->registerParameter(id, true);

    struct Case {
        const char* name;
        std::int32_t known;
        // A null limit means that the parameter has no static range.
        VariantPtr minimum;
        VariantPtr maximum;
        std::int32_t delta;
        std::int32_t wanted;
    };
    // Traced through: 9 + 1 gives 10 and fits; 10 + 1 gives 11 and is held to 10; 2 - 5 gives -3
    // and is held to 0. Without limits INT32_MAX + 1 is expected to wrap to INT32_MIN, so the sum
    // must not be computed as a plain signed overflow.
    const Case cases[] = {
        {"below the maximum", 9, longValue(0), longValue(10), 1, 10},
        {"at the maximum", 10, longValue(0), longValue(10), 1, 10},
        {"past the minimum", 2, longValue(0), longValue(10), -5, 0},
        {"no range wraps around", INT32_MAX, VariantPtr(), VariantPtr(), 1, INT32_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The receiver collects over the whole test, so each case measures the growth by one and
        // then looks at the last entry.
        const std::size_t before = changes->size();
        onWorker([&] {
            // Has to come before the increment in the same job. Its delivery sets the known value
            // that the increment starts from, so each case begins from its own number.
            ChangedSender().send(ParameterConstPtr(longParameter(kLong, c.known, c.minimum, c.maximum)));
            ChangeSender().sendIncrement(kLong, c.delta);
        });
        ASSERT_EQ(changes->size(), before + 1);
        const ParameterConstPtr request = changes->parameters().back();
        // Read with false, that is, as stored. A clamped view would show the wanted number even if
        // the request carried an unheld value.
        EXPECT_EQ(request->getValue(CParameter::eTemporaryLayer, false)->getLong(), c.wanted);
        // An increment is only a request. The known value moves when a changed message is
        // delivered, not when a change is asked for.
        EXPECT_EQ(effectiveLong(CMsgPARParameterChanged::getParameter(kLong)), c.known) << "the cache stays";
    }

    // A run-time maximum narrows the static one; the value is held to it before it is set, so a
    // TEMP that holds a value is not left as it was.
    onWorker([] {
        // The static range would let 9 + 5 = 14 through; the run-time maximum of 10 is the one
        // that has to limit it.
        ParameterPtr known = longParameter(kLong, 9, longValue(0), longValue(100));
        known->setDynamicMinValue(longValue(0));
        known->setDynamicMaxValue(longValue(10));
        ChangedSender().send(ParameterConstPtr(known));
        ChangeSender().sendIncrement(kLong, 5);
    });
    EXPECT_EQ(changes->parameters().back()->getValue(CParameter::eTemporaryLayer, false)->getLong(), 10);

    // A float increment on a float parameter.
    onWorker([] {
        // Only the default layer is set here, so the increment has to fall back to it when TEMP is
        // empty: 1.25 + 0.5 = 1.75. These numbers are exact in binary, which allows the comparison
        // without a tolerance.
        ParameterPtr known(new CParameter(kFloat, VariantPtr(new CVariant(1.25f))));
        ChangedSender().send(ParameterConstPtr(known));
        ChangeSender().sendIncrement(kFloat, 0.5f);
    });
    ASSERT_EQ(changes->parameters().back()->getId(), kFloat);
    EXPECT_EQ(changes->parameters().back()->getValue(CParameter::eTemporaryLayer, false)->getFloat(), 1.75f);

    // A float step on a long parameter asks for the float sum, held to the range as a float: the
    // owner converts it as it takes it in; converted on the way, 10 + 2.7 would ask for 12.
    struct FloatCase {
        const char* name;
        float delta;
        float wanted;
    };
    // The start is 10 each time: 10 + 2.7 = 12.7, 10 - 2.7 = 7.3, and 10 + 95.5 = 105.5 is held to
    // 100.
    const FloatCase floatCases[] = {
        {"inside the range", 2.7f, 12.7f}, {"down", -2.7f, 7.3f}, {"past the maximum", 95.5f, 100.0f}};
    for (const FloatCase& c : floatCases) {
        SCOPED_TRACE(c.name);
        onWorker([&] {
            ChangedSender().send(ParameterConstPtr(longParameter(kLong, 10, longValue(0), longValue(100))));
            ChangeSender().sendIncrement(kLong, c.delta);
        });
        const ParameterConstPtr request = changes->parameters().back();
        ASSERT_EQ(request->getId(), kLong);
        const VariantConstPtr value = request->getValue(CParameter::eTemporaryLayer, false);
        // 2.7 has no exact float form, so the sum is compared with a tolerance. It is far smaller
        // than the 0.7 that a conversion to long on the way would lose.
        EXPECT_NEAR(value->getFloat(), c.wanted, 1e-5);
        // Taken in by a parameter of the id, the request's value becomes the dictionary's long.
        ParameterPtr owner = longParameter(kLong, 10, longValue(0), longValue(100));
        // The request gives out its value as const, so the owner is handed a clone to take in and
        // convert, and the request keeps its float.
        owner->setTempValue(request->getValue(CParameter::eTemporaryLayer, false)->clone());
        EXPECT_EQ(owner->getValue(CParameter::eTemporaryLayer, false)->getType(), CVariant::eLong);
    }

    // No numeric value known: nothing sent.
    const std::size_t before = changes->size();
    // The known value is a bool, which cannot be counted up. The increment must end without a
    // request, although the id has a known value and a subscriber.
    onWorker([] {
        ChangedSender().send(ParameterConstPtr(ParameterPtr(new CParameter(kBool, VariantPtr(new CVariant(true))))));
        ChangeSender().sendIncrement(kBool, 1);
    });
    EXPECT_EQ(changes->size(), before);
}

// ---- Set-wise sends ------------------------------------------------------------------------

TEST_F(ParameterMessages, SetWiseSendAnswersFalseWhenOneIsNotTakenButSendsAllTheOthersInIdOrder)
{
    release();
    auto changes = makeReceiver<ChangeReceiver>(true);
    auto changed = makeReceiver<ChangedReceiver>(true);
    for (std::uint16_t id : {kOtherLong, kFloat}) {
        changes->registerParameter(id, true);
        changed->registerParameter(id, true);
    }
    // Filled in the order kFloat, kLong, kOtherLong, which is not the order of the ids. The
    // expected lists below would not match if the send followed the order of adding.
    PARI::CRwParamSet set;
    set.addParameter(longParameter(kFloat, 3));
    set.addParameter(longParameter(kLong, 2)); // nobody subscribed
    set.addParameter(longParameter(kOtherLong, 1));
    PARI::CReadParamSet view(set);
    PARI::CRwParamSet empty;

    onWorker([&] {
        ChangeSender sender;
        // An empty set answers true: the result says that no parameter was left untaken, not that
        // something was sent.
        EXPECT_TRUE(sender.send(empty));
        // The parameter nobody takes makes the answer false but must not end the loop over the
        // set; the receivers still have to get the other two.
        EXPECT_FALSE(sender.send(set));
        EXPECT_FALSE(sender.send(view));
        ChangedSender changedSender;
        changedSender.send(set);
        changedSender.send(view);
    });
    // Each sender sends the set and then the view of it, so the same two ids come twice, and kLong
    // is absent both times.
    const std::vector<std::uint16_t> twice = {kOtherLong, kFloat, kOtherLong, kFloat};
    EXPECT_EQ(changes->ids(), twice);
    EXPECT_EQ(changed->ids(), twice);
    EXPECT_EQ(effectiveLong(CMsgPARParameterChanged::getParameter(kLong)), 2) << "sent, though nobody took it";

    // Every one taken: true.
    changes->registerParameter(kLong, true);
    onWorker([&] { EXPECT_TRUE(ChangeSender().send(view)); });
}

// ---- Requests from outside -----------------------------------------------------------------

std::string writeXml(SERI::IComplexType& object)
{
    std::string text;
    {
        // The inner block ends the streamer and the writer before the text is returned, so nothing
        // still refers to the string by then.
        SERI::CStringBufferWriter writer(text);
        SERI::CObj2XMLStreamer streamer(&writer, nullptr);
        streamer.streamComplexType(object);
        EXPECT_EQ(streamer.getStatus(), SERI::kStreamGood);
    }
    return text;
}

// A change request made by class name and read from the text, as scripts and the PC link make
// it; held by a reference.
MMU::CRcPtr<MSGI::IMessage> readRequest(const std::string& text)
{
    // Creation by name works from the factory's registered classes, so the test calls
    // registerClass() before it gets here.
    std::unique_ptr<SERI::IComplexType> object = MSGI::IMsgFactory::getInstance()->create("CMsgPARChangeParameter");
    EXPECT_NE(object, nullptr);
    // An EXPECT does not stop the function, and a gtest ASSERT cannot be used in one that returns
    // a value. Hence the explicit way out with an empty pointer, before the object is
    // dereferenced.
    if (object == nullptr) {
        return MMU::CRcPtr<MSGI::IMessage>();
    }
    SERI::CStringBufferReader reader(text.data(), static_cast<std::int32_t>(text.size()));
    SERI::CXML2ObjStreamer streamer(&reader, nullptr);
    streamer.streamComplexType(*object);
    EXPECT_EQ(streamer.getStatus(), SERI::kStreamGood);
    // The unique_ptr gives up the object here and the counted reference takes it over, so that it
    // can be sent and still be examined afterwards.
    return MMU::CRcPtr<MSGI::IMessage>(dynamic_cast<MSGI::IMessage*>(object.release()));
}

// The XML of a request for one id whose id is then replaced by another: the value stays of the
// first id's type.
std::string requestXml(const ParameterPtr& parameter, std::uint16_t claimedId)
{
    MMU::CRcPtr<CMsgPARChangeParameter> message(new CMsgPARChangeParameter(ParameterConstPtr(parameter)));
    std::string text = writeXml(*message);
    // The id is searched with its surroundings, the end of a tag before it and a blank with the
    // next tag after it. A bare number could match digits inside another one.
    const std::string from = ">" + std::to_string(parameter->getId()) + " <";
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << text;
    if (at != std::string::npos) {
        text.replace(at, from.size(), ">" + std::to_string(claimedId) + " <");
    }
    return text;
}

TEST_F(ParameterMessages, RequestFromOutsideIsConvertedToTheParametersTypeOrRefusedWithAnErrorTrace)
{
    CMsgPARChangeParameter::registerClass();
    release();
    auto changes = makeReceiver<ChangeReceiver>(true);
    changes->registerParameter(kLong, true);

    // A float value for a long parameter arrives as a long.
    MMU::CRcPtr<MSGI::IMessage> converted =
        readRequest(requestXml(ParameterPtr(new CParameter(kFloat, VariantPtr(new CVariant(7.75f)))), kLong));
    ASSERT_FALSE(converted.isNull());
    onWorker([&] {
        bool taken = false;
        // Calls the base class's send by its qualified name, because the send() overloads of the
        // derived sender hide it. The flag starts as the opposite of the expected answer, so the
        // check fails if the call does not write it.
        ChangeSender().MSGI::IMsgSender::send(converted.get(), 0, &taken);
        EXPECT_TRUE(taken);
    });
    ASSERT_EQ(changes->size(), 1u);
    const PARI::VariantConstPtr requested = changes->parameters()[0]->getValue(CParameter::eDefaultLayer, false);
    ASSERT_FALSE(requested.isNull());
    EXPECT_EQ(requested->getType(), CVariant::eLong);
    // The fraction is cut off and not rounded: 7.75 becomes 7, where rounding would give 8.
    EXPECT_EQ(requested->getLong(), 7);

    // A text for a long parameter is refused with an Error trace: the request asks for nothing.
    {
        // The capture surrounds only the reading, which shows that the value is refused while the
        // text is read in, before any send.
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        MMU::CRcPtr<MSGI::IMessage> refused =
            readRequest(requestXml(ParameterPtr(new CParameter(kString, VariantPtr(new CVariant("abc")))), kLong));
        const std::string text = trace.text();
        EXPECT_NE(text.find("PARI/Error"), std::string::npos) << text;
        EXPECT_NE(text.find("SEW_PATTERN_TYPE"), std::string::npos) << text;
        auto* request = dynamic_cast<CMsgPARChangeParameter*>(refused.get());
        ASSERT_NE(request, nullptr);
        // Refusing the value leaves the parameter in the request. It is its default layer that is
        // null, unlike the unknown id below, where there is no parameter at all.
        ASSERT_FALSE(request->getParameter().isNull());
        EXPECT_TRUE(request->getParameter()->isNull(CParameter::eDefaultLayer, false));
    }

    // An id that no parameter has gives a request without a parameter, which is not delivered.
    MMU::CRcPtr<MSGI::IMessage> unknown = readRequest(requestXml(longParameter(kLong, 1), 999));
    ASSERT_FALSE(unknown.isNull());
    EXPECT_TRUE(dynamic_cast<CMsgPARChangeParameter*>(unknown.get())->getParameter().isNull());
    {
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        onWorker([&] {
            // Starts as true so that the refusal has to set it to false.
            bool taken = true;
            ChangeSender().MSGI::IMsgSender::send(unknown.get(), 0, &taken);
            EXPECT_FALSE(taken);
        });
        const std::string text = trace.text();
        EXPECT_NE(
            text.find("PARI/Error/Default> CMsgPARChangeParameter: the message names no parameter, not delivered"),
            std::string::npos)
            << text;
    }
    EXPECT_EQ(changes->size(), 1u);

    // Typed sends convert the same way, and refuse what does not convert without sending.
    changes->registerParameter(kFloat, true);
    // kString gets a subscriber so that the false answer below can only come from the failed
    // conversion and not from an id without receivers.
    changes->registerParameter(kString, true);
    onWorker([] {
        ChangeSender sender;
        EXPECT_TRUE(sender.send(kLong, 2.75f));
        EXPECT_TRUE(sender.send(kFloat, std::int32_t{3}));
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        EXPECT_FALSE(sender.send(kString, std::int32_t{5}));
        EXPECT_NE(trace.text().find("PARI/Error"), std::string::npos);
    });
    // One request from the first part plus the two typed sends that converted; the refused one for
    // kString adds nothing. The entries at 1 and 2 are therefore the new ones, holding 2 (from
    // 2.75) and 3.0.
    ASSERT_EQ(changes->size(), 3u);
    const std::vector<ParameterConstPtr> all = changes->parameters();
    EXPECT_EQ(all[1]->getValue(CParameter::eDefaultLayer, false)->getType(), CVariant::eLong);
    EXPECT_EQ(all[1]->getValue(CParameter::eDefaultLayer, false)->getLong(), 2);
    EXPECT_EQ(all[2]->getValue(CParameter::eDefaultLayer, false)->getType(), CVariant::eFloat);
    EXPECT_EQ(all[2]->getValue(CParameter::eDefaultLayer, false)->getFloat(), 3.0f);
}

// ---- The sent-message trace ----------------------------------------------------------------

TEST_F(ParameterMessages, SentRecordsNameTheParameterWithItsValueAndTheChangedOneItsLayersAndRange)
{
    release();
    // The records looked for below are written at Info level on each class's own channel, so both
    // levels are raised before the first send.
    CMsgPARChangeParameter::getClassChannel().getObservable().setLevel(TCSI::kTraceInfo);
    CMsgPARParameterChanged::getClassChannel().getObservable().setLevel(TCSI::kTraceInfo);
    std::string text;
    // The record starts with the message's serial, which send() returns. The expected lines are
    // built from these values because the numbers are not known beforehand.
    std::uint32_t serials[3] = {};
    onWorker([&] {
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        ChangeSender changeSender;
        ChangedSender changedSender;
        ParameterPtr request(new CParameter(kLong, longValue(4)));
        // The new message is handed to send() and not deleted here. No receiver is subscribed in
        // this test; the record is expected all the same.
        serials[0] = changeSender.MSGI::IMsgSender::send(new CMsgPARChangeParameter(ParameterConstPtr(request)));
        ParameterPtr changed = longParameter(kLong, 7, longValue(1), longValue(9));
        serials[1] = changedSender.MSGI::IMsgSender::send(new CMsgPARParameterChanged(ParameterConstPtr(changed)));
        // Has neither a value nor a range, so the record is expected to show NULL and nothing
        // after it, while the parameter before it lists TEMP 7, the 0 that longParameter() puts in
        // the default layer, and both limits.
        ParameterPtr empty(new CParameter(kString));
        serials[2] = changedSender.MSGI::IMsgSender::send(new CMsgPARParameterChanged(ParameterConstPtr(empty)));
        text = trace.text();
    });
    const std::string changeSender = "PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender";
    const std::string changedSender = "PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender";
    for (const std::string& line : {"CMsgPARChangeParameter/Info/Out> " + std::to_string(serials[0]) + " >>> " +
                                        changeSender + ": SEW_PATTERN_TYPE=4 \n",
                                    "CMsgPARParameterChanged/Info/Out> " + std::to_string(serials[1]) + " >>> " +
                                        changedSender + ": SEW_PATTERN_TYPE=7  Default=0  Min=1  Max=9 \n",
                                    "CMsgPARParameterChanged/Info/Out> " + std::to_string(serials[2]) + " >>> " +
                                        changedSender + ": SEW_DESIGN_AUTHOR=NULL\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << "missing: " << line << "in:\n" << text;
    }
}

// ---- Many threads --------------------------------------------------------------------------

TEST_F(ParameterMessages, EveryThreadReadsTheLastDeliveredValueWhileOthersSendChangedMessages)
{
    release();
    // Synchronous: it runs inside the delivery, so its order is the order of the cache updates.
    auto order = makeReceiver<ChangedReceiver>(true);
    order->registerParameter(kLong, true);

    constexpr int kSenders = 4;
    constexpr int kMessages = 60;
    constexpr int kReaders = 4;
    const char* const names[kSenders] = {"PARS0", "PARS1", "PARS2", "PARS3"};
    std::vector<FwThread*> senders;
    for (const char* name : names) {
        senders.push_back(makeThread(name, msgitest::kNormal));
    }

    // The senders wait on this until each reader thread has started, so that reading really
    // overlaps with sending. The second latch tells the test thread when the last sender is
    // through.
    std::latch reading(kReaders);
    std::latch sent(kSenders);
    std::atomic<bool> sending{true};
    // Each reader appends only to its own inner vector, and the outer one is not resized while
    // they run, so no lock is needed. The test thread looks at them after the join.
    std::vector<std::vector<std::int32_t>> reads(kReaders);
    std::vector<std::thread> readers;
    for (int reader = 0; reader < kReaders; ++reader) {
        // The index is captured by value, because the loop variable changes while the thread is
        // running.
        readers.emplace_back([&, reader] {
            reading.count_down();
            while (sending.load()) {
                const ParameterConstPtr known = CMsgPARParameterChanged::getParameter(kLong);
                // Until the first delivery there is no known value, so the reader simply tries
                // again.
                if (known.isNull()) {
                    continue;
                }
                // The stored TEMP tells the messages apart; the effective value is the clamped view.
                reads[reader].push_back(known->getValue(CParameter::eTemporaryLayer, false)->getLong());
                EXPECT_EQ(effectiveLong(known), -1);
            }
        });
    }
    for (int index = 0; index < kSenders; ++index) {
        post(senders[index], [index, &sent, &reading] {
            reading.wait();
            ChangedSender sender;
            for (int message = 0; message < kMessages; ++message) {
                // Makes each value unique: sender 2 with message 59 gives 2059. This holds while
                // kMessages stays at or below 1000, and the position map below depends on it.
                ParameterPtr parameter = longParameter(kLong, index * 1000 + message);
                // A run-time range that the value lies outside: every read of the effective
                // value makes a clamped view.
                parameter->setDynamicMinValue(longValue(-10));
                parameter->setDynamicMaxValue(longValue(-1));
                sender.send(ParameterConstPtr(parameter));
            }
            sent.count_down();
        });
    }
    // The order matters: first the senders finish, then the readers are told to stop, then they
    // are joined. Only after that are their results read without a lock.
    sent.wait();
    sending = false;
    for (std::thread& reader : readers) reader.join();

    const std::vector<ParameterConstPtr> delivered = order->parameters();
    // 4 senders with 60 messages each make 240. The receiver is synchronous, so all of them are
    // recorded once the sends have returned.
    ASSERT_EQ(delivered.size(), static_cast<std::size_t>(kSenders * kMessages));
    // Maps each value to its place in the delivery order. The values of different senders
    // interleave, so their size says nothing about which one is newer.
    std::map<std::int32_t, std::size_t> position;
    for (std::size_t index = 0; index < delivered.size(); ++index) {
        position[delivered[index]->getValue(CParameter::eTemporaryLayer, false)->getLong()] = index;
    }
    // Each reader saw delivered values only, never an older one after a newer one.
    for (int reader = 0; reader < kReaders; ++reader) {
        SCOPED_TRACE(reader);
        std::size_t last = 0;
        for (std::int32_t value : reads[reader]) {
            // Checked before the map is indexed, because operator[] would insert an unknown value
            // with position 0 and hide it.
            ASSERT_EQ(position.count(value), 1u) << value;
            // Equal positions are allowed, since a reader may see the same message several times
            // before the next one is delivered.
            EXPECT_GE(position[value], last);
            last = position[value];
        }
    }
    // Afterwards every thread, framework threads and others, reads the last delivered message's
    // parameter.
    const CParameter* lastDelivered = delivered.back().get();
    for (FwThread* thread : senders) {
        ASSERT_TRUE(
            runOn(thread, [&] { EXPECT_EQ(CMsgPARParameterChanged::getParameter(kLong).get(), lastDelivered); }));
    }
    std::vector<std::thread> late;
    // One slot per thread, so the threads write to separate elements and the join below is the
    // only synchronisation needed.
    std::vector<const CParameter*> seen(kReaders);
    for (int reader = 0; reader < kReaders; ++reader) {
        late.emplace_back([&, reader] { seen[reader] = CMsgPARParameterChanged::getParameter(kLong).get(); });
    }
    for (std::thread& thread : late) thread.join();
    for (const CParameter* parameter : seen) EXPECT_EQ(parameter, lastDelivered);
}

} // namespace
