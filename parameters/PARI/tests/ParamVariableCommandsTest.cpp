// The commands between parameters and session variables: reading a parameter (with a layer
// suffix, once or permanently) into a variable, keeping a variable at 1 while a parameter shows a
// value, copying change requests into a variable, requesting a change to a variable's value (with
// or without confirmation), and announcing values built from variables or from a text.
#include "parameters/PARI/CCmdPARChangeParameterRequestToVariable.h"
#include "parameters/PARI/CCmdPARCheckParameterToVariable.h"
#include "parameters/PARI/CCmdPARParameterToVariable.h"
#include "parameters/PARI/CCmdPARTextToParameterChanged.h"
#include "parameters/PARI/CCmdPARVariableToParameter.h"
#include "parameters/PARI/CCmdPARVariableToParameterChanged.h"
#include "parameters/PARI/CCmdPARVariableToParameterConfirmed.h"
#include "parameters/PARI/tests/ParamCommandTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using paritest::number;
using paritest::ParamCommands;
using paritest::text;
using PARI::CParameter;
using PARI::CVariant;

// A variant attribute in the script form.
std::string variant(const char* name, const char* type, const std::string& value)
{
    // The type goes in as its number: 1 is a bool, 2 a long, 3 a float and 4 a string, as the
    // results below show. The value is put in as it stands, without quotes.
    return std::string("<") + name + " v=\"VARIANT\"><VARIANT_TYPE>" + type + "</VARIANT_TYPE><VARIANT_VALUE>" + value +
           "</VARIANT_VALUE></" + name + ">";
}

// The value as the text value form writes it ("%li ", "%e "...); "none" for no value.
std::string shown(const PARI::VariantConstPtr& value)
{
    // A missing value has to be caught before it is used below, and "none" cannot be mistaken for
    // a shown value, which starts with a number and a colon.
    if (value.isNull()) {
        return "none";
    }
    // The type number in front makes a right value of the wrong type fail: a long 50 is "2:50 ",
    // with the blank that toString writes. toString appends to the text, so the number must be
    // there before the call.
    std::string result = std::to_string(value->getType()) + ":";
    value->toString(result);
    return result;
}

// Session variables are read and written on the session's thread, where the commands work, while
// the component's thread plays the owner that takes change requests. A test usually changes
// something, settles both threads and then looks at the variable.
class VariableCommands : public ParamCommands {
protected:
    // Dictionary entries of each kind of value, by name. Members of the fixture, so that the tests
    // find them before the ids of the same names that other parameter tests use.
    static constexpr const char* kLong = "KVD_ACTUAL_MAX_SPEED";
    static constexpr const char* kFloat = "EBY_FABRIC_THICKNESS";
    static constexpr const char* kBool = "EBY_AUTO_TIE_ON";
    static constexpr const char* kString = "EBY_CRYSTAL_STONE_TYPE";

    std::optional<double> variable(const char* name)
    {
        // A variable that does not exist gives an empty optional, which keeps it apart from a
        // variable that holds 0.
        double value = 0;
        std::optional<double> result;
        EXPECT_TRUE(runOn(sessionThread, [&] {
            if (variables().getVariable(name, value)) result = value;
        }));
        return result;
    }
    void set(const char* name, double value)
    {
        ASSERT_TRUE(runOn(sessionThread, [&] { variables().setVariable(name, value); }));
    }
    // The change requests the component took, each as its DEFAULT value shown.
    std::vector<std::string> requested()
    {
        std::vector<std::string> result;
        // Requests are recorded on the component's thread, so it is drained first; otherwise one
        // just sent could be missing from the list.
        EXPECT_TRUE(drain(componentThread));
        for (const PARI::ParameterConstPtr& request : requests->requests()) {
            result.push_back(shown(request->getValue(CParameter::eDefaultLayer, false)));
        }
        return result;
    }
    // Drains the session's thread so that notifications reach the commands' receivers.
    void settle()
    {
        // The order matters: work on the component's thread may still send something to the
        // session's thread, and draining the session's thread second catches that too.
        ASSERT_TRUE(drain(componentThread));
        ASSERT_TRUE(drain(sessionThread));
    }
    void terminate(CMDI::ICmd& command)
    {
        // Terminating on the session's thread keeps it in order with the notifications handled
        // there: once this returns, the command has been terminated before any later one is
        // handled.
        ASSERT_TRUE(runOn(sessionThread, [&] { command.terminate(); }));
    }
};

