// The processor's entry as the sewing controller uses it, with a test double in the controller's
// place: it takes the facade from the registered manager, registers its callback and its two
// observers, reads machine parameters and pulls commands; an error of the processor reaches the
// machine's error handler.
#include "stitch_processor/USP/processor/CUniversalSewingProcessorMGR.h"

#include "framework/testsupport/TraceCapture.h"
#include "stitch_processor/USP/supply/CDov2003StitchManager.h"
#include "stitch_processor/USP/processor/CProcessor.h"
#include "stitch_processor/USP/processor/CUspManager.h"
#include "stitch_processor/USP/tests/EntryTestDoubles.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"
#include "stitch_processor/USPI/IUniversalSewingProcessorMGR.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes the facade once and keeps it, as the sewing controller does.
class SewingControllerDouble {
public:
    // A manager must already be registered, since the facade is taken from it. The callback and
    // observers are passed as plain addresses of members, which are fully made before this body
    // runs.
    SewingControllerDouble()
    {
        USPI::IUniversalSewingProcessorMGR* manager = USPI::IUniversalSewingProcessorMGR::getInstance();
        EXPECT_NE(manager, nullptr);
        facade = manager->getUniversalSewingProcessor();
        facade->registerUserCB(&callback);
        facade->registerControlInputObserver(&controlInputs);
        facade->registerStateOutputObserver(&stateOutputs);
    }
    // The facade is not owned and may outlive this object, so the three addresses are withdrawn
    // here while the members they point to still exist.
    ~SewingControllerDouble()
    {
        facade->unregisterControlInputObserver(&controlInputs);
        facade->unregisterStateOutputObserver(&stateOutputs);
        facade->unregisterUserCB(&callback);
    }

    // The next command, as the controller asks for it before every stitch.
    USPI::DualLayeredCommandPtr pull()
    {
        // The question is asked before each pull and only counted. An empty combination doesn't
        // keep the command from being requested.
        if (facade->isCombinationEmpty()) {
            ++emptyAnswers;
        }
        // The command of the pull before is passed in with the request. On the first pull it is
        // null.
        current = facade->getNextUspDualLayeredCommand(current);
        return current;
    }

    // The log is declared before the three doubles that are given it, so it is made before them
    // and destroyed after them.
    entrytest::CallLog log;
    entrytest::RecordingUserCB callback{log};
    entrytest::RecordingObserver controlInputs{log, "inputs"};
    entrytest::RecordingObserver stateOutputs{log, "outputs"};
    USPI::IUniversalSewingProcessor* facade = nullptr;
    USPI::DualLayeredCommandPtr current;
    int emptyAnswers = 0;
};

class ProcessorEntry : public ::testing::Test {
protected:
    // The manager has to be registered before a SewingControllerDouble is made, because that takes
    // its facade from it. setInstance() accepts no second manager, as the last test shows.
    ProcessorEntry() { USPI::IUniversalSewingProcessorMGR::setInstance(new USP::CUniversalSewingProcessorMGR); }
};

TEST_F(ProcessorEntry, TheControllerRegistersItselfAndPullsCommandsThatMoveNothing)
{
    SewingControllerDouble controller;
    // The cast is unchecked and relies on the manager handing out a CProcessor.
    auto* processor = static_cast<USP::CProcessor*>(USP::CUspManager::instance()->getProcessor());
    EXPECT_EQ(processor->getControlInputObservers(),
              std::vector<USP::IProcessor::Observer*>{&controller.controlInputs});
    EXPECT_EQ(processor->getStateOutputObservers(), std::vector<USP::IProcessor::Observer*>{&controller.stateOutputs});
    // A registration repeated by the controller's set-up leaves each observer listed once.
    controller.facade->registerControlInputObserver(&controller.controlInputs);
    EXPECT_EQ(processor->getControlInputObservers().size(), 1u);

    // No combination has been loaded, yet each pull must give a real command: a sewing one whose Y
    // feed is zero.
    for (int stitch = 0; stitch < 3; ++stitch) {
        const USPI::DualLayeredCommandPtr command = controller.pull();
        ASSERT_FALSE(command.isNull());
        EXPECT_EQ(command->getCommandType(), USPI::IUspDualLayeredCommand::eSewDualLayered);
        EXPECT_EQ(command->getFabricFeedY(), 0.0);
    }
    EXPECT_EQ(controller.emptyAnswers, 3);
}

