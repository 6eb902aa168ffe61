// The observer registry: observers of an id in registration order and once each, leaving from
// inside a notification, the adapters subscribed to exactly the observed ids, the replay of the
// last known values, and registrations beyond the node pool.
#include "framework/testsupport/TraceCapture.h"
#include "parameters/PARI/CParameterObserverRegistry.h"

#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/IParamObserver.h"
#include "parameters/PARI/tests/PariTestSupport.h"
#include "parameters/PARI/tests/PariThreadsFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

using PARI::CMsgPARChangeParameter;
using PARI::CMsgPARParameterChanged;
using PARI::CParameter;
using PARI::CParameterObserverRegistry;
using PARI::ParameterConstPtr;
using PARI::ParameterPtr;
using paritest::longValue;

constexpr std::int32_t kId = 12;
constexpr std::int32_t kOtherId = 59;

ParameterConstPtr constLongParameter(std::int32_t id, std::int32_t value)
{
    ParameterPtr parameter(new CParameter(static_cast<std::uint16_t>(id), longValue(value)));
    return ParameterConstPtr(parameter);
}

// The shared record of calls: "A value 12=5", "B increment 12=1". Any thread.
class CallLog {
public:
    void add(std::string entry)
    {
        std::lock_guard lock(m_mutex);
        m_entries.push_back(std::move(entry));
    }
    std::vector<std::string> take()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_entries, {});
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_entries;
};

class Observer : public PARI::IParamObserver {
public:
    Observer(CallLog& log, std::string name) : m_log(log), m_name(std::move(name)) {}

    void onParameterValue(const ParameterConstPtr& parameter) override
    {
        record("value", parameter);
        if (onValue) onValue();
    }
    void onParameterIncrement(const ParameterConstPtr& parameter) override { record("increment", parameter); }

    // Run after each value, inside the notification.
    std::function<void()> onValue;

private:
    void record(const char* kind, const ParameterConstPtr& parameter)
    {
        m_log.add(m_name + " " + kind + " " + std::to_string(parameter->getId()) + "=" +
                  std::to_string(paritest::tempLong(*parameter)));
    }

    CallLog& m_log;
    std::string m_name;
};

using Calls = std::vector<std::string>;

TEST(CParameterObserverRegistry, CallsTheObserversOfAnIdInRegistrationOrderEachOnce)
{
    CallLog log;
    Observer a(log, "A"), b(log, "B"), c(log, "C");
    CParameterObserverRegistry registry;
    EXPECT_TRUE(registry.registerObserver(kId, &a));
    EXPECT_TRUE(registry.registerObserver(kId, &b));
    EXPECT_TRUE(registry.registerObserver(kId, &c));
    EXPECT_FALSE(registry.registerObserver(kId, &a)); // a second time changes nothing
    EXPECT_TRUE(registry.registerObserver(kOtherId, &b));
    EXPECT_FALSE(registry.registerObserver(CParameterObserverRegistry::kNoId, &c)); // ignored

    registry.notifyValue(constLongParameter(kId, 5));
    EXPECT_EQ(log.take(), (Calls{"A value 12=5", "B value 12=5", "C value 12=5"}));
    EXPECT_EQ(registry.getObservers(kId), (std::vector<PARI::IParamObserver*>{&a, &b, &c}));
    EXPECT_TRUE(registry.getObservers(CParameterObserverRegistry::kNoId).empty());

    EXPECT_TRUE(registry.unregisterObserver(kId, &b));
    EXPECT_FALSE(registry.unregisterObserver(kId, &b));                               // not there any more
    EXPECT_FALSE(registry.unregisterObserver(CParameterObserverRegistry::kNoId, &a)); // ignored
    registry.notifyIncrement(constLongParameter(kId, 1));
    EXPECT_EQ(log.take(), (Calls{"A increment 12=1", "C increment 12=1"}));

    // B left id 12 only.
    registry.notifyValue(constLongParameter(kOtherId, 7));
    EXPECT_EQ(log.take(), (Calls{"B value 59=7"}));

    // Unregistering the head, then registering again, puts the observer last.
    registry.unregisterObserver(kId, &a);
    registry.registerObserver(kId, &a);
    registry.notifyValue(constLongParameter(kId, 2));
    EXPECT_EQ(log.take(), (Calls{"C value 12=2", "A value 12=2"}));

    registry.unregisterAll();
    EXPECT_FALSE(registry.hasObservers(kId));
    EXPECT_FALSE(registry.hasObservers(kOtherId));
    registry.notifyValue(constLongParameter(kId, 3));
    EXPECT_TRUE(log.take().empty());
}