TEST_F(VariableCommands, ParameterToVariableReadsTheLayerTheSuffixNames)
{
    // Three layers with three different values, so that the number in the variable tells which
    // layer was read.
    PARI::ParameterPtr speed(new CParameter(paritest::idOf(kLong), PARI::VariantPtr(new CVariant(std::int32_t{100}))));
    speed->setUserValue(PARI::VariantPtr(new CVariant(std::int32_t{200})));
    speed->setTempValue(std::int32_t{300});
    announce(speed);
    // Chosen so that cutting and rounding to five decimals differ: the variable must hold 1.23456,
    // and rounding would give 1.23457.
    announce(kFloat, new CVariant(1.2345678f));
    announce(kBool, new CVariant(true));
    announce(kString, new CVariant("Ruby"));

    struct Case {
        std::string name;
        const char* outcome;
        double value;
    };
    const std::string speedName = kLong;
    // A suffix counts only as exactly ::TEMP, ::USER or ::DEFAULT. With "::user" or "::USER::X"
    // the command still succeeds and reads as if there were no suffix, which gives the 300 of the
    // temporary layer. With nothing in front of the "::" there is no name and the command fails.
    // The string parameter exists and has a value but cannot become a number.
    const Case cases[] = {
        {speedName, "ok", 300},
        {speedName + "::TEMP", "ok", 300},
        {speedName + "::USER", "ok", 200},
        {speedName + "::DEFAULT", "ok", 100},
        {speedName + "::user", "ok", 300},
        {speedName + "::USER::X", "ok", 300},
        {std::string(kFloat), "ok", 1.23456},
        {std::string(kBool), "ok", 1},
        {"::" + speedName, "failed", -1},
        {"NO_SUCH_PARAMETER", "failed", -1},
        {std::string(kString), "failed", -1},
    };
    // The variable is set to -1 before each case, a value no successful case gives. A failing
    // command must leave it untouched, so -1 afterwards shows that nothing was written.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set("v", -1);
        auto& command = load<PARI::CCmdPARParameterToVariable>(text("ParamName", c.name) + text("Variable", "v") +
                                                               number("UpdatePermanently", "0"));
        EXPECT_EQ(run(command), c.outcome);
        EXPECT_EQ(variable("v"), c.value);
    }
}

TEST_F(VariableCommands, ParameterToVariableTracesWhyItFails)
{
    // The string is announced so that its type is the reason for the second failure and not a
    // missing value, since both share one message.
    announce(kString, new CVariant("Ruby"));
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    EXPECT_EQ(run(load<PARI::CCmdPARParameterToVariable>(text("ParamName", "::X") + text("Variable", "v") +
                                                         number("UpdatePermanently", "0"))),
              "failed");
    EXPECT_EQ(run(load<PARI::CCmdPARParameterToVariable>(text("ParamName", kString) + text("Variable", "v") +
                                                         number("UpdatePermanently", "0"))),
              "failed");
    // The two failures are traced at different levels: a wrong name as Error, a value that is
    // missing or not a number as Info.
    const std::string traces = capture.text();
    EXPECT_NE(traces.find("PARTEST/Error/Default> CCmdPARParameterToVariable: Invalid ParamName: ::X"),
              std::string::npos)
        << traces;
    EXPECT_NE(traces.find("PARTEST/Info/Default> CCmdPARParameterToVariable: Parameter: EBY_CRYSTAL_STONE_TYPE is NULL "
                          "or not numerical!"),
              std::string::npos)
        << traces;
}

