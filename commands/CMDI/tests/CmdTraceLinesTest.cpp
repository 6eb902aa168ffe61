// The one-line text of a command in its trace lines and in the session's running-command text:
// each kind of attribute in the text value form, nested commands shown or hidden, collections
// left out; and the levels of the three trace words.
#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/core/ICmd.h"
#include "commands/CMDI/tests/CmdiTestCommands.h"
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/CSimpleCollection.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using cmditest::CCmdProbe;
using cmditest::Ending;
using cmditest::RecordingCallback;

namespace {

// One attribute of each kind a script command declares, a nested command and a collection.
class CCmd_All_Kinds : public CMDI::ICmd {
public:
    const char* getName() const override { return "CCmd_All_Kinds"; }
    void serialize(SERI::ISerContext& context) override
    {
        SERI::addSimple(context, "Count", count);
        SERI::addSimple(context, "Mask", mask);
        SERI::addSimple(context, "Short", shortValue);
        SERI::addSimple(context, "On", on);
        SERI::addSimple(context, "Factor", factor);
        SERI::addSimple(context, "Ratio", ratio);
        SERI::addSimple(context, "Name", name);
        SERI::CComplexAttribute nestedAttribute("Nested", &nested, CMDI::ICmdFactory::getInstance());
        context.addComplex(nestedAttribute);
        SERI::CSimpleCollection<std::vector<std::int32_t>> list("List", &numbers);
        context.addCollection(list);
    }
    bool traceNestedCommands() const override { return showNested; }
    using ICmd::notifyFailed;
    using ICmd::notifySuccessful;

