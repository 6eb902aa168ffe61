// The machine controller's bus client in a booted system with the message bus: each mode request
// of the user interface's bus messages reaches the mode controller, in the bus's order; the
// request for the initial mode is dropped once the investigator is gone; after the prepared
// termination nothing arrives. Its two parameter sets load in order, "MAC" only after
// "MACHistory".
#include "machine/MAC/CMessageBusClient.h"

#include "framework/SYM/tests/BootedSystem.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/testsupport/TraceCapture.h"
#include "machine/MACI/IMachineController.h"
#include "messaging/MSB/CMsgBusMGR.h"
#include "messaging/MSBI/CMsgAllowChangeRunMode.h"
#include "messaging/MSBI/CMsgEnterEmbroideryMode.h"
#include "messaging/MSBI/CMsgEnterInitialMode.h"
#include "messaging/MSBI/CMsgEnterPreviousMode.h"
#include "messaging/MSBI/CMsgEnterPreviousRunMode.h"
#include "messaging/MSBI/CMsgEnterProductionTestMode.h"
#include "messaging/MSBI/CMsgEnterServiceMode.h"
#include "messaging/MSBI/CMsgEnterSetupMode.h"
#include "messaging/MSBI/CMsgEnterSewingMode.h"
#include "messaging/MSBI/CMsgEnterStitchRegulatorMode.h"
#include "messaging/MSBI/CMsgTerminateSystem.h"
#include "messaging/MSBI/IMsgBus.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "persistence/PLA/IClassClass.h"
#include "persistence/testsupport/TestPersistence.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// Writes each call down as "<operation> <argument>".
class CallLog : public MACI::IMachineController {
public:
    // std::to_string has no overload for bool, so the flag is promoted to int and logged as "0" or
    // "1".
    void allowChangeRunMode(bool allowed) override { add("allow " + std::to_string(allowed)); }
    void enterEmbroideryMode() override { add("embroidery"); }
    void enterPreviousMode() override { add("previous"); }
    void enterPreviousRunMode() override { add("previousRunMode"); }
    void enterProductionTestMode(std::int32_t subMode) override { add("productionTest " + std::to_string(subMode)); }
    void enterServiceMode(std::int32_t subMode) override { add("service " + std::to_string(subMode)); }
    void enterSetupMode(std::int32_t subMode) override { add("setup " + std::to_string(subMode)); }
    void enterSewingMode() override { add("sewing"); }
    void enterStitchRegulatorMode(std::int32_t subMode) override { add("stitchRegulator " + std::to_string(subMode)); }
    void enterUICalibrationMode() override { add("uiCalibration"); }
    void terminateSystem() override { add("terminate"); }

    // Returns a copy made under the lock, because the test thread polls the log while the client's
    // thread may still be adding to it.
    Calls calls() const
    {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }

private:
    void add(const std::string& call)
    {
        std::lock_guard lock(m_mutex);
        m_calls.push_back(call);
    }
    mutable std::mutex m_mutex;
    Calls m_calls;
};

// Answers the loads of the sets it knows and writes down every set asked for.
class SetStore : public platest::PersistenceStub {
public:
    explicit SetStore(std::set<std::string> stored) : m_stored(std::move(stored)) {}
    using PersistenceStub::loadObject;
    // The name is noted before the lookup, so a set that is not stored still appears in asked. A
    // known set counts as loaded although the object is left unfilled, which is enough to test the
    // order.
    bool loadObject(SERI::IComplexType& object) override
    {
        asked.push_back(object.getName());
        return m_stored.count(object.getName()) > 0;
    }

    // Has no lock: it is filled inside a task on the client's thread and read only after runOn has
    // returned.
    Calls asked;

private:
    std::set<std::string> m_stored;
};

// Boots a system with a message bus and runs the client on ownThread(). The client is created,
// started, stopped and destroyed there through runOn, while the test thread only sends messages
// and reads the log.
class MacBusClient : public symtest::BootedSystem {
protected:
    void SetUp() override
    {
        // The bus manager is created, registered and set as the singleton within the boot step, so
        // it is in place before the client is constructed below.
        boot([this] {
            busManager = new MSB::CMsgBusMGR;
            busManager->registerAtThreadManager();
            SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::setInstance(busManager);
        });
        ASSERT_TRUE(runOn(ownThread(), [this] {
            client = std::make_unique<MAC::CMessageBusClient>("MAC", &controller, ownThread());
        }));
    }
    void TearDown() override
    {
        // The client goes before the system shuts down, and on its own thread. EXPECT instead of
        // ASSERT lets shutDown() run even when this step fails.
        EXPECT_TRUE(runOn(ownThread(), [this] { client.reset(); }));
        shutDown();
    }
    void sendOnBus(const MSBI::IMsg* message)
    {
        MSBI::IMsgBus* bus = busManager->getMsgBus();
        ASSERT_NE(bus, nullptr);
        bus->sendMsg(message);
    }
    // Every queued bus message has reached the client's thread and been handled there.
    void settle()
    {
        // The empty tasks act as barriers. The first lets the bus thread hand on what is queued,
        // the second lets the client's thread work through what it received, and the third covers
        // work that this handling queued on the same thread again.
        ASSERT_TRUE(runOn(busManager->getThread(), [] {}));
        ASSERT_TRUE(runOn(ownThread(), [] {}));
        ASSERT_TRUE(runOn(ownThread(), [] {}));
    }

    MSB::CMsgBusMGR* busManager = nullptr;
    // Declared before the client, which holds its address, so that it is destroyed after it.
    CallLog controller;
    std::unique_ptr<MAC::CMessageBusClient> client;
};

