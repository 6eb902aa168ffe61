// A parameter change from the PC reaches the stitch processor and comes back published, in the
// real program: once the sewing controller sews and has subscribed to the bus, a change request of
// SEW_BALANCE_X on the parameter protocol (port 1) goes through the operation registry's generic
// in-operation into the balance link of the straight stitch; the processor reports the changed link,
// and the balance's out-operation publishes the processor's value, which the PC's subscription
// receives. The balance across the feed is published only on a machine with a fabric feed X, and
// the machine has none of its own: the PC stands in for one by registering the feed's set-point
// message on the message gateway (port 5), which makes the sewing controller's fabric-feed-X axis
// available.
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
using apptest::changeRequest;
using apptest::kGatewayForwardPort;
using apptest::RunningProgram;

constexpr std::int32_t kBalanceX = 12; // SEW_BALANCE_X

// The first value published for the balance within [low, high] after the change request, which is
// sent again until one comes: the PC's registration of the fabric feed X on the gateway and its
// subscription travel on other ports, and a change that the processor takes before both are in
// place is not published.
std::optional<double> changeUntilPublished(RunningProgram& program, std::int32_t value, double low, double high)
{
    std::optional<double> published;
    for (int attempt = 0; attempt < 10 && !(published && *published >= low && *published <= high); ++attempt) {
        if (!program.pc.send(apptest::kParameterProtocolPort, changeRequest(kBalanceX, value))) {
            return std::nullopt;
        }
        published = apptest::waitForPublishedValue(program.pc, kBalanceX, low, high, 3s);
    }
    return published;
}

TEST(OperationsEndToEnd, ABalanceChangeFromThePcReachesTheProcessorAndComesBackPublished)
{
    apptest::TemporaryFolder folder;
    RunningProgram program{folder / "machine", {"--trace", "SWC=Info"}};
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.waitForOutput("CSewingController::setMsgBusAllowed( true )  end", 60s)) << program.output();
    ASSERT_TRUE(program.waitForOutput(apptest::loadedStitch("Straight stitch"), 60s)) << program.output();
    ASSERT_TRUE(program.pc.sendText(
        kGatewayForwardPort, "<Register> 1 </Register>\r\n<MessageName> \"CMsgFFXSetWorkFeedMm\" </MessageName>\r\n"));
    ASSERT_TRUE(apptest::subscribeParameter(program.pc, kBalanceX));

    // The protocol carries whole numbers: 1 is held to the link's maximum of 0.5, and a change back
    // to 0 comes back as 0.
    std::optional<double> published = changeUntilPublished(program, 1, 0.49, 0.51);
    ASSERT_TRUE(published.has_value()) << program.output();
    EXPECT_NEAR(*published, 0.5, 0.001) << program.output();
    ASSERT_TRUE(program.pc.send(apptest::kParameterProtocolPort, changeRequest(kBalanceX, 0)));
    published = apptest::waitForPublishedValue(program.pc, kBalanceX, -0.001, 0.001, 20s);
    ASSERT_TRUE(published.has_value()) << program.output();
    EXPECT_NEAR(*published, 0.0, 0.001) << program.output();

    EXPECT_EQ(program.output().find("setControlLinkValue( SEW_BALANCE_X ) failed"), std::string::npos)
        << program.output();
    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

} // namespace
