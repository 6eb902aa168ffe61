// The upper-thread observer's manager on its own framework thread: the sensor "diUto" looked up in
// the IO-point registry (its absence fails the initialisation), and the service run modes taking
// the observer into its service test until the next mode change.
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "drives/UTOQel/CUpperThreadObserver.h"
#include "drives/UTOQel/CUpperThreadObserverMGR.h"
#include "framework/SYMI/IManagerCB.h"
#include "framework/testsupport/StepRecorder.h"
#include "io/IOPI/tests/IopiTestPoints.h"
#include "io/IOPMgr/CIOPointMGR.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using UTOQel::CUpperThreadObserver;
using ObserverState = CUpperThreadObserver::EState;

using StepOutcome = kvdtest::StepRecorder;

// Each test calls bringUp() itself, so it can decide first whether the sensor is registered. The
// manager's steps go through runOn() and so run on the manager's own thread, while the test body
// only compares the results.
class UpperThreadObserverMgr : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        // Installed before bringUp(), because the initialisation looks the sensor up here. The new
        // registry is paired with deleteInstance() in TearDown().
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        manager.registerAtThreadManager();
        // Fetched after the registration. Every later runOn() needs this thread, so a null one
        // ends the set-up here.
        thread = manager.getThread();
        ASSERT_NE(thread, nullptr);
    }
    void TearDown() override
    {
        // The manager ends on its own thread, while that thread and the registry still exist.
        ASSERT_TRUE(runOn(thread, [this] { manager.doTerminate(); }));
        // The registry holds the address of a fixture member, so the entry goes before the fixture
        // does. The call is also made after the test that registered no sensor.
        IOPI::IIOPointMGR::getInstance()->unregisterIOPoint(CUpperThreadObserver::kSensorName);
        IOPI::IIOPointMGR::deleteInstance();
        THM::CThreadMGR::instance()->unregisterThreadOwner(&manager);
        cmditest::Framework::TearDown();
    }
    // Creates, resolves and initialises; the outcome of the initialisation step.
    StepOutcome& bringUp()
    {
        EXPECT_TRUE(runOn(thread, [this] {
            manager.doCreateSubSystem();
            EXPECT_TRUE(manager.doResolveRelations());
            // The token reports into a fixture member, so the recorder outlives this step.
            manager.doInitialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&initialized)));
        }));
        return initialized;
    }
    ObserverState state()
    {
        ObserverState current = ObserverState::eNone;
        // The manager only queues its events for the observer. Without the drain the state could
        // be read before they are handled.
        EXPECT_TRUE(drain(thread));
        EXPECT_TRUE(runOn(thread, [&] { current = manager.getObserver()->getState(); }));
        return current;
    }

    UTOQel::CUpperThreadObserverMGR manager;
    FwThread* thread = nullptr;
    ioptest::TestDigitalInput sensor;
    StepOutcome initialized;
};

TEST_F(UpperThreadObserverMgr, WithoutTheSensorTheInitialisationFails)
{
    EXPECT_EQ(manager.getUpperThreadObserver(), nullptr);
    StepOutcome& outcome = bringUp();
    EXPECT_EQ(outcome.failed, 1);
    // Creating the observer does not depend on the sensor, so it exists even after the failed
    // initialisation.
    EXPECT_NE(manager.getUpperThreadObserver(), nullptr);
    EXPECT_EQ(state(), ObserverState::eNone) << "the statechart was never started";
}

TEST_F(UpperThreadObserverMgr, TheServiceRunModesRunTheServiceTestUntilTheNextModeChange)
{
    IOPI::IIOPointMGR::getInstance()->registerIOPoint(CUpperThreadObserver::kSensorName, &sensor);
    StepOutcome& outcome = bringUp();
    EXPECT_EQ(outcome.failed, 0);
    EXPECT_EQ(outcome.done, 1);
    ASSERT_EQ(state(), ObserverState::eDisable);

    struct Case {
        std::int32_t runMode;
        ObserverState inMode;
    };
    // Service modes alternate with other modes, so each service entry starts from eDisable and the
    // others show that they leave it alone.
    const Case cases[] = {
        {SYMI::eService, ObserverState::eThreadStateUnknown},
        {SYMI::eSetup, ObserverState::eDisable},
        {SYMI::eProductionTest, ObserverState::eThreadStateUnknown},
        {SYMI::eSewing, ObserverState::eDisable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runMode);
        // A new recorder for each case, so that done is 1 and not a running total.
        StepOutcome entered;
        ASSERT_TRUE(runOn(thread, [&] {
            manager.doEnterRunMode(c.runMode, 0, SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&entered)));
        }));
        EXPECT_EQ(entered.done, 1);
        EXPECT_EQ(state(), c.inMode);
        // Also called after the modes without a service test, where it must change nothing.
        ASSERT_TRUE(runOn(thread, [this] { manager.doPrepareModeChange(0, 0, SYMI::CConfirmationTokenPtr()); }));
        EXPECT_EQ(state(), ObserverState::eDisable);
    }
}

} // namespace
