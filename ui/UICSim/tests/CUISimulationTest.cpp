// The simulation sub-application and the window base on the UI thread of the reactive fixture:
// the objects that create makes and terminateThings deletes (a second time finds none), the
// initialisation that registers for the presser foot's name, whose change then changes nothing,
// and the signal-track manager that the window base makes once and holds once.
#include "ui/UICSim/CUISimulation.h"

#include "ui/UICI/tests/UiciReactiveSupport.h"

#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICSim/CSimFabricObserver.h"
#include "ui/UICSim/CUICSimTrackMgr.h"
#include "ui/UICSim/CUISimWin.h"

#include <gtest/gtest.h>

#include <memory>

namespace simbasetest {

using UICI::CUIConfirmationToken;
using UICI::CUIConfirmationTokenHandle;
using UICI::IUIReactive;
using UICSim::CUISimulation;

// The window base with the window manager's remaining answers, as a simulation window gives them.
class SimBaseWindow : public UICSim::CUISimWin {
public:
    using CUISimWin::CUISimWin;
    void close() override {}
    const char* getTitle() override { return nullptr; }
    GkThing* getScreenParent() override { return nullptr; }
    GkThing* getToolParent() override { return nullptr; }
};

// Gives every test a fresh simulation, made and deleted on the UI thread but not yet created,
// started or initialised. Requests such as initialize, start and terminate are sent from the test
// body and take effect on the UI thread, so a test calls settle before it looks at the state.
class SimBase : public uicitest::ReactiveFixture {
protected:
    void SetUp() override
    {
        uicitest::ReactiveFixture::SetUp();
        ASSERT_TRUE(runOnUi([this] { simulation = std::make_unique<CUISimulation>(nullptr); }));
    }
    void TearDown() override
    {
        // Just one test starts the simulation on the UI thread; in the others there is no running
        // reactive to terminate, and the object is simply deleted below.
        if (simulation->FwReactive::getThread() == ui) {
            simulation->terminate();
        }
        // Lets a termination requested above run to its end before the object is deleted.
        EXPECT_TRUE(settle());
        EXPECT_TRUE(runOnUi([this] { simulation.reset(); }));
        uicitest::ReactiveFixture::TearDown();
    }
    bool inState(IUIReactive::EState state)
    {
        bool result = false;
        EXPECT_TRUE(runOnUi([&] { result = simulation->isInState(state); }));
        return result;
    }

    std::unique_ptr<CUISimulation> simulation;
};

} // namespace simbasetest

using namespace simbasetest;

TEST_F(SimBase, CreateMakesBothObjectsAndTerminatingTwiceDeletesThemOnce)
{
    EXPECT_STREQ(simulation->getHandlerName(), "CUISimulation");
    // The constructor makes neither object; both pointers are null until create runs, and
    // terminateThings sets them back to null.
    EXPECT_EQ(simulation->getFabricObserver(), nullptr);
    EXPECT_EQ(simulation->getBobbinWinder(), nullptr);
    ASSERT_TRUE(runOnUi([this] { EXPECT_TRUE(simulation->create()); }));
    EXPECT_NE(simulation->getFabricObserver(), nullptr);
    EXPECT_NE(simulation->getBobbinWinder(), nullptr);
    ASSERT_TRUE(runOnUi([this] {
        simulation->terminateThings();
        EXPECT_EQ(simulation->getFabricObserver(), nullptr);
        EXPECT_EQ(simulation->getBobbinWinder(), nullptr);
        // Nothing left to delete: a second call must not touch the deleted objects.
        simulation->terminateThings();
        EXPECT_EQ(simulation->getFabricObserver(), nullptr);
        EXPECT_EQ(simulation->getBobbinWinder(), nullptr);
    }));
}

