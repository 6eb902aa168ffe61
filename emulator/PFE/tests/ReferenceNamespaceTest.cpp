// The machine's own namespace file from the factory data set, loaded from where a fresh machine
// root has it (V:\Emulator\Machine1.xml) as the emulator loads it: it prepares without a trace,
// every name of the registry's fixed tables resolves, the real-time clock reads back its BCD
// outputs, the stitch regulator's foot answers on its UART, the lower-thread sensor's board
// reports the counter that the operator sets, its main shaft turns with the motor's outputs,
// driven by the emulator's tick, and its embroidery module answers as its operating items say.
#include "emulator/PFE/tests/PfeTestSupport.h"

#include "emulator/PFE/tests/EmbroideryModuleTestSupport.h"
#include "framework/testsupport/TraceCapture.h"
#include "io/IOPI/ramps/CStepperRampStrategyRoot.h"
#include "io/IOPI/points/IAnalogInput.h"
#include "io/IOPI/points/IAnalogOutput.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IDigitalOutput.h"
#include "io/IOPI/points/IIicDevice.h"
#include "io/IOPI/points/IMachinePosition.h"
#include "io/IOPI/points/ISpeedMeasuring.h"
#include "io/IOPI/points/IStepper.h"
#include "io/IOPI/points/IStreamReader.h"
#include "io/IOPI/points/IStreamWriter.h"
#include "io/IOPI/points/IUartDevice.h"
#include "io/IOPI/tests/StepperRampTestSupport.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "platform/testsupport/FactoryFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

std::string referenceFileText()
{
    return kvdtest::factoryFileText("V/Emulator/Machine1.xml");
}

// Counts the reports of ended moves.
class MotionsDone : public IOPI::IInterruptCB {
public:
    void onInterrupt() override { ++count; }
    int count = 0;
};

std::size_t traceCountOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Indices of the registry's fixed tables that the main shaft uses.
constexpr int kAbsolutePositionInput = 0;
constexpr int kABSignalsInput = 1;
constexpr int kMainDriveSpeedInput = 21;
constexpr int kBrakeOutput = 4;
constexpr int kDirectionOutput = 12;
constexpr int kMainMotorOutput = 0;

class ReferenceNamespace : public pfetest::Network {
protected:
    void SetUp() override
    {
        pfetest::Network::SetUp();
        ASSERT_TRUE(runOn(emulator, [] { MSGI::IMsgChannel::releaseHeldMessages(); }));
        const std::string text = referenceFileText();
        ASSERT_FALSE(text.empty()) << "the factory data set has no V/Emulator/Machine1.xml";
        files.put("V/Emulator/Machine1.xml", text);
    }

    // Loads and prepares the file as the emulator does; true when both succeeded.
    bool loadReference()
    {
        dropNamespace();
        bool prepared = false;
        EXPECT_TRUE(runOn(emulator, [&] {
            expressions = std::make_unique<PFE::CExpressionNamespace>();
            prepared = expressions->load("Machine1.xml", "V:\\Emulator") && expressions->prepare();
        }));
        return prepared;
    }

    static IOPMgr::CIOPointMGR& registry()
    {
        return static_cast<IOPMgr::CIOPointMGR&>(*IOPI::IIOPointMGR::getInstance());
    }

    static std::int32_t readDigital(int index)
    {
        std::int32_t value = -1;
        EXPECT_TRUE(registry().getDigitalInput(index)->read(value));
        return value;
    }

    static std::int32_t position()
    {
        std::int32_t value = -1;
        EXPECT_TRUE(registry().getMachinePosition()->getPosition(value));
        return value;
    }

    fsatest::MachineFilesRoot files{"kvd-refns"};
};