TEST_F(VariableCommands, PermanentParameterToVariableFollowsEveryNotificationUntilTerminated)
{
    // Before any notification: fails, unless the variable exists; then it binds.
    auto& unbound = load<PARI::CCmdPARParameterToVariable>(text("ParamName", kLong) + text("Variable", "speed") +
                                                           number("UpdatePermanently", "1"));
    EXPECT_EQ(run(unbound), "failed");
    set("speed", 0);
    // Now the variable exists, which is enough for the command to succeed without a value and stay
    // bound. The 0 stays until the first notification arrives.
    auto& command = load<PARI::CCmdPARParameterToVariable>(text("ParamName", kLong) + text("Variable", "speed") +
                                                           number("UpdatePermanently", "1"));
    EXPECT_EQ(run(command), "ok");
    announce(kLong, new CVariant(std::int32_t{5}));
    // The notification is handled on the session's thread, so the variable is looked at only after
    // both threads are idle.
    settle();
    EXPECT_EQ(variable("speed"), 5) << "the command has ended and the binding still writes";
    announce(kLong, new CVariant(std::int32_t{6}));
    settle();
    EXPECT_EQ(variable("speed"), 6);
    // The next announcement is settled like the earlier ones, so a variable that keeps its 6 shows
    // that the binding is gone and not just late.
    terminate(command);
    announce(kLong, new CVariant(std::int32_t{7}));
    settle();
    EXPECT_EQ(variable("speed"), 6) << "terminate ends the binding";
}

TEST_F(VariableCommands, CheckParameterToVariableKeepsTheVariableAtOneWhileTheValueShows)
{
    // A last known value of 4 is there before the command runs, so the first run writes 0 at once
    // without waiting for a notification.
    announce(kLong, new CVariant(std::int32_t{4}));
    auto& command = load<PARI::CCmdPARCheckParameterToVariable>(
        text("ParamName", kLong) + variant("ParamValue", "2", "5") + text("Variable", "at5"));
    EXPECT_EQ(run(command), "ok");
    EXPECT_EQ(variable("at5"), 0);
    // The variable follows in both directions: 5 equals the wanted value and gives 1, and the 6
    // after it gives 0 again.
    announce(kLong, new CVariant(std::int32_t{5}));
    settle();
    EXPECT_EQ(variable("at5"), 1);
    announce(kLong, new CVariant(std::int32_t{6}));
    settle();
    EXPECT_EQ(variable("at5"), 0);
    terminate(command);
    // The wanted value is announced while nothing listens. The variable stays 0, and the 5 is then
    // the last known value that the next run finds and turns into 1 without another notification.
    announce(kLong, new CVariant(std::int32_t{5}));
    settle();
    EXPECT_EQ(variable("at5"), 0) << "withdrawn by terminate";
    EXPECT_EQ(run(command), "ok") << "a later run subscribes the kept receiver again";
    EXPECT_EQ(variable("at5"), 1);
}

TEST_F(VariableCommands, CheckParameterToVariableFailsAnUnknownNameAtOnce)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    // The unknown name ends the command before it touches the variable: "x" is not created, where
    // a valid name would have set it to 0 or 1.
    auto& command = load<PARI::CCmdPARCheckParameterToVariable>(text("ParamName", "NO_SUCH") + text("Variable", "x"));
    EXPECT_EQ(run(command), "failed");
    EXPECT_EQ(variable("x"), std::nullopt);
    EXPECT_NE(capture.text().find("CCmdPARCheckParameterToVariable: Invalid ParamName: NO_SUCH"), std::string::npos);
}