TEST_F(MacBusClient, EachModeRequestOfTheBusReachesTheModeControllerInOrder)
{
    ASSERT_TRUE(runOn(ownThread(), [this] { client->initialize(SYMI::CConfirmationTokenPtr()); }));
    sendOnBus(new MSBI::CMsgAllowChangeRunMode(false));
    sendOnBus(new MSBI::CMsgEnterEmbroideryMode());
    // No investigator (the start phase deleted it): no effect.
    sendOnBus(new MSBI::CMsgEnterInitialMode());
    sendOnBus(new MSBI::CMsgEnterPreviousMode());
    sendOnBus(new MSBI::CMsgEnterPreviousRunMode());
    // The sub-modes 3, 14, 2 and 6 all differ, so a value passed to the wrong request would show
    // in the log.
    sendOnBus(new MSBI::CMsgEnterProductionTestMode(3));
    sendOnBus(new MSBI::CMsgEnterServiceMode(14));
    sendOnBus(new MSBI::CMsgEnterSetupMode(2));
    sendOnBus(new MSBI::CMsgEnterSewingMode());
    sendOnBus(new MSBI::CMsgEnterStitchRegulatorMode(6));
    sendOnBus(new MSBI::CMsgTerminateSystem());
    // Eleven messages were sent but ten calls are expected; the request for the initial mode
    // leaves no entry.
    const Calls expected = {"allow 0",    "embroidery", "previous", "previousRunMode",   "productionTest 3",
                            "service 14", "setup 2",    "sewing",   "stitchRegulator 6", "terminate"};
    // Waits for at least the expected number, then settles, so that a surplus call has time to
    // arrive and fail the exact comparison.
    EXPECT_TRUE(kvdtest::waitUntil([&] { return controller.calls().size() >= expected.size(); }));
    settle();
    EXPECT_EQ(controller.calls(), expected);

    // Off the bus after the prepared termination.
    ASSERT_TRUE(runOn(ownThread(), [this] { client->prepareTerminate(SYMI::CConfirmationTokenPtr()); }));
    sendOnBus(new MSBI::CMsgEnterSewingMode());
    settle();
    // The log only grows, so an unchanged size proves that the late sewing request was not passed
    // on.
    EXPECT_EQ(controller.calls().size(), expected.size());
}

TEST_F(MacBusClient, ASubModeOutsideTheTableIsRefusedWithTheMessageNamed)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    ASSERT_TRUE(runOn(ownThread(), [this] { client->initialize(SYMI::CConfirmationTokenPtr()); }));
    // LAST_SUBMODE (156) only ends the table.
    for (const std::int32_t subMode : {-1, 156, 157, 268435456, INT32_MIN, INT32_MAX}) {
        sendOnBus(new MSBI::CMsgEnterProductionTestMode(subMode));
        sendOnBus(new MSBI::CMsgEnterServiceMode(subMode));
        sendOnBus(new MSBI::CMsgEnterSetupMode(subMode));
        sendOnBus(new MSBI::CMsgEnterStitchRegulatorMode(subMode));
    }
    // The highest sub-mode accepted, sent last as a marker: the bus keeps the order, so once this
    // call is logged the 24 requests before it have been dealt with.
    sendOnBus(new MSBI::CMsgEnterServiceMode(155));
    EXPECT_TRUE(kvdtest::waitUntil([&] { return !controller.calls().empty(); }));
    settle();
    EXPECT_EQ(controller.calls(), Calls{"service 155"});
    const std::string text = capture.text();
    // A sample of the refusals, one for each kind of message and each with a different value; the
    // last one is INT32_MIN.
    for (const char* expected :
         {"MsgEnterProductionTestMode: SubMode -1 names no mode", "MsgEnterServiceMode: SubMode 156 names no mode",
          "MsgEnterSetupMode: SubMode 268435456 names no mode",
          "MsgEnterStitchRegulatorMode: SubMode -2147483648 names no mode"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
}

TEST_F(MacBusClient, TheMachineSetLoadsOnlyAfterTheHistory)
{
    struct Case {
        std::set<std::string> stored;
        bool loaded;
        Calls asked;
    };
    // No class catalog: a set not stored has no factory definition to fall back on.
    PLA::IClassClass::ClassList noClasses;
    // The catalog is held globally by pointer while the list is a local variable, so it has to be
    // cleared again before the test ends.
    PLA::IClassClass::setClassList(&noClasses);
    // In the second case "MAC" is stored but never asked for, because the history failed first. In
    // the third the history loads and "MAC" is asked for, yet its failure makes the whole result
    // false.
    const Case cases[] = {
        {{"MACHistory", "MAC"}, true, {"MACHistory", "MAC"}},
        {{"MAC"}, false, {"MACHistory"}},
        {{"MACHistory"}, false, {"MACHistory", "MAC"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked.size());
        SetStore store(c.stored);
        bool loaded = false;
        ASSERT_TRUE(runOn(ownThread(), [&] {
            client->getHistoryPacker().setPersistenceMGR(&store);
            client->getMachinePacker().setPersistenceMGR(&store);
            loaded = client->readConfiguration();
        }));
        EXPECT_EQ(loaded, c.loaded);
        EXPECT_EQ(store.asked, c.asked);
        // The packers outlive the store, which belongs to this pass of the loop, so their pointers
        // are reset before it is destroyed.
        ASSERT_TRUE(runOn(ownThread(), [&] {
            client->getHistoryPacker().setPersistenceMGR(nullptr);
            client->getMachinePacker().setPersistenceMGR(nullptr);
        }));
    }
    PLA::IClassClass::clearClassList();
}

} // namespace