    std::int32_t count = -5;
    std::uint32_t mask = 4294967295u;
    std::int16_t shortValue = -3;
    bool on = true;
    double factor = 1.5;
    float ratio = 0.25f;
    std::string name = "a\"b\\c_d";
    std::unique_ptr<CMDI::ICmd> nested;
    std::vector<std::int32_t> numbers{1, 2, 3};
    bool showNested = true;

protected:
    void doExecute() override {}
};

const char* const kAttributes = "  Count=-5   Mask=4294967295   Short=-3   On=1   Factor=1.500000e+000   "
                                "Ratio=2.500000e-001   Name=\"a\\\"b\\\\c_d\"  ";

class CmdTraceLines : public cmditest::Framework {};

TEST_F(CmdTraceLines, CommandTextShowsEachAttributeKindAndNestedCommandsWhenAsked)
{
    showTraces();
    FwThread* sessionThread = makeThread();
    CMDI::CCmdSession session(sessionThread);
    TCSI::CTraceObservable script("Kinds.xml", TCSI::kTraceInfo);
    session.setObservable(&script);
    RecordingCallback callback(sessionThread);
    CCmd_All_Kinds command;
    command.init(&session);
    struct Case {
        bool withNested;
        bool showNested;
        std::string text;
    };
    const std::string all = std::string("CCmd_All_Kinds") + kAttributes;
    const Case cases[] = {
        {false, true, all},
        {true, true, all + "Nested: CCmdProbe  Value=0 "},
        {true, false, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        command.showNested = c.showNested;
        command.nested = c.withNested ? std::make_unique<CCmdProbe>() : nullptr;
        kvdtest::TraceCapture capture;
        ASSERT_TRUE(runOn(sessionThread, [&] {
            command.execute(&callback);
            command.notifySuccessful();
        }));
        EXPECT_EQ(capture.text(), "Kinds.xml/Info/Default> executing:  " + c.text + "\n" +
                                      "Kinds.xml/Info/Default> successful: " + c.text + "\n");
    }
    ASSERT_TRUE(callback.waitForCount(3));
    ASSERT_TRUE(flush(sessionThread));
}

TEST_F(CmdTraceLines, FailedLinesAreWarningsTheOthersInfo)
{
    showTraces();
    FwThread* sessionThread = makeThread();
    CMDI::CCmdSession session(sessionThread);
    TCSI::CTraceObservable script("Levels.xml", TCSI::kTraceWarning);
    session.setObservable(&script);
    RecordingCallback callback(sessionThread);
    CCmdProbe succeeding(Ending::kSuccess);
    CCmdProbe failing(Ending::kFailure);
    succeeding.init(&session);
    failing.init(&session);

    kvdtest::TraceCapture capture;
    ASSERT_TRUE(runOn(sessionThread, [&] {
        succeeding.execute(&callback);
        failing.execute(&callback);
    }));
    ASSERT_TRUE(callback.waitForCount(2));
    ASSERT_TRUE(flush(sessionThread));
    // Both have ended when the failure is written: no indentation.
    EXPECT_EQ(capture.text(), "Levels.xml/Warning/Default> failed:     CCmdProbe  Value=0 \n");

    // Without an observable of the session the lines go to "CMDI", at Error by default.
    session.setObservable(nullptr);
    kvdtest::TraceCapture withoutObservable;
    ASSERT_TRUE(runOn(sessionThread, [&] { failing.execute(&callback); }));
    ASSERT_TRUE(callback.waitForCount(3));
    ASSERT_TRUE(flush(sessionThread));
    EXPECT_EQ(withoutObservable.text(), "");
}

TEST_F(CmdTraceLines, RunningCommandTextIsTheNewestRunningCommandWithBlanksForUnderscores)
{
    FwThread* sessionThread = makeThread();
    CMDI::CCmdSession session(sessionThread);
    RecordingCallback callback(sessionThread);
    CCmdProbe probe(Ending::kLater);
    CCmd_All_Kinds kinds;
    kinds.nested = std::make_unique<CCmdProbe>();
    kinds.showNested = false; // the running-command text always shows nested commands
    probe.init(&session);
    kinds.init(&session);

    std::string idle;
    std::string newest;
    std::string older;
    ASSERT_TRUE(runOn(sessionThread, [&] {
        idle = session.getRunningCommandsText();
        probe.execute(&callback);
        kinds.execute(&callback);
        newest = session.getRunningCommandsText();
        kinds.notifySuccessful();
        older = session.getRunningCommandsText();
        probe.end(true);
    }));
    ASSERT_TRUE(callback.waitForCount(2));
    ASSERT_TRUE(flush(sessionThread));
    EXPECT_EQ(idle, "not running");
    std::string expected = std::string("CCmd_All_Kinds") + kAttributes + "Nested: CCmdProbe  Value=0 ";
    for (char& c : expected) {
        if (c == '_') c = ' ';
    }
    EXPECT_EQ(newest, expected);
    EXPECT_EQ(older, "CCmdProbe  Value=0 ");
    EXPECT_EQ(session.getRunningCommandsText(), "not running");
}

TEST_F(CmdTraceLines, RunningCommandTextFollowsTheNewestWhicheverCommandEnds)
{
    FwThread* sessionThread = makeThread();
    CMDI::CCmdSession session(sessionThread);
    RecordingCallback callback(sessionThread);
    CCmdProbe probes[3] = {CCmdProbe(Ending::kLater), CCmdProbe(Ending::kLater), CCmdProbe(Ending::kLater)};
    for (int i = 0; i < 3; ++i) {
        probes[i].value = i + 1;
        probes[i].init(&session);
    }
    std::vector<std::string> texts;
    ASSERT_TRUE(runOn(sessionThread, [&] {
        for (CCmdProbe& probe : probes) probe.execute(&callback);
        texts.push_back(session.getRunningCommandsText());
        // An older command ends: the newest stays.
        probes[1].end(true);
        texts.push_back(session.getRunningCommandsText());
        // The newest ends: the one before it in the list, not the one that ended before.
        probes[2].end(true);
        texts.push_back(session.getRunningCommandsText());
        probes[0].end(true);
        texts.push_back(session.getRunningCommandsText());
    }));
    ASSERT_TRUE(callback.waitForCount(3));
    ASSERT_TRUE(flush(sessionThread));
    EXPECT_EQ(texts, (std::vector<std::string>{"CCmdProbe  Value=3 ", "CCmdProbe  Value=3 ", "CCmdProbe  Value=1 ",
                                               "not running"}));
}

} // namespace