TEST_F(VariableCommands, ChangeRequestsOfANumericParameterGoToTheVariable)
{
    // The command reports its outcome as soon as it listens. The requests that come later write
    // the variable although the command has ended, until it is terminated.
    auto& command =
        load<PARI::CCmdPARChangeParameterRequestToVariable>(text("ParamName", kFloat) + text("Variable", "asked"));
    EXPECT_EQ(run(command), "ok");
    // Sends the request from the component's thread and settles, so the variable can be compared
    // right after each call.
    auto request = [&](float value) {
        ASSERT_TRUE(runOn(componentThread, [&] {
            PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender().send(paritest::idOf(kFloat), value);
        }));
        settle();
    };
    request(2.5f);
    EXPECT_EQ(variable("asked"), 2.5);
    // 0.1f is 0.100000001490116 as a double and would not equal 0.1. Cutting to five decimals
    // makes the exact comparison hold, while 2.5 needs no cutting.
    request(0.1f);
    EXPECT_EQ(variable("asked"), 0.1) << "a float is cut to five decimals";
    terminate(command);
    request(9.0f);
    EXPECT_EQ(variable("asked"), 0.1);

    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    // Nothing in this test announces or requests the string parameter, so the refusal comes from
    // the type of the parameter and not from a value.
    EXPECT_EQ(run(load<PARI::CCmdPARChangeParameterRequestToVariable>(text("ParamName", kString) +
                                                                      text("Variable", "asked"))),
              "failed");
    EXPECT_NE(capture.text().find("Param: EBY_CRYSTAL_STONE_TYPE is not numerical!"), std::string::npos);
}

TEST_F(VariableCommands, VariableToParameterRequestsTheValueAsTheDictionaryType)
{
    // Each parameter needs a receiver before a request is sent, because the command fails without
    // one.
    takeRequests(kLong);
    takeRequests(kBool);
    takeRequests(kFloat);
    struct Case {
        const char* name;
        double value;
        const char* request;
    };
    // For a long the value is cut towards zero: 2.9 gives 2 and -2.9 gives -2. A bool is true for
    // anything but 0, so -0.5 gives 1 although cutting would make it 0. 16777217 is one more than
    // a float can hold exactly, so its arrival unchanged shows that the value does not pass
    // through a float here.
    const Case cases[] = {
        {kLong, 2.9, "2:2 "}, {kLong, -2.9, "2:-2 "}, {kLong, 16777217, "2:16777217 "},
        {kBool, 0.0, "1:0 "}, {kBool, -0.5, "1:1 "},  {kFloat, 0.25, "3:2.500000e-001 "},
    };
    // The requests are gathered over the whole loop and compared once at the end, which checks
    // their number and order along with type and value.
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        set("x", c.value);
        EXPECT_EQ(run(load<PARI::CCmdPARVariableToParameter>(text("ParamName", c.name) + text("Variable", "x"))), "ok");
        expected.push_back(c.request);
    }
    EXPECT_EQ(requested(), expected);
}

