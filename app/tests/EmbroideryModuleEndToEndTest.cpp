// The embroidery module's script commands in the real program: a script on the PC link (port 2)
// detects the hoop and calibrates the module; the test stands in for the module and answers each
// request through the message gateway (port 6) with a hoop status. Detection succeeds on a hoop
// at rest; calibration answered while the hoop still moves fails, and succeeds on a hoop at rest.
#include "app/tests/AppTestSupport.h"
#include "app/tests/RunningProgram.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <sstream>
#include <string>

namespace {

using apptest::element;
using apptest::RunningProgram;

std::string hoopStatus(int movingStatus)
{
    return "<Message TYPE=\"CMsgEBYHoopStatus\"><HoopType>105 </HoopType><MovingStatus>" +
           std::to_string(movingStatus) +
           " </MovingStatus><PosInHoopX>-40 </PosInHoopX><PosInHoopY>25 </PosInHoopY>"
           "<XSensorIsOk>1 </XSensorIsOk><YSensorIsOk>1 </YSensorIsOk></Message>";
}

class EmbroideryModuleEndToEnd : public ::testing::Test {
protected:
    // Sends the script of the one command, waits until its request to the module has gone out
    // (the request's channel traces that nobody here receives it: the nth such line), answers
    // through the gateway and gives the script's response.
    std::string runAnswered(const char* command, const char* request, std::size_t nth, int movingStatus)
    {
        EXPECT_TRUE(program.pc.sendCsiScript(apptest::script(element(command, ""))));
        EXPECT_TRUE(kvdtest::waitUntil([&] { return unreceivedRequests(request) >= nth; })) << program.output();
        EXPECT_TRUE(program.sendByGateway(hoopStatus(movingStatus)));
        std::optional<std::string> response = program.pc.receiveCsiResponse(std::chrono::seconds(60));
        if (!response.has_value()) {
            ADD_FAILURE() << "no response\n" << program.output();
            return {};
        }
        return *response;
    }
    // The lines in which the request's channel traced a send without receiver.
    std::size_t unreceivedRequests(const char* request) const
    {
        std::istringstream output(program.output());
        const std::string channel = std::string(request) + "/Info/Default> ";
        std::size_t count = 0;
        for (std::string line; std::getline(output, line);) {
            if (line.find(channel) != std::string::npos && line.find(" No receiver!") != std::string::npos) {
                ++count;
            }
        }
        return count;
    }

    apptest::TemporaryFolder folder;
    RunningProgram program{folder / "machine",
                           {"--trace", "CMsgEBYDetectHoop=Info", "--trace", "CMsgEBYCalibrateModule=Info"}};
};

TEST_F(EmbroideryModuleEndToEnd, ScriptsDetectTheHoopAndCalibrateTheModuleOnTheModulesAnswers)
{
    ASSERT_TRUE(program.start());

    const std::string detected = runAnswered("CCmdEBYDetectHoop", "CMsgEBYDetectHoop", 1, 1);
    EXPECT_NE(detected.find("onCmdExecuterSuccessful"), std::string::npos) << detected << program.output();

    const std::string stillMoving = runAnswered("CCmdEBYCalibrateModule", "CMsgEBYCalibrateModule", 1, 0);
    EXPECT_NE(stillMoving.find("onCmdExecuterFailed"), std::string::npos) << stillMoving << program.output();

    const std::string calibrated = runAnswered("CCmdEBYCalibrateModule", "CMsgEBYCalibrateModule", 2, 1);
    EXPECT_NE(calibrated.find("onCmdExecuterSuccessful"), std::string::npos) << calibrated << program.output();

    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

} // namespace
