// The IO script commands on real framework threads with the IO-point registry: reading points into
// session variables, writing literal values and variables to outputs, copying a point's range,
// and the polled value check in machine time driven by the manual tick; the traces and levels of
// every failure, the points that a command looks up once, and the point operations each calls.
#include "io/IOPI/tests/IoScriptCommandsFixture.h"

#include "io/IOPI/commands/CCmdIOPAnalogInputToVariable.h"
#include "io/IOPI/commands/CCmdIOPAnalogOutputSetValue.h"
#include "io/IOPI/commands/CCmdIOPDigitalInputCheckValue.h"
#include "io/IOPI/commands/CCmdIOPDigitalInputToVariable.h"
#include "io/IOPI/commands/CCmdIOPDigitalInputToVariableEx.h"
#include "io/IOPI/commands/CCmdIOPDigitalOutputSetValue.h"
#include "io/IOPI/commands/CCmdIOPMachinePositionToVariable.h"
#include "io/IOPI/commands/CCmdIOPRangesToVariables.h"
#include "io/IOPI/commands/CCmdIOPVariableToAnalogOutput.h"
#include "io/IOPI/commands/CCmdIOPVariableToDigitalOutput.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace iocmdtest;

TEST_F(IoScriptCommands, ReadCommandsCopyThePointIntoTheVariableMakingTheSessionVariables)
{
    digitalIn.level = 1;
    struct Case {
        Factory command;
        const char* attributes;
        const char* variable;
        double want;
    };
    const Case cases[] = {
        {make<IOPI::CCmdIOPDigitalInputToVariable>(), "<Name>\"diIn\"</Name><Variable>\"d\"</Variable>", "d", 1},
        {make<IOPI::CCmdIOPDigitalInputToVariableEx>(),
         "<Name>\"diIn\"</Name><Variable>\"x\"</Variable><Enable>0</Enable><Startup>0</Startup><Disable>0</Disable>",
         "x", 1},
        // Negative values come as signed numbers.
        {make<IOPI::CCmdIOPAnalogInputToVariable>(), "<Name>\"aiIn\"</Name><Variable>\"a\"</Variable>", "a", -5},
        {make<IOPI::CCmdIOPMachinePositionToVariable>(), "<Name>\"mpShaft\"</Name><Variable>\"p\"</Variable>", "p",
         271},
    };
    EXPECT_FALSE(hasVariables());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        EXPECT_EQ(start(c.command(), c.attributes).words(), Words{"ok"});
        EXPECT_EQ(variable(c.variable), c.want);
    }
    EXPECT_EQ(analogIn.lastMode, 1) << "the analog input is read in mode 1";
    EXPECT_EQ(capture.text(), "");
}

TEST_F(IoScriptCommands, RangesToVariablesCopiesBothEndsWithoutCheckingOrOpening)
{
    EXPECT_EQ(
        start(
            std::make_unique<IOPI::CCmdIOPRangesToVariables>(),
            "<Name>\"aoOut\"</Name><VariableMinRange>\"lo\"</VariableMinRange><VariableMaxRange>\"hi\"</VariableMaxRange>")
            .words(),
        Words{"ok"});
    EXPECT_EQ(variable("lo"), 0);
    EXPECT_EQ(variable("hi"), 143);
    EXPECT_EQ(analogOut.checks + analogOut.opens, 0);
    // Any numeric point will do, the machine position is none.
    EXPECT_EQ(
        start(
            std::make_unique<IOPI::CCmdIOPRangesToVariables>(),
            "<Name>\"mpShaft\"</Name><VariableMinRange>\"lo2\"</VariableMinRange><VariableMaxRange>\"hi2\"</VariableMaxRange>")
            .words(),
        Words{"failed"});
    EXPECT_NE(capture.text().find("IoScript/Error/Default> CCmdIOPRangesToVariables: Invalid numeric IOPoint mpShaft"),
              std::string::npos)
        << capture.text();
    EXPECT_EQ(variable("lo2"), -1000) << "a failing command writes no variable";
}

