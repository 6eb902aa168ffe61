// Reactive UI objects on the real UI thread: the life-cycle statechart and its chained tokens,
// requests that come in the wrong state, failure, termination, and the bus-message handler's
// subscription and dispatching.
#include "ui/UICI/tests/UiciReactiveSupport.h"

#include "ui/UICI/IUIReactiveStates.h"
#include "ui/UICI/UICIEvents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using UICI::CUIConfirmationToken;
using UICI::CUIConfirmationTokenHandle;
using UICI::IUIReactive;
using uicitest::ConfirmProbe;
using uicitest::HandlerProbe;
using uicitest::Log;
using uicitest::ReactiveProbe;
using uicitest::SystemStepProbe;

class ReactiveTest : public uicitest::ReactiveFixture {
protected:
    // The object's state, read on the UI thread.
    bool inState(const IUIReactive& object, IUIReactive::EState state)
    {
        bool result = false;
        EXPECT_TRUE(runOnUi([&] { result = object.isInState(state); }));
        return result;
    }
    bool startOnUi(IUIReactive& object)
    {
        bool started = false;
        EXPECT_TRUE(runOnUi([&] { started = object.startOnThread(ui); }));
        return started;
    }
    static CUIConfirmationTokenHandle step(ConfirmProbe& probe)
    {
        return CUIConfirmationTokenHandle(new CUIConfirmationToken(&probe));
    }
    // Terminates the object on the UI thread and waits for it.
    void terminate(IUIReactive& object)
    {
        object.terminate();
        ASSERT_TRUE(settle());
    }
};

TEST_F(ReactiveTest, ObjectWithoutChildrenIsInitializedAndConfirmsItsRequester)
{
    Log log;
    ReactiveProbe object(log, "R");
    ASSERT_TRUE(startOnUi(object));
    EXPECT_TRUE(inState(object, IUIReactive::kUninitialized));

    ConfirmProbe requester;
    object.initialize(step(requester));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(inState(object, IUIReactive::kReady));
    EXPECT_TRUE(inState(object, IUIReactive::kInitialized));
    EXPECT_EQ(requester.done, 1);
    EXPECT_EQ(object.getRequest(), IUIReactive::kNoRequest);
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"R onInitialize"}));
    terminate(object);
}

TEST_F(ReactiveTest, AStepThroughATreeConfirmsTheSystemPhaseWhenEveryObjectHasConfirmed)
{
    Log log;
    SystemStepProbe system;
    HandlerProbe parent(log, "P");
    ReactiveProbe child(log, "C");
    child.keepHandle = true;
    parent.getThingContainer()->addThing(&child);
    EXPECT_TRUE(parent.resolveRelations());
    ASSERT_TRUE(startOnUi(parent));
    EXPECT_TRUE(inState(child, IUIReactive::kUninitialized)); // bound and started with the parent

    parent.initialize(CUIConfirmationTokenHandle(new CUIConfirmationToken(system.token(), nullptr)));
    ASSERT_TRUE(settle());
    // The child holds its step open: both wait.
    EXPECT_TRUE(inState(parent, IUIReactive::kInitializing));
    EXPECT_TRUE(inState(child, IUIReactive::kInitializing));
    EXPECT_EQ(system.done, 0);

    ASSERT_TRUE(runOnUi([&] { child.kept.reset(); }));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(inState(child, IUIReactive::kInitialized));
    EXPECT_TRUE(inState(parent, IUIReactive::kInitialized));
    EXPECT_EQ(system.done, 1);

    parent.start();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(inState(parent, IUIReactive::kStarted));
    EXPECT_TRUE(inState(child, IUIReactive::kStarted));

    child.keepHandle = false;
    SystemStepProbe down;
    parent.deInitialize(CUIConfirmationTokenHandle(new CUIConfirmationToken(down.token(), nullptr)));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(inState(parent, IUIReactive::kUninitialized));
    EXPECT_TRUE(inState(child, IUIReactive::kUninitialized));
    EXPECT_EQ(down.done, 1);

    terminate(parent);
    EXPECT_TRUE(inState(parent, IUIReactive::kFinal));
    EXPECT_TRUE(inState(child, IUIReactive::kFinal));
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"P onInitialize", "C onInitialize", "P startThings",
                                                       "C startThings", "P onDeInitialize", "C onDeInitialize",
                                                       "P terminateThings", "C terminateThings"}));
}

