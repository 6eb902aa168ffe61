// The road of a parameter change through the real controller core, on its thread with the scripted
// processor: once the controller lets the bus in (its bus client subscribes), a change request
// reaches the processor's control link through the operation registry, and the processor's report
// of the changed link comes back as a published parameter; when the bus is shut again, requests
// pass the registry by.
#include "sewing_controller/SWC/CSewingController.h"
#include "sewing_controller/SWC/CSwcOperations.h"
#include "sewing_controller/SWC/tests/SwcCoreTestSupport.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CVariant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using RoadLines = std::vector<std::string>;

constexpr std::uint16_t kBalanceY = 13; // SEW_BALANCE_Y

class SwcOperationRoad : public swctest::SwcCoreTest {
protected:
    void SetUp() override
    {
        swctest::SwcCoreTest::SetUp();
        ASSERT_TRUE(build());
        balance = makeOn<swctest::CoreParameterRecorder>(thread, &wire, std::vector<std::uint16_t>{kBalanceY});
        on([&] { controller->prepareSewingMode(); });
        wireAfterTick();
    }
    void TearDown() override
    {
        balance.reset();
        swctest::SwcCoreTest::TearDown();
    }
    // Asks for the balance through a change-request message, as the PC link or the screen does.
    void requestBalance(float value)
    {
        on([&] {
            PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender().send(
                swctest::coreParameter(kBalanceY, new PARI::CVariant(value)));
        });
        drain();
    }
    // "<id>=<value> <layer>" of each control-link write of the id, taken.
    RoadLines takeWritesOf(std::uint16_t id)
    {
        RoadLines lines;
        for (const auto& write : processor->writes) {
            if (write.parameter->getId() == id) {
                lines.push_back(std::to_string(id) + "=" +
                                swctest::number(write.parameter->getValue(PARI::CParameter::eTemporaryLayer, true)->getFloat()) +
                                " " + std::to_string(write.layer));
            }
        }
        processor->writes.clear();
        return lines;
    }

    msgitest::OnThreadPtr<swctest::CoreParameterRecorder> balance;
};

TEST_F(SwcOperationRoad, ARequestReachesTheProcessorOnlyWhileTheBusIsInAndItsReportIsPublished)
{
    requestBalance(0.5f);
    EXPECT_EQ(takeWritesOf(kBalanceY), RoadLines{}) << "the bus is not in yet";

    on([&] { controller->setMsgBusAllowed(true); });
    requestBalance(0.5f);
    EXPECT_EQ(takeWritesOf(kBalanceY), RoadLines{"13=0.5 2"});

    // The processor takes the value and reports the changed control link.
    processor->setControlLink(swctest::makeParameter(kBalanceY, 0.5f, -2.0f, 2.0f));
    on([&] { controller->getItsCSwcOperations()->onCLChangeValue(kBalanceY); });
    const RoadLines published = wireAfterTick();
    EXPECT_NE(std::find(published.begin(), published.end(), "13=0.5"), published.end()) << ::testing::PrintToString(published);

    on([&] { controller->setMsgBusAllowed(false); });
    requestBalance(1.0f);
    EXPECT_EQ(takeWritesOf(kBalanceY), RoadLines{}) << "the bus is out again";
}

} // namespace
