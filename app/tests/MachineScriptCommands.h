#pragma once
// Script commands that end-to-end tests send over the PC link as a user's actions: the pedal, the
// needle and presser foot, a change of the run mode, a pause, and the checks of a condition set
// and of an item. Beside them the safety circuit's report that the PC sends in place of its
// hardware, and the wait until the pedal may be pressed.
#include "app/tests/RunningProgram.h"

#include <gtest/gtest.h>

#include <string>

namespace apptest {

// The pedal pressed (state 1) or released (0) at the given percentage, as the foot control's
// sensor reports it.
inline std::string pedal(int state, int percent)
{
    return element("CCmdMsg", "<Message TYPE=\"CMsgMSSSet\"><State>" + std::to_string(state) + " </State><Value>" +
                                  std::to_string(percent) + " </Value></Message>");
}

// A needle of the given lateral extent (millimetres from the needle bar's centre), announced as
// the needle loader does.
inline std::string needleWidth(double low, double high)
{
    return element(
        "CCmdPARParameterChanged",
        "<ParamName>\"KVD_NEEDLE_WIDTH_RANGE\"</ParamName><ParamValue v=\"VARIANT\"><VARIANT_TYPE>6</VARIANT_TYPE>"
        "<VARIANT_VALUE><e>" +
            std::to_string(low) + "</e><e>" + std::to_string(high) + "</e></VARIANT_VALUE></ParamValue>");
}

// The user's choice of a presser foot, as the screen asks the presser-foot loader for it.
inline std::string selectFoot(const char* name)
{
    return element(
        "CCmdPARChangeParameter",
        "<ParamName>\"KVD_PRESSER_FOOT_NAME\"</ParamName><ParamValue v=\"VARIANT\"><VARIANT_TYPE>4</VARIANT_TYPE>"
        "<VARIANT_VALUE>\"" +
            std::string(name) + "\"</VARIANT_VALUE></ParamValue>");
}

inline std::string checkSet(const char* name)
{
    return element("CCmdCCVCheckConditionSet", "<ConditionSetName>\"" + std::string(name) + "\"</ConditionSetName>");
}

inline std::string itemIsFulfilled(const char* name)
{
    return element("CCmdCCVConditionItemIsFulfilled",
                   "<ConditionItemName>\"" + std::string(name) + "\"</ConditionItemName>");
}

// Changes the run mode and waits until the machine is in it.
inline std::string changeRunMode(const char* runMode, const char* subMode = "Default")
{
    return element("CCmdMACChangeSystemMode",
                   std::string("<RunMode>\"") + runMode + "\"</RunMode><SubMode>\"" + subMode + "\"</SubMode>");
}

// A pause of the script.
inline std::string pauseMs(int milliseconds)
{
    return element("CCmdWait", "<TimeoutMs>" + std::to_string(milliseconds) + " </TimeoutMs>");
}

// Sends the PC's selection of the stitch of that number until the output shows `selected`. The
// sewing screen finds a number only once it has its stitch catalogues and is subscribed to the
// selection, which on a loaded machine can be after the start stitch was selected.
inline bool selectStitchNumber(RunningProgram& program, int number, const std::string& selected)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!program.sendByGateway("<Message TYPE=\"CMsgSWCSelectPattern\"><Nr>" + std::to_string(number) +
                                   " </Nr></Message>")) {
            return false;
        }
        if (program.waitForOutput(selected, std::chrono::seconds(15))) {
            return true;
        }
    }
    return false;
}

// A point of the machine screen, in screen points.
struct ScreenPoint {
    std::int32_t x;
    std::int32_t y;
};

// A touch at the point, then a short rest so that the screen has followed it before the next
// command of the script.
inline std::string touch(ScreenPoint point)
{
    return click(point.x, point.y) + pauseMs(300);
}

// The safety circuit reports itself active, as its side does when the motor may run; the PC says
// so through the message gateway.
inline ::testing::AssertionResult activateSafetyCircuit(RunningProgram& program)
{
    return program.sendByGateway("<Message TYPE=\"CMsgUSSState\">\r\n<Active>1 </Active>\r\n</Message>\r\n");
}

// The manual speed sensor, activated by a control, has reported the resting pedal and had its stop
// answered (its state runConnect_stop follows): a pedal request of a script before that would be
// overtaken by that stop. Traced with MSSZB2=Info.
inline constexpr const char* kSensorReady = "MSSZB2/Info/Default> enter runConnect\n";

// Waits until the sewing controller holds its upper-shaft control ("Start USC", traced with
// USC=Info) and the sensor that the control activated is ready for the pedal.
inline ::testing::AssertionResult waitUntilPedalReady(RunningProgram& program)
{
    if (!program.waitForOutput("Start USC")) {
        return ::testing::AssertionFailure() << "the upper-shaft control did not start\n" << program.output();
    }
    if (!program.waitForOutput(kSensorReady)) {
        return ::testing::AssertionFailure() << "the pedal's sensor did not get ready\n" << program.output();
    }
    return ::testing::AssertionSuccess();
}

} // namespace apptest
