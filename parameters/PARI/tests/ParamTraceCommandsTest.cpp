// The parameter trace, sampling and parameter-set commands: the trace line and output line of
// CCmdPARTraceParameter in every number format, the bounded sampling of a session variable into a
// double-vector parameter, and sending a stored parameter set.
#include "commands/CMDI/flow/CCmdComposite.h"
#include "commands/CMDI/core/CCmdExecuter.h"
#include "commands/CMDI/variables/CCmdSetVariable.h"
#include "messaging/MSGI/CMsgTimerTable.h"
#include "parameters/PARI/CCmdPARSendParamSet.h"
#include "parameters/PARI/CCmdPARTraceParameter.h"
#include "parameters/PARI/CCmdPARVariableToTraceParameter.h"
#include "parameters/PARI/CParamSetPacker.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/tests/ParamCommandTestSupport.h"
#include "parameters/PARI/tests/PariTestSupport.h"
#include "persistence/PLAI/IPersistenceMGR.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using paritest::number;
using paritest::ParamCommands;
using paritest::text;
using PARI::CVariant;

// The double vector that the last changed notification of the parameter carried; empty when none.
std::vector<double> published(const char* name)
{
    // An empty result stands for two cases, no notification so far and one that carried an empty
    // vector. A test that expects an empty vector proves a fresh announcement only when an earlier
    // run published something else.
    const PARI::ParameterConstPtr parameter = PARI::CMsgPARParameterChanged::getParameter(paritest::idOf(name));
    if (parameter.isNull()) {
        return {};
    }
    return parameter->getValue(PARI::CParameter::eTemporaryLayer, true)->getDoubleVector();
}