TEST_F(IoScriptCommands, MissingPointOrOneOfAnotherKindFailsEveryRunEvenAfterItIsRegistered)
{
    struct Case {
        Factory command;
        const char* attributes; // "Name" is "late" or the name of a point of another kind
        const char* trace;
    };
    const Case cases[] = {
        {make<IOPI::CCmdIOPDigitalInputToVariable>(), "<Name>\"late\"</Name><Variable>\"v\"</Variable>",
         "Error/Default> CCmdIOPDigitalInputToVariable: Invalid DigitalInput late"},
        {make<IOPI::CCmdIOPDigitalInputToVariable>(), "<Name>\"aiIn\"</Name><Variable>\"v\"</Variable>",
         "Error/Default> CCmdIOPDigitalInputToVariable: Invalid DigitalInput aiIn"},
        {make<IOPI::CCmdIOPDigitalInputToVariableEx>(),
         "<Name>\"late\"</Name><Variable>\"v\"</Variable><Enable>1</Enable><Startup>1</Startup><Disable>1</Disable>",
         "Warning/Default> CCmdIOPDigitalInputToVariableEx: Invalid DigitalInput late"},
        {make<IOPI::CCmdIOPAnalogInputToVariable>(), "<Name>\"diIn\"</Name><Variable>\"v\"</Variable>",
         "Error/Default> CCmdIOPAnalogInputToVariable: Invalid AnalogInput diIn"},
        {make<IOPI::CCmdIOPMachinePositionToVariable>(), "<Name>\"late\"</Name><Variable>\"v\"</Variable>",
         "Error/Default> CCmdIOPMachinePositionToVariable: Invalid MachinePosition late"},
        {make<IOPI::CCmdIOPVariableToAnalogOutput>(), "<Name>\"doOut\"</Name><Variable>\"v\"</Variable>",
         "Error/Default> CCmdIOPVariableToAnalogOutput: Invalid AnalogOutput doOut"},
        {make<IOPI::CCmdIOPVariableToDigitalOutput>(), "<Name>\"late\"</Name><Variable>\"v\"</Variable>",
         "Error/Default> CCmdIOPVariableToDigitalOutput: Invalid DigitalOutput late"},
        {make<IOPI::CCmdIOPAnalogOutputSetValue>(), "<Name>\"late\"</Name><Value>3</Value>",
         "Error/Default> CCmdIOPAnalogOutputSetValue: Invalid AnalogOutput late"},
        {make<IOPI::CCmdIOPDigitalOutputSetValue>(), "<Name>\"aoOut\"</Name><Value>1</Value>",
         "Error/Default> CCmdIOPDigitalOutputSetValue: Invalid DigitalOutput aoOut"},
        {make<IOPI::CCmdIOPDigitalInputCheckValue>(),
         "<TimeoutMs>100</TimeoutMs><Name>\"late\"</Name><Value>0</Value><PollingTimeMs>10</PollingTimeMs>",
         "Error/Default> CCmdIOPDigitalInputCheckValue: Invalid DigitalInput late"},
        {make<IOPI::CCmdIOPRangesToVariables>(),
         "<Name>\"late\"</Name><VariableMinRange>\"v\"</VariableMinRange><VariableMaxRange>\"w\"</VariableMaxRange>",
         "Error/Default> CCmdIOPRangesToVariables: Invalid numeric IOPoint late"},
    };
    setVariable("v", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        EXPECT_EQ(start(c.command(), c.attributes).words(), Words{"failed"});
        EXPECT_NE(capture.take().find(std::string("IoScript/") + c.trace), std::string::npos);
    }

    // A point registered after the preparation stays unknown to the commands prepared before.
    DigitalInput late;
    registry().registerIOPoint("late", &late);
    for (std::size_t i = 0; i < commands.size(); ++i) {
        SCOPED_TRACE(cases[i].attributes);
        EXPECT_EQ(rerun(*commands[i]).words(), Words{"failed"});
        EXPECT_NE(capture.take().find(std::string("IoScript/") + cases[i].trace), std::string::npos);
    }
    EXPECT_EQ(late.checks + late.opens + late.reads, 0);
    EXPECT_EQ(variable("w"), -1000);
    commands.clear();
    registry().unregisterIOPoint("late");
}