TEST_F(ProcessorEntry, ReadsTheMachinesParametersCombinationWideAndNoneAtAnElementWithoutCombination)
{
    SewingControllerDouble controller;
    // Three times -1 asks for the parameter of the combination as a whole. An index of 0 asks for
    // an element, and without a combination there is none to answer, so the result below is null.
    const PARI::ParameterConstPtr range = controller.facade->getControlInput(196, -1, -1, -1);
    ASSERT_FALSE(range.isNull());
    EXPECT_EQ(range->getMaxValue()->getFloat(), 4.5f);
    // The pointers are compared, not the values: both ways of asking must lead to the same
    // parameter object.
    EXPECT_EQ(controller.facade->getParameter(196).get(), range.get());
    EXPECT_TRUE(controller.facade->getControlInput(196, 0, -1, -1).isNull());
    const PARI::ParameterConstPtr patternIndex = controller.facade->getStateOutput(69, -1, -1, -1);
    ASSERT_FALSE(patternIndex.isNull());
    EXPECT_EQ(patternIndex->getValue(PARI::CParameter::eDefaultLayer, false)->getLong(), -1);
    // The same id was just found among the state outputs. Control inputs are looked up separately,
    // so it is unknown there.
    EXPECT_TRUE(controller.facade->getControlInput(69, -1, -1, -1).isNull());
}

TEST_F(ProcessorEntry, AProcessingErrorReachesTheMachinesErrorHandler)
{
    SewingControllerDouble controller;
    // The capture starts after the controller has registered, so the text comes from the failing
    // call and not from the set-up.
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    EXPECT_FALSE(controller.facade->process(true));
    EXPECT_NE(trace.text().find("USP/Error/Default>  USP-Error: USP Error - Invalid request, because the processor is "
                                "not initialized (no valid combination!?)  Info: CProcessor::process()"),
              std::string::npos)
        << trace.text();
    EXPECT_FALSE(controller.facade->rewind(0, 0, 0));
    std::string title;
    // The call reports failure but still fills the string, so a caller that shows the title has a
    // text either way.
    EXPECT_FALSE(controller.facade->getCombinationTitle(title));
    EXPECT_EQ(title, "no combination loaded....");
}

TEST_F(ProcessorEntry, TheFacadeAnswersTheStitchManagersSewingMode)
{
    SewingControllerDouble controller;
    EXPECT_TRUE(controller.facade->isSingleMode()) << "the single mode at start";
    controller.facade->enterCombiMode();
    EXPECT_FALSE(controller.facade->isSingleMode());
    // Entering the mode a second time must leave it on, which a mere toggle would not do.
    controller.facade->enterCombiMode();
    EXPECT_FALSE(controller.facade->isSingleMode());
    controller.facade->enterSingleMode();
    EXPECT_TRUE(controller.facade->isSingleMode());
}

TEST_F(ProcessorEntry, TheStitchManagerFindsACallbackRegisteredAfterItWasMade)
{
    USP::IStitchManager* stitches = USP::CDov2003StitchManager::existingInstance();
    ASSERT_NE(stitches, nullptr);
    // No callback is registered yet, so this notification has no receiver and must simply return.
    stitches->notifyCombinationChanged();
    {
        SewingControllerDouble controller;
        stitches->notifyCombinationChanged();
        // A single entry shows that the callback was found at the time of the call, though the
        // stitch manager existed before it.
        EXPECT_EQ(controller.log.take(), std::vector<std::string>{"user.combinationChanged"});
        EXPECT_EQ(stitches->getItsIUniversalSewingProcessorUserCB(), &controller.callback);
    }
    // The controller's destructor has unregistered the callback. The pointer must be null by now,
    // or the notification below would reach an object that is gone.
    EXPECT_EQ(stitches->getItsIUniversalSewingProcessorUserCB(), nullptr);
    stitches->notifyCombinationChanged();
}

// This test uses no fixture, because ProcessorEntry would register a manager beforehand.
// EXPECT_DEATH runs its statement in a child process, so the manager registered in the second
// block doesn't remain in this one.
TEST(IUniversalSewingProcessorMGRDeathTest, RefusesANullOrASecondManager)
{
    EXPECT_DEATH(USPI::IUniversalSewingProcessorMGR::setInstance(nullptr), "Assertion failed");
    EXPECT_DEATH(
        {
            USPI::IUniversalSewingProcessorMGR::setInstance(new USP::CUniversalSewingProcessorMGR);
            USPI::IUniversalSewingProcessorMGR::setInstance(new USP::CUniversalSewingProcessorMGR);
        },
        "Assertion failed");
}

} // namespace
