// The thing tree: the defaults that forward to a children container made on demand, the
// container's lists and results (every child visited after a failure), the fan-out of a step's
// token, and action containers with their references.
#include "ui/UICI/CUIActionContainer.h"
#include "ui/UICI/CUIConfirmationToken.h"
#include "ui/UICI/CUIThingContainer.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIBehavior.h"
#include "ui/UICI/IUIThing.h"

#include "ui/UICI/tests/UiciTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using UICI::CUIActionContainer;
using UICI::CUIConfirmationToken;
using UICI::CUIConfirmationTokenHandle;
using UICI::CUIThingContainer;
using uicitest::ConfirmProbe;
using uicitest::Log;

using ThingTreeTest = uicitest::ServicesTest;
using ThingTreeDeathTest = uicitest::ServicesTest;

// A thing that notes every phase it takes as "<name> <phase>" and answers its results as told.
// It can keep the handle of a step to complete it later.
class TreeProbeThing : public UICI::IUIThing {
public:
    // One result serves all three phases that return bool, so a probe built with false fails
    // create, readConfiguration and resolveRelations alike. The log is held by reference and has
    // to outlive the probe.
    TreeProbeThing(Log& log, std::string name, bool result = true)
        : m_log(log), m_name(std::move(name)), m_result(result)
    {
    }
    bool create() override { return note("create"); }
    bool readConfiguration() override { return note("readConfiguration"); }
    bool resolveRelations() override { return note("resolveRelations"); }
    // The handle arrives by value. Unless it is kept, this copy is gone when the call returns, so
    // the probe holds up the step no longer than its own call. The bool from note is dropped here,
    // as a void phase can't report a failure.
    void initialize(CUIConfirmationTokenHandle handle) override
    {
        note("initialize");
        if (keepHandle) {
            kept = handle;
        }
    }
    void deInitialize(CUIConfirmationTokenHandle handle) override
    {
        note("deInitialize");
        if (keepHandle) {
            kept = handle;
        }
    }
    void terminate() override { note("terminate"); }

    // Set before the step runs. Both initialize and deInitialize look at it, and a later step
    // overwrites the handle kept from an earlier one.
    bool keepHandle = false;
    // While this holds a handle, the step it belongs to stays open; the test ends the probe's part
    // with reset().
    CUIConfirmationTokenHandle kept;

protected:
    bool note(const char* phase)
    {
        m_log.note(m_name + " " + phase);
        return m_result;
    }

    Log& m_log;
    std::string m_name;
    bool m_result;
};

// The behaviour counterpart of TreeProbeThing: it adds startOnThread and start, and it drops its
// token handles at once, so it can't delay a step.
class TreeProbeBehavior : public UICI::IUIBehavior {
public:
    TreeProbeBehavior(Log& log, std::string name, bool result = true)
        : m_log(log), m_name(std::move(name)), m_result(result)
    {
    }
    bool create() override { return note("create"); }
    bool readConfiguration() override { return note("readConfiguration"); }
    bool resolveRelations() override { return note("resolveRelations"); }
    void initialize(CUIConfirmationTokenHandle) override { note("initialize"); }
    void deInitialize(CUIConfirmationTokenHandle) override { note("deInitialize"); }
    void terminate() override { note("terminate"); }
    // The thread is ignored, which is why the tests can pass nullptr for it.
    bool startOnThread(FwThread*) override { return note("startOnThread"); }
    void start() override { note("start"); }

private:
    bool note(const char* phase)
    {
        m_log.note(m_name + " " + phase);
        return m_result;
    }

    Log& m_log;
    std::string m_name;
    bool m_result;
};

// A plain thing whose phases are all the defaults.
class TreePlainThing : public UICI::IUIThing {};