TEST_F(IoScriptCommands, RefusedReadsFailWithTheirTracesAndWriteNoVariable)
{
    digitalIn.readable = false;
    analogIn.readable = false;
    position.readable = false;
    struct Case {
        Factory command;
        const char* attributes;
        const char* trace;
    };
    const Case cases[] = {
        {make<IOPI::CCmdIOPDigitalInputToVariable>(), "<Name>\"diIn\"</Name><Variable>\"v\"</Variable>",
         "IoScript/Warning/Default> CCmdIOPDigitalInputToVariable: Cant read from DigitalInput diIn"},
        {make<IOPI::CCmdIOPDigitalInputToVariableEx>(),
         "<Name>\"diIn\"</Name><Variable>\"v\"</Variable><Enable>1</Enable><Startup>1</Startup><Disable>0</Disable>",
         "IoScript/Warning/Default> CCmdIOPDigitalInputToVariableEx: Cant read from DigitalInput diIn"},
        {make<IOPI::CCmdIOPAnalogInputToVariable>(), "<Name>\"aiIn\"</Name><Variable>\"v\"</Variable>",
         "IoScript/Error/Default> CCmdIOPAnalogInputToVariable: Cant read from AnalogInput aiIn"},
        {make<IOPI::CCmdIOPMachinePositionToVariable>(), "<Name>\"mpShaft\"</Name><Variable>\"v\"</Variable>",
         "IoScript/Error/Default> CCmdIOPMachinePositionToVariable: Cant read from DigitalInput mpShaft"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        EXPECT_EQ(start(c.command(), c.attributes).words(), Words{"failed"});
        EXPECT_NE(capture.take().find(c.trace), std::string::npos);
    }
    EXPECT_FALSE(hasVariables());

    // The next run tries the same point again.
    digitalIn.readable = true;
    digitalIn.level = 1;
    EXPECT_EQ(rerun(*commands.front()).words(), Words{"ok"});
    EXPECT_EQ(variable("v"), 1);
}

TEST_F(IoScriptCommands, InputIsCheckedAndOpenedOnceAndTheExFlagsChooseTheOperations)
{
    cmditest::RecordingCallback& plain = start(std::make_unique<IOPI::CCmdIOPDigitalInputToVariable>(),
                                               "<Name>\"diIn\"</Name><Variable>\"v\"</Variable>");
    EXPECT_EQ(plain.words(), Words{"ok"});
    commands.back()->prepare();
    EXPECT_EQ(rerun(*commands.back()).words(), Words{"ok"});
    EXPECT_EQ(digitalIn.checks, 1);
    EXPECT_EQ(digitalIn.opens, 1);
    commands.back()->terminate();
    EXPECT_EQ(digitalIn.closes, 0) << "the plain command leaves its input open";

    struct Case {
        const char* flags; // Enable, Startup, Disable
        int checks, opens, closes;
    };
    const Case cases[] = {
        {"<Enable>0</Enable><Startup>0</Startup><Disable>0</Disable>", 0, 0, 0},
        {"<Enable>1</Enable><Startup>0</Startup><Disable>0</Disable>", 0, 1, 0},
        {"<Enable>0</Enable><Startup>1</Startup><Disable>0</Disable>", 1, 0, 0},
        {"<Enable>0</Enable><Startup>0</Startup><Disable>1</Disable>", 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        DigitalInput input;
        input.level = 1;
        registry().registerIOPoint("diEx", &input);
        EXPECT_EQ(start(std::make_unique<IOPI::CCmdIOPDigitalInputToVariableEx>(),
                        std::string("<Name>\"diEx\"</Name><Variable>\"ex\"</Variable>") + c.flags)
                      .words(),
                  Words{"ok"});
        EXPECT_EQ(variable("ex"), 1);
        commands.back()->terminate();
        commands.pop_back();
        EXPECT_EQ(input.checks, c.checks);
        EXPECT_EQ(input.opens, c.opens);
        EXPECT_EQ(input.closes, c.closes);
        registry().unregisterIOPoint("diEx");
        setVariable("ex", 0);
    }
}

TEST_F(IoScriptCommands, OutputCommandsWriteTheValueOrTheVariableAsA32BitWholeNumber)
{
    setVariable("half", 2.7);
    setVariable("minus", -1);
    struct Case {
        Factory command;
        const char* attributes;
    };
    const Case cases[] = {
        {make<IOPI::CCmdIOPDigitalOutputSetValue>(), "<Name>\"doOut\"</Name><Value>1</Value>"},
        {make<IOPI::CCmdIOPVariableToDigitalOutput>(), "<Name>\"doOut\"</Name><Variable>\"half\"</Variable>"},
        {make<IOPI::CCmdIOPAnalogOutputSetValue>(), "<Name>\"aoOut\"</Name><Value>99</Value>"},
        {make<IOPI::CCmdIOPVariableToAnalogOutput>(), "<Name>\"aoOut\"</Name><Variable>\"minus\"</Variable>"},
        {make<IOPI::CCmdIOPAnalogOutputSetValue>(), "<Name>\"aoOut\"</Name><Value>-2</Value>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        EXPECT_EQ(start(c.command(), c.attributes).words(), Words{"ok"});
    }
    EXPECT_EQ(digitalOut.written, (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(analogOut.written, (std::vector<std::uint32_t>{99, 4294967295u, 4294967294u}));
    EXPECT_EQ(digitalOut.checks, 2);
    EXPECT_EQ(digitalOut.opens, 2);
    EXPECT_EQ(capture.text(), "");
}

TEST_F(IoScriptCommands, VariableToOutputWithoutTheVariableFailsAndMakesNoVariables)
{
    EXPECT_EQ(start(std::make_unique<IOPI::CCmdIOPVariableToDigitalOutput>(),
                    "<Name>\"doOut\"</Name><Variable>\"none\"</Variable>")
                  .words(),
              Words{"failed"});
    EXPECT_FALSE(hasVariables()) << "a session that never wrote a variable still has none";
    setVariable("other", 1);
    EXPECT_EQ(start(std::make_unique<IOPI::CCmdIOPVariableToAnalogOutput>(),
                    "<Name>\"aoOut\"</Name><Variable>\"none\"</Variable>")
                  .words(),
              Words{"failed"});
    const std::string text = capture.text();
    EXPECT_NE(text.find("IoScript/Error/Default> CCmdIOPVariableToDigitalOutput: Context contains no variable: none"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("IoScript/Error/Default> CCmdIOPVariableToAnalogOutput: Context contains no variable: none"),
              std::string::npos)
        << text;
    EXPECT_TRUE(digitalOut.written.empty());
    EXPECT_TRUE(analogOut.written.empty());
}

TEST_F(IoScriptCommands, CheckValueLooksAtExecutionAndEveryPollUntilTheTimeOutIsReached)
{
    const std::string attributes =
        "<TimeoutMs>100</TimeoutMs><Name>\"diIn\"</Name><Value>1</Value><PollingTimeMs>30</PollingTimeMs>";
    cmditest::RecordingCallback& never = start(std::make_unique<IOPI::CCmdIOPDigitalInputCheckValue>(), attributes);
    // Machine time after the start, and the looks at the input so far.
    const std::vector<std::pair<std::uint32_t, int>> looks = {{0, 1},  {20, 1},  {30, 2}, {60, 3},
                                                              {90, 4}, {110, 4}, {120, 5}};
    std::uint32_t now = 0;
    for (const auto& [at, count] : looks) {
        SCOPED_TRACE(at);
        advanceMs(at - now);
        now = at;
        EXPECT_EQ(digitalIn.reads, count);
        EXPECT_EQ(never.words(), at < 120 ? Words{} : Words{"failed"});
    }
    advanceMs(300);
    EXPECT_EQ(digitalIn.reads, 5) << "no look after the failure";
    const std::string text = capture.take();
    EXPECT_NE(text.find("IoScript/Warning/Default> failed:     CCmdIOPDigitalInputCheckValue"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("/Error/"), std::string::npos) << "the time-out is no error: " << text;

    // The value that comes at 60 ms ends the check there, and the same command checks again.
    // (Time advances poll by poll: a poll re-arms the timer when the session thread has run it.)
    cmditest::RecordingCallback& seen = rerun(*commands.back());
    advanceMs(30);
    advanceMs(20);
    digitalIn.level = 1;
    EXPECT_TRUE(seen.words().empty());
    advanceMs(10);
    EXPECT_EQ(seen.words(), Words{"ok"});
    EXPECT_EQ(digitalIn.reads, 5 + 3);
}

TEST_F(IoScriptCommands, CheckValueWithoutTimeOutLooksOnceAndWithANegativeOneUntilTerminated)
{
    const auto attributes = [](int timeoutMs, int value, int pollingMs) {
        return "<TimeoutMs>" + std::to_string(timeoutMs) + "</TimeoutMs><Name>\"diIn\"</Name><Value>" +
               std::to_string(value) + "</Value><PollingTimeMs>" + std::to_string(pollingMs) + "</PollingTimeMs>";
    };
    struct Case {
        int timeoutMs, value, pollingMs;
        Words outcome;
    };
    // The input shows 0. Without a time-out the polling time is never used.
    const Case cases[] = {
        {0, 0, 0, {"ok"}}, {0, 1, 10, {"failed"}}, {0, 1, -5, {"failed"}}, {-1, 0, 10, {"ok"}}, {100, 0, 10, {"ok"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(attributes(c.timeoutMs, c.value, c.pollingMs));
        EXPECT_EQ(start(std::make_unique<IOPI::CCmdIOPDigitalInputCheckValue>(),
                        attributes(c.timeoutMs, c.value, c.pollingMs))
                      .words(),
                  c.outcome);
    }
    EXPECT_EQ(capture.take().find("/Error/"), std::string::npos);

    cmditest::RecordingCallback& endless =
        start(std::make_unique<IOPI::CCmdIOPDigitalInputCheckValue>(), attributes(-1, 1, 1000));
    const int before = digitalIn.reads;
    for (int second = 0; second < 60; ++second) {
        advanceMs(1000);
    }
    EXPECT_TRUE(endless.words().empty());
    const int reads = digitalIn.reads;
    EXPECT_EQ(reads, before + 60) << "a poll every second for a minute";
    commands.back()->terminate();
    ASSERT_TRUE(drain(sessionThread));
    advanceMs(5000);
    EXPECT_EQ(digitalIn.reads, reads) << "no poll after the terminate";
    EXPECT_EQ(endless.words(), Words{"failed"}) << "the terminate ends the run";
}

TEST_F(IoScriptCommands, CheckValueWithATimeOutAndAPollingTimeNotPositiveFailsEveryRunWithAnError)
{
    // The input shows 0: the first two would wait, the last two would succeed at once.
    for (const char* attributes :
         {"<TimeoutMs>100</TimeoutMs><Name>\"diIn\"</Name><Value>1</Value><PollingTimeMs>0</PollingTimeMs>",
          "<TimeoutMs>-1</TimeoutMs><Name>\"diIn\"</Name><Value>1</Value><PollingTimeMs>-30</PollingTimeMs>",
          "<TimeoutMs>100</TimeoutMs><Name>\"diIn\"</Name><Value>0</Value><PollingTimeMs>-1</PollingTimeMs>",
          "<TimeoutMs>-1</TimeoutMs><Name>\"diIn\"</Name><Value>0</Value><PollingTimeMs>0</PollingTimeMs>"}) {
        SCOPED_TRACE(attributes);
        EXPECT_EQ(start(std::make_unique<IOPI::CCmdIOPDigitalInputCheckValue>(), attributes).words(), Words{"failed"});
        const std::string text = capture.take();
        EXPECT_NE(text.find("IoScript/Error/Default> CCmdIOPDigitalInputCheckValue: Polling time of "),
                  std::string::npos)
            << text;
        EXPECT_EQ(rerun(*commands.back()).words(), Words{"failed"}) << "and again";
        advanceMs(500);
    }
    EXPECT_EQ(digitalIn.reads, 0) << "the input is never looked at";
}

} // namespace
