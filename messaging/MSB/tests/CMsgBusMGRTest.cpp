// The bus manager in the real life cycle under the system manager: the bus is created, started
// and announced with the run mode entered first, handlers and clients subscribe through the
// published manager, and the termination ends the bus and unpublishes the manager.
#include "messaging/MSB/CMsgBusMGR.h"

#include "framework/SYM/CSystemMGR.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/IChangeRunModeCB.h"
#include "framework/SYMI/RunModes.h"
#include "framework/SYMI/testsupport/CTestSubSystemMGR.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/MSB/tests/BusTestSupport.h"
#include "messaging/MSBI/CMsgAppModeStarted.h"
#include "messaging/MSBI/CMsgBusClient.h"
#include "messaging/MSBI/CMsgTerminateSystem.h"
#include "messaging/MSBI/IMsgBus.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "messaging/TCS/CConsoleTraceController.h"
#include "messaging/TCSI/assertionFailed.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

using bustest::Log;
using bustest::RecordingHandler;
using kvdtest::waitUntil;
using BusSingleton = SYMI::CManagerSingleton<MSBI::IMsgBusMGR>;

MSBI::IMsgBus* publishedBus()
{
    MSBI::IMsgBusMGR* manager = BusSingleton::getInstance();
    return manager != nullptr ? manager->getMsgBus() : nullptr;
}

// A bus client that notes the run modes it is told of and the thread it hears them on.
class ModeClient : public MSBI::CMsgBusClient {
public:
    ModeClient(FwThread* thread, Log& log) : CMsgBusClient(thread), m_log(log)
    {
        setAccepted(MSBI::CMsgAppModeStarted::kId, true);
        setAccepted(MSBI::CMsgTerminateSystem::kId, true);
    }
    ~ModeClient() override { leaveBusOnDestruction(); }
    const char* getHandlerName() const override { return "ModeClient"; }
    void onMsgAppModeStarted(const MSBI::CMsgAppModeStarted& message) override
    {
        onOwnThread = bustest::currentOsThreadId() == getThread()->getOsThreadId();
        m_log.add("started " + std::to_string(message.getRunMode()) + "/" + std::to_string(message.getSubMode()));
    }
    void onMsgTerminateSystem(const MSBI::CMsgTerminateSystem&) override { m_log.add("terminate"); }
    void onMsgHandlerSubscribed(bool done) override { m_log.add(done ? "subscribed" : "subscribed again"); }

    bool onOwnThread = false;

private:
    Log& m_log;
};

// The mode master: asks for its run mode when the system is ready. Before the start steps, on
// its first run mode, it makes a bus client on its own thread and subscribes it; at termination
// it deletes the client there.
class ModeMaster : public SYMI::CTestSubSystemMGR<>, public SYMI::IChangeRunModeCB {
public:
    ModeMaster(std::int32_t runMode, std::int32_t subMode, Log& log)
        : CTestSubSystemMGR("Master"), m_runMode(runMode), m_subMode(subMode), m_log(log)
    {
    }
    void doInitialize(Token) override { SYM::CSystemMGR::instance()->registerModeMaster(this); }
    void onEnterRunMode(std::int32_t, std::int32_t, Token) override
    {
        if (!client) {
            client = std::make_unique<ModeClient>(getThread(), m_log);
            client->startBehavior();
            client->subscribe(3);
        }
    }
    void doTerminate() override { client.reset(); }
    void onRunModeChangeRejected() override {}
    void onSystemReady() override { SYM::CSystemMGR::instance()->receiveEvChangeRunMode(m_runMode, m_subMode, this); }
    void onRunModeChanged(std::int32_t runMode, std::int32_t subMode) override
    {
        m_log.add("changed " + std::to_string(runMode) + "/" + std::to_string(subMode));
    }

    std::unique_ptr<ModeClient> client;

private:
    std::int32_t m_runMode;
    std::int32_t m_subMode;
    Log& m_log;
};

