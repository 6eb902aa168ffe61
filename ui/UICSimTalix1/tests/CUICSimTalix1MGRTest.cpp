// The simulation UI's manager over the real sub-application and window, on the UI thread of the
// reactive fixture: its name and thread settings, the relations that need the UI platform manager
// and then install the window as its window manager, the phases that drive the sub-application
// through its life cycle, run modes that are confirmed at once, an initialisation that fails when
// the sub-application cannot start, and a second published manager.
#include "ui/UICSimTalix1/CUICSimTalix1MGR.h"

#include "ui/UICI/tests/UiciReactiveSupport.h"

#include "framework/SYMI/testsupport/CTestSubSystemMGR.h"
#include "ui/UICSim/CUISimulation.h"
#include "ui/UICSimTalix1/CUIWinSimulation.h"
#include "ui/UUII/IUUIMGR.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace simmanagertest {

using UICI::IUIReactive;
using UICSimTalix1::CUICSimTalix1MGR;
using uicitest::SystemStepProbe;

class SimPlatformManager : public SYMI::CTestSubSystemMGR<UUII::IUUIMGR> {
public:
    SimPlatformManager() : CTestSubSystemMGR("UUI") {}
    void startUIThread() override { ++starts; }
    std::atomic<int> starts{0};
};

// A behaviour that cannot be bound to a thread.
class SimUnboundBehavior : public UICI::IUIBehavior {
public:
    bool startOnThread(FwThread*) override { return false; }
    void start() override {}
};

class SimManager : public uicitest::ReactiveFixture {
protected:
    void SetUp() override
    {
        uicitest::ReactiveFixture::SetUp();
        ASSERT_TRUE(runOnUi([this] { manager = std::make_unique<CUICSimTalix1MGR>(); }));
    }
    void TearDown() override
    {
        EXPECT_TRUE(settle());
        EXPECT_TRUE(runOnUi([this] { manager.reset(); }));
        EXPECT_TRUE(drain(FwDefaultThread::instance(false)));
        SYMI::CManagerSingleton<UUII::IUUIMGR>::clearInstanceIf(&platform);
        if (m_platformRegistered) {
            THM::CThreadMGR::instance()->unregisterThreadOwner(&platform);
        }
        uicitest::ReactiveFixture::TearDown();
    }
    void publishPlatform()
    {
        THM::CThreadMGR::instance()->registerThreadOwner(&platform);
        m_platformRegistered = true;
        UUII::IUUIMGR::setInstance(&platform);
        ASSERT_TRUE(drain(FwDefaultThread::instance(false)));
    }
    void create()
    {
        ASSERT_TRUE(runOnUi([this] { manager->doCreateSubSystem(); }));
    }
    // A token phase on the UI thread, as the system manager's runner calls it.
    void phase(SystemStepProbe& probe, void (CUICSimTalix1MGR::*operation)(SYMI::ISubSystemMGR::Token))
    {
        ASSERT_TRUE(runOnUi([&] { (manager.get()->*operation)(probe.token()); }));
        ASSERT_TRUE(settle());
    }
    bool inState(IUIReactive::EState state)
    {
        bool result = false;
        EXPECT_TRUE(runOnUi([&] { result = manager->getSimulation()->isInState(state); }));
        return result;
    }

    SimPlatformManager platform;
    // Outlives the manager, whose sub-application may hold it as a thing.
    SimUnboundBehavior unbound;
    std::unique_ptr<CUICSimTalix1MGR> manager;

private:
    bool m_platformRegistered = false;
};

} // namespace simmanagertest

using namespace simmanagertest;

TEST_F(SimManager, ReportsItsOwnNameAndAsksForTheUiThread)
{
    EXPECT_STREQ(manager->getName(), "CUICSimKX1MGR");
    EXPECT_TRUE(manager->usesWinThread());
    EXPECT_EQ(manager->getDefaultPriority(), 29U);
    EXPECT_EQ(manager->getDefaultStackSize(), 0U);
    EXPECT_FALSE(manager->isThreadShareable());
}

TEST_F(SimManager, CreationMakesTheSubApplicationWithItsObjectsAndTheWindow)
{
    EXPECT_EQ(manager->getSimulation(), nullptr);
    EXPECT_EQ(manager->getWindow(), nullptr);
    create();
    ASSERT_NE(manager->getSimulation(), nullptr);
    ASSERT_NE(manager->getWindow(), nullptr);
    EXPECT_NE(manager->getSimulation()->getFabricObserver(), nullptr);
    EXPECT_NE(manager->getSimulation()->getBobbinWinder(), nullptr);
    EXPECT_EQ(manager->getWindow()->getSimulation(), manager->getSimulation());
    EXPECT_TRUE(manager->doReadConfiguration());
}

