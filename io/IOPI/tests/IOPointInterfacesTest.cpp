#include "framework/MMU/CUntypedMemPool.h"
#include "io/IOPI/points/IAnalogOutput.h"
#include "io/IOPI/ramps/CStepperRampStrategyDelay.h"
#include "io/IOPI/points/IUartDevice.h"
#include "io/IOPI/points/IopiEvents.h"
#include "io/IOPI/tests/IopiDeathTestSupport.h"
#include "io/IOPI/tests/IopiTestPoints.h"
#include "messaging/TCSI/assertionFailed.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using ioptest::kFatal;
using ioptest::TestDigitalInput;
using ioptest::TestStepper;

} // namespace

TEST(IOPointInterfaces, ConversionYieldsTheSameObjectOnlyForItsOwnKind)
{
    TestDigitalInput input;
    IOPI::IIOPoint* point = &input;
    EXPECT_EQ(IOPI::IAnalogInput::fromIOPoint(point), nullptr);
    EXPECT_EQ(IOPI::IAnalogOutput::fromIOPoint(point), nullptr);
    EXPECT_EQ(IOPI::IStepper::fromIOPoint(point), nullptr);
    IOPI::IDigitalInput* converted = IOPI::IDigitalInput::fromIOPoint(point);
    ASSERT_EQ(converted, &input);
    EXPECT_EQ(static_cast<IOPI::IIOPoint*>(converted), point) << "one IIOPoint part per point";
    EXPECT_EQ(IOPI::IDigitalInput::fromIOPoint(nullptr), nullptr);
    std::int32_t value = -1;
    input.level = 1;
    EXPECT_TRUE(converted->read(value));
    EXPECT_EQ(value, 1);
    EXPECT_EQ(point->getStatus(), 0);
}

TEST(IOPointInterfaces, DefaultStepperRefusesMovesAndIgnoresItsStrategy)
{
    TestStepper stepper;
    MMU::CRcPtr<IOPI::IStepperRampStrategy> strategy(new IOPI::CStepperRampStrategyDelay);
    stepper.setRampStrategy(strategy);
    EXPECT_EQ(strategy->getRefCount(), 1) << "the default keeps no reference";
    EXPECT_FALSE(stepper.prepareMotion(100, 5000));
    EXPECT_FALSE(stepper.startMotion(nullptr));
    TestDigitalInput sensor;
    EXPECT_FALSE(stepper.moveUntilInput(IOPI::IStepper::kRisingEdge, &sensor, nullptr));
    stepper.setStopInput(IOPI::IStepper::kNoEdge, nullptr);
}

TEST(IOPointInterfacesDeathTest, DefaultStopInputWithAnEdgeAndTheReservedInputOperationAreFatal)
{
    TestStepper stepper;
    TestDigitalInput sensor;
    EXPECT_EXIT(stepper.setStopInput(IOPI::IStepper::kRisingEdge, &sensor), kFatal, "Assertion failed");
    EXPECT_EXIT(sensor.reserved(), kFatal, "Assertion failed");
}

TEST(IOPointInterfaces, UartSettingsStartAt9600Baud8DataBitsAndZeroElsewhere)
{
    IOPI::IUartDevice::CUartSettings settings;
    EXPECT_EQ(settings.getBaudrate(), 9600);
    EXPECT_EQ(settings.getDataBits(), 8);
    EXPECT_EQ(settings.getOptionA(), 0);
    EXPECT_EQ(settings.getOptionB(), 0);
    EXPECT_EQ(settings.getOptionC(), 0);
    EXPECT_EQ(settings.getOptionD(), 0);
    EXPECT_EQ(settings.getOptionE(), 0);
    EXPECT_EQ(settings.setBaudrate(115200).getBaudrate(), 115200);
}

TEST(IOPointInterfaces, EachEventCarriesItsValuesAndMatchesOnlyItsOwnId)
{
    std::vector<std::unique_ptr<FwEvent>> events;
    events.emplace_back(new IOPI::evIOPIOnStepperMotorInterrupt);
    events.emplace_back(new IOPI::evIOPINewOrder(3, -4));
    events.emplace_back(new IOPI::evIOPIOrderSent(5));
    events.emplace_back(new IOPI::evIOPIBufferReleased(6));
    events.emplace_back(new IOPI::evIOPIConnected);
    events.emplace_back(new IOPI::evIOPIDisconnected);
    events.emplace_back(new IOPI::evIOPIReceived(7));
    events.emplace_back(new IOPI::evIOPIUARTReceived);
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i]->getId(), static_cast<std::int16_t>(7401 + i));
        for (std::int32_t id = 7401; id <= 7408; ++id) {
            EXPECT_EQ(events[i]->isTypeOf(id), id == 7401 + static_cast<std::int32_t>(i));
        }
        // The reusable ones are embedded in callbacks and must survive their dispatch.
        const bool reusable = i == 0 || i == 7;
        EXPECT_EQ(events[i]->getDeleteAfterConsume(), !reusable);
    }
    auto* order = static_cast<IOPI::evIOPINewOrder*>(events[1].get());
    EXPECT_EQ(order->first, 3);
    EXPECT_EQ(order->second, -4);
    EXPECT_EQ(static_cast<IOPI::evIOPIReceived*>(events[6].get())->value, 7);
    EXPECT_EQ(IOPI::evIOPINewOrder::getPool().getUsedCount(), 1u) << "from the class's own pool";
}
