// The out-operation of the length-control mode with a scripted processor, a real combination
// starter, sensor callback and updater on the controller's thread. The combination has one
// pattern of each length-control kind: 0 the length sensor, 1 the stitch counter, 2 the manual
// mode and 3 the millimetre counter, so that each rewind shows which pattern the mode asked for.
#include "sewing_controller/SWC/operations/out/COutOpLengthControlMode.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "sewing_controller/SWC/core/CSwcCombinationStarter.h"
#include "sewing_controller/SWC/core/CSwcLMSSensorCB.h"
#include "sewing_controller/SWC/core/CSwcLMSUpdater.h"
#include "sewing_controller/SWC/tests/SwcOutOpTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using swctest::OutLines;

// The operation under test is called directly on the controller's thread with a parameter id
// entering, changing in or leaving its scope, and the tests read what that call caused. Its writes
// and rewinds arrive in the scripted processor, its published values and reported actions in the
// base fixture, and its sensor requests show as the state name of a real sensor callback. The mode
// lives in the processor's control links, so a test sets it there first and calls the operation
// afterwards. Sensor, starter and updater keep their state between calls, so the order of the
// cases in a table matters.
constexpr std::uint16_t kManual = 61;          // SEW_MANUAL_IS_ACTIVE
constexpr std::uint16_t kMode = 82;            // SEW_LENGTH_CONTROL_MODE
constexpr std::uint16_t kLms = 122;            // SEW_LMS_IS_ACTIVE
constexpr std::uint16_t kStitchCounter = 123;  // SEW_STITCH_COUNTER_IS_ACTIVE
constexpr std::uint16_t kTapering = 304;       // SEW_PATTERN_TAPERING_LENGTH
constexpr std::uint16_t kMmCounter = 314;      // SEW_MM_COUNTER_IS_ACTIVE
constexpr std::uint16_t kRecommendation = 217; // KVD_PRESSER_FOOT_RECOMMENDATION
constexpr std::uint16_t kLmsFootName = 361;    // SEW_PRESSER_FOOT_LMS_NAME

using Rewinds = std::vector<std::array<std::int32_t, 3>>;