// The lines the command traced itself, without the base's "executing:" and outcome lines.
std::vector<std::string> ownLines(const kvdtest::TraceCapture& capture)
{
    // The match takes in the "> " that ends the trace prefix, so the part and level in front of it
    // stay in each line and are compared too. Error lines of the command itself carry the same
    // mark and are kept as well.
    std::vector<std::string> lines;
    for (const std::string& line : capture.lines()) {
        if (line.find("> CCmdPARTraceParameter: ") != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

TEST_F(ParamCommands, TraceParameterWritesEachValueInTheFormOfItsType)
{
    // One parameter for each kind of value, since the command picks the number format and the use
    // of the factor by the type it finds. The cases below are worked out from these values.
    announce("KVD_ACTUAL_MAX_SPEED", new CVariant(std::int32_t{7}));
    announce("EBY_FABRIC_THICKNESS", new CVariant(2.5f));
    announce("EBY_AUTO_TIE_ON", new CVariant(true));
    announce("EBY_CRYSTAL_STONE_TYPE", new CVariant("Ruby"));
    announce("KVD_ALLOWED_NEEDLE_BAR_RANGE", new CVariant(std::vector<double>{1.5, -2}));
    // An announcement without a value: the parameter is known but shows nothing.
    announce(PARI::ParameterPtr(new PARI::CParameter(paritest::idOf("EBY_THREAD_TENSION"))));
    // Listening starts before the first command runs, because the comparison at the end expects
    // one output line from every case.
    listenToOutput();

    // Two groups of text, name and factor as the command takes them, then the line expected from
    // both. The name UNDEF stands for no value in that group, and its factor then plays no part.
    struct Case {
        const char* text1;
        const char* name1;
        const char* factor1;
        const char* text2;
        const char* name2;
        const char* factor2;
        const char* line;
    };
    // A long takes the factor cut to a whole number first: 7 with 2.9 gives 7 * 2 = 14, not 20,
    // and 0.5 gives 0. A float takes the factor as it is and shows two decimals: 2.5 * 0.333 =
    // 0.8325 becomes 0.83. A bool ignores it, so factor 0 still shows true. In the last case the
    // factor is held at 2147483647, and the low 32 bits of 7 * 2147483647 are 2147483641.
    const Case cases[] = {
        {"Speed", "KVD_ACTUAL_MAX_SPEED", "2.9", "", "UNDEF", "1", "Speed 14"},
        {"Speed", "KVD_ACTUAL_MAX_SPEED", "0.5", "", "UNDEF", "1", "Speed 0"},
        {"Speed", "KVD_ACTUAL_MAX_SPEED", "-3", "rpm", "UNDEF", "1", "Speed -21 rpm"},
        {"Thickness", "EBY_FABRIC_THICKNESS", "2", "mm", "UNDEF", "1", "Thickness 5.00 mm"},
        {"Thickness", "EBY_FABRIC_THICKNESS", "0.333", "", "UNDEF", "1", "Thickness 0.83"},
        {"Tie", "EBY_AUTO_TIE_ON", "0", "", "UNDEF", "1", "Tie true"},
        {"Stone", "EBY_CRYSTAL_STONE_TYPE", "1", "", "UNDEF", "1", "Stone \"Ruby\""},
        {"Range", "KVD_ALLOWED_NEEDLE_BAR_RANGE", "1", "", "UNDEF", "1", "Range 1.500000e+000 -2.000000e+000 "},
        {"Speed", "KVD_ACTUAL_MAX_SPEED", "1", "at", "EBY_FABRIC_THICKNESS", "1", "Speed 7 at 2.50"},
        // Without a first value "Text1" is left out; the line then starts with a blank.
        {"never shown", "UNDEF", "1", "end", "UNDEF", "1", " end"},
        {"never shown", "UNDEF", "1", "", "UNDEF", "1", ""},
        {"never shown", "EBY_THREAD_TENSION", "1", "Speed", "KVD_ACTUAL_MAX_SPEED", "1", " Speed 7"},
        {"never shown", "EBY_AUDIO_DESIGN_FINISHED_BEEP_TYPE", "1", "", "UNDEF", "1", ""},
        // A factor beyond a long is held to the range of a long instead of overflowing.
        {"Big", "KVD_ACTUAL_MAX_SPEED", "1e30", "", "UNDEF", "1", "Big 2147483641"},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Every case loads a new command, while the announced parameters stay as they are, so the
        // order of the cases does not matter for the values shown.
        auto& command = load<PARI::CCmdPARTraceParameter>(text("Level", "Warning") + text("Text1", c.text1) +
                                                          text("ParamName1", c.name1) + number("Factor1", c.factor1) +
                                                          text("Text2", c.text2) + text("ParamName2", c.name2) +
                                                          number("Factor2", c.factor2));
        // A new capture for each case, opened after loading, holds the traces of this one run. The
        // comparison is with a list of exactly one line, so a second line or an error line would
        // fail the case.
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        EXPECT_EQ(run(command), "ok");
        EXPECT_EQ(ownLines(capture),
                  (std::vector<std::string>{std::string("PARTEST/Warning/Default> CCmdPARTraceParameter: ") + c.line}));
        // The output line has the session id and a colon in front where the trace has part and
        // level. The Level attribute leaves no mark in it.
        expected.push_back(std::to_string(session->getSessionId()) + ":" + c.line);
    }
    // The output lines arrive on their own time, after the command has reported its outcome.
    // Waiting for at least the expected number lets a surplus line end the wait and show up in the
    // comparison, instead of running into the time limit.
    ASSERT_TRUE(kvdtest::waitUntil([&] { return output->lines().size() >= expected.size(); }));
    EXPECT_EQ(output->lines(), expected);
}

TEST_F(ParamCommands, TraceParameterTracesAnUnknownNameAndStillSucceeds)
{
    announce("KVD_ACTUAL_MAX_SPEED", new CVariant(std::int32_t{3}));
    // The unknown first name is treated like a missing value once it has been traced: "A" is
    // dropped and the line begins with its blank, hence the two blanks before "B 3". The error
    // line comes first, at level Error whatever Level says.
    auto& command = load<PARI::CCmdPARTraceParameter>(
        text("Level", "Info") + text("Text1", "A") + text("ParamName1", "NO_SUCH_PARAMETER") + number("Factor1", "1") +
        text("Text2", "B") + text("ParamName2", "KVD_ACTUAL_MAX_SPEED") + number("Factor2", "1"));
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    EXPECT_EQ(run(command), "ok");
    EXPECT_EQ(
        ownLines(capture),
        (std::vector<std::string>{"PARTEST/Error/Default> CCmdPARTraceParameter: Invalid Parameter: NO_SUCH_PARAMETER",
                                  "PARTEST/Info/Default> CCmdPARTraceParameter:  B 3"}));
}

// Tests of a sampler that records the session variable "x". Preparing the command starts the
// recording and running it publishes what was recorded, so each test prepares first, then changes
// "x", then runs.
class VariableSampling : public ParamCommands {
protected:
    // A positive size keeps that many of the latest samples, 0 keeps them up to kMaxSamples, and a
    // negative size empties the store with each run. A sample time of 0 records changes of the
    // variable; any other value records by timer.
    PARI::CCmdPARVariableToTraceParameter& sampler(const char* paramName, std::int32_t size, std::int32_t sampleTimeMs)
    {
        return load<PARI::CCmdPARVariableToTraceParameter>(text("ParamName", paramName) + text("Variable", "x") +
                                                           number("Size", std::to_string(size)) +
                                                           number("SampleTimeMs", std::to_string(sampleTimeMs)));
    }
    // As a script prepares its commands: on the session's thread, to which a timer is bound.
    void prepareOnSessionThread(CMDI::ICmd& command)
    {
        // The session must be set with init before prepare, which observes that session's
        // variables. The assertion ends only this helper when it fails, so the calling test would
        // carry on.
        ASSERT_TRUE(runOn(sessionThread, [&] {
            command.init(session.get());
            command.prepare();
        }));
    }
    void set(double value)
    {
        // The call returns after the change was made on the session's thread, so a sampler that
        // observes the variable has seen each value before the next one is set.
        ASSERT_TRUE(runOn(sessionThread, [&] { variables().setVariable("x", value); }));
    }
};

TEST_F(VariableSampling, KeepsTheLastSizeSamplesOfEveryChange)
{
    // Recorded are 1, 2, 3 and 4, as the second 2 changes nothing, and with size 3 the 1 falls
    // out. A run does not empty the store: after 5 the oldest value left, the 2, goes and 3, 4, 5
    // remain.
    auto& command = sampler("KVD_ALLOWED_NEEDLE_BAR_RANGE", 3, 0);
    prepareOnSessionThread(command);
    for (double value : {1.0, 2.0, 2.0, 3.0, 4.0}) {
        set(value);
    }
    EXPECT_EQ(run(command), "ok");
    EXPECT_EQ(published("KVD_ALLOWED_NEEDLE_BAR_RANGE"), (std::vector<double>{2, 3, 4}))
        << "an unchanged value adds no sample, and only the last three stay";
    set(5);
    EXPECT_EQ(run(command), "ok");
    EXPECT_EQ(published("KVD_ALLOWED_NEEDLE_BAR_RANGE"), (std::vector<double>{3, 4, 5})) << "sampling goes on";
}

TEST_F(VariableSampling, NegativeSizePublishesTheSamplesSinceTheLastExecution)
{
    // The same steps as with a positive size, but here each run starts the store anew. The third
    // run has nothing recorded since the second and still announces, which the empty vector after
    // {3} proves.
    auto& command = sampler("KVD_ALLOWED_NEEDLE_BAR_RANGE", -1, 0);
    prepareOnSessionThread(command);
    set(1);
    set(2);
    EXPECT_EQ(run(command), "ok");
    EXPECT_EQ(published("KVD_ALLOWED_NEEDLE_BAR_RANGE"), (std::vector<double>{1, 2}));
    set(3);
    EXPECT_EQ(run(command), "ok");
    EXPECT_EQ(published("KVD_ALLOWED_NEEDLE_BAR_RANGE"), (std::vector<double>{3}));
    EXPECT_EQ(run(command), "ok");
    EXPECT_EQ(published("KVD_ALLOWED_NEEDLE_BAR_RANGE"), (std::vector<double>{}));
}

TEST_F(VariableSampling, SizeZeroIsBoundedAllTheSame)
{
    auto& command = sampler("KVD_ALLOWED_NEEDLE_BAR_RANGE", 0, 0);
    prepareOnSessionThread(command);
    // Each number differs from the one before, so each one counts as a change. With ten more than
    // fit, the values 0 to 9 are pushed out and 10 is the oldest left. The loop runs as one job on
    // the session's thread, which spares a thread change per value.
    ASSERT_TRUE(runOn(sessionThread, [&] {
        for (std::size_t i = 0; i < PARI::CCmdPARVariableToTraceParameter::kMaxSamples + 10; ++i) {
            variables().setVariable("x", static_cast<double>(i));
        }
    }));
    // The samples are read on the session's thread because that is the thread that adds to them.
    ASSERT_TRUE(runOn(sessionThread, [&] {
        EXPECT_EQ(command.getSamples().size(), PARI::CCmdPARVariableToTraceParameter::kMaxSamples);
        EXPECT_EQ(command.getSamples().front(), 10.0) << "the oldest samples went";
    }));
}

TEST_F(VariableSampling, TimerSamplesTheVariableOrZeroUntilTerminated)
{
    auto& command = sampler("KVD_ALLOWED_NEEDLE_BAR_RANGE", 0, 100);
    prepareOnSessionThread(command);
    // Reads the count on the session's thread and hands it out, so that the test can poll it
    // without touching the samples while they grow.
    auto sampleCount = [&] {
        std::size_t count = 0;
        EXPECT_TRUE(runOn(sessionThread, [&] { count = command.getSamples().size(); }));
        return count;
    };
    // Ten ticks bring one sample at 100 ms. The test must see it arrive before it sets 7, or the
    // first sample could already read 7 instead of the 0 of a missing variable.
    tick(10);
    ASSERT_TRUE(kvdtest::waitUntil([&] { return sampleCount() >= 1; }));
    set(7);
    tick(10);
    ASSERT_TRUE(kvdtest::waitUntil([&] { return sampleCount() >= 2; }));
    EXPECT_EQ(run(command), "ok");
    // With a sample time set, only the timer records: were the change to 7 recorded as well, the
    // vector would hold 7 twice.
    EXPECT_EQ(published("KVD_ALLOWED_NEEDLE_BAR_RANGE"), (std::vector<double>{0, 7}))
        << "0 while the variable does not exist";

    // The drain after this lets the session's thread finish whatever terminate left for it, before
    // time moves on and "x" changes again.
    command.terminate();
    ASSERT_TRUE(drain(sessionThread));
    set(8);
    // Thirty ticks are three times what brought one sample before, so a timer still running would
    // show up in the count.
    tick(30);
    ASSERT_TRUE(drain(sessionThread));
    EXPECT_EQ(sampleCount(), 2U) << "neither the timer nor the variable adds samples after terminate";
}

TEST_F(VariableSampling, SampleTimeBeyondTheTimerIsRefusedWithoutStoppingTheProgram)
{
    auto& command = sampler("KVD_ALLOWED_NEEDLE_BAR_RANGE", 0, 700000);
    // The capture opens before prepare, because the sample time is refused there and not when the
    // command runs.
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    prepareOnSessionThread(command);
    EXPECT_NE(capture.text().find("PARTEST/Error/Default> CCmdPARVariableToTraceParameter: SampleTimeMs 700000 is too "
                                  "long for a timer"),
              std::string::npos)
        << capture.text();
    EXPECT_EQ(run(command), "ok") << "it publishes what it has: nothing";
    EXPECT_EQ(published("KVD_ALLOWED_NEEDLE_BAR_RANGE"), (std::vector<double>{}));
}

// The longest sample time a timer takes samples; one millisecond more is refused. With every
// timer of the process running, sampling is refused too: traced, and the program goes on.
TEST_F(VariableSampling, ASampleTimeOrATimerTheTableCannotGiveIsRefusedWithoutStoppingTheProgram)
{
    const std::string tooLong = "PARTEST/Error/Default> CCmdPARVariableToTraceParameter: SampleTimeMs 655360 is too "
                                "long for a timer";
    const std::string noTimer = "PARTEST/Error/Default> CCmdPARVariableToTraceParameter: no free timer for sampling";
    {
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        // The refusal names the sample time, so a trace free of "655359" shows that this value was
        // accepted, while 655360 must appear with its message.
        prepareOnSessionThread(sampler("KVD_ALLOWED_NEEDLE_BAR_RANGE", 0, 655359));
        prepareOnSessionThread(sampler("KVD_ALLOWED_NEEDLE_BAR_RANGE", 0, 655360));
        EXPECT_EQ(capture.text().find("655359"), std::string::npos) << capture.text();
        EXPECT_NE(capture.text().find(tooLong), std::string::npos) << capture.text();
    }

    // The timer table is shared by the whole process. The loop relies on each prepared sampler
    // taking one slot: the free count falls by one a round until only the reserved slots are left,
    // and the samplers keep their slots while the fixture holds the commands.
    MSGI::CMsgTimerTable& timers = MSGI::CMsgTimerTable::instance();
    // A script's sampler leaves the reserved slots to the machine's own timers.
    while (timers.getFreeCount() > MSGI::CMsgTimerTable::kReservedSlots) {
        prepareOnSessionThread(sampler("KVD_ALLOWED_NEEDLE_BAR_RANGE", 0, 10));
    }
    // This sampler has a sample time that was accepted a moment ago, so the lack of a slot is the
    // only reason left for refusing it. Its run still succeeds, with nothing recorded.
    auto& late = sampler("KVD_ALLOWED_NEEDLE_BAR_RANGE", 0, 10);
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    prepareOnSessionThread(late);
    EXPECT_NE(capture.text().find(noTimer), std::string::npos) << capture.text();
    EXPECT_EQ(run(late), "ok");
}

TEST_F(VariableSampling, ObserverIsWithdrawnWhenTerminatedOrDeleted)
{
    auto& command = sampler("KVD_ALLOWED_NEEDLE_BAR_RANGE", 0, 0);
    prepareOnSessionThread(command);
    set(1);
    command.terminate();
    set(2);
    // Terminating keeps what was recorded: the 1 stays and the 2 does not arrive. Prepared again,
    // the command goes on with the same store and does not take in the current 2, so after 3 it
    // holds two samples, 1 and 3.
    ASSERT_TRUE(runOn(sessionThread, [&] { EXPECT_EQ(command.getSamples().size(), 1U); }));

    // Prepared again, it samples again; deleted, it leaves the variables: a later change must not
    // reach it (AddressSanitizer would see the freed command).
    ASSERT_TRUE(runOn(sessionThread, [&] { command.prepare(); }));
    set(3);
    ASSERT_TRUE(runOn(sessionThread, [&] { EXPECT_EQ(command.getSamples().size(), 2U); }));
    // Deleting on the session's thread keeps the withdrawal of the observer on the thread that
    // changes the variables. The reference to the command is dead from here on and must not be
    // used.
    ASSERT_TRUE(runOn(sessionThread, [&] { commands.clear(); }));
    set(4);
}

TEST_F(VariableSampling, FailsForAnUnknownNameOrAParameterOfAnotherType)
{
    struct Case {
        const char* name;
        const char* trace;
    };
    const Case cases[] = {
        {"NO_SUCH_PARAMETER", "Invalid ParamName: NO_SUCH_PARAMETER"},
        {"KVD_ACTUAL_MAX_SPEED", "Not a VECT_DOUBLE Parameter: KVD_ACTUAL_MAX_SPEED"},
    };
    // Preparing succeeds in both cases and the name is judged by the run, so the capture opens
    // only after prepare. The first letter of the name serves as the value of "x": 78 for N and 75
    // for K. They differ, so each case truly changes the variable and records a sample.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& command = sampler(c.name, -1, 0);
        prepareOnSessionThread(command);
        set(c.name[0]);
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        EXPECT_EQ(run(command), "failed");
        EXPECT_NE(
            capture.text().find(std::string("PARTEST/Error/Default> CCmdPARVariableToTraceParameter: ") + c.trace),
            std::string::npos)
            << capture.text();
        // A failed run empties the store of a negative size too. The check means something only
        // because a sample was recorded just before.
        ASSERT_TRUE(runOn(sessionThread, [&] { EXPECT_TRUE(command.getSamples().empty()) << "Size -1 empties"; }));
    }
}

// A whole script on the executer's thread: the sampler is prepared with the script, records the
// changes the script's own commands make, publishes them and is left by the script's end.
TEST_F(VariableSampling, SamplesTheChangesOfARunningScript)
{
    // The script names its commands by class, so each class used in it must be registered before
    // it is loaded.
    CMDI::CCmdComposite::registerClass();
    CMDI::CCmdSetVariable::registerClass();
    PARI::CCmdPARVariableToTraceParameter::registerClass();
    PARI::CCmdPARTraceParameter::registerClass();
    auto setX = [](const char* value) {
        return "<Element TYPE=\"CCmdSetVariable\">" + text("Name", "x") + number("Value", value) + "</Element>";
    };
    // The sampler stands after the commands that set "x" and still has their values, since it
    // observes from the loading of the script on. The steps 1, 2, 2, -3.5 record 1, 2, -3.5. The
    // last step sets 4 after the publishing and so is missing from the vector.
    const std::string script = "<?xml version=\"1.0\"?><root><CCmdComposite><Commands>" + setX("1") + setX("2") +
                               setX("2") + setX("-3.5") + "<Element TYPE=\"CCmdPARVariableToTraceParameter\">" +
                               text("ParamName", "KVD_ALLOWED_NEEDLE_BAR_RANGE") + text("Variable", "x") +
                               number("Size", "0") + number("SampleTimeMs", "0") + "</Element>" +
                               "<Element TYPE=\"CCmdPARTraceParameter\">" + text("Level", "Info") +
                               text("Text1", "curve") + text("ParamName1", "KVD_ALLOWED_NEEDLE_BAR_RANGE") +
                               number("Factor1", "1") + text("Text2", "") + text("ParamName2", "UNDEF") +
                               number("Factor2", "1") + "</Element>" + setX("4") + "</Commands></CCmdComposite></root>";
    listenToOutput();
    cmditest::ExecuterOwner owner;
    CMDI::CCmdExecuter* executer = nullptr;
    ASSERT_TRUE(runOn(sessionThread, [&] { executer = new CMDI::CCmdExecuter; }));
    // The result is carried out of the job and checked outside, as a failed assertion inside the
    // lambda would leave only the lambda and not the test.
    bool loaded = false;
    ASSERT_TRUE(runOn(sessionThread, [&] { loaded = executer->loadScriptString(script); }));
    ASSERT_TRUE(loaded);
    std::int32_t sessionId = 0;
    // The executer has a session of its own, so the number in front of the output line is that
    // session's id and not the id of the fixture's session.
    ASSERT_TRUE(runOn(sessionThread, [&] { sessionId = executer->getSession()->getSessionId(); }));
    ASSERT_TRUE(runOn(sessionThread, [&] { executer->execute(&owner, false); }));
    ASSERT_TRUE(owner.waitForCount(1));
    EXPECT_EQ(owner.words(), std::vector<std::string>{"ok"});
    EXPECT_EQ(published("KVD_ALLOWED_NEEDLE_BAR_RANGE"), (std::vector<double>{1, 2, -3.5}));
    // The end of the script and the arrival of its output line are separate events, so the line is
    // waited for even though the owner has its outcome.
    ASSERT_TRUE(kvdtest::waitUntil([&] { return !output->lines().empty(); }));
    EXPECT_EQ(output->lines(), std::vector<std::string>{std::to_string(sessionId) +
                                                        ":curve 1.000000e+000 2.000000e+000 -3.500000e+000 "});
    executer->terminate();
    // The executer was given the address of the local owner, so the session's thread is drained
    // before the owner goes out of scope.
    ASSERT_TRUE(drain(sessionThread));
}

} // namespace