TEST_F(ReferenceNamespace, PreparesWithoutATraceAndEveryNameOfTheFixedTablesResolves)
{
    {
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        ASSERT_TRUE(loadReference()) << capture.text();
        EXPECT_EQ(capture.text(), "") << "no Error, no Warning";
    }
    EXPECT_LE(expressions->getInitialisationPaths(), PFE::CExpressionNamespace::kMaxInitialisationPaths / 100)
        << "far below the bound: " << expressions->getInitialisationPaths();
    // Every input item is announced, and so can be set, only through an output item of its id.
    std::set<std::string> shown;
    for (const auto& [name, expression] : expressions->getExpressions()) {
        if (!expression->isInput()) {
            shown.insert(expression->getItemId());
        }
    }
    for (const auto& [name, expression] : expressions->getExpressions()) {
        if (expression->isInput() && !expression->getItemId().empty()) {
            EXPECT_EQ(shown.count(expression->getItemId()), 1u) << name << " is never announced";
        }
    }

    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    IOPMgr::CIOPointMGR& points = registry();
    // The real kinds convert; the UARTs are stand-ins of another kind, found by their names but
    // not convertible.
    const struct {
        const char* what;
        int count;
        bool (*found)(IOPMgr::CIOPointMGR&, int);
    } tables[] = {
        {"analog input", 8, [](IOPMgr::CIOPointMGR& r, int i) { return r.getAnalogInput(i) != nullptr; }},
        {"analog output", 6, [](IOPMgr::CIOPointMGR& r, int i) { return r.getAnalogOutput(i) != nullptr; }},
        {"digital input", 40, [](IOPMgr::CIOPointMGR& r, int i) { return r.getDigitalInput(i) != nullptr; }},
        {"digital output", 28, [](IOPMgr::CIOPointMGR& r, int i) { return r.getDigitalOutput(i) != nullptr; }},
        {"stepper", 3, [](IOPMgr::CIOPointMGR& r, int i) { return r.getStepper(i) != nullptr; }},
        {"UART", 4, [](IOPMgr::CIOPointMGR& r, int i) { return r.getUartDevice(i) == nullptr; }},
    };
    int lookups = 0;
    for (const auto& table : tables) {
        for (int index = 0; index < table.count; ++index) {
            SCOPED_TRACE(std::string(table.what) + " " + std::to_string(index));
            EXPECT_TRUE(table.found(points, index));
            ++lookups;
        }
    }
    EXPECT_NE(points.getMachinePosition(), nullptr);
    ++lookups;
    EXPECT_EQ(points.getIOPoint("eDI_NotInTheTables"), nullptr);

    const std::string text = capture.text();
    EXPECT_EQ(traceCountOf(text, "Deprecated Method "), static_cast<std::size_t>(lookups)) << "each name was looked up";
    EXPECT_EQ(traceCountOf(text, "Unregistred IO-Point"), 1u) << text;
    EXPECT_EQ(traceCountOf(text, "Unregistred IO-Point 'eDI_NotInTheTables' requested!"), 1u)
        << "the capture sees them";
}

TEST_F(ReferenceNamespace, TheRealTimeClockInputsReadBackWhatItsOutputsWereLastGiven)
{
    ASSERT_TRUE(loadReference());
    struct Digit {
        const char* output;
        const char* input;
        std::uint32_t written; // 23:59 in BCD
    };
    for (const Digit& digit : {Digit{"doRtcHour", "diRtcHour", 0x23}, Digit{"doRtcMinute", "diRtcMinute", 0x59}}) {
        SCOPED_TRACE(digit.output);
        IOPI::IDigitalOutput* output = IOPI::IDigitalOutput::fromIOPoint(registry().getIOPoint(digit.output));
        IOPI::IDigitalInput* input = IOPI::IDigitalInput::fromIOPoint(registry().getIOPoint(digit.input));
        ASSERT_NE(output, nullptr);
        ASSERT_NE(input, nullptr);
        std::int32_t value = -1;
        EXPECT_TRUE(input->read(value));
        EXPECT_EQ(value, 0) << "00:00 before the first write";
        ASSERT_TRUE(runOn(emulator, [&] { output->setValue(digit.written); }));
        EXPECT_TRUE(input->read(value));
        EXPECT_EQ(value, static_cast<std::int32_t>(digit.written));
    }
}

TEST_F(ReferenceNamespace, TheStitchRegulatorFootAnswersOnItsUart)
{
    ASSERT_TRUE(loadReference());
    IOPI::IUartDevice* foot = IOPI::IUartDevice::fromIOPoint(registry().getIOPoint("uartZrl"));
    ASSERT_NE(foot, nullptr) << "uartZrl is registered as a UART device";
    ASSERT_TRUE(foot->check());
    ASSERT_TRUE(foot->open());
    IOPI::IStreamWriter* writer = foot->getStreamWriter();
    IOPI::IStreamReader* reader = foot->getStreamReader();
    ASSERT_NE(writer, nullptr);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(writer->write("J", 1), 1u);
    char reply[2] = {};
    EXPECT_EQ(reader->read(reply, 1), 0u) << "the foot is detached by default and does not answer";
    EXPECT_TRUE(foot->close());
    set("ZrlFootConnectedSet", 1.0);
    EXPECT_EQ(writer->write("J", 1), 1u);
    EXPECT_EQ(reader->read(reply, 1), 1u);
    EXPECT_EQ(reply[0], 'p') << "an attached foot in its bootloader";
    EXPECT_TRUE(foot->close());
}