TEST_F(ReactiveTest, StartBeforeTheInitialisationIsConfirmedIsDiscarded)
{
    Log log;
    ReactiveProbe object(log, "R");
    ASSERT_TRUE(startOnUi(object));
    ConfirmProbe requester;
    // Both are queued before the confirmation, which the initialisation posts.
    whileUiHeld([&] {
        object.initialize(step(requester));
        object.start();
    });
    ASSERT_TRUE(settle());
    EXPECT_TRUE(inState(object, IUIReactive::kInitialized));
    EXPECT_FALSE(inState(object, IUIReactive::kStarted));

    object.start();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(inState(object, IUIReactive::kStarted));
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"R onInitialize", "R startThings"}));
    terminate(object);
}

TEST_F(ReactiveTest, RequestsInTheWrongStateAreDiscardedAndConfirmTheirRequesters)
{
    Log log;
    ReactiveProbe object(log, "R");
    ASSERT_TRUE(startOnUi(object));
    ConfirmProbe requester;

    // A de-initialisation before any initialisation.
    object.deInitialize(step(requester));
    ASSERT_TRUE(settle());
    EXPECT_EQ(requester.done, 1);
    EXPECT_TRUE(inState(object, IUIReactive::kUninitialized));

    object.initialize(step(requester));
    ASSERT_TRUE(settle());
    // A second initialisation while ready, and a terminate (taken only in uninitialized).
    object.initialize(step(requester));
    object.terminate();
    ASSERT_TRUE(settle());
    EXPECT_EQ(requester.done, 3);
    EXPECT_TRUE(inState(object, IUIReactive::kInitialized));
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"R onInitialize"}));

    // De-initialised from started: both started and ready are left.
    object.start();
    object.deInitialize(step(requester));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(inState(object, IUIReactive::kReady));
    EXPECT_TRUE(inState(object, IUIReactive::kUninitialized));
    EXPECT_EQ(requester.done, 4);

    // The final state takes nothing more, and the object is still there.
    terminate(object);
    object.initialize(step(requester));
    ASSERT_TRUE(settle());
    EXPECT_EQ(requester.done, 5);
    EXPECT_TRUE(inState(object, IUIReactive::kFinal));
    EXPECT_EQ(log.entries(),
              (std::vector<std::string>{"R onInitialize", "R startThings", "R onDeInitialize", "R terminateThings"}));
}

TEST_F(ReactiveTest, AFailedInitialisationReturnsToUninitializedAndAFailedDeInitialisationIsIgnored)
{
    Log log;
    ReactiveProbe object(log, "R");
    object.keepHandle = true;
    ASSERT_TRUE(startOnUi(object));
    ConfirmProbe requester;

    object.initialize(step(requester));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(runOnUi([&] {
        object.kept.get()->fail();
        object.kept.reset();
    }));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(inState(object, IUIReactive::kUninitialized));
    // The requester is not failed: it completes once its handles are gone.
    EXPECT_EQ(requester.done, 1);
    EXPECT_EQ(requester.failed, 0);

    object.initialize(step(requester));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(runOnUi([&] { object.kept.reset(); }));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(inState(object, IUIReactive::kInitialized));

    object.deInitialize(step(requester));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(runOnUi([&] {
        object.kept.get()->fail();
        object.kept.reset();
    }));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(inState(object, IUIReactive::kUninitializing));
    EXPECT_EQ(requester.done, 3);
}

// ---- the bus-message handler ----

TEST_F(ReactiveTest, HandlerIsSubscribedFromItsInitialisationToItsDeInitialisation)
{
    Log log;
    HandlerProbe handler(log, "H");
    ASSERT_TRUE(startOnUi(handler));
    ConfirmProbe requester;

    // Sent before the subscription: never delivered.
    bus.sendMsg(new MSBI::CMsgSystemInitialized("early"));
    handler.initialize(step(requester));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(handler.isSubscribed());
    EXPECT_EQ(bus.subscribers(), 1U);
    EXPECT_EQ(bus.lastPriority, UICI::IUIReactiveAndMsgHandler::kBusPriority);

    // Sent from this thread, handled on the UI thread while ready, and released.
    MMU::CRcPtr<MSBI::CMsgSystemInitialized> kept(new MSBI::CMsgSystemInitialized("ready"));
    bus.sendMsg(kept.get());
    ASSERT_TRUE(settle());
    EXPECT_EQ(handler.handledOn.load(), ui);
    EXPECT_EQ(kept->getRefCount(), 1);

    handler.start();
    bus.sendMsg(new MSBI::CMsgSystemInitialized("started"));
    ASSERT_TRUE(settle());

    // Delivered while subscribed but taken after the de-initialisation: released undispatched.
    whileUiHeld([&] {
        handler.deInitialize(step(requester));
        bus.sendMsg(kept.get());
    });
    ASSERT_TRUE(settle());
    EXPECT_EQ(kept->getRefCount(), 1);
    EXPECT_FALSE(handler.isSubscribed());
    EXPECT_EQ(bus.subscribers(), 0U);
    EXPECT_EQ(requester.done, 2);
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"H onInitialize", "H message ready", "H startThings",
                                                       "H message started", "H onDeInitialize"}));
    terminate(handler);
}