TEST_F(ThingTreeTest, ThingWithoutChildrenMakesAnEmptyContainerAndSucceeds)
{
    TreePlainThing thing;
    EXPECT_TRUE(thing.create());
    CUIThingContainer* children = thing.getThingContainer();
    ASSERT_NE(children, nullptr);
    EXPECT_EQ(children->getThingCount(), 0U);
    // A second call has to hand back the same container. If a new one were made per call, children
    // added through one call would be lost to the phases that follow.
    EXPECT_EQ(thing.getThingContainer(), children);
    EXPECT_TRUE(thing.readConfiguration());
    EXPECT_TRUE(thing.resolveRelations());

    ConfirmProbe probe;
    // The temporary handle is the sole owner of the token. With no child to copy it, the last copy
    // is gone by the end of this statement, so the count can be checked on the next line without
    // waiting.
    thing.initialize(CUIConfirmationTokenHandle(new CUIConfirmationToken(&probe)));
    EXPECT_EQ(probe.done, 1);
    thing.deInitialize(CUIConfirmationTokenHandle(new CUIConfirmationToken(&probe)));
    EXPECT_EQ(probe.done, 2);
}

TEST_F(ThingTreeTest, DefaultsForwardEveryPhaseToTheChildrenInOrder)
{
    Log log;
    // The children are declared outside the parent's block because the parent doesn't own them but
    // still terminates its container when destroyed. They must be alive at that point.
    TreeProbeThing first(log, "A");
    TreeProbeThing second(log, "B");
    {
        TreePlainThing parent;
        parent.getThingContainer()->addThing(&first);
        parent.getThingContainer()->addThing(&second);
        EXPECT_TRUE(parent.create());
        EXPECT_TRUE(parent.readConfiguration());
        EXPECT_TRUE(parent.resolveRelations());
        ConfirmProbe probe;
        parent.initialize(CUIConfirmationTokenHandle(new CUIConfirmationToken(&probe)));
        parent.deInitialize(CUIConfirmationTokenHandle(new CUIConfirmationToken(&probe)));
        EXPECT_EQ(probe.done, 2);
        parent.terminate();
        // Terminate also removes the children from the list. This is what keeps "A terminate" and
        // "B terminate" single in the expected log although the parent's destructor terminates
        // again.
        EXPECT_EQ(parent.getThingContainer()->getThingCount(), 0U);
        // The destroyed parent terminates its (now empty) container once more: no child hears it.
    }
    EXPECT_EQ(log.entries(),
              (std::vector<std::string>{"A create", "B create", "A readConfiguration", "B readConfiguration",
                                        "A resolveRelations", "B resolveRelations", "A initialize", "B initialize",
                                        "A deInitialize", "B deInitialize", "A terminate", "B terminate"}));
}

// No phase is called on the parent here, so the one log entry can come from its destructor alone.
TEST_F(ThingTreeTest, DestroyingAThingTerminatesItsChildren)
{
    Log log;
    TreeProbeThing child(log, "A");
    {
        TreePlainThing parent;
        parent.getThingContainer()->addThing(&child);
    }
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"A terminate"}));
}

// One failing child makes the container's result false; the children after it are still visited.
TEST_F(ThingTreeTest, AFailingChildFailsThePhaseAndTheOthersAreStillVisited)
{
    struct Case {
        const char* phase;
        // A plain function pointer is enough because the lambdas capture nothing. It lets one loop
        // drive four differently named methods.
        bool (*run)(CUIThingContainer&);
    };
    const Case cases[] = {
        {"create", [](CUIThingContainer& c) { return c.create(); }},
        {"readConfiguration", [](CUIThingContainer& c) { return c.readConfiguration(); }},
        {"resolveRelations", [](CUIThingContainer& c) { return c.resolveRelations(); }},
        {"startOnThread", [](CUIThingContainer& c) { return c.startOnThread(nullptr); }},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.phase);
        Log log;
        // The failing child is added first on purpose: a container that stopped at the first false
        // would leave the "B" entry out of the log.
        TreeProbeBehavior failing(log, "A", false);
        TreeProbeBehavior passing(log, "B", true);
        CUIThingContainer container;
        container.addThing(&failing);
        container.addThing(&passing);
        EXPECT_FALSE(testCase.run(container));
        EXPECT_EQ(log.entries(),
                  (std::vector<std::string>{std::string("A ") + testCase.phase, std::string("B ") + testCase.phase}));

        // The passing probe sits in two containers at once here, which addThing accepts, as its
        // check for repeats concerns one container. The log was compared before this, so the extra
        // entry does no harm.
        CUIThingContainer passingOnly;
        passingOnly.addThing(&passing);
        EXPECT_TRUE(testCase.run(passingOnly));
        CUIThingContainer empty;
        // With nobody to ask, the result stays true; an empty container must not make its parent's
        // phase fail.
        EXPECT_TRUE(testCase.run(empty));
    }
}

