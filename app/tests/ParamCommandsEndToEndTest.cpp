// The parameter script commands in the real program: a script sent on the PC link asks the
// main-shaft drive to change its maximum speed to a variable's value and waits for the drive's
// confirmation, reads the value back into variables, announces another value and brings the
// drive's stored set back by loading and announcing it, then traces the value. A set that is not
// stored fails the script, and the program runs on.
#include "app/tests/AppTestSupport.h"
#include "app/tests/RunningProgram.h"

#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using apptest::element;
using apptest::RunningProgram;

std::string text(const char* name, const std::string& value)
{
    return std::string("<") + name + ">\"" + value + "\"</" + name + ">";
}

std::string number(const char* name, const std::string& value)
{
    return std::string("<") + name + ">" + value + " </" + name + ">";
}

TEST(ParamCommandsEndToEnd, ScriptChangesADriveParameterThroughAVariableAndReadsItBack)
{
    apptest::TemporaryFolder folder;
    RunningProgram program(folder / "machine");
    ASSERT_TRUE(program.start());

    const auto readInto = [](const char* paramName, const char* variable) {
        return element("CCmdPARParameterToVariable",
                       text("ParamName", paramName) + text("Variable", variable) + number("UpdatePermanently", "0"));
    };
    // The announcement of 5 stands for a stale value; the save request makes the drive store its
    // set, and loading the stored set then brings the drive's value back.
    const std::string commands =
        element("CCmdSetVariable", text("Name", "wanted") + number("Value", "900.7")) +
        element("CCmdPARVariableToParameterConfirmed",
                number("TimeoutMs", "5000") + text("ParamName", "SEW_MAX_SPEED") + text("Variable", "wanted")) +
        readInto("SEW_MAX_SPEED", "speed") + readInto("SEW_MAX_SPEED::DEFAULT", "factory") +
        element("CCmdSetVariable", text("Name", "stale") + number("Value", "5")) +
        element("CCmdPARVariableToParameterChanged", text("ParamName", "SEW_MAX_SPEED") + text("Variable", "stale") +
                                                         text("VariableMin", "none") + text("VariableMax", "none")) +
        readInto("SEW_MAX_SPEED", "announced") +
        "<Element TYPE=\"CCmdMsg\"><Message TYPE=\"CMsgPARSaveParameterSettings\"></Message></Element>";
    const std::string response = program.runScript(commands);
    ASSERT_FALSE(response.empty());
    EXPECT_NE(response.find("onCmdExecuterSuccessful"), std::string::npos) << response << program.output();
    EXPECT_EQ(apptest::variableOf(response, "speed"), 900.0) << "a long parameter takes the truncated value\n"
                                                             << response;
    EXPECT_EQ(apptest::variableOf(response, "factory"), 1000.0) << response;
    EXPECT_EQ(apptest::variableOf(response, "announced"), 5.0) << response;

    // The drive stores its set on its own thread after the save request; until then loading the
    // set fails and the script with it.
    const std::string reload =
        element("CCmdPARSendParamSet", text("Name", "UMS")) + readInto("SEW_MAX_SPEED", "reloaded") +
        element("CCmdPARTraceParameter", text("Level", "Info") + text("Text1", "max speed") +
                                             text("ParamName1", "SEW_MAX_SPEED") + number("Factor1", "1") +
                                             text("Text2", "") + text("ParamName2", "UNDEF") + number("Factor2", "1"));
    std::string reloaded;
    ASSERT_TRUE(kvdtest::waitUntil([&] {
        reloaded = program.runScript(reload);
        return reloaded.empty() || reloaded.find("onCmdExecuterSuccessful") != std::string::npos;
    }));
    EXPECT_EQ(apptest::variableOf(reloaded, "reloaded"), 900.0) << "the stored value replaced the announced one\n"
                                                                << reloaded;

    const std::string failed = program.runScript(element("CCmdPARSendParamSet", text("Name", "NoSuchSet")));
    ASSERT_FALSE(failed.empty());
    EXPECT_NE(failed.find("onCmdExecuterFailed"), std::string::npos) << failed;

    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

} // namespace