TEST_F(ReferenceNamespace, TheLowerThreadSensorBoardReportsTheOperatorsCounter)
{
    ASSERT_TRUE(loadReference());
    IOPI::IIicDevice* board = IOPI::IIicDevice::fromIOPoint(registry().getIOPoint("IO_LowerThreadSensor"));
    ASSERT_NE(board, nullptr) << "IO_LowerThreadSensor is registered as an IIC device";
    set("LowerThreadCounterSet", 42.0);
    unsigned char status[8] = {};
    board->readAsync(0, status, 8, nullptr);
    EXPECT_EQ(status[4] | status[5] << 8, 10042) << "the counter from 10000";
}

TEST_F(ReferenceNamespace, TheMainShaftTurnsWithTheMotorAndReportsEveryWatchedPosition)
{
    ASSERT_TRUE(loadReference());
    IOPI::IMachinePosition* shaft = registry().getMachinePosition();
    ASSERT_NE(shaft, nullptr);
    pfetest::Interrupts interrupts;
    shaft->setInterruptCB(&interrupts);
    for (std::int32_t watched : {40, 0, 143}) {
        shaft->enablePositionInterrupt(watched);
    }
    EXPECT_EQ(position(), 0);
    EXPECT_EQ(readDigital(kAbsolutePositionInput), 1) << "first quarter";
    EXPECT_EQ(readDigital(kABSignalsInput), 0);

    tick(); // the rotor's first tick only records its time
    tick();
    EXPECT_EQ(position(), 0) << "the motor stands";

    // DAC 8125 is 150 rpm: 2.5 revolutions per second, 0.025 of a turn (3.6 increments) per tick.
    registry().getAnalogOutput(kMainMotorOutput)->setValue(8125);
    EXPECT_EQ(readDigital(kMainDriveSpeedInput), 150);
    // The A/B lines follow the encoder count through the quadrature cycle 0, 1, 3, 2.
    const std::int32_t quadrature[] = {0, 1, 3, 2};
    std::vector<std::int32_t> positions{position()};
    std::vector<std::int32_t> signals;
    std::vector<std::int32_t> quarters{readDigital(kAbsolutePositionInput)};
    for (int ticks = 0; ticks < 45; ++ticks) {
        tick();
        positions.push_back(position());
        const std::int32_t ab = readDigital(kABSignalsInput);
        EXPECT_EQ(ab, quadrature[positions.back() % 4]) << "at " << positions.back();
        if (signals.empty() || ab != signals.back()) {
            signals.push_back(ab);
        }
        const std::int32_t quarter = readDigital(kAbsolutePositionInput);
        if (quarter != quarters.back()) {
            quarters.push_back(quarter);
        }
    }
    for (std::size_t i = 1; i < positions.size(); ++i) {
        const std::int32_t step = (positions[i] - positions[i - 1] + 144) % 144;
        EXPECT_TRUE(step >= 3 && step <= 4) << "tick " << i << ": " << positions[i - 1] << " -> " << positions[i];
    }
    EXPECT_GE(signals.size(), 15u) << "the lines change with every tick that moves 3 increments";
    EXPECT_EQ(interrupts.positions(), (std::vector<std::pair<std::int32_t, bool>>{{40, true}, {143, true}, {0, true}}))
        << "one turn and an eighth forward passes 40, 143 and 0 once each";
    EXPECT_EQ(quarters, (std::vector<std::int32_t>{1, 3, 2, 0, 1})) << "the absolute sensors code each quarter";

    // Backward: the walk reports the positions it leaves, with forward false; the brake stops the
    // shaft.
    registry().getDigitalOutput(kDirectionOutput)->setValue(0);
    const std::int32_t before = position();
    for (int ticks = 0; ticks < 10; ++ticks) {
        tick();
    }
    const std::int32_t back = (before - position() + 144) % 144;
    EXPECT_TRUE(back >= 35 && back <= 37) << "10 ticks of 3.6 increments back, from " << before << " to " << position();
    const auto reported = interrupts.positions();
    ASSERT_EQ(reported.size(), 5u);
    EXPECT_EQ(reported[3], (std::pair<std::int32_t, bool>{0, false}));
    EXPECT_EQ(reported[4], (std::pair<std::int32_t, bool>{143, false}));

    registry().getDigitalOutput(kBrakeOutput)->setValue(1);
    EXPECT_EQ(readDigital(kMainDriveSpeedInput), 0);
    const std::int32_t braked = position();
    tick();
    tick();
    EXPECT_EQ(position(), braked);
    shaft->setInterruptCB(nullptr);
}