TEST_F(ThingTreeTest, BehavioursAreReachedOncePerPhaseAndPlainThingsOnlyThroughTheThings)
{
    Log log;
    TreeProbeThing thing(log, "T");
    TreeProbeBehavior behavior(log, "B");
    CUIThingContainer container;
    container.addThing(&thing);
    container.addThing(&behavior);
    // A behaviour counts as a thing as well, so two adds give two things and one behaviour.
    EXPECT_EQ(container.getThingCount(), 2U);
    EXPECT_EQ(container.getBehaviorCount(), 1U);

    ConfirmProbe probe;
    container.initialize(CUIConfirmationTokenHandle(new CUIConfirmationToken(&probe)));
    EXPECT_TRUE(container.startOnThread(nullptr));
    container.start();
    // B is in both lists, yet "B initialize" appears once: initialize goes through the things,
    // while startOnThread and start go through the behaviours and so pass T by.
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"T initialize", "B initialize", "B startOnThread", "B start"}));
}

TEST_F(ThingTreeTest, AStepCompletesWhenTheLastChildDropsItsCopy)
{
    Log log;
    TreeProbeThing first(log, "A");
    TreeProbeThing second(log, "B");
    first.keepHandle = true;
    second.keepHandle = true;
    CUIThingContainer container;
    container.addThing(&first);
    container.addThing(&second);

    ConfirmProbe probe;
    // Once this statement ends, the container's own copies are gone and the two kept by the probes
    // remain, so the step is still open.
    container.initialize(CUIConfirmationTokenHandle(new CUIConfirmationToken(&probe)));
    EXPECT_EQ(probe.done, 0);
    // Dropped in the reverse of the order in which they were handed out: two copies become one and
    // nothing is reported. Completion depends on the count reaching zero, not on which child is
    // last.
    second.kept.reset();
    EXPECT_EQ(probe.done, 0);
    first.kept.reset();
    EXPECT_EQ(probe.done, 1);

    CUIThingContainer empty;
    // No child takes a copy, so this step completes within the call and the running total goes
    // from 1 to 2.
    empty.deInitialize(CUIConfirmationTokenHandle(new CUIConfirmationToken(&probe)));
    EXPECT_EQ(probe.done, 2);
}

TEST_F(ThingTreeTest, TerminateEmptiesTheContainerForReuse)
{
    Log log;
    TreeProbeBehavior behavior(log, "B");
    CUIThingContainer container;
    container.addThing(&behavior);
    container.terminate();
    EXPECT_EQ(container.getThingCount(), 0U);
    EXPECT_EQ(container.getBehaviorCount(), 0U);
    // Nobody is left to hear this start. The log shows a single "B start", which comes from the
    // call after the behaviour is added again.
    container.start();
    container.addThing(&behavior); // not a second add any more
    container.start();
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"B terminate", "B start"}));
}

TEST_F(ThingTreeDeathTest, ANullOrRepeatedChildStopsTheProgram)
{
    Log log;
    TreeProbeThing thing(log, "A");
    CUIThingContainer container;
    // The numbers 37 and 52 in these checks are matched against the position printed in the
    // assertion report, so moving the checks within CUIThingContainer.cpp means updating them
    // here.
    EXPECT_DEATH(container.addThing(nullptr), uicitest::uiciAssertionAt("CUIThingContainer", 37));
    // EXPECT_DEATH runs its statement in a child process, so the container in this process is
    // still empty and this is a first, valid add.
    container.addThing(&thing);
    EXPECT_DEATH(container.addThing(&thing), uicitest::uiciAssertionAt("CUIThingContainer", 52));
}

