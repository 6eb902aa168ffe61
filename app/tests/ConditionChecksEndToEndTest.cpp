// The condition checks in the real program: the upper-shaft control's start sets "USC_Default" and
// "SWC_SewingMode" hold at rest; a punch needle announced by a PC-link script violates their
// punch-tool clearance, so that the pedal starts nothing, until the script mounts the standard
// needle again. The stitch counter counts the stitches the pedal's run sews into the sewing
// counter. Every needle and stitch plate mounted on the way loads its set. The selected presser
// foot's opening decides whether the mounted needle fits ("AdequateSewingTool").
#include "app/tests/AppTestSupport.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/PublishedValues.h"
#include "app/tests/RunningProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace {

using namespace std::chrono_literals;
using apptest::element;
using apptest::checkSet;
using apptest::itemIsFulfilled;
using apptest::needleWidth;
using apptest::pedal;
using apptest::selectFoot;
using apptest::RunningProgram;

constexpr std::int32_t kStitchesTotalSewingId = 475; // KVD_STITCHES_TOTAL_SEWING

std::string needle(const char* name)
{
    return element("CCmdPARParameterChanged",
                   "<ParamName>\"KVD_NEEDLE_NAME\"</ParamName><ParamValue v=\"VARIANT\"><VARIANT_TYPE>4</VARIANT_TYPE>"
                   "<VARIANT_VALUE>\"" +
                       std::string(name) + "\"</VARIANT_VALUE></ParamValue>");
}

class ConditionChecksEndToEnd : public ::testing::Test {
protected:
    std::optional<double> waitForValue(std::int32_t id, double low, double high, std::chrono::seconds bound)
    {
        return apptest::waitForPublishedValue(program.pc, id, low, high, bound);
    }

    apptest::TemporaryFolder folder;
    RunningProgram program{folder / "machine", {"--trace", "USC=Info", "--trace", "MSSZB2=Info"}};
};

TEST_F(ConditionChecksEndToEnd, AViolatedStartSetRefusesThePedalAndTheSewnStitchesAreCounted)
{
    ASSERT_TRUE(program.start());
    // The sewing UI selects its start stitch after the start: the shaft is driven once it has.
    ASSERT_TRUE(apptest::waitForStartStitch(program.pc)) << program.output();
    for (const char* set : {"USC_Default", "SWC_SewingMode", "UMS"}) {
        EXPECT_TRUE(program.scriptSucceeds(checkSet(set))) << set << " holds at rest\n" << program.output();
    }
    ASSERT_TRUE(apptest::activateSafetyCircuit(program));
    // The sewing controller takes the sewing-mode control itself once it runs (with its start set
    // "SWC_SewingMode"); until then a script takes it (with "USC_Default"). Both sets hold the
    // punch-tool clearance.
    const bool taken = program.scriptSucceeds(element("CCmdUSCGetControl", "<ControlType>0 </ControlType>"));
    // The pedal's requests below are not overtaken by the stop that the sensor's first report gets.
    ASSERT_TRUE(apptest::waitUntilPedalReady(program));
    ASSERT_TRUE(apptest::subscribeParameter(program.pc, apptest::kCurrentSpeedId));

    // A punch needle without the punch plate and foot: the start set is violated.
    ASSERT_TRUE(program.scriptSucceeds(needle("PUNCH"))) << program.output();
    EXPECT_FALSE(program.scriptSucceeds(checkSet("USC_Default"))) << program.output();
    ASSERT_TRUE(program.scriptSucceeds(pedal(0, 0) + pedal(1, 50))) << program.output();
    std::optional<double> refused = waitForValue(apptest::kCurrentSpeedId, 100, 2000, 4s);
    EXPECT_FALSE(refused.has_value() && *refused >= 100) << "the shaft must not start\n" << program.output();

    // The standard needle again: the pedal starts the shaft.
    ASSERT_TRUE(program.scriptSucceeds(pedal(0, 0) + needle("STANDARD"))) << program.output();
    EXPECT_TRUE(program.scriptSucceeds(checkSet("USC_Default"))) << program.output();
    // One press starts the shaft: an answer to the refused start's check that comes late, even
    // after this start's own check has gone out, decides nothing.
    ASSERT_TRUE(program.scriptSucceeds(pedal(1, 50))) << program.output();
    ASSERT_TRUE(apptest::waitForRunningSpeed(program.pc, 502, 20s)) << program.output();

    // Released, the needle stops; the stopped drive publishes the counted stitches.
    ASSERT_TRUE(program.scriptSucceeds(pedal(0, 0))) << program.output();
    ASSERT_TRUE(apptest::subscribeParameter(program.pc, kStitchesTotalSewingId));
    std::optional<double> sewn = waitForValue(kStitchesTotalSewingId, 1, 1e9, 20s);
    ASSERT_TRUE(sewn.has_value()) << program.output();
    EXPECT_GE(*sewn, 1) << program.output();

    if (taken) {
        EXPECT_TRUE(program.scriptSucceeds(element("CCmdUSCGetControl", "<ControlType>-1 </ControlType>")))
            << program.output();
    }
    const std::string output = program.output();
    // The mounted tools of the machine set and the needles the script mounts all have their sets.
    for (const char* failure : {"CCV/Error> Unknown", "is not configured", "Failed to load CCV",
                                "Failed to load Needle-Params", "Failed to load Stitchplate-Params"}) {
        EXPECT_EQ(output.find(failure), std::string::npos) << failure << "\n" << output;
    }
    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

// The attached foot's opening, from its factory set, decides whether the mounted needle fits: a
// needle 6 mm wide passes the standard foot 1C (9 mm) but not the narrow foot 1D (5.5 mm), and
// with 1D the start sets are violated until the foot 1C is selected again.
TEST_F(ConditionChecksEndToEnd, TheAttachedFootsOpeningDecidesWhetherTheNeedleFits)
{
    ASSERT_TRUE(program.start());
    // The sewing UI selects its start stitch after the start: the shaft is driven once it has.
    ASSERT_TRUE(apptest::waitForStartStitch(program.pc)) << program.output();
    ASSERT_TRUE(program.scriptAnswersWithin(itemIsFulfilled("AdequateSewingTool"), true, 10s)) << program.output();
    ASSERT_TRUE(program.scriptSucceeds(needleWidth(-3.0, 3.0))) << program.output();
    EXPECT_TRUE(program.scriptAnswersWithin(itemIsFulfilled("AdequateSewingTool"), true, 10s)) << program.output();

    ASSERT_TRUE(program.scriptSucceeds(selectFoot("1D"))) << program.output();
    EXPECT_TRUE(program.scriptAnswersWithin(itemIsFulfilled("AdequateSewingTool"), false, 10s)) << program.output();
    for (const char* set : {"USC_Default", "SWC_SewingMode"}) {
        EXPECT_FALSE(program.scriptSucceeds(checkSet(set))) << set << "\n" << program.output();
    }

    ASSERT_TRUE(program.scriptSucceeds(selectFoot("1C"))) << program.output();
    EXPECT_TRUE(program.scriptAnswersWithin(itemIsFulfilled("AdequateSewingTool"), true, 10s)) << program.output();
    // The sewing controller checks its stitch against the wider needle-bar range anew a little
    // later ("SuitableSewingCoordinates").
    for (const char* set : {"USC_Default", "SWC_SewingMode"}) {
        EXPECT_TRUE(program.scriptAnswersWithin(checkSet(set), true, 10s)) << set << "\n" << program.output();
    }
    program.expectOrderlyEnd();
}

} // namespace