// A handler whose started state is its own: it takes evUICIEnterSetup and leaves the rest to the
// enclosing states.
class ReactiveOwnStartedHandler : public HandlerProbe {
public:
    class Started : public UICI::IUIReactiveAndMsgHandler_started {
    public:
        Started(ReactiveOwnStartedHandler& owner, FwState* parent, FwComponentState* root)
            : IUIReactiveAndMsgHandler_started(owner, parent, root), m_handler(owner)
        {
        }
        std::int32_t takeEvent(std::int32_t eventId) override
        {
            if (eventId == UICI::evUICIEnterSetup::kId) {
                m_handler.note("setup");
                return FwReactive::kConsumed;
            }
            return IUIReactiveAndMsgHandler_started::takeEvent(eventId);
        }

    private:
        ReactiveOwnStartedHandler& m_handler;
    };

    ReactiveOwnStartedHandler(Log& log, std::string name) : HandlerProbe(log, std::move(name))
    {
        StateMakers makers;
        makers.started = [](IUIReactiveAndMsgHandler& owner, FwState* ready, FwComponentState* root) -> FwState* {
            return new Started(static_cast<ReactiveOwnStartedHandler&>(owner), ready, root);
        };
        replaceStates(makeHandlerStates(makers));
    }
};

TEST_F(ReactiveTest, ADerivedStartedStateTakesItsOwnEventsAndLeavesTheRestToReady)
{
    Log log;
    ReactiveOwnStartedHandler handler(log, "H");
    ASSERT_TRUE(startOnUi(handler));
    ConfirmProbe requester;
    handler.initialize(step(requester));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(handler.send(new UICI::evUICIEnterSetup)); // not taken in initialized
    handler.start();
    ASSERT_TRUE(handler.send(new UICI::evUICIEnterSetup));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(inState(handler, IUIReactive::kStarted));
    bus.sendMsg(new MSBI::CMsgSystemInitialized("started"));
    handler.deInitialize(step(requester));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(inState(handler, IUIReactive::kUninitialized));
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"H onInitialize", "H startThings", "H setup",
                                                       "H message started", "H onDeInitialize"}));
    terminate(handler);
}

TEST_F(ReactiveTest, AHandlerDestroyedWhileSubscribedStillTakesALateDelivery)
{
    MMU::CRcPtr<MSBI::CMsgSystemInitialized> kept(new MSBI::CMsgSystemInitialized("late"));
    Log log;
    auto handler = std::make_unique<HandlerProbe>(log, "H");
    ASSERT_TRUE(startOnUi(*handler));
    ConfirmProbe requester;
    handler->initialize(step(requester));
    ASSERT_TRUE(settle());
    ASSERT_EQ(bus.subscribers(), 1U);
    bus.late = kept.get();
    // Destroyed while the UI thread waits: the late delivery is queued and cancelled in between.
    whileUiHeld([&] { handler.reset(); });
    bus.late = nullptr;
    ASSERT_TRUE(settle());
    EXPECT_EQ(bus.subscribers(), 0U);
    // The delivery was posted and then cancelled with the handler: its message is released.
    EXPECT_EQ(kept->getRefCount(), 1);
}

TEST_F(ReactiveTest, HandlerDoesNotResolveWithoutABus)
{
    Log log;
    HandlerProbe handler(log, "H");
    EXPECT_TRUE(handler.resolveRelations());
    SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::clearInstanceIf(&bus);
    EXPECT_FALSE(handler.resolveRelations());
}

TEST_F(ReactiveTest, ADispatchEventDiscardedUnhandledReleasesItsMessage)
{
    MMU::CRcPtr<MSBI::CMsgSystemInitialized> kept(new MSBI::CMsgSystemInitialized("x"));
    kept->addRef();
    delete new UICI::evUICIDispatchMsg(kept.get());
    EXPECT_EQ(kept->getRefCount(), 1);
}

} // namespace
