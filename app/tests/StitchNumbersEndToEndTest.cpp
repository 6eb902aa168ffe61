// The real program against numbers in a stitch that no walk of the machine can use: the factory
// 3-step zigzag with a segment repeat count of 2000000000 or the straight stitch with a step of
// 1e300 under V/Import is refused as it is read, named in an Error line, kept aside and replaced by
// its factory copy; the same count sent by a PC as a change request for the 3-step zigzag is
// refused with an Error and the count in force stays. (The straight stitch repeats its segment
// until a segment change, not by a count.) Each time the machine stays in Sewing, its pedal runs
// the shaft, and it ends in order.
#include "app/MachineRootSetup.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/FileDamage.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/PublishedValues.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/SewingChecks.h"
#include "platform/testsupport/BuildPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using apptest::errorLineWith;
using apptest::fileBytes;
using apptest::lineWith;
using apptest::pedalTurnsTheShaft;
using apptest::RunningProgram;

const std::vector<std::string> kTraces{"--trace", "MSSZB2=Info", "--trace", "USC=Info", "--trace", "SWC=Info"};

TEST(StitchNumbersEndToEnd, AStoredStitchWithAHugeRepeatCountOrStepIsReplacedByItsFactoryCopyAndThePedalSews)
{
    const struct {
        const char* what;
        const char* file;
        int number; // the stitch's pattern number, selected after the first stitch; 0: the first
        const char* title;
        const char* from;
        const char* to;
        const char* fault;
    } cases[] = {
        // The satin taper's intro, the first practical segment with a repeat count of its own.
        {"repeat count", "Practical106.xml", 6, "Satin taper", "<ID>24 </ID>\r\n<Def>1 </Def>",
         "<ID>24 </ID>\r\n<Def>2000000000 </Def>", "intro: SEW_SEGMENT_REPEAT_COUNT 2000000000 is above 9999"},
        {"step", "Practical101.xml", 0, "Straight stitch", "<Y>2.500000e+000 </Y>", "<Y>1.000000e+300 </Y>",
         "run: action 1: the step Y inf is beyond 1000 mm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        apptest::TemporaryFolder folder;
        const std::string root = folder / "machine";
        std::string error;
        ASSERT_TRUE(APP::prepareMachineRoot(root, kvdtest::factoryDataDir(), error)) << error;
        const fs::path stitch = fs::path(root) / "V/Import" / c.file;
        std::string text = fileBytes(stitch);
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(c.from).size(), c.to);
        std::ofstream(stitch, std::ios::binary | std::ios::trunc) << text;

        RunningProgram program(root, kTraces);
        ASSERT_TRUE(program.start());
        if (c.number != 0) {
            ASSERT_TRUE(program.waitForOutput(apptest::loadedStitch("Straight stitch"))) << program.output();
            ASSERT_TRUE(apptest::selectStitchNumber(program, c.number, c.fault)) << program.output();
        }
        EXPECT_TRUE(errorLineWith(program, c.fault));
        const std::string name = std::string("V/Import/") + c.file;
        EXPECT_TRUE(errorLineWith(program, "Factory file " + name + " cannot be read: kept as " + name +
                                               ".damaged; its factory copy is used"));
        EXPECT_EQ(fileBytes(stitch.string() + ".damaged"), text);
        ASSERT_TRUE(program.waitForOutput(apptest::loadedStitch(c.title))) << program.output();
        ASSERT_NO_FATAL_FAILURE(pedalTurnsTheShaft(program));
        program.expectStillInSewing();
        program.expectOrderlyEnd();
    }
}

TEST(StitchNumbersEndToEnd, AChangeRequestOfAHugeRepeatCountIsRefusedAndTheMachineSewsOn)
{
    apptest::TemporaryFolder folder;
    RunningProgram program(folder / "machine", kTraces);
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.waitForOutput(apptest::loadedStitch("Straight stitch"))) << program.output();
    // The satin taper (6): its intro has a repeat count.
    ASSERT_TRUE(apptest::selectStitchNumber(program, 6, apptest::loadedStitch("Satin taper"))) << program.output();
    ASSERT_TRUE(program.pc.send(apptest::kParameterProtocolPort, apptest::changeRequest(24, 2000000000)));
    EXPECT_TRUE(errorLineWith(program, "CProcessor::setControlLinkValue(): the value is refused and the one in force "
                                       "stays: Satin taper || Satin taper || intro: SEW_SEGMENT_REPEAT_COUNT "
                                       "2000000000 is above 9999"))
        << program.output();
    ASSERT_NO_FATAL_FAILURE(pedalTurnsTheShaft(program));
    EXPECT_EQ(program.output().find("Out Of Memory"), std::string::npos) << program.output();
    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

} // namespace