// ---- actions ----------------------------------------------------------------------------------

// Notes each execution as "<name> <argument>" and its destruction as "<name> deleted".
class TreeProbeAction : public UICI::IUIAction {
public:
    TreeProbeAction(Log& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    // Makes deletion visible in the log, so the tests can tell exactly when the last reference
    // went. The log must therefore outlive whatever holds the action.
    ~TreeProbeAction() override { m_log.note(m_name + " deleted"); }
    // The cast cuts the fraction off and keeps the entries short: 7.0F is noted as "7", not
    // "7.000000".
    void execute(float argument) override { m_log.note(m_name + " " + std::to_string(static_cast<int>(argument))); }

private:
    Log& m_log;
    std::string m_name;
};

TEST_F(ThingTreeTest, AWidgetRunsAnActionWithZero)
{
    Log log;
    auto* action = new TreeProbeAction(log, "A");
    action->addRef();
    // The address belongs to no real widget, so run must not dereference it. The widget is just
    // the trigger, and execute receives 0.
    action->run(reinterpret_cast<UIF::CUIFWidget*>(0x1000));
    // Gives back the only reference, which deletes the action; the pointer is dangling from here
    // on.
    action->release();
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"A 0", "A deleted"}));
}

TEST_F(ThingTreeTest, AnActionContainerRunsEachActionOnceInOrderAndHoldsOneReference)
{
    Log log;
    auto* first = new TreeProbeAction(log, "A");
    auto* second = new TreeProbeAction(log, "B");
    CUIActionContainer container;
    container.addAction(first);
    container.addAction(second);
    // The repeat is ignored rather than stopping the program, unlike a repeated child in a thing
    // container. It takes no second reference either: the count below stays at 1.
    container.addAction(first);
    EXPECT_EQ(container.getActionCount(), 2U);
    EXPECT_EQ(first->getCount(), 1);
    container.execute(7.0F);
    container.run(nullptr);
    // Compared while the container is still alive; its destructor releases both actions afterwards
    // and adds their "deleted" entries.
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"A 7", "B 7", "A 0", "B 0"}));
}

TEST_F(ThingTreeTest, AnActionContainerOutlivesItsLastReferenceAndReleasesItsActions)
{
    Log log;
    // The container lives on the stack, so reaching zero references must not make it delete
    // itself. The count goes 1 with create, 2 with addRef, 1 with release and 0 with terminate.
    CUIActionContainer container;
    container.addAction(new TreeProbeAction(log, "A"));
    // The tree's create holds the container; a widget holds it too.
    EXPECT_TRUE(container.create());
    container.addRef();
    container.release();
    // One reference is left, so the action has to be still held.
    EXPECT_TRUE(log.entries().empty());
    container.terminate(); // the last reference
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"A deleted"}));
    EXPECT_EQ(container.getActionCount(), 0U);

    // Still usable, and its destructor releases what it holds then.
    container.addAction(new TreeProbeAction(log, "B"));
    container.execute(1.0F);
    // B is deleted when the container leaves scope, after this check. The log is declared first so
    // that it is still there to take that entry.
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"A deleted", "B 1"}));
}

TEST_F(ThingTreeTest, AnActionContainerOnTheHeapIsDeletedByItsOwner)
{
    Log log;
    auto* container = new CUIActionContainer;
    UICI::IUIThing* asThing = container;
    container->addAction(new TreeProbeAction(log, "A"));
    // Deleting through the thing base relies on its virtual destructor to reach the container's
    // own, which releases the action. No reference was ever taken on the container, so plain
    // deletion is the right end for it.
    delete asThing;
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"A deleted"}));
}

TEST_F(ThingTreeDeathTest, ANullActionStopsTheProgram)
{
    CUIActionContainer container;
    // As with the thing container, 40 is the position of the check in CUIActionContainer.cpp and
    // has to follow it when it moves.
    EXPECT_DEATH(container.addAction(nullptr), uicitest::uiciAssertionAt("CUIActionContainer", 40));
}

} // namespace