TEST_F(SimBase, InitialisationRegistersForThePresserFootNameWhoseChangeChangesNothing)
{
    // The receiver count is compared with its value before the start, so receivers registered
    // elsewhere for the same name do not disturb the check.
    const std::uint32_t before = PARI::CMsgPARParameterChanged::getReceiverCount(CUISimulation::kPresserFootName);
    ASSERT_TRUE(runOnUi([this] {
        ASSERT_TRUE(simulation->create());
        // The thread must be assigned before initialize is called, as the request is carried out
        // there.
        ASSERT_TRUE(simulation->startOnThread(ui));
    }));
    uicitest::ConfirmProbe initialised;
    // The probe counts confirmations, so done == 1 shows that the token was confirmed, and not
    // twice.
    simulation->initialize(CUIConfirmationTokenHandle(new CUIConfirmationToken(&initialised)));
    ASSERT_TRUE(settle());
    EXPECT_EQ(initialised.done, 1);
    EXPECT_TRUE(inState(IUIReactive::kInitialized));
    EXPECT_EQ(PARI::CMsgPARParameterChanged::getReceiverCount(CUISimulation::kPresserFootName), before + 1);

    // Kept to compare addresses after the change: had the simulation deleted and remade either
    // object in response, the pointers would be expected to differ.
    UICSim::CSimFabricObserver* observer = simulation->getFabricObserver();
    UICSim::CUICSimBobbinWinder* winder = simulation->getBobbinWinder();
    ASSERT_TRUE(runOnUi([] {
        PARI::ParameterPtr foot(
            new PARI::CParameter(CUISimulation::kPresserFootName, PARI::VariantPtr(new PARI::CVariant("ZRL"))));
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(PARI::ParameterConstPtr(foot));
    }));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(inState(IUIReactive::kInitialized));
    EXPECT_EQ(simulation->getFabricObserver(), observer);
    EXPECT_EQ(simulation->getBobbinWinder(), winder);

    // From here the life cycle is walked to its end, one settled request at a time: started,
    // uninitialised, final. Deinitialising alone does not end it; after terminate both objects are
    // gone, without a direct call of terminateThings.
    simulation->start();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(inState(IUIReactive::kStarted));
    uicitest::ConfirmProbe deinitialised;
    simulation->deInitialize(CUIConfirmationTokenHandle(new CUIConfirmationToken(&deinitialised)));
    ASSERT_TRUE(settle());
    EXPECT_EQ(deinitialised.done, 1);
    EXPECT_TRUE(inState(IUIReactive::kUninitialized));
    simulation->terminate();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(inState(IUIReactive::kFinal));
    EXPECT_EQ(simulation->getFabricObserver(), nullptr);
    EXPECT_EQ(simulation->getBobbinWinder(), nullptr);
}

TEST_F(SimBase, TheWindowBaseMakesOneTrackManagerAndHoldsOneReference)
{
    ASSERT_TRUE(runOnUi([this] {
        ASSERT_TRUE(simulation->create());
        UICSim::CUICSimTrackMgr* tracks = nullptr;
        {
            SimBaseWindow window(simulation.get());
            // The window has no fabric of its own but passes on that of the simulation's observer,
            // which is why create has to come first.
            EXPECT_EQ(window.getModelFabric(), simulation->getFabricObserver()->getModelFabric());
            tracks = window.getTrackManager();
            ASSERT_NE(tracks, nullptr);
            EXPECT_EQ(window.getTrackManager(), tracks);
            EXPECT_EQ(window.getTrackManager(), tracks);
            // Three calls gave the same manager and still one reference: getTrackManager adds none
            // for its caller, so a caller that wants to keep the manager must call addRef.
            EXPECT_EQ(tracks->getCount(), 1);
            // A holder of its own keeps it past the window.
            tracks->addRef();
        }
        // The window released its one reference, and only that.
        EXPECT_EQ(tracks->getCount(), 1);
        tracks->release();
    }));
}

TEST_F(SimBase, TheWindowBaseWithoutFabricObserverAnswersNoFabric)
{
    ASSERT_TRUE(runOnUi([this] {
        // create was not called, so the simulation has no fabric observer. The window must then
        // answer null for the fabric instead of going through the missing observer.
        SimBaseWindow window(simulation.get());
        EXPECT_EQ(window.getFabricObserver(), nullptr);
        EXPECT_EQ(window.getModelFabric(), nullptr);
        int width = 0;
        int height = 0;
        // The size does not depend on the observer either; the window base answers the window
        // manager's default.
        window.getSize(width, height);
        EXPECT_EQ(width, UUII::IUUIWindowManager::defaultSize.width);
        EXPECT_EQ(height, UUII::IUUIWindowManager::defaultSize.height);
    }));
}