TEST_F(VariableCommands, VariableToParameterFailures)
{
    set("x", 1);
    struct Case {
        const char* name;
        const char* variable;
        const char* trace;
    };
    // No receiver is set up for any of these cases. The first three therefore also show that a
    // wrong variable, name or type is reported even when the receiver is missing, and the last one
    // has only that fault left.
    const Case cases[] = {
        {kLong, "missing", "Invalid VariableName: missing"},
        {"NO_SUCH", "x", "Invalid ParamName: NO_SUCH"},
        {kString, "x", "Param: EBY_CRYSTAL_STONE_TYPE is not numerical!"},
        {kLong, "x", "No Receiver for ParamName: KVD_ACTUAL_MAX_SPEED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        // A new capture for each case keeps the message of an earlier case from satisfying a later
        // one.
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        EXPECT_EQ(run(load<PARI::CCmdPARVariableToParameter>(text("ParamName", c.name) + text("Variable", c.variable))),
                  "failed");
        EXPECT_NE(capture.text().find(std::string("PARTEST/Error/Default> CCmdPARVariableToParameter: ") + c.trace),
                  std::string::npos)
            << capture.text();
    }
}

TEST_F(VariableCommands, ConfirmedVariableToParameterPassesTheValueThroughAFloatAndWaits)
{
    takeRequests(kLong);
    set("x", 16777217);
    auto& command = load<PARI::CCmdPARVariableToParameterConfirmed>(number("TimeoutMs", "-1") +
                                                                    text("ParamName", kLong) + text("Variable", "x"));
    // The command is started and not run to its end, since its outcome depends on announcements
    // that the test makes afterwards.
    cmditest::RecordingCallback callback(sessionThread);
    start(command, callback);
    ASSERT_TRUE(kvdtest::waitUntil([&] { return !requests->requests().empty(); }));
    EXPECT_EQ(requested(), (std::vector<std::string>{"2:16777216 "}));
    // The value the variable holds is announced first and does not end the wait: the command
    // compares with the 16777216 it asked for, as whole numbers, where both would look alike as
    // floats.
    announce(kLong, new CVariant(std::int32_t{16777217}));
    settle();
    EXPECT_TRUE(callback.words().empty()) << "16777217 is not what it asked for";
    announce(kLong, new CVariant(std::int32_t{16777216}));
    ASSERT_TRUE(callback.waitForCount(1));
    EXPECT_EQ(callback.words(), (std::vector<std::string>{"ok"}));

    // The last known value shows it now: a second run succeeds at once, even without waiting.
    ASSERT_TRUE(runOn(sessionThread, [&] { variables().setVariable("x", 16777216.4); }));
    auto& atOnce = load<PARI::CCmdPARVariableToParameterConfirmed>(number("TimeoutMs", "0") + text("ParamName", kLong) +
                                                                   text("Variable", "x"));
    EXPECT_EQ(run(atOnce), "ok");
    set("x", 3);
    // The same command is run again and reads the variable anew: 3 does not match the last known
    // 16777216, and with no time to wait it fails at once.
    EXPECT_EQ(run(atOnce), "failed") << "TimeoutMs 0 does not wait";
}

TEST_F(VariableCommands, ConfirmedVariableToParameterTimesOutAndFailsWithoutReceiverOrVariable)
{
    // The receiver takes the request but nothing announces the value, so the time limit is the
    // only way for the command to end.
    takeRequests(kFloat);
    set("x", 1.5);
    auto& command = load<PARI::CCmdPARVariableToParameterConfirmed>(number("TimeoutMs", "200") +
                                                                    text("ParamName", kFloat) + text("Variable", "x"));
    cmditest::RecordingCallback callback(sessionThread);
    start(command, callback);
    // The command must have started its wait before time moves; ticks that pass earlier would not
    // count towards its 200 ms.
    ASSERT_TRUE(drain(sessionThread));
    // The test moves the time itself, and 25 ticks are enough for the 200 ms to pass.
    tick(25);
    ASSERT_TRUE(callback.waitForCount(1));
    EXPECT_EQ(callback.words(), (std::vector<std::string>{"failed"}));

    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    // The bool parameter was given no receiver. The float parameter in the run after this one has
    // one, so there the missing variable is the only cause of the failure.
    EXPECT_EQ(run(load<PARI::CCmdPARVariableToParameterConfirmed>(number("TimeoutMs", "0") + text("ParamName", kBool) +
                                                                  text("Variable", "x"))),
              "failed");
    EXPECT_NE(capture.text().find("No Receiver for ParamName: EBY_AUTO_TIE_ON"), std::string::npos);
    EXPECT_EQ(run(load<PARI::CCmdPARVariableToParameterConfirmed>(number("TimeoutMs", "0") + text("ParamName", kFloat) +
                                                                  text("Variable", "missing"))),
              "failed");
}

// The last known parameter of the id after the command announced it.
PARI::ParameterConstPtr lastKnown(const char* name)
{
    // The result is the last announcement at the time of the call. A later announcement is not to
    // be expected in a pointer fetched before it, so the tests fetch it again after each command.
    return PARI::CMsgPARParameterChanged::getParameter(paritest::idOf(name));
}

TEST_F(VariableCommands, VariableToParameterChangedBuildsTheParameterFromVariables)
{
    set("value", 50);
    set("low", 0);
    set("high", 20);
    set("default", 7.9);
    // Without a default variable the value goes to the DEFAULT layer as it is: 50 stays 50
    // although the upper limit is 20, and the temporary layer stays empty.
    EXPECT_EQ(
        run(load<PARI::CCmdPARVariableToParameterChanged>(text("ParamName", kLong) + text("Variable", "value") +
                                                          text("VariableMin", "low") + text("VariableMax", "high"))),
        "ok");
    PARI::ParameterConstPtr parameter = lastKnown(kLong);
    EXPECT_EQ(shown(parameter->getValue(CParameter::eDefaultLayer, false)), "2:50 ") << "no default: DEFAULT holds it";
    EXPECT_EQ(shown(parameter->getValue(CParameter::eTemporaryLayer, false)), "none");
    EXPECT_EQ(shown(parameter->getMinValue()), "2:0 ");
    EXPECT_EQ(shown(parameter->getMaxValue()), "2:20 ");

    // With a default variable the layers change roles: the default of 7.9 is cut to 7 and fills
    // DEFAULT, and the value moves to the temporary layer, where 50 is held to the limit of 20.
    EXPECT_EQ(run(load<PARI::CCmdPARVariableToParameterChanged>(
                  text("ParamName", kLong) + text("Variable", "value") + text("VariableDefault", "default") +
                  text("VariableMin", "low") + text("VariableMax", "high"))),
              "ok");
    parameter = lastKnown(kLong);
    EXPECT_EQ(shown(parameter->getValue(CParameter::eDefaultLayer, false)), "2:7 ");
    EXPECT_EQ(shown(parameter->getValue(CParameter::eTemporaryLayer, false)), "2:20 ") << "held to the range";

    // Variables that do not exist give no value; the command still announces.
    EXPECT_EQ(
        run(load<PARI::CCmdPARVariableToParameterChanged>(text("ParamName", kFloat) + text("Variable", "none") +
                                                          text("VariableMin", "none") + text("VariableMax", "none"))),
        "ok");
    EXPECT_FALSE(CParameter::hasValue(lastKnown(kFloat), CParameter::eTemporaryLayer, true));

    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    // A parameter that is not a number is traced, yet the command still succeeds. The command that
    // requests a change fails for the same parameter.
    EXPECT_EQ(
        run(load<PARI::CCmdPARVariableToParameterChanged>(text("ParamName", kString) + text("Variable", "value") +
                                                          text("VariableMin", "none") + text("VariableMax", "none"))),
        "ok");
    EXPECT_NE(capture.text().find("CCmdPARVariableToParameterChanged: Param is not numerical!"), std::string::npos);
}

TEST_F(VariableCommands, TextToParameterChangedPutsInTheVariablesWithSingleBlanks)
{
    // Without variables the text goes unchanged.
    EXPECT_EQ(
        run(load<PARI::CCmdPARTextToParameterChanged>(text("ParamName", kString) + text("Text", "Feed  width mm"))),
        "ok");
    // The quotes come from the text form that toString writes for a string; the comparisons below
    // use getString, which gives the text without them.
    EXPECT_EQ(shown(PARI::effectiveValue(lastKnown(kString))), "4:\"Feed  width mm\"");

    set("width", 2.5);
    struct Case {
        const char* text;
        const char* sent;
    };
    // As soon as a variable exists, the text is split at blanks and each word is followed by one
    // blank. A word that is the name of a variable is replaced by its value with four decimals, so
    // "width" gives 2.5000, while "widths" is not a match and stays. An empty text becomes one
    // blank, but a text of three blanks has no words and becomes empty.
    const Case cases[] = {
        {"Feed  width mm", "Feed 2.5000 mm "}, {"", " "}, {"  width  ", "2.5000 "}, {"   ", ""}, {"widths", "widths "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(run(load<PARI::CCmdPARTextToParameterChanged>(text("ParamName", kString) + text("Text", c.text))),
                  "ok");
        // The exact comparison includes the blank at the end, which has to be there after the last
        // word.
        EXPECT_EQ(lastKnown(kString)->getValue(CParameter::eTemporaryLayer, true)->getString(), c.sent);
    }
    // The name is valid but the parameter is a long, and a text can be announced only for a string
    // parameter. The unknown name after it fails too.
    EXPECT_EQ(run(load<PARI::CCmdPARTextToParameterChanged>(text("ParamName", kLong) + text("Text", "x"))), "failed");
    EXPECT_EQ(run(load<PARI::CCmdPARTextToParameterChanged>(text("ParamName", "NO_SUCH") + text("Text", "x"))),
              "failed");
}

} // namespace