// Owns the sensor and the starter, while the controller and the operation get only bare pointers
// to them. The operation therefore has to go before the sensor does, which sets the order in
// TearDown.
class LengthControlMode : public swctest::OutOperationFixture {
protected:
    void SetUp() override
    {
        swctest::OutOperationFixture::SetUp();
        // The length sensor's foot is recommended: the sensor goes on at once when asked.
        processor.setControlLink(swctest::operationParameter(kRecommendation, new PARI::CVariant(std::string("3A"))));
        // The published foot name has to equal the recommendation, "3A" in both. With another foot
        // recommended, a request to switch on leaves the sensor waiting for its foot, and the
        // cases that expect "active" would fail.
        on([] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
                swctest::operationParameter(kLmsFootName, new PARI::CVariant(std::string("3A"))));
        });
        // Four patterns with sewing on pattern 0. A test that needs another current pattern
        // changes the position itself.
        processor.counts = {4, 1, 1};
        processor.position = {0, 0, 0};
        const std::uint16_t switches[] = {kLms, kStitchCounter, kManual, kMmCounter};
        // The index in the array is the pattern that gets the switch, so the order of the array
        // fixes the pattern numbers the tests expect: kManual at index 2 is why mode 4 must rewind
        // to pattern 2. All switches start as false, because having a switch at all is what gives
        // a pattern its length control here.
        for (std::int32_t pattern = 0; pattern < 4; ++pattern) {
            processor.setControlLink(swctest::operationParameter(switches[pattern], new PARI::CVariant(false)),
                                     pattern);
        }
        // The mode is in place before the starter analyses the combination below, so the analysis
        // already finds one. Mode 1 belongs to pattern 0, where sewing stands.
        setMode(1);
        on([this] {
            SWC::CSwcLMSUpdater::createInstance(thread);
            starter = std::make_unique<SWC::CSwcCombinationStarter>(&controller, thread);
            EXPECT_TRUE(starter->startBehavior());
            sensor = std::make_unique<SWC::CSwcLMSSensorCB>(&controller, thread);
            EXPECT_TRUE(sensor->startBehavior());
            // Both pointers are set before analyseCombination, so the controller already knows its
            // starter and sensor when the analysis runs.
            controller.combinationStarter = starter.get();
            controller.lmsSensorObserver = sensor.get();
            starter->analyseCombination();
        });
        operation = make<SWC::COutOpLengthControlMode>(sensor.get());
    }
    void TearDown() override
    {
        // Runs on the thread on which the objects were created. The operations go first because
        // they hold the sensor's bare pointer, and the updater goes last because switching the
        // sensor also changes the updater's state.
        ASSERT_TRUE(runOn(thread, [this] {
            operations.clear();
            sensor.reset();
            starter.reset();
            SWC::CSwcLMSUpdater::deleteInstance();
        }));
        swctest::OutOperationFixture::TearDown();
    }
    void setMode(std::int32_t mode)
    {
        processor.setControlLink(swctest::operationParameter(kMode, new PARI::CVariant(mode)));
    }
    // The report on the controller's thread, and what the sensor, the starter and the updater
    // queued because of it handled too.
    OutLines settled(const std::function<void()>& function)
    {
        // Rewinds from the set-up or from an earlier case are dropped, so that a test sees just
        // those of this call.
        processor.rewinds.clear();
        // The returned lines are collected before the two drains. A rewind made while draining is
        // therefore missing from them but still found in processor.rewinds, which the tests read
        // afterwards.
        const OutLines actions = report(function);
        drain();
        drain();
        return actions;
    }
    std::string sensorState() const { return sensor->getActiveStateName(); }
    // The published values of the ids, in order.
    OutLines publishedOf(std::initializer_list<const char*> names) const
    {
        // The result follows the order of publishing and not the order of the names, so comparing
        // it also checks which value was published first.
        OutLines found;
        for (const std::string& line : publishedValues()) {
            for (const char* name : names) {
                // The match is anchored at the start of the line and includes the "=", so a name
                // that is only the beginning of a longer one does not match.
                if (line.rfind(std::string(name) + "=", 0) == 0) {
                    found.push_back(line);
                }
            }
        }
        return found;
    }

    std::unique_ptr<SWC::CSwcCombinationStarter> starter;
    std::unique_ptr<SWC::CSwcLMSSensorCB> sensor;
    SWC::COutOpLengthControlMode* operation = nullptr;
};

