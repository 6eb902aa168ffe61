/*
 * Pins down the registry's lookups, its enumeration, the deprecated getters by index and the cases
 * that end the process, plus the instance handling of the interface. The tests work on registries
 * of their own on the stack; the last one also installs a registry as the process-wide instance
 * and takes it away again. Where trace lines matter, a RegistryTrace sets the shared trace level
 * and collects the output while it lives. Fatal cases run through EXPECT_EXIT, whose statement
 * executes in a child process, so the registry in the test itself stays as it was.
 */
#include "io/IOPMgr/CIOPointMGR.h"

#include "framework/testsupport/TraceCapture.h"
#include "io/IOPI/points/IMachinePosition.h"
#include "io/IOPI/tests/IopiTestPoints.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/assertionFailed.h"

#include <gtest/gtest.h>

#include <string>

namespace IOPMgr {
extern TCSI::CTraceObservable g_trace;
}

namespace {

using ioptest::TestAnalogInput;
using ioptest::TestDigitalInput;
using ioptest::TestStepper;

// Matches a normal exit with the assertion code; a child killed by a signal does not match.
const auto kAssertionExit = ::testing::ExitedWithCode(TCSI::kAssertionExitCode);

// The registry's trace at the level for the object's life, with the console trace controller
// installed and the lines the registry prints captured.
class RegistryTrace {
public:
    // The capture member is constructed before this body runs, so the output is already collected
    // when the level changes.
    explicit RegistryTrace(std::int32_t level) { IOPMgr::g_trace.setLevel(level); }
    // Runs before the capture member is destroyed, and resets the shared level even when an ASSERT
    // leaves the test early.
    ~RegistryTrace() { IOPMgr::g_trace.resetLevel(); }
    std::string text() const { return m_capture.text(); }

private:
    kvdtest::TraceCapture m_capture{kvdtest::TraceController::console};
};

// Moves on by one character after each hit, so overlapping hits count too: "aa" occurs twice in
// "aaa". Counting the newline gives the number of complete lines.
std::size_t traceCountOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

} // namespace

