// The figures the machine controller's manager publishes once the system is initialised: the
// version as a number and as a text, and the memory size in KB (a size of 0 taken as 1 byte); and
// the stored rotary-hook choice that it writes to "doRotaryHookSelect" when it reads its
// configuration.
#include "machine/MAC/CMachineControllerMGR.h"

#include "framework/VER/CVersionInfo.h"
#include "framework/testsupport/TraceCapture.h"
#include "io/IOPI/points/IDigitalOutput.h"
#include "io/IOPMgr/CIOPointMGR.h"
#include "machine/MAC/CRotaryHookConfiguration.h"
#include "machine/MAC/tests/MacTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CMachineControllerMGR, PublishesTheVersionAsANumberAndAText)
{
    struct Case {
        std::uint16_t major, minor, build;
        std::int32_t number;
        const char* text;
    };
    // The number is major * 10000 + minor * 100 + build, so 12, 5, 3 gives 120000 + 500 + 3 =
    // 120503. The text pads each part to two digits, which is why major 3 reads "V03" while the
    // number 30107 has no leading zero.
    const Case cases[] = {
        {12, 5, 3, 120503, "V12.05.03"}, {3, 1, 7, 30107, "V03.01.07"}, {32, 30, 50, 323050, "V32.30.50"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const VER::CVersionInfo version("Kvd", c.major, c.minor, c.build);
        EXPECT_EQ(MAC::CMachineControllerMGR::versionNumber(version), c.number);
        EXPECT_EQ(MAC::CMachineControllerMGR::versionText(version), c.text);
    }
}

TEST(CMachineControllerMGR, TheMemorySizeIsInKilobytesAndZeroIsNoFault)
{
    EXPECT_EQ(MAC::CMachineControllerMGR::memorySizeKb(0), 0);
    // One byte short of a kilobyte still gives 0, because the division drops the remainder.
    EXPECT_EQ(MAC::CMachineControllerMGR::memorySizeKb(1023), 0);
    // 44000000 / 1024 is 42968.75; the fraction is cut off, not rounded up to 42969.
    EXPECT_EQ(MAC::CMachineControllerMGR::memorySizeKb(44000000), 42968);
}

// Records what is done to it: "check", "open", "set <value>", "close".
class RecordingOutput : public IOPI::IDigitalOutput {
public:
    bool check() override { return record("check"); }
    bool open() override { return record("open"); }
    bool close() override { return record("close"); }
    void setValue(std::uint32_t value) override { record("set " + std::to_string(value)); }
    // The range 0 to 1 admits just the two values the cases expect, "set 0" and "set 1".
    std::uint32_t getRangeMax() override { return 1; }
    std::uint32_t getRangeMin() override { return 0; }
    std::vector<std::string> calls;

private:
    // Reports success for each step, so a caller that stops at a failed check or open still goes
    // through the whole sequence.
    bool record(const std::string& call)
    {
        calls.push_back(call);
        return true;
    }
};

// The stored object as XMLENV text; select is put in unchanged as the value of RotaryHookSelect.
std::string rotaryHook(const char* select)
{
    return std::string("<root><MAC_RotaryHookConfiguration ID=\"1\"><RotaryHookSelect>") + select +
           "</RotaryHookSelect></MAC_RotaryHookConfiguration></root>";
}

TEST(CRotaryHookConfiguration, TheStoredChoiceIsWrittenToTheOutputWhenThereIsOne)
{
    using Calls = std::vector<std::string>;
    struct Case {
        const char* name;
        std::string stored; // empty: nothing stored
        bool withOutput;
        Calls calls;
    };
    const Calls high = {"check", "open", "set 1", "close"};
    // Also the result when no choice can be read: the output is then still written, with 0, and
    // not left as it was.
    const Calls low = {"check", "open", "set 0", "close"};
    // In the damaged case the first 60 characters end exactly after the opening RotaryHookSelect
    // tag, so the value and all closing tags are missing. In the last case a valid choice is
    // stored but no output is registered, so the list of calls stays empty.
    const Case cases[] = {
        {"stored true", rotaryHook("1"), true, high},
        {"stored false", rotaryHook("0"), true, low},
        {"nothing stored", "", true, low},
        {"stored damaged", rotaryHook("1").substr(0, 60), true, low},
        {"no output", rotaryHook("1"), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        // A new registry for each case, so an output registered in one case cannot be found in the
        // next.
        IOPMgr::CIOPointMGR points;
        RecordingOutput output;
        if (c.withOutput) {
            points.registerIOPoint(MAC::CRotaryHookConfiguration::kOutputName, &output);
        }
        mactest::TextPersistence persistence(c.stored);
        MAC::CRotaryHookConfiguration().readAndApply(&persistence, &points);
        EXPECT_EQ(output.calls, c.calls);
        EXPECT_EQ(capture.text().find("Unregistred IO-Point"), std::string::npos)
            << "only a registered output is asked for";
    }

    // Without a persistence nothing is written.
    IOPMgr::CIOPointMGR points;
    // Differs from "nothing stored" above: there a persistence exists and 0 is written, while a
    // null persistence leaves even a registered output untouched.
    RecordingOutput output;
    points.registerIOPoint(MAC::CRotaryHookConfiguration::kOutputName, &output);
    MAC::CRotaryHookConfiguration().readAndApply(nullptr, &points);
    EXPECT_TRUE(output.calls.empty());
}

} // namespace
