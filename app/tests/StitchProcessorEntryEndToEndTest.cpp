// The stitch-pattern processor's entry after the real start-up, run in this process: the manager
// that the start-up registered hands out the facade, which answers the machine's parameters and
// hands out commands, and a processing error travels through the machine's error handler to the
// exception manager. The test asks the facade on the sewing controller's thread, which uses it.
#include "app/MachineRootSetup.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/ProgramInThisProcess.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "platform/testsupport/BuildPaths.h"
#include "platform/testsupport/WaitUntil.h"
#include "sewing_controller/SWCI/ISewingControllerMGR.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"
#include "stitch_processor/USPI/IUniversalSewingProcessorMGR.h"
#include "stitch_processor/USPI/IUspDualLayeredCommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

TEST(StitchProcessorEntryEndToEnd, TheRegisteredFacadeAnswersParametersHandsOutCommandsAndReportsErrors)
{
    apptest::TemporaryFolder folder("kvd-usp");
    const std::string root = folder / "machine";
    std::string error;
    ASSERT_TRUE(APP::prepareMachineRoot(root, kvdtest::factoryDataDir(), error)) << error;

    apptest::ProgramInThisProcess program(root);
    // The initial setup stays open, so that the sewing UI selects no stitch: the combination
    // stays empty.
    ASSERT_TRUE(program.reachedSewing(false)) << program.output();
    USPI::IUniversalSewingProcessorMGR* manager = USPI::IUniversalSewingProcessorMGR::getInstance();
    ASSERT_NE(manager, nullptr);
    USPI::IUniversalSewingProcessor* facade = manager->getUniversalSewingProcessor();
    ASSERT_NE(facade, nullptr);
    // The sewing controller uses the facade on its own thread (it enters the combination mode as
    // Sewing starts): the test asks it there too.
    SWCI::ISewingControllerMGR* controller = SWCI::ISewingControllerMGR::getInstance();
    ASSERT_NE(controller, nullptr);
    const auto onControllerThread = [&](std::function<void()> function) {
        return program.onThread(controller->getThread(), std::move(function));
    };

    ASSERT_TRUE(onControllerThread([&] {
        EXPECT_TRUE(facade->isCombinationEmpty());
        USPI::DualLayeredCommandPtr command;
        for (int stitch = 0; stitch < 2; ++stitch) {
            command = facade->getNextUspDualLayeredCommand(command);
            ASSERT_FALSE(command.isNull());
            EXPECT_EQ(command->getCommandType(), USPI::IUspDualLayeredCommand::eSewDualLayered);
            EXPECT_EQ(command->getFabricFeedY(), 0.0);
        }
        // SEW_MACHINE_RANGE_X, a machine default.
        const PARI::ParameterConstPtr range = facade->getControlInput(196, -1, -1, -1);
        ASSERT_FALSE(range.isNull());
        EXPECT_EQ(range->getMinValue()->getFloat(), -4.5f);
    }));

    // SEW_SCALE_MEASURE_Y, which the segments take from its last announced value, comes with the
    // fabric feed's factory set.
    EXPECT_TRUE(kvdtest::waitUntil([] {
        const PARI::ParameterConstPtr measure = PARI::CMsgPARParameterChanged::getParameter(227);
        return PARI::CParameter::hasValue(measure, PARI::CParameter::eTemporaryLayer, true) &&
               measure->getValue(PARI::CParameter::eTemporaryLayer, true)->getFloat() == 6.0f;
    }));

    ASSERT_TRUE(onControllerThread([&] { EXPECT_FALSE(facade->process(true)); }));
    const std::string reported = " Info: USP Error - Invalid request, because the processor is not initialized (no "
                                 "valid combination!?)  Info: CProcessor::process()";
    EXPECT_TRUE(kvdtest::waitUntil([&] { return program.output().find(reported) != std::string::npos; }))
        << program.output();
    EXPECT_EQ(program.stop(), 0);
}