TEST(CIOPointMGR, UnknownNameIsNullWithOneWarningLineFromLevelWarningOn)
{
    struct Case {
        std::int32_t level;
        std::size_t lines;
    };
    // The line is a Warning, so level Error hides it and both Warning and Info let it through.
    const Case cases[] = {{TCSI::kTraceError, 0}, {TCSI::kTraceWarning, 1}, {TCSI::kTraceInfo, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        IOPMgr::CIOPointMGR registry;
        std::string text;
        {
            RegistryTrace capture(c.level);
            EXPECT_EQ(registry.getIOPoint("diNowhere"), nullptr);
            EXPECT_FALSE(registry.isRegistered("diNowhere"));
            text = capture.text();
        }
        EXPECT_EQ(traceCountOf(text, "Unregistred IO-Point 'diNowhere' requested!"), c.lines) << text;
        // One newline for the two calls together shows that isRegistered stays silent about an
        // unknown name.
        EXPECT_EQ(traceCountOf(text, "\n"), c.lines) << text;
    }
}

TEST(CIOPointMGR, FindsRegisteredPointsAndWarnsOfLegacyOnesAtLevelError)
{
    IOPMgr::CIOPointMGR registry;
    TestDigitalInput input;
    TestDigitalInput old;
    registry.registerIOPoint("diPresent", &input);
    registry.registerIOPoint("diOld", &old, true);
    // Starts after the registrations, so that the lines counted below come from the lookups alone.
    RegistryTrace capture(TCSI::kTraceError);
    EXPECT_EQ(registry.getIOPoint("diPresent"), &input);
    EXPECT_TRUE(registry.isRegistered("diPresent"));
    EXPECT_EQ(registry.getIOPoint("diOld"), &old);
    const std::string text = capture.text();
    EXPECT_EQ(traceCountOf(text, "Use of Legacy IO-Point 'diOld'"), 1u) << text;
    // A single line in all means that the ordinary point was found without a trace.
    EXPECT_EQ(traceCountOf(text, "\n"), 1u) << text;
}

TEST(CIOPointMGR, EnumeratesNamesInByteOrderSkippingLegacyEntries)
{
    IOPMgr::CIOPointMGR registry;
    TestDigitalInput a, b, c, upper;
    registry.registerIOPoint("b", &b);
    registry.registerIOPoint("a", &a);
    registry.registerIOPoint("B", &upper);
    EXPECT_EQ(registry.getFirstIOPointName(), "B") << "byte order puts capitals first";
    EXPECT_EQ(registry.getNextIOPointName(), "a");
    EXPECT_EQ(registry.getNextIOPointName(), "b");
    EXPECT_EQ(registry.getNextIOPointName(), "");
    EXPECT_EQ(registry.getNextIOPointName(), "") << "the end stays the end";

    EXPECT_TRUE(registry.unregisterIOPoint("a"));
    EXPECT_FALSE(registry.unregisterIOPoint("a"));
    EXPECT_TRUE(registry.unregisterIOPoint("B"));
    EXPECT_EQ(registry.getFirstIOPointName(), "b");
    EXPECT_EQ(registry.getNextIOPointName(), "");

    IOPMgr::CIOPointMGR legacy;
    // Legacy entries at both ends make the first call step over "a" and the second step over "c"
    // to the end.
    legacy.registerIOPoint("a", &a, true);
    legacy.registerIOPoint("b", &b);
    legacy.registerIOPoint("c", &c, true);
    EXPECT_EQ(legacy.getFirstIOPointName(), "b");
    EXPECT_EQ(legacy.getNextIOPointName(), "");

    IOPMgr::CIOPointMGR empty;
    EXPECT_EQ(empty.getFirstIOPointName(), "");
}

TEST(CIOPointMGR, UnregisteringTheNextEntryOfAnEnumerationGoesOnWithTheOneAfter)
{
    IOPMgr::CIOPointMGR registry;
    TestDigitalInput a, b, c;
    registry.registerIOPoint("a", &a);
    registry.registerIOPoint("b", &b);
    registry.registerIOPoint("c", &c);
    EXPECT_EQ(registry.getFirstIOPointName(), "a");
    // After "a" was handed out, the cursor stands on "b". Erasing a map element invalidates the
    // iterators to it, so the removal has to move the cursor on to "c"; otherwise the next call
    // would use a dead iterator.
    EXPECT_TRUE(registry.unregisterIOPoint("b"));
    EXPECT_EQ(registry.getNextIOPointName(), "c");
    EXPECT_EQ(registry.getNextIOPointName(), "");
}

TEST(CIOPointMGR, DeprecatedGettersLookUpTheirFixedNamesAndConvert)
{
    IOPMgr::CIOPointMGR registry;
    TestDigitalInput input;
    TestAnalogInput analog;
    TestStepper stepper;
    TestDigitalInput notAPosition;
    registry.registerIOPoint("eDO_EFControlFEPosition", &input);
    registry.registerIOPoint("eDI_LowerSwivelSensor", &input);
    registry.registerIOPoint("aiTouchY", &analog);
    registry.registerIOPoint("eST_ThreadTension", &stepper);
    // A point of the wrong type under the right name, so the null below comes from the conversion
    // and not from a failed lookup.
    registry.registerIOPoint("IO_MachinePosition", &notAPosition);

    EXPECT_EQ(registry.getDigitalInput(39), &input);
    EXPECT_EQ(registry.getAnalogInput(7), &analog);
    EXPECT_EQ(registry.getStepper(2), &stepper);
    EXPECT_EQ(registry.getDigitalOutput(27), nullptr) << "an input is no output";
    EXPECT_EQ(registry.getMachinePosition(), nullptr) << "a digital input is no machine position";
    EXPECT_EQ(registry.getSpeedMeasuring(), nullptr);
    EXPECT_EQ(registry.getWatchDog(), nullptr);
    EXPECT_EQ(registry.getAsyncSerialInputOutput(1), nullptr);
}

TEST(CIOPointMGR, DeprecationLineComesBeforeOrAfterTheLookupAsEachGetterHasIt)
{
    IOPMgr::CIOPointMGR registry;
    RegistryTrace capture(TCSI::kTraceWarning);
    // The registry is empty, so each getter also leaves an Unregistred line, which marks the
    // moment of its lookup.
    registry.getDigitalOutput(27);
    registry.getIicDevice();
    registry.getAsyncSerialInputOutput(0);
    const std::string text = capture.text();
    const std::size_t deprecatedOutput = text.find("Deprecated Method getDigitalOutput: eDO_EFControlFEPosition");
    const std::size_t missingOutput = text.find("Unregistred IO-Point 'eDO_EFControlFEPosition' requested!");
    const std::size_t missingIic = text.find("Unregistred IO-Point 'IO_IicDevice' requested!");
    const std::size_t deprecatedIic = text.find("Deprecated Method getIicDevice: IO_IicDevice");
    // npos is the largest size_t, so a missing line would pass as the right-hand side of
    // EXPECT_LT; requiring the line to be found first gives the order checks their meaning.
    ASSERT_NE(deprecatedOutput, std::string::npos) << text;
    ASSERT_NE(missingIic, std::string::npos) << text;
    EXPECT_LT(deprecatedOutput, missingOutput);
    EXPECT_LT(missingOutput, missingIic);
    EXPECT_LT(missingIic, deprecatedIic);
    EXPECT_EQ(traceCountOf(text, "Deprecated Method"), 2u) << "the serial-port getter writes none: " << text;
    EXPECT_EQ(traceCountOf(text, "Unregistred IO-Point 'eASIO_Monitor' requested!"), 1u) << text;
}

TEST(CIOPointMGRDeathTest, IndexBeyondTheFixedNamesAndASecondRegistrationAreFatal)
{
    IOPMgr::CIOPointMGR registry;
    // The tests above use 27, 7 and 2 as valid indexes, so 28, 8 and 3 are the first ones past the
    // end; -1 covers the lower bound.
    EXPECT_EXIT(registry.getDigitalOutput(28), kAssertionExit, "Assertion failed");
    EXPECT_EXIT(registry.getAnalogInput(8), kAssertionExit, "Assertion failed");
    EXPECT_EXIT(registry.getStepper(3), kAssertionExit, "Assertion failed");
    EXPECT_EXIT(registry.getUartDevice(-1), kAssertionExit, "Assertion failed");
    TestDigitalInput input;
    registry.registerIOPoint("diTwice", &input);
    EXPECT_EXIT(registry.registerIOPoint("diTwice", &input), kAssertionExit, "Assertion failed");
}

TEST(IIOPointMGRDeathTest, InstanceIsSetOnceAndTheInterfaceBodiesAreFatal)
{
    // Overrides with stubs what it needs to be instantiated and leaves the bodies under test to
    // the interface.
    struct BareRegistry : IOPI::IIOPointMGR {
        IOPI::IAnalogInput* getAnalogInput(int) override { return nullptr; }
        IOPI::IAnalogOutput* getAnalogOutput(int) override { return nullptr; }
        IOPI::IDigitalInput* getDigitalInput(int) override { return nullptr; }
        IOPI::IDigitalOutput* getDigitalOutput(int) override { return nullptr; }
        IOPI::IHardwareTimer* getHardwareTimer(int) override { return nullptr; }
        IOPI::IIicDevice* getIicDevice() override { return nullptr; }
        IOPI::IMachinePosition* getMachinePosition() override { return nullptr; }
        IOPI::IStepper* getStepper(int) override { return nullptr; }
        IOPI::ITouch* getTouch() override { return nullptr; }
        IOPI::IUartDevice* getUartDevice(int) override { return nullptr; }
        IOPI::IWatchDog* getWatchDog() override { return nullptr; }
        bool isRegistered(const std::string&) override { return false; }
    };
    BareRegistry bare;
    TestDigitalInput input;
    EXPECT_EXIT(bare.getIOPoint("a"), kAssertionExit, "Assertion failed");
    EXPECT_EXIT(bare.registerIOPoint("a", &input), kAssertionExit, "Assertion failed");
    EXPECT_EXIT(bare.unregisterIOPoint("a"), kAssertionExit, "Assertion failed");
    EXPECT_EQ(bare.getFirstIOPointName(), "");

    // Holds only while no earlier test in the same process has left an instance installed.
    EXPECT_EQ(IOPI::IIOPointMGR::getInstance(), nullptr);
    EXPECT_EXIT(IOPI::IIOPointMGR::setInstance(nullptr), kAssertionExit, "Assertion failed");
    EXPECT_EXIT(IOPI::IIOPointMGR::deleteInstance(), kAssertionExit, "Assertion failed");
    auto* registry = new IOPMgr::CIOPointMGR;
    IOPI::IIOPointMGR::setInstance(registry);
    EXPECT_EQ(IOPI::IIOPointMGR::getInstance(), registry);
    // The second registry is created and refused in the child process, so the parent still has the
    // first one to delete.
    EXPECT_EXIT(IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR), kAssertionExit, "Assertion failed");
    IOPI::IIOPointMGR::deleteInstance();
    EXPECT_EQ(IOPI::IIOPointMGR::getInstance(), nullptr);
}
