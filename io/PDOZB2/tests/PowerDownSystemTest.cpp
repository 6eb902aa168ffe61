// The power-down observer's manager in a booted system, and the script command CCmdPDOPowerDown
// that registers with its observer: a power down ends a running command with its nested command's
// outcome, or at once without one, on the session's thread raised to the command's priority; a
// terminated command is no longer told. The termination lets go of the input.
#include "io/PDOZB2/CPowerDownObserverMGR.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/tests/CmdFlowTestSupport.h"
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/SYM/tests/BootedSystem.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IInterruptCB.h"
#include "io/IOPMgr/CIOPointMGR.h"
#include "io/PDOI/CCmdPDOPowerDown.h"
#include "io/PDOI/IPowerDownObserverMGR.h"
#include "io/PDOZB2/CPowerDownObserver.h"
#include "io/PDOZB2/tests/PowerDownInput.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Words = std::vector<std::string>;
using pdotest::PowerDownInput;

// The booted system with the IO-point registry and the observer's manager; scripts run in a
// session on the test's own thread.
class PowerDownSystem : public symtest::BootedSystem {
protected:
    void SetUp() override
    {
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR);
        IOPI::IIOPointMGR::getInstance()->registerIOPoint("diPowerDownDetection", &input);
        cmdflowtest::registerFlowCommands();
        PDOI::CCmdPDOPowerDown::registerClass();
        cmdflowtest::CCmdTestRun::clearLog();
        boot([this] {
            observers = new PDOZB2::CPowerDownObserverMGR;
            observers->registerAtThreadManager();
            SYMI::CManagerSingleton<PDOI::IPowerDownObserverMGR>::setInstance(observers);
        });
        ASSERT_TRUE(runOn(ownThread(), [&] { session = std::make_unique<CMDI::CCmdSession>(ownThread()); }));
    }
    void TearDown() override
    {
        EXPECT_TRUE(runOn(ownThread(), [&] {
            for (auto& command : commands) command->terminate();
        }));
        EXPECT_TRUE(runOn(ownThread(), [&] {
            commands.clear();
            callbacks.clear();
            session.reset();
        }));
        shutDown();
        IOPI::IIOPointMGR::deleteInstance();
    }

    // Reads the command from its script form, binds it to the session and starts it there; its
    // callback. The command is registered with the observer once the session's thread and then
    // the observer's have handled what was queued.
    cmditest::RecordingCallback& start(const std::string& attributes)
    {
        auto command = std::make_unique<PDOI::CCmdPDOPowerDown>();
        EXPECT_TRUE(
            cmditest::readScriptForm(*command, "<root><CCmdPDOPowerDown>" + attributes + "</CCmdPDOPowerDown></root>"));
        callbacks.push_back(std::make_unique<cmditest::RecordingCallback>(ownThread()));
        PDOI::CCmdPDOPowerDown* made = command.get();
        commands.push_back(std::move(command));
        cmditest::RecordingCallback* callback = callbacks.back().get();
        EXPECT_TRUE(runOn(ownThread(), [&] {
            made->init(session.get());
            made->prepare();
            made->execute(callback);
        }));
        settle();
        return *callback;
    }
    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(runOn(ownThread(), [] {}));
            EXPECT_TRUE(runOn(observers->getThread(), [] {}));
        }
    }
    void powerDown()
    {
        input.fire();
        settle();
    }

    PowerDownInput input;
    PDOZB2::CPowerDownObserverMGR* observers = nullptr;
    std::unique_ptr<CMDI::CCmdSession> session;
    std::vector<std::unique_ptr<cmditest::RecordingCallback>> callbacks;
    std::vector<std::unique_ptr<PDOI::CCmdPDOPowerDown>> commands;
};

TEST_F(PowerDownSystem, TheManagerMakesTheObserverThatWatchesTheInputUntilTheTermination)
{
    EXPECT_NE(observers->getPowerDownObserver(), nullptr);
    EXPECT_EQ(observers->getPowerDownObserver(), observers->getObserver());
    EXPECT_FALSE(observers->isThreadShareable());
    EXPECT_EQ(observers->getDefaultPriority(), 0u);
    EXPECT_TRUE((input.interruptCB() != nullptr));
    terminate();
    EXPECT_FALSE((input.interruptCB() != nullptr)) << "the observer let go of the input before it went";
}

TEST_F(PowerDownSystem, APowerDownEndsTheRunningCommandsWithTheirNestedCommandsOutcome)
{
    using cmdflowtest::testRun;
    cmditest::RecordingCallback& bare = start("<Priority>3</Priority>");
    cmditest::RecordingCallback& rescue = start("<Priority>5</Priority>" + testRun("Commands", "rescue", "o"));
    cmditest::RecordingCallback& failing = start("<Priority>4</Priority>" + testRun("Commands", "broken", "f"));
    EXPECT_TRUE(bare.words().empty() && rescue.words().empty() && failing.words().empty()) << "they wait";
    EXPECT_TRUE(cmdflowtest::CCmdTestRun::log().empty());

    powerDown();
    ASSERT_TRUE(bare.waitForCount(1));
    ASSERT_TRUE(rescue.waitForCount(1));
    ASSERT_TRUE(failing.waitForCount(1));
    EXPECT_EQ(bare.words(), Words{"ok"}) << "without nested command it succeeds at once";
    EXPECT_EQ(rescue.words(), Words{"ok"});
    EXPECT_EQ(failing.words(), Words{"failed"});
    EXPECT_EQ(cmdflowtest::CCmdTestRun::log(), (Words{"broken", "rescue"})) << "in the order of their priorities";
    EXPECT_EQ(ownThread()->getPriority(), 5) << "the session's thread got the priorities one after the other";
    EXPECT_EQ(observers->getThread()->getPriority(), 6);
}

TEST_F(PowerDownSystem, ATerminatedCommandIsNoLongerTold)
{
    cmditest::RecordingCallback& outcome =
        start("<Priority>1</Priority>" + cmdflowtest::testRun("Commands", "rescue", "o"));
    ASSERT_TRUE(runOn(ownThread(), [&] { commands.back()->terminate(); }));
    ASSERT_TRUE(outcome.waitForCount(1));
    EXPECT_EQ(outcome.words(), Words{"failed"}) << "ended by the termination";
    settle();
    powerDown();
    EXPECT_TRUE(cmdflowtest::CCmdTestRun::log().empty());
    EXPECT_EQ(outcome.words().size(), 1u);
}

} // namespace