TEST(CParameterObserverRegistry, ObserversMayLeaveOrJoinFromInsideANotification)
{
    CallLog log;
    Observer a(log, "A"), b(log, "B"), c(log, "C"), d(log, "D");
    CParameterObserverRegistry registry;
    for (Observer* observer : {&a, &b, &c}) registry.registerObserver(kId, observer);

    // A takes itself and B out; D joins behind C and hears the same notification.
    // Each reaction runs once (a function must not replace itself while it runs).
    bool aReacts = true;
    a.onValue = [&] {
        if (!std::exchange(aReacts, false)) return;
        registry.unregisterObserver(kId, &a);
        registry.unregisterObserver(kId, &b);
        registry.registerObserver(kId, &d);
    };
    registry.notifyValue(constLongParameter(kId, 1));
    EXPECT_EQ(log.take(), (Calls{"A value 12=1", "C value 12=1", "D value 12=1"}));
    registry.notifyValue(constLongParameter(kId, 2));
    EXPECT_EQ(log.take(), (Calls{"C value 12=2", "D value 12=2"}));

    // C empties the registry from inside, and a nested notification runs meanwhile.
    bool cReacts = true;
    c.onValue = [&] {
        if (!std::exchange(cReacts, false)) return;
        registry.notifyValue(constLongParameter(kOtherId, 0));
        registry.unregisterAll();
    };
    registry.notifyValue(constLongParameter(kId, 3));
    EXPECT_EQ(log.take(), (Calls{"C value 12=3"}));
    EXPECT_FALSE(registry.hasObservers(kId));
    registry.registerObserver(kId, &a);
    registry.notifyValue(constLongParameter(kId, 4));
    EXPECT_EQ(log.take(), (Calls{"A value 12=4"}));
}

TEST(CParameterObserverRegistry, RegistrationsBeyondTheNodePoolComeFromTheHeapAndStillStartAList)
{
    CallLog log;
    std::vector<std::unique_ptr<Observer>> many;
    CParameterObserverRegistry registry;
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    for (int i = 0; i < 500; ++i) {
        many.push_back(std::make_unique<Observer>(log, "O"));
        registry.registerObserver(kId, many.back().get());
    }
    EXPECT_EQ(trace.text().find("empty!"), std::string::npos);
    Observer late(log, "late");
    registry.registerObserver(kOtherId, &late);
    EXPECT_NE(trace.text().find("memory pool 'CLinkNode' empty!"), std::string::npos) << trace.text();
    registry.notifyValue(constLongParameter(kOtherId, 9));
    EXPECT_EQ(log.take(), (Calls{"late value 59=9"}));
    registry.notifyValue(constLongParameter(kId, 1));
    EXPECT_EQ(log.take().size(), 500u);
}

// ---- The adapters on real threads -----------------------------------------------------------

// The registry's owner on the receivers' thread; messages are delivered from the start.
class ObserverRegistryAdapters : public paritest::SenderAndReceiverThreads {
protected:
    void SetUp() override
    {
        SenderAndReceiverThreads::SetUp();
        release();
        onOwner([this] { registry = std::make_unique<CParameterObserverRegistry>(); });
    }
    void TearDown() override
    {
        onOwner([this] { registry.reset(); });
        SenderAndReceiverThreads::TearDown();
    }

    void onOwner(std::function<void()> function) { ASSERT_TRUE(runOn(receiverThread, std::move(function))); }
    // Sends from the sending thread, then waits until the owner has handled what reached it.
    void sendAndDrain(std::function<void()> function)
    {
        onWorker(std::move(function));
        drainReceivers();
    }
    static bool request(std::int32_t id, std::int32_t value)
    {
        return CMsgPARChangeParameter::CMsgPARChangeParameterSender().send(static_cast<std::uint16_t>(id), value);
    }
    static bool changed(std::int32_t id, std::int32_t value)
    {
        return CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(constLongParameter(id, value));
    }

