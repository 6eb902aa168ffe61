// A parameter change from the PC reaches the stitch processor and comes back published, in the
// real program: once the sewing controller sews and has subscribed to the bus, a change request of
// SEW_BALANCE_X on the parameter protocol (port 1) goes through the operation registry's generic
// in-operation into the processor's control link; the processor reports the changed link, and the
// balance's out-operation publishes the processor's value, which the PC's subscription receives.
// FIXME: disabled until the program sews a combination whose elements link SEW_BALANCE_X: the
// machine now starts with the straight stitch of "Practical", but no factory stitch has a
// SEW_BALANCE_X property, so nothing links it and the processor refuses the value; the balance's
// out-operation also publishes only with a fabric feed X, which the machine lacks.
#include "app/tests/AppTestSupport.h"
#include "app/tests/PublishedValues.h"
#include "app/tests/RunningProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace {

using namespace std::chrono_literals;
using apptest::RunningProgram;

constexpr std::int32_t kBalanceX = 12; // SEW_BALANCE_X

std::string changeRequest(std::int32_t id, std::int32_t value)
{
    pclink::ValueWriter writer;
    writer.i32(3);
    writer.i32(id);
    writer.i32(value);
    return writer.bytes();
}

TEST(OperationsEndToEnd, DISABLED_ABalanceChangeFromThePcReachesTheProcessorAndComesBackPublished)
{
    apptest::TemporaryFolder folder;
    RunningProgram program{folder / "machine", {"--trace", "SWC=Info"}};
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.waitForOutput("CSewingController::setMsgBusAllowed( true )  end", 60s)) << program.output();
    ASSERT_TRUE(program.waitForOutput("CSwcStitchSelection: \"Straight stitch\" of \"Practical\"", 60s))
        << program.output();
    ASSERT_TRUE(apptest::subscribeParameter(program.pc, kBalanceX));

    ASSERT_TRUE(program.pc.send(apptest::kParameterProtocolPort, changeRequest(kBalanceX, 1)));
    std::optional<double> published = apptest::waitForPublishedValue(program.pc, kBalanceX, 0.99, 1.01, 20s);
    ASSERT_TRUE(published.has_value()) << program.output();
    EXPECT_NEAR(*published, 1.0, 0.01);
    EXPECT_EQ(program.output().find("setControlLinkValue( SEW_BALANCE_X ) failed"), std::string::npos)
        << program.output();
    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

} // namespace