// The motor turns the drive's DAC law round: the high-speed line above the low-speed mark's
// range, the low-speed line while the drive sets the mark, never below 0 and 0 while braking.
// The drive's names are the fixed-table points under a second name; the presser foot's speed
// measurement reads the same speed.
TEST_F(ReferenceNamespace, TheMotorTurnsTheDrivesDacValueIntoTheShaftSpeed)
{
    ASSERT_TRUE(loadReference());
    auto* dac = IOPI::IAnalogOutput::fromIOPoint(registry().getIOPoint("aoMainMotor"));
    auto* direction = IOPI::IDigitalOutput::fromIOPoint(registry().getIOPoint("doMainMotorDirection"));
    auto* brake = IOPI::IDigitalOutput::fromIOPoint(registry().getIOPoint("doMainMotorBrake"));
    auto* lowSpeed = IOPI::IDigitalOutput::fromIOPoint(registry().getIOPoint("doLowSpeedHighCurrent"));
    auto* speed = IOPI::IDigitalInput::fromIOPoint(registry().getIOPoint("diSpeed2"));
    auto* abDirection = IOPI::IDigitalInput::fromIOPoint(registry().getIOPoint("diUmsAbDirection"));
    auto* measured = IOPI::ISpeedMeasuring::fromIOPoint(registry().getIOPoint("diActualSpeed"));
    ASSERT_TRUE(dac && direction && brake && lowSpeed && speed && abDirection && measured);
    EXPECT_EQ(dac, registry().getAnalogOutput(kMainMotorOutput));
    EXPECT_EQ(direction, registry().getDigitalOutput(kDirectionOutput));
    EXPECT_EQ(brake, registry().getDigitalOutput(kBrakeOutput));
    EXPECT_EQ(registry().getIOPoint("eDI_AbsoluteMachinePosition"),
              registry().getIOPoint("eDI_AbsoluteMaschinePosition"));
    auto* range = dynamic_cast<IOPI::INumericIOPoint*>(dac);
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->getRangeMax(), 65535u);

    const struct {
        std::uint32_t dac;
        std::uint32_t low;
        std::uint32_t brake;
        std::uint32_t forward;
        std::int32_t rpm;
    } cases[] = {
        {5500, 0, 0, 1, 100},   // the first high-speed value
        {58000, 0, 0, 1, 1100}, // the factory MaxSpeed
        {8125, 0, 0, 0, 150},   // backward: the speed input is the magnitude
        {0, 0, 0, 1, 0},        // below the high-speed line's 0: never negative
        {3070, 1, 0, 1, 55},    // the 55-rpm value with the low-speed mark
        {3072, 1, 0, 1, 87},    // 16.30 rpm a DAC step
        {1000, 1, 0, 1, 0},     // below 0 on the low-speed line
        {58000, 0, 1, 1, 0},    // braking
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("DAC " + std::to_string(c.dac) + " low " + std::to_string(c.low) + " brake " +
                     std::to_string(c.brake) + " forward " + std::to_string(c.forward));
        lowSpeed->setValue(c.low);
        brake->setValue(c.brake);
        direction->setValue(c.forward);
        dac->setValue(c.dac);
        std::int32_t value = -1;
        ASSERT_TRUE(speed->read(value));
        EXPECT_EQ(value, c.rpm);
        ASSERT_TRUE(abDirection->read(value));
        EXPECT_EQ(value, static_cast<std::int32_t>(c.forward));
        // The speed measurement: the same speed and the time of a revolution, none at a standstill.
        ASSERT_TRUE(measured->getSpeed(value));
        EXPECT_EQ(value, c.rpm);
        std::int32_t period = -1;
        EXPECT_EQ(measured->getPeriod(period), c.rpm != 0);
        // The speed read is truncated (87.6 rpm reads 87): within a hundredth.
        const double turn = c.rpm != 0 ? 60.0e6 / c.rpm : 0.0;
        EXPECT_NEAR(period, turn, turn / 100.0);
    }
}