    std::unique_ptr<CParameterObserverRegistry> registry;
    CallLog log;
};

TEST_F(ObserverRegistryAdapters, AdaptersAreSubscribedToExactlyTheObservedIdsAndBothReachOnParameterValue)
{
    Observer a(log, "A"), b(log, "B");
    onOwner([&] {
        registry->registerObserver(kId, &a);
        registry->observeChangeRequests(true);
        registry->observeParameterChanges(true);
    });
    EXPECT_EQ(CMsgPARChangeParameter::getReceiverCount(kId), 1u);
    EXPECT_EQ(CMsgPARParameterChanged::getReceiverCount(kId), 1u);
    EXPECT_EQ(CMsgPARChangeParameter::getReceiverCount(kOtherId), 0u);

    // Nobody observes the other id: the request does not reach the registry.
    sendAndDrain([] { EXPECT_FALSE(request(kOtherId, 4)); });
    EXPECT_TRUE(log.take().empty());

    // The first observer of the id subscribes both adapters; a request and a changed message both
    // arrive as values.
    onOwner([&] { registry->registerObserver(kOtherId, &b); });
    EXPECT_EQ(CMsgPARChangeParameter::getReceiverCount(kOtherId), 1u);
    sendAndDrain([] {
        EXPECT_TRUE(request(kOtherId, 4));
        EXPECT_TRUE(changed(kId, 8));
    });
    EXPECT_EQ(log.take(), (Calls{"B value 59=4", "A value 12=8"}));

    // The last observer of an id leaving unsubscribes the adapters from it.
    onOwner([&] { registry->unregisterObserver(kOtherId, &b); });
    EXPECT_EQ(CMsgPARChangeParameter::getReceiverCount(kOtherId), 0u);
    EXPECT_EQ(CMsgPARParameterChanged::getReceiverCount(kOtherId), 0u);
    sendAndDrain([] { EXPECT_FALSE(request(kOtherId, 5)); });
    EXPECT_TRUE(log.take().empty());

    // Switched off, the adapter leaves every id; the other one stays.
    onOwner([&] { registry->observeChangeRequests(false); });
    EXPECT_EQ(CMsgPARChangeParameter::getReceiverCount(kId), 0u);
    EXPECT_EQ(CMsgPARChangeParameter::getReceiverCount(), 0u);
    EXPECT_EQ(CMsgPARParameterChanged::getReceiverCount(kId), 1u);
    sendAndDrain([] { EXPECT_FALSE(request(kId, 6)); });
    EXPECT_TRUE(log.take().empty());

    // Gone with the registry.
    onOwner([&] { registry.reset(); });
    EXPECT_EQ(CMsgPARParameterChanged::getReceiverCount(kId), 0u);
    EXPECT_EQ(CMsgPARParameterChanged::getReceiverCount(), 0u);
}

TEST_F(ObserverRegistryAdapters, ObservingChangesHandsEachObserverTheLastKnownValueOnceAndLaterOnesAsTheyCome)
{
    Observer a(log, "A"), b(log, "B"), c(log, "C"), d(log, "D");
    sendAndDrain([] { changed(kId, 1200); });
    ASSERT_FALSE(CMsgPARParameterChanged::getParameter(kId).isNull());
    onOwner([&] {
        registry->registerObserver(kId, &a);
        registry->registerObserver(kId, &b);
        registry->registerObserver(kOtherId, &c); // nothing known for it
        registry->observeParameterChanges(true);
    });
    EXPECT_EQ(log.take(), (Calls{"A value 12=1200", "B value 12=1200"}));

    // The first observer of an id known meanwhile gets no cached value, only the next message.
    sendAndDrain([] { changed(kOtherId + 1, 3); });
    onOwner([&] { registry->registerObserver(kOtherId + 1, &d); });
    EXPECT_TRUE(log.take().empty());
    sendAndDrain([] { changed(kOtherId + 1, 4); });
    EXPECT_EQ(log.take(), (Calls{"D value 60=4"}));

    // Changes requested of the id are not observed: that adapter is off.
    sendAndDrain([] { EXPECT_FALSE(request(kId, 1)); });
    EXPECT_TRUE(log.take().empty());
}

} // namespace