// The framework, thread manager and system manager as the start-up builds them, with the bus
// manager published and a mode master.
class MessageBusSystem : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FWK::init(0, nullptr, 10, 100, true));
        THMI::IWinThread::setInstance(&holder);
        THM::CThreadMGR::createInstance();
        SYM::CSystemMGR::createInstance();
        auto* busManager = new MSB::CMsgBusMGR;
        busManager->registerAtThreadManager();
        BusSingleton::setInstance(busManager);
    }
    void TearDown() override
    {
        if (waiter.joinable()) {
            terminateAndWait();
        }
        THM::CThreadMGR::deleteInstance();
        THMI::IWinThread::terminateInstance();
        FWK::end();
        TCSI::setTraceController(nullptr);
    }
    // Boots with a mode master that asks for the run mode, and waits until it is entered.
    ModeMaster* boot(std::int32_t runMode, std::int32_t subMode)
    {
        auto* master = new ModeMaster(runMode, subMode, log);
        master->registerAtThreadManager();
        SYM::CSystemMGR::instance()->registerSubSystem(master);
        FWK::start(true);
        waiter = std::thread([] { SYM::CSystemMGR::runUntilTerminated(); });
        const std::string changed = "changed " + std::to_string(runMode) + "/" + std::to_string(subMode);
        EXPECT_TRUE(waitUntil([&] { return contains(changed); }));
        return master;
    }
    void terminateAndWait()
    {
        SYM::CSystemMGR::instance()->terminate();
        waiter.join();
    }
    bool contains(const std::string& entry) const
    {
        for (const std::string& e : log.entries()) {
            if (e == entry) return true;
        }
        return false;
    }
    std::size_t count(const std::string& entry) const
    {
        std::size_t n = 0;
        for (const std::string& e : log.entries()) {
            n += e == entry ? 1 : 0;
        }
        return n;
    }

    Log log;
    bustest::WinThreadHolder holder;
    // Shows the traces on stdout when a test installs it; it outlives the termination's traces.
    TCS::CConsoleTraceController console;
    std::thread waiter;
};

TEST_F(MessageBusSystem, StartIsAnnouncedWithTheRunModeEnteredFirst)
{
    ModeMaster* master = boot(SYMI::eSetup, SYMI::eSelectConfiguration);
    ASSERT_TRUE(waitUntil([&] { return contains("started 3/91"); }));
    EXPECT_EQ(count("started 3/91"), 1u);
    EXPECT_EQ(count("subscribed"), 1u);
    EXPECT_TRUE(master->client->onOwnThread) << "a bus client handles messages on its own thread";

    // Subscribing again is refused.
    ASSERT_TRUE(bustest::runOn(master->getThread(), [&] { master->client->subscribe(3); }));
    EXPECT_EQ(count("subscribed again"), 1u);
}

TEST_F(MessageBusSystem, StartIsAnnouncedWithModeZeroByDefault)
{
    boot(SYMI::eSewing, SYMI::eDefault);
    ASSERT_TRUE(waitUntil([&] { return contains("started 0/0"); }));
}

TEST_F(MessageBusSystem, AHandlerDeletedWhileSubscribedLeavesTheBusWithOneWarning)
{
    boot(SYMI::eSewing, SYMI::eDefault);
    // The run mode's announcement is dispatched first: the bus asks every subscribed handler
    // whether it takes a message, and a handler must not be deleted while the bus may ask it.
    ASSERT_TRUE(waitUntil([&] { return contains("started 0/0"); }));
    TCSI::setTraceController(&console);
    MSBI::IMsgBus* bus = publishedBus();
    ASSERT_NE(bus, nullptr);

    auto handler = std::make_unique<RecordingHandler>("doomed", log);
    handler->setAccepted(MSBI::CMsgTerminateSystem::kId, true);
    handler->subscribe(50);
    EXPECT_TRUE(handler->isSubscribed());
    EXPECT_EQ(handler->subscribedAnswers, (std::vector<bool>{true}));
    kvdtest::TraceCapture capture;
    handler.reset();
    bus->sendMsg(new MSBI::CMsgTerminateSystem);
    ASSERT_TRUE(waitUntil([&] { return contains("terminate"); })) << "the client still gets it";
    std::string output = capture.text();
    const std::string warning =
        "MSBI/Warning/Default> MSBI::CMsgHandler deleted while still subscribed - handler will be unsubscribed!";
    const std::size_t first = output.find(warning);
    EXPECT_NE(first, std::string::npos) << output;
    EXPECT_EQ(output.find(warning, first + 1), std::string::npos) << "once";
    EXPECT_EQ(count("doomed:MsgTerminateSystem"), 0u);
}

// The runner deletes the bus manager at the end. Handlers that go later must find no bus rather
// than a deleted manager.
TEST_F(MessageBusSystem, AfterTheTerminationThereIsNoBus)
{
    boot(SYMI::eSewing, SYMI::eDefault);
    auto late = std::make_unique<RecordingHandler>("late", log);
    late->subscribe(1);
    terminateAndWait();
    EXPECT_EQ(BusSingleton::peekInstance(), nullptr);
    EXPECT_EQ(publishedBus(), nullptr);
    late.reset(); // still marked subscribed: nothing to leave, and no warning either
}

TEST(MessageBusDeathTest, SubscribingWithoutABusStopsTheProgram)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        {
            Log log;
            RecordingHandler handler("lonely", log);
            handler.subscribe(1);
        },
        ::testing::ExitedWithCode(TCSI::kAssertionExitCode), "Assertion failed! \\(.*CMsgHandler\\.cpp:[0-9]+\\)");
}

} // namespace