// The embroidery module on its line answers as the operator's items say: attached, no hoop, and
// its moves reported.
TEST_F(ReferenceNamespace, TheEmbroideryModuleFollowsItsOperatingItems)
{
    ASSERT_TRUE(loadReference());
    embtest::Line line("uartEmbroideryModule");
    EXPECT_EQ(line.exchange("F"), embtest::bytes({'f', 0}));
    set("EmbroideryHoopTypeSet", 10.0);
    EXPECT_EQ(line.exchange("F"), embtest::bytes({'f', 10}));

    set("EmbroideryEFControlSet", 1.0);
    EXPECT_EQ(line.exchange("D" + embtest::bytes({0, 1, 0, 2})), embtest::kAck);
    for (int i = 0; i < 5; ++i) {
        tick();
    }
    EXPECT_EQ(line.drain(), "") << "held";
    set("EmbroideryEFControlSet", 0.0);
    for (int i = 0; i < 5; ++i) {
        tick();
    }
    EXPECT_EQ(line.drain(), embtest::bytes({'d', 0, 1, 0, 2, 0, 0, 'd' ^ 1 ^ 2}));

    set("EmbroideryModuleSet", 0.0);
    EXPECT_EQ(line.exchange("F"), "");
}

TEST_F(ReferenceNamespace, EachStepperMovesWithTheStrategiesOfItsFactoryFile)
{
    ramptest::registerStrategyClasses();
    ASSERT_TRUE(loadReference());
    const struct {
        const char* point;
        const char* file;
        double reduction;
    } steppers[] = {
        {"eST_FabricFeedY", "FabricFeedYRampStrategies.xml", 10.0},
        {"eST_NeedlePositionX", "NeedlePositionXRampStrategies.xml", 8.0},
        {"eST_ThreadTension", "ThreadTensionRampStrategies.xml", 5.0},
    };
    for (const auto& axis : steppers) {
        SCOPED_TRACE(axis.point);
        const std::string path = std::string("V/Config/Machine/IOP/") + axis.file;
        const std::string text = kvdtest::factoryFileText(path);
        ASSERT_FALSE(text.empty()) << "the factory data set has no " << path;
        files.put(path, text);
        MMU::CRcPtr<IOPI::CStepperRampStrategyRoot> root(new IOPI::CStepperRampStrategyRoot);
        ASSERT_TRUE(root->load(std::string("Config\\Machine\\IOP\\") + axis.file));
        IOPI::IStepper* stepper = IOPI::IStepper::fromIOPoint(registry().getIOPoint(axis.point));
        ASSERT_NE(stepper, nullptr);
        PFE::CExpression& node = *expressions->getExpressions().at(axis.point);
        const double start = node.getValue();

        // 64 quarter steps there and back, then the moves without steps and the calibration run.
        MotionsDone done;
        const struct {
            const char* strategy;
            std::int32_t steps;
            double position;
        } moves[] = {
            {"Default", 64, start + 64.0 / (16.0 * axis.reduction)},
            {"Default", -64, start},
            {"NoMove", 0, start},
            {"CurrentOff", 0, start},
            {"Calibrate", 16, start + 16.0 / (16.0 * axis.reduction)},
        };
        for (const auto& move : moves) {
            SCOPED_TRACE(move.strategy);
            MMU::CRcPtr<IOPI::IStepperRampStrategy> strategy = root->find(move.strategy);
            ASSERT_FALSE(strategy.isNull());
            stepper->setRampStrategy(strategy);
            ASSERT_TRUE(stepper->prepareMotion(move.steps, 1000000));
            const int before = done.count;
            EXPECT_TRUE(stepper->startMotion(&done)) << "all steps made with a current table set and selected";
            EXPECT_EQ(done.count, before + 1);
            EXPECT_NEAR(node.getValue(), move.position, 1e-9);
        }
    }
}

// The upper-thread sensor sees thread while the shaft turns and the operator's item says the thread
// is there.
TEST_F(ReferenceNamespace, TheUpperThreadSensorSeesThreadWhileTheShaftTurnsWithThreadPresent)
{
    ASSERT_TRUE(loadReference());
    auto* dac = IOPI::IAnalogOutput::fromIOPoint(registry().getIOPoint("aoMainMotor"));
    auto* sensor = IOPI::IDigitalInput::fromIOPoint(registry().getIOPoint("diUto"));
    ASSERT_TRUE(dac && sensor);
    const struct {
        std::uint32_t dac;
        double present;
        std::int32_t seen;
    } cases[] = {
        {8125, 1.0, 1}, // 150 rpm with thread
        {8125, 0.0, 0}, // the thread taken away in the control window
        {0, 1.0, 0},    // standing still
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("DAC " + std::to_string(c.dac) + " present " + std::to_string(c.present));
        set("UpperThreadPresentSet", c.present);
        dac->setValue(c.dac);
        std::int32_t value = -1;
        ASSERT_TRUE(sensor->read(value));
        EXPECT_EQ(value, c.seen);
    }
}

} // namespace
