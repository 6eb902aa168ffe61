// The sewing controller's side of the stitch supply after the real start-up, run in this process:
// the sewing controller's generators feed the processor's command supplier, and the generators'
// notices reach the controller core through its processor callback. The test thread stands in
// for the sewing controller: it registers the controller's callback on a recording core, gives
// the processor a combination built in code (as the stitch manager will), and pulls dual-layered
// commands through the registered facade: regular stitches, an update after a parameter change,
// and a back-stepping run that retraces and restores the seam. The processor is not shared between
// threads: the program's own sewing controller uses it on its thread, so the test's work runs there.
#include "app/MachineRootSetup.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/ProgramInThisProcess.h"
#include "app/tests/SewingProcessorInThisProcess.h"
#include "framework/statecharts/testsupport/FwThreadRunners.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "platform/testsupport/BuildPaths.h"
#include "sewing_controller/SWC/core/CSewingControllerCB.h"
#include "sewing_controller/SWC/road/CSwcCommandSupplier.h"
#include "sewing_controller/SWC/road/CSwcCommandSupplierAddOnStitches.h"
#include "sewing_controller/SWC/road/CSwcCommandSupplierTieUpStitches.h"
#include "sewing_controller/testsupport/RecordingSewingController.h"
#include "stitch_processor/USP/commands/CDov2003CommandSupplier.h"
#include "stitch_processor/USP/processor/CUspManager.h"
#include "stitch_processor/USP/operands/IOperand.h"
#include "stitch_processor/USP/processor/IProcessor.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"
#include "stitch_processor/USPI/IUspDualLayeredCommand.h"
#include "stitch_processor/testsupport/ElementTreeBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

bool contains(const std::vector<std::string>& calls, const std::string& call)
{
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// SEW_BACK_STEPPING switched through the facade, then the supplier told of it.
void switchBackStepping(USPI::IUniversalSewingProcessor* facade, bool on)
{
    const PARI::ParameterConstPtr value(new PARI::CParameter(319, PARI::VariantPtr(new PARI::CVariant(on))));
    ASSERT_TRUE(facade->setControlLinkValue(value, nullptr, false, false, false, 2));
    facade->applyCommandMode(319);
}

void pullStitches(USPI::IUniversalSewingProcessor* facade, swctest::RecordingSewingController& core);

TEST(CommandSupplyEndToEnd, TheFacadeHandsOutStitchesAnUpdateAndABackSteppingRunOfACombination)
{
    apptest::TemporaryFolder folder("kvd-supply");
    const std::string root = folder / "machine";
    std::string error;
    ASSERT_TRUE(APP::prepareMachineRoot(root, kvdtest::factoryDataDir(), error)) << error;

    apptest::ProgramInThisProcess program(root);
    ASSERT_TRUE(program.reachedSewing()) << program.output();
    apptest::SewingProcessor processor;
    ASSERT_TRUE(apptest::waitForSewingProcessor(program, processor));
    USPI::IUniversalSewingProcessor* facade = processor.facade;
    FwThread* sewingThread = processor.thread;

    swctest::RecordingSewingController core;
    fwtest::ThreadRunners runners;
    ASSERT_TRUE(runners.runOn(
        sewingThread, [&] { pullStitches(facade, core); }, std::chrono::seconds(120)));
    EXPECT_EQ(program.stop(), 0);
    runners.clear();
}

void pullStitches(USPI::IUniversalSewingProcessor* facade, swctest::RecordingSewingController& core)
{
    SWC::CSewingControllerCB callback(&core);
    facade->registerUserCB(&callback);
    // The sewing controller hands its generators over when it is made; where the program has not
    // made it, the test does so in its place.
    if (SWC::CSwcCommandSupplier::getInstance()->getCoordDistributorCB() == nullptr) {
        USP::CDov2003CommandSupplier::attachGenerators(SWC::CSwcCommandSupplier::getInstance(),
                                                       SWC::CSwcCommandSupplierAddOnStitches::getInstance(),
                                                       SWC::CSwcCommandSupplierTieUpStitches::getInstance());
    }

    // One pattern of one segment: each stitch after the first feeds its own Y.
    const usptest::SegmentLists segment{{0.0f, 0.5f, -0.5f, 0.5f, -0.5f, 0.5f, -0.5f},
                                        {0.0f, 1.0f, 2.0f, 3.0f, 1.5f, 2.5f, 0.5f}};
    ASSERT_TRUE(USP::CUspManager::instance()->getProcessor()->setCombination(
        usptest::makeTree({usptest::PatternLists{{segment}}})));
    ASSERT_TRUE(facade->process(true));
    ASSERT_TRUE(facade->rewind(-1, -1, -1));
    facade->moveCommandCursor(0, true); // regular sewing, the history filled from the pattern

    USPI::DualLayeredCommandPtr current =
        facade->getNewUspDualLayeredCommand(USPI::IUspDualLayeredCommand::eSewDualLayered, 0.0, 0.0, 0.0, 0.0);
    for (double feedY : {1.0, 2.0, 3.0}) {
        current = facade->getNextUspDualLayeredCommand(current);
        ASSERT_FALSE(current.isNull());
        EXPECT_EQ(current->getCommandType(), USPI::IUspDualLayeredCommand::eSewDualLayered);
        EXPECT_DOUBLE_EQ(current->getFabricFeedY(), feedY);
    }

    // A parameter changed while sewing: the commands around the position come again.
    USPI::DualLayeredCommandPtr updated;
    USPI::DualLayeredCommandPtr next;
    facade->getBoundaryCommands(updated, next, false, current, 12);
    ASSERT_FALSE(updated.isNull());
    ASSERT_FALSE(next.isNull());
    core.take();

    // Back-stepping: the seam is retraced with negated feeds, then restored forwards.
    switchBackStepping(facade, true);
    std::vector<std::string> calls = core.take();
    EXPECT_TRUE(contains(calls, "publishParameterChanged SEW_BACK_STEPPING_MODE"));
    EXPECT_TRUE(contains(calls, "applyDeclutchDemand"));
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        current = facade->getNextUspDualLayeredCommand(current);
        ASSERT_FALSE(current.isNull());
        EXPECT_LT(current->getFabricFeedY(), 0.0);
    }
    switchBackStepping(facade, false);
    calls = core.take();
    EXPECT_TRUE(contains(calls, "publishParameterChanged SEW_BACK_STEPPING_MODE"));
    EXPECT_TRUE(contains(calls, "requestParameterChange 319 0"));
    for (int step = 0; step < 8 && !contains(core.calls, "restoreDeclutch"); ++step) {
        SCOPED_TRACE(step);
        current = facade->getNextUspDualLayeredCommand(current);
        ASSERT_FALSE(current.isNull());
        EXPECT_GT(current->getFabricFeedY(), 0.0);
    }
    EXPECT_TRUE(contains(core.take(), "restoreDeclutch")) << "back to regular sewing";
    EXPECT_TRUE(SWC::CSwcCommandSupplier::getInstance()->isRegularSewing());

    facade->unregisterUserCB(&callback);
}

} // namespace
