// The manager "CSI" through its life-cycle steps on its own thread: the interpreter made at
// creation, its ports needing a serial-protocol manager, both statecharts started at
// initialisation, serving stopped when the termination is prepared, and the interpreter deleted
// at the end.
#include "commands/CSI/CCommandScriptInterpreterMGR.h"

#include "commands/CSI/CCommandScriptInterpreter.h"
#include "commands/CSI/CScriptVariableHandler.h"
#include "commands/CSI/tests/CsiTestSupport.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/SYMI/IManagerCB.h"
#include "framework/testsupport/StepRecorder.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using StepCallback = kvdtest::StepRecorder;

class CsiManager : public cmditest::Framework {};

TEST_F(CsiManager, StepsMakeStartStopAndDeleteTheInterpreter)
{
    auto manager = std::make_unique<CSI::CCommandScriptInterpreterMGR>();
    EXPECT_STREQ(manager->getName(), "CSI");
    EXPECT_EQ(manager->getDefaultPriority(), 19u);
    manager->registerAtThreadManager();
    FwThread* thread = manager->getThread();
    StepCallback steps;

    bool resolved = true;
    ASSERT_TRUE(runOn(thread, [&] {
        manager->doCreateSubSystem();
        EXPECT_TRUE(manager->doReadConfiguration());
        // No serial-protocol manager is published here: the ports cannot open.
        resolved = manager->doResolveRelations();
        manager->doInitialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&steps)));
    }));
    EXPECT_FALSE(resolved);
    EXPECT_EQ(steps.done, 1);
    EXPECT_EQ(steps.failed, 0);
    CSI::CCommandScriptInterpreter* interpreter = manager->getInterpreter();
    ASSERT_NE(interpreter, nullptr);
    EXPECT_EQ(interpreter->getThread(), thread);
    EXPECT_EQ(interpreter->getVariableHandler().getThread(), thread);
    EXPECT_TRUE(interpreter->isBehaviorStarted());
    EXPECT_TRUE(interpreter->getVariableHandler().isBehaviorStarted());

    // The ports the manager would open, on a link of the test's own.
    auto link = std::make_unique<SPDS::CInProcessProtokollMGR>();
    ASSERT_TRUE(runOn(thread, [&] { EXPECT_TRUE(interpreter->openPorts(*link)); }));
    SPDS::CInProcessPort* scripts = link->findPort(2);
    ASSERT_NE(scripts, nullptr);
    ASSERT_NE(link->findPort(22), nullptr);

    ASSERT_TRUE(runOn(thread, [&] {
        manager->doPrepareTerminate(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&steps)));
    }));
    EXPECT_EQ(steps.done, 2);
    ASSERT_TRUE(drain(thread));
    scripts->pushReceived(csitest::frame(csitest::script("")));
    ASSERT_TRUE(drain(thread));
    EXPECT_TRUE(scripts->takeSentMessages().empty()) << "a prepared interpreter serves nothing";

    // The unpublished link goes first and cuts the ports off; the interpreter releases them.
    link.reset();
    ASSERT_TRUE(runOn(thread, [&] { manager->doTerminate(); }));
    EXPECT_EQ(manager->getInterpreter(), nullptr);
    manager.reset();
}

} // namespace