TEST_F(SimManager, RelationsNeedTheUiPlatformManagerAndThenInstallTheWindow)
{
    create();
    ASSERT_TRUE(runOnUi([this] { EXPECT_FALSE(manager->doResolveRelations()); }));
    publishPlatform();
    ASSERT_TRUE(runOnUi([this] {
        EXPECT_NE(platform.getWindowManager(), manager->getWindow()) << "not installed by a failed resolution";
        EXPECT_TRUE(manager->doResolveRelations());
        UUII::IUUIWindowManager* installed = platform.getWindowManager();
        EXPECT_EQ(installed, manager->getWindow());
        int width = 0;
        int height = 0;
        installed->getSize(width, height);
        EXPECT_EQ(width, 998);
        EXPECT_EQ(height, 720);
        EXPECT_EQ(installed->getTitle(), nullptr);
        EXPECT_EQ(installed->getToolParent(), nullptr);
    }));
    // The manager going leaves the platform its default window manager.
    ASSERT_TRUE(runOnUi([this] {
        manager.reset();
        EXPECT_STREQ(platform.getWindowManager()->getTitle(), "UUIWin");
    }));
}

TEST_F(SimManager, ThePhasesDriveTheSubApplicationThroughItsLifeCycleAndRunModesAreConfirmedAtOnce)
{
    create();
    publishPlatform();
    ASSERT_TRUE(runOnUi([this] { ASSERT_TRUE(manager->doResolveRelations()); }));

    SystemStepProbe initialise;
    phase(initialise, &CUICSimTalix1MGR::doInitialize);
    EXPECT_EQ(initialise.done, 1);
    EXPECT_EQ(initialise.failed, 0);
    EXPECT_EQ(platform.starts, 1);
    EXPECT_EQ(manager->getSimulation()->FwReactive::getThread(), ui);
    EXPECT_TRUE(inState(IUIReactive::kInitialized));

    ASSERT_TRUE(runOnUi([this] { manager->doStart(); }));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(inState(IUIReactive::kStarted));

    // Every run mode, service modes included, is confirmed at once and leaves the state alone.
    for (const auto& [runMode, subMode] : {std::pair{0, 0}, {1, 0}, {2, 3}, {3, 0}, {4, 1}, {5, 0}, {6, 0}}) {
        SystemStepProbe enter;
        ASSERT_TRUE(runOnUi(
            [&, runMode = runMode, subMode = subMode] { manager->doEnterRunMode(runMode, subMode, enter.token()); }));
        ASSERT_TRUE(settle());
        EXPECT_EQ(enter.done, 1) << runMode;
        EXPECT_EQ(enter.failed, 0) << runMode;
        EXPECT_TRUE(inState(IUIReactive::kStarted)) << runMode;
    }

    SystemStepProbe down;
    phase(down, &CUICSimTalix1MGR::doPrepareTerminate);
    EXPECT_EQ(down.done, 1);
    EXPECT_TRUE(inState(IUIReactive::kUninitialized));

    ASSERT_TRUE(runOnUi([this] { manager->doTerminate(); }));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(inState(IUIReactive::kFinal));
    EXPECT_EQ(manager->getSimulation()->getFabricObserver(), nullptr);
    EXPECT_EQ(manager->getSimulation()->getBobbinWinder(), nullptr);
}

TEST_F(SimManager, TheInitialisationFailsWhenTheSubApplicationCannotStart)
{
    create();
    publishPlatform();
    manager->getSimulation()->getThingContainer()->addThing(&unbound);
    SystemStepProbe initialise;
    phase(initialise, &CUICSimTalix1MGR::doInitialize);
    EXPECT_EQ(initialise.failed, 1);
    EXPECT_EQ(initialise.done, 0);
    EXPECT_TRUE(inState(IUIReactive::kUninitialized));
    manager->getSimulation()->terminate();
    ASSERT_TRUE(settle());
}

TEST_F(SimManager, ASecondPublishedManagerIsAFatalError)
{
    // Published as the start-up does: registered at the thread manager first.
    THM::CThreadMGR::instance()->registerThreadOwner(manager.get());
    CUICSimTalix1MGR::setInstance(manager.get());
    ASSERT_TRUE(drain(FwDefaultThread::instance(false)));
    EXPECT_EQ(SYMI::CManagerSingleton<CUICSimTalix1MGR>::peekInstance(), manager.get());
    EXPECT_DEATH(CUICSimTalix1MGR::setInstance(manager.get()), "Assertion failed");
    EXPECT_DEATH(CUICSimTalix1MGR::setInstance(nullptr), "Assertion failed");
    SYMI::CManagerSingleton<CUICSimTalix1MGR>::clearInstanceIf(manager.get());
    THM::CThreadMGR::instance()->unregisterThreadOwner(manager.get());
}