// Modes 1 and 5 lead to pattern 0 with the sensor on, 2 and 3 to the stitch counter's pattern 1, 4
// to the manual pattern 2, and 6 and 7 to the millimetre counter's pattern 3. Sewing stays on
// pattern 0 throughout, so a rewind to 1, 2 or 3 can only come from the mode.
TEST_F(LengthControlMode, TheModeComingIntoScopeSwitchesTheSensorWritesTheModeAndRewindsToItsPattern)
{
    struct Case {
        std::int32_t mode;
        const char* sensor;
        std::int32_t pattern;
        bool repeatCountCleared;
    };
    // Alternating so that each case switches the sensor.
    const Case cases[] = {
        {1, "active", 0, false},  {2, "inactive", 1, false}, {5, "active", 0, false},   {3, "inactive", 1, false},
        {4, "inactive", 2, true}, {6, "inactive", 3, false}, {7, "inactive", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        setMode(c.mode);
        const OutLines actions = settled([&] { operation->onCLEnterScope(kMode); });
        EXPECT_EQ(sensorState(), c.sensor);
        // A written line starts with the parameter id and the value: mode 5 entering its scope
        // gives a line that begins with "82=5".
        EXPECT_EQ(takeWrites(), OutLines{"82=" + std::to_string(c.mode) + " 110 2"});
        // Only the pattern is named in the rewind; the other two places stay -1.
        EXPECT_EQ(processor.rewinds, (Rewinds{{c.pattern, -1, -1}}));
        // The current pattern has length control: the mode is published as the base does.
        OutLines expected = {"SEW_LENGTH_CONTROL_MODE=" + std::to_string(c.mode)};
        if (c.repeatCountCleared) {
            // Put at the front because mode 4 clears the repeat count before the mode itself is
            // published.
            expected.insert(expected.begin(), "SEW_PATTERN_REPEAT_COUNT=-");
        }
        EXPECT_EQ(publishedOf({"SEW_LENGTH_CONTROL_MODE", "SEW_PATTERN_REPEAT_COUNT"}), expected);
        // The snapshot is refreshed from the current pattern around the stitch's update.
        const auto update = std::find(actions.begin(), actions.end(), "updateCurrentStitch 82 0");
        // These three checks must come before the neighbours are read: stepping past end() or
        // before begin() is undefined, and an ASSERT leaves the test where an EXPECT would go on.
        ASSERT_NE(update, actions.end());
        ASSERT_NE(update, actions.begin());
        ASSERT_NE(update + 1, actions.end());
        EXPECT_EQ(*(update - 1), "refreshStitchSnapShotFrom 0");
        EXPECT_EQ(*(update + 1), "refreshStitchSnapShotFrom 0");
    }
}

TEST_F(LengthControlMode, AModeWhoseFirstPatternHasNoLengthControlIsSetBackToNone)
{
    // The sensor is switched on beforehand, so that "inactive" further down proves the operation
    // switched it off and is not just the starting state.
    on([&] { sensor->requestLMSSensorOn(); });
    drain();
    ASSERT_EQ(sensorState(), "active");
    // The first pattern loses its switch; the sewing position is on it.
    processor.controlLinks.erase({kLms, 0, -1, -1});
    setMode(5);
    settled([&] { operation->onCLEnterScope(kMode); });
    EXPECT_EQ(sensorState(), "inactive");
    EXPECT_EQ(takeWrites(), OutLines{"82=0 110 2"});
    EXPECT_EQ(processor.rewinds, Rewinds{}) << "mode 0 has no pattern to rewind to";
    EXPECT_EQ(publishedOf({"SEW_LENGTH_CONTROL_MODE"}), OutLines{})
        << "the current pattern has no length control: the base does not publish";

    // A mode without a value changes nothing but the refresh.
    processor.controlLinks[{kMode, -1, -1, -1}] = PARI::ParameterConstPtr(new PARI::CParameter(kMode));
    processor.setControlLink(swctest::operationParameter(kLms, new PARI::CVariant(false)), 0);
    settled([&] { operation->onCLEnterScope(kMode); });
    EXPECT_EQ(takeWrites(), OutLines{});
    EXPECT_EQ(processor.rewinds, Rewinds{});
}

// Each recording mode publishes its own switch as 1 and the other two as 0: 5 for the sensor, 2
// for the stitches, 6 for the millimetres. Modes 1, 3 and 7 publish all three as 0, and only mode
// 1 among them needs the sensor.
TEST_F(LengthControlMode, AChangedModeSwitchesTheSensorTracesItAndShowsItsWidgets)
{
    struct Case {
        std::int32_t mode;
        const char* sensor;
        const char* trace; // nullptr: none
        OutLines published;
    };
    // The sensor's state carries over from row to row: 5 switches it on, 2 off, 1 on again and 6
    // off, and it stays off for the rest.
    const Case cases[] = {
        {5,
         "active",
         " = LMS_RECORDING",
         {"SEW_LMS_IS_ACTIVE=1", "SEW_STITCH_COUNTER_IS_ACTIVE=0", "SEW_MM_COUNTER_IS_ACTIVE=0",
          "SEW_LENGTH_CONTROL_MODE=5"}},
        {2,
         "inactive",
         " = STITCH_COUNTER_RECORDING",
         {"SEW_LMS_IS_ACTIVE=0", "SEW_STITCH_COUNTER_IS_ACTIVE=1", "SEW_MM_COUNTER_IS_ACTIVE=0",
          "SEW_LENGTH_CONTROL_MODE=2"}},
        {1,
         "active",
         nullptr,
         {"SEW_LMS_IS_ACTIVE=0", "SEW_STITCH_COUNTER_IS_ACTIVE=0", "SEW_MM_COUNTER_IS_ACTIVE=0",
          "SEW_LENGTH_CONTROL_MODE=1"}},
        {6,
         "inactive",
         " = MM_COUNTER_RECORDING",
         {"SEW_LMS_IS_ACTIVE=0", "SEW_STITCH_COUNTER_IS_ACTIVE=0", "SEW_MM_COUNTER_IS_ACTIVE=1",
          "SEW_LENGTH_CONTROL_MODE=6"}},
        {3,
         "inactive",
         " = STITCH_COUNTER_REPLAY",
         {"SEW_LMS_IS_ACTIVE=0", "SEW_STITCH_COUNTER_IS_ACTIVE=0", "SEW_MM_COUNTER_IS_ACTIVE=0",
          "SEW_LENGTH_CONTROL_MODE=3"}},
        {7,
         "inactive",
         " = MM_COUNTER_REPLAY",
         {"SEW_LMS_IS_ACTIVE=0", "SEW_STITCH_COUNTER_IS_ACTIVE=0", "SEW_MM_COUNTER_IS_ACTIVE=0",
          "SEW_LENGTH_CONTROL_MODE=7"}},
        // Without the machine model the manual widgets stay as they are.
        {4, "inactive", " = MANUAL", {"SEW_LENGTH_CONTROL_MODE=4"}},
        // No length control and an unknown mode: neither sensor nor widgets are touched.
        {0, "inactive", nullptr, {"SEW_LENGTH_CONTROL_MODE=0"}},
        {9, "inactive", nullptr, {"SEW_LENGTH_CONTROL_MODE=9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        setMode(c.mode);
        // Takes out the trace lines of earlier cases, so that the search below finds only what
        // this change traced.
        traces.take();
        settled([&] { operation->onCLChangeValue(kMode); });
        EXPECT_EQ(sensorState(), c.sensor);
        const std::vector<std::string> traced = tracesWith("SEW_LENGTH_CONTROL_MODE = ");
        EXPECT_EQ(traced, c.trace == nullptr
                              ? std::vector<std::string>{}
                              : std::vector<std::string>{std::string("SEW_LENGTH_CONTROL_MODE") + c.trace});
        EXPECT_EQ(publishedOf({"SEW_LMS_IS_ACTIVE", "SEW_STITCH_COUNTER_IS_ACTIVE", "SEW_MM_COUNTER_IS_ACTIVE",
                               "SEW_LENGTH_CONTROL_MODE"}),
                  c.published);
        EXPECT_EQ(tracesWith("setLengthControlModeWidgets"), std::vector<std::string>{});
        EXPECT_EQ(processor.rewinds, Rewinds{}) << "a changed mode does not rewind";
    }
    // Mode 9 with the sensor on leaves it on.
    setMode(5);
    // In the table mode 9 came while the sensor was already off, which cannot tell "left alone"
    // from "switched off". Mode 5 switches it on first to make the difference visible.
    settled([&] { operation->onCLChangeValue(kMode); });
    setMode(9);
    settled([&] { operation->onCLChangeValue(kMode); });
    EXPECT_EQ(sensorState(), "active");

    // The switches of the length sensor and the counters changing are not its business.
    for (std::uint16_t id : {kLms, kStitchCounter, kMmCounter}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(settled([&] { operation->onCLChangeValue(id); }), OutLines{});
        EXPECT_EQ(publishedValues(), OutLines{});
        EXPECT_EQ(processor.rewinds, Rewinds{});
    }
}

TEST_F(LengthControlMode, TheManualSwitchDecidesWhetherTheTaperingLengthIsShown)
{
    processor.setControlLink(swctest::operationParameter(kTapering, new PARI::CVariant(12.5f)));
    // Pattern 2 carries the manual switch. Standing there instead of on pattern 0 makes the
    // expected rewind to the current pattern distinguishable from one to the start of the
    // combination.
    processor.position = {2, 0, 0};
    struct Case {
        const char* name;
        PARI::CVariant* manual; // nullptr: the switch without a value
        std::int32_t mode;
        bool enter;
        OutLines writes;
        const char* tapering;
    };
    // Only entering with the switch off in mode 4 writes "61=1". The same switch changing to off
    // in mode 4 is respected: nothing is written and 12.5 is shown. A switch without a value
    // counts as on for the display, yet is not written.
    const Case cases[] = {
        // Entering in manual mode turns the switch on: the tapering length is not shown.
        {"enter off in mode 4", new PARI::CVariant(false), 4, true, {"61=1 110 2"}, "SEW_PATTERN_TAPERING_LENGTH=-"},
        {"enter off in mode 2", new PARI::CVariant(false), 2, true, {}, "SEW_PATTERN_TAPERING_LENGTH=12.5"},
        {"enter on", new PARI::CVariant(true), 4, true, {}, "SEW_PATTERN_TAPERING_LENGTH=-"},
        {"enter without value", nullptr, 4, true, {}, "SEW_PATTERN_TAPERING_LENGTH=-"},
        {"change to off", new PARI::CVariant(false), 4, false, {}, "SEW_PATTERN_TAPERING_LENGTH=12.5"},
        {"change to on", new PARI::CVariant(true), 4, false, {}, "SEW_PATTERN_TAPERING_LENGTH=-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setMode(c.mode);
        // Set directly in the map because the case without a value needs a parameter object that
        // holds none.
        processor.controlLinks[{kManual, -1, -1, -1}] = c.manual == nullptr
                                                            ? PARI::ParameterConstPtr(new PARI::CParameter(kManual))
                                                            : swctest::operationParameter(kManual, c.manual);
        settled([&] {
            if (c.enter) {
                operation->onCLEnterScope(kManual);
            } else {
                operation->onCLChangeValue(kManual);
            }
        });
        EXPECT_EQ(takeWrites(), c.writes);
        EXPECT_EQ(publishedOf({"SEW_PATTERN_TAPERING_LENGTH"}), OutLines{c.tapering});
        EXPECT_EQ(processor.rewinds, (Rewinds{{2, -1, -1}})) << "the current pattern starts again";
    }
}

TEST_F(LengthControlMode, OnlyTheModeLeavingItsScopeSwitchesTheSensorOff)
{
    // Switched on first, since an id that wrongly switched the sensor off would go unnoticed if it
    // were off already.
    on([&] { sensor->requestLMSSensorOn(); });
    drain();
    ASSERT_EQ(sensorState(), "active");
    for (std::uint16_t id : {kManual, kLms, kStitchCounter, kMmCounter}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(settled([&] { operation->onCLExitScope(id); }), OutLines{});
        EXPECT_EQ(publishedValues(), OutLines{});
        EXPECT_EQ(sensorState(), "active");
    }
    settled([&] { operation->onCLExitScope(kMode); });
    EXPECT_EQ(sensorState(), "inactive");
    EXPECT_EQ(publishedValues(), OutLines{"SEW_LENGTH_CONTROL_MODE=-"});
}

// The "threadsafe" style runs the test program again for the dying part, set-up included, instead
// of going on in a plain fork, where the controller's thread would not exist. The pattern expects
// the file name after the assertion text, so an assertion in another file does not satisfy it.
TEST_F(LengthControlMode, AnIdItIsNotRegisteredForStopsTheProcessOnLeavingItsScope)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_DEATH(operation->onCLExitScope(kTapering), "Assertion failed!.*COutOpLengthControlMode.cpp");
}

} // namespace
