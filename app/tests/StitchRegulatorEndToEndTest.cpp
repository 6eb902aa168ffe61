// The stitch regulator in the running program with the emulated foot of the factory network: the
// foot attached from the control window is found by the regulator's polling, initialised and
// published, and the mode master switches to the stitch-regulator sewing mode; detached, the foot
// is reported missing and the machine returns to Sewing.
#include "app/tests/RunningProgram.h"
#include "app/tests/TemporaryFolder.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <string>

namespace {

using namespace std::chrono_literals;
using apptest::RunningProgram;

class StitchRegulatorEndToEnd : public ::testing::Test {
protected:
    // The operator moves an item of the control window.
    void setItem(const char* item, int value)
    {
        ASSERT_TRUE(program.pc.sendText(apptest::kGatewaySendPort, apptest::controlWindowChange(item, value)));
    }

    apptest::TemporaryFolder folder;
    RunningProgram program{folder / "machine", {"--trace", "ASLJQV=Info", "--trace", "MAC=Info"}};
};

TEST_F(StitchRegulatorEndToEnd, AnAttachedFootSwitchesToRegulatedSewingAndItsRemovalBackToSewing)
{
    ASSERT_TRUE(program.start());
    // Without a foot the regulator polls in vain and reports the foot missing once.
    ASSERT_TRUE(program.waitForOutput(" ZrlFootIsNotAvailable ", 30s)) << program.output();
    EXPECT_EQ(apptest::occurrences(program.output(), " ZrlFootIsAvailable "), 0u);

    setItem("ZrlFootConnected", 1);
    // The next poll finds the application running; the foot is initialised (the factory table
    // wants no update), its service information read, and the mode master switches.
    ASSERT_TRUE(program.waitForOutput(" ZrlFootIsAvailable ", 30s)) << program.output();
    ASSERT_TRUE(program.waitForOutput("Switching to mode 'StitchRegulator::StitchRegulatorZRLSewing'", 60s))
        << program.output();
    ASSERT_TRUE(program.waitForOutput("applicationIsStarted", 30s)) << program.output();
    EXPECT_EQ(apptest::occurrences(program.output(), "Update is necessary"), 0u);

    const std::size_t toSewing = apptest::occurrences(program.output(), "Switching to mode 'Sewing'");
    setItem("ZrlFootConnected", 0);
    ASSERT_TRUE(kvdtest::waitUntil(
        [&] { return apptest::occurrences(program.output(), "Switching to mode 'Sewing'") > toSewing; }, 60s))
        << program.output();
    EXPECT_EQ(apptest::occurrences(program.output(), " ZrlFootIsNotAvailable "), 2u);
    program.expectOrderlyEnd();
}

} // namespace
