// The road of a parameter change through the real controller core, on its thread with the scripted
// processor: once the controller lets the bus in (its bus client subscribes), a change request
// reaches the processor's control link through the operation registry, and the processor's report
// of the changed link comes back as a published parameter; when the bus is shut again, requests
// pass the registry by. A reported scale or offset reaches the thread-tension strategies through
// the sewing worker.
#include "sewing_controller/SWC/core/CSewingController.h"
#include "sewing_controller/SWC/operations/CSwcOperations.h"
#include "sewing_controller/SWC/tests/SwcCoreTestSupport.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CVariant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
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
                lines.push_back(
                    std::to_string(id) + "=" +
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
    EXPECT_NE(std::find(published.begin(), published.end(), "13=0.5"), published.end())
        << ::testing::PrintToString(published);

    on([&] { controller->setMsgBusAllowed(false); });
    requestBalance(1.0f);
    EXPECT_EQ(takeWritesOf(kBalanceY), RoadLines{}) << "the bus is out again";
}

// The practical-stitch shifter writes the pattern's tension from the width the X scale gives; the
// processor's reports of the scale, as at the start of a pattern, go through the controller and
// its sewing worker to the shifter, and nothing reaches the worker's base.
TEST_F(SwcOperationRoad, AReportedScaleReachesTheThreadTensionShifterThroughTheSewingWorker)
{
    constexpr std::uint16_t kThreadTension = 14;    // SEW_THREAD_TENSION
    constexpr std::uint16_t kOffsetX = 214;         // SEW_OFFSET_X
    constexpr std::uint16_t kScaleX = 215;          // SEW_SCALE_X
    constexpr std::uint16_t kTensionStrategy = 391; // SEW_THREAD_TENSION_STRATEGY
    std::map<std::string, std::string> keys = {{"PracticalStitchTTShifterIsEnabled", "1 "},
                                               {"PracticalStitchTTShifterOffsetInterpolated", "1 "}};
    for (int point = 0; point <= 9; ++point) {
        keys["PracticalStitchTTShifterOffsetSB" + std::to_string(point)] = std::to_string(point * 0.1);
    }
    configure(keys);
    processor->setControlLink(swctest::makeParameter(kThreadTension, 0.5f, 0.0f, 1.0f));
    processor->setControlLink(swctest::makeParameter(kScaleX, 1.0f, 0.2f, 2.0f));
    on([&] { controller->selectThreadTensionStrategy(swctest::makeParameter(kTensionStrategy, 2.0f, 0.0f, 10.0f)); });
    const RoadLines chosen = takeWritesOf(kThreadTension);
    ASSERT_FALSE(chosen.empty()) << "the chosen shifter takes the scale in force";
    EXPECT_EQ(chosen.front(), "14=0.9 0");

    struct Case {
        const char* report;
        float scale;
        const char* tension;
    };
    // A width of 9 mm scaled: 4.5 mm and 9 mm; the table gives a tenth per mm.
    const Case cases[] = {{"CLEnterScope", 0.5f, "14=0.45 0"}, {"CLChangeValue", 1.0f, "14=0.9 0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        processor->setControlLink(swctest::makeParameter(kScaleX, c.scale, 0.2f, 2.0f));
        on([&] {
            SWC::CSwcOperations* operations = controller->getItsCSwcOperations();
            if (std::string(c.report) == "CLEnterScope") {
                operations->onCLEnterScope(kScaleX);
            } else {
                operations->onCLChangeValue(kScaleX);
            }
        });
        const RoadLines writes = takeWritesOf(kThreadTension);
        ASSERT_FALSE(writes.empty());
        EXPECT_EQ(writes.front(), c.tension);
    }
    processor->setControlLink(swctest::makeParameter(kOffsetX, 0.5f, -4.5f, 4.5f));
    on([&] { controller->getItsCSwcOperations()->onCLChangeValue(kOffsetX); });
    EXPECT_EQ(traces.text().find("base class does nothing"), std::string::npos) << traces.text();
}

} // namespace
