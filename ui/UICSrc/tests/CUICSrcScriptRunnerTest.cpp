// The service script runner on the real UI thread with scripts from a small
// "servicescriptsstandard.zip": which sub-mode's script a start runs, what the status text shows
// through a run, the test responses it sends, and the ways a running script is asked to abort or
// ended from outside.
#include "ui/UICSrc/CUICSrcScriptRunner.h"
#include "ui/UICSrc/tests/UicSrcTestSupport.h"

#include "framework/SYMI/RunModes.h"
#include "framework/testsupport/TraceCapture.h"
#include "ui/UIF/models/IUIFTextProvider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using UICSrc::CUICSrcScriptRunner;
using uicsrctest::SrcTestNotes;

// Keeps one counted reference on the runner during a test, so an idle runner counts 1 and a
// running one 2. The runner and the notes are made and let go on the UI thread.
class SrcScriptRunner : public uicsrctest::SrcFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it registers the script commands and puts the
        // archive of test scripts in place.
        uicsrctest::SrcFixture::SetUp();
        ASSERT_TRUE(onUi([this] {
            runner = new CUICSrcScriptRunner;
            runner->addRef();
            runner->addObserver(&observer);
            notes = new SrcTestNotes;
        }));
    }
    void TearDown() override
    {
        ASSERT_TRUE(onUi([this] {
            runner->removeObserver(&observer);
            runner->release();
            delete notes;
        }));
        // Lets the events that follow the release run while the archive handler and the machine
        // files still exist; the base tear-down removes both.
        ASSERT_TRUE(drain(ui, 12));
        uicsrctest::SrcFixture::TearDown();
    }
    void command(const char* subMode, std::int32_t which)
    {
        const std::int32_t number = SYMI::findSubMode(subMode);
        onUiDrained([&] { runner->runCommand(2, number, which); });
    }
    std::string shown()
    {
        std::string text;
        EXPECT_TRUE(onUi([&] { text = runner->getTextProvider()->getText(); }));
        return text;
    }
    std::vector<std::string> responses()
    {
        std::vector<std::string> heard;
        // Takes the notes and leaves the list empty, so each call answers only what came since the
        // one before.
        EXPECT_TRUE(onUi([&] { heard = std::exchange(notes->heard, {}); }));
        return heard;
    }

    CUICSrcScriptRunner* runner = nullptr;
    SrcTestNotes* notes = nullptr;
    uicutiltest::CountingObserver observer;
};

TEST_F(SrcScriptRunner, AStartRunsTheSubModesScriptToItsEndWithTheTextAndResponsesOfTheOutcome)
{
    struct Case {
        const char* subMode;
        std::string text;
        std::vector<std::string> responses;
    };
    // The duration script only traces "Done", and the threader's traces "Threading" and then
    // fails. The text at the end is the outcome, which has replaced the script's own output.
    // Response 1 comes with the start, 3 with success and 4 with failure.
    const Case cases[] = {
        {"TestDurationRun", "Successful!", {"response 1", "response 3"}},
        {"TestThreader", "Test failed!", {"response 1", "response 4"}},
        // Invalid script, missing member: nothing runs and no response goes out.
        {"TestHookSwing", "Failed to Load: servicescriptsstandard.zip|TestHookSwing.xml", {}},
        {"CalibrateMainMotor", "Failed to Load: servicescriptsstandard.zip|CalibrateMainMotor.xml", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subMode);
        command(c.subMode, CUICSrcScriptRunner::kStart);
        EXPECT_FALSE(runner->isRunning());
        EXPECT_EQ(shown(), c.text);
        EXPECT_EQ(responses(), c.responses);
        // A run that ended holds no reference any more.
        EXPECT_EQ(runner->getCount(), 1);
    }
    // After a run, the next start loads the script again.
    command("TestDurationRun", CUICSrcScriptRunner::kStep);
    EXPECT_EQ(shown(), "Successful!");
    EXPECT_EQ(responses(), (std::vector<std::string>{"response 1", "response 3"}));
}

TEST_F(SrcScriptRunner, SubModesWithoutAScriptStartNothingAndAnUnnamedOneIsTraced)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    onUiDrained([&] {
        // The clear gives the one notification expected below. The six starts after it must add
        // none, so a higher count means that one of them notified.
        runner->clearText();
        for (std::int32_t subMode : {0, 1, 2, static_cast<int>(SYMI::eLAST_SUBMODE), 500, -1}) {
            runner->runCommand(2, subMode, CUICSrcScriptRunner::kStart);
        }
    });
    EXPECT_FALSE(runner->isRunning());
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(observer.count, 1) << "only the clear notified";
    EXPECT_TRUE(responses().empty());
    EXPECT_EQ(CUICSrcScriptRunner::scriptAddress(SYMI::findSubMode("TestMainMotor")),
              "servicescriptsstandard.zip|TestMainMotor.xml");
    EXPECT_NE(capture.text().find("sub-mode 500 has no name"), std::string::npos) << capture.text();
}

// The motor script traces "Motor at 300" and then waits 600000 ms, ten minutes, so within the test
// a run ends only through the request being tried.
TEST_F(SrcScriptRunner, ARunningScriptShowsItsOwnOutputAndEachRequestAbortsIt)
{
    struct Case {
        const char* what;
        std::function<void(CUICSrcScriptRunner*)> request;
        std::string text;
        std::vector<std::string> responses;
    };
    const std::int32_t motor = SYMI::findSubMode("TestMainMotor");
    // A request need not match the run: the step passes 4 where the start passed 2, and the stop
    // names sub-mode 1 while the motor script runs. The last two cases send messages instead of
    // calling the runner.
    const Case cases[] = {
        {"a second start",
         [motor](CUICSrcScriptRunner* r) { r->runCommand(2, motor, CUICSrcScriptRunner::kStart); },
         "Test failed!",
         {"response 4"}},
        {"a step",
         [motor](CUICSrcScriptRunner* r) { r->runCommand(4, motor, CUICSrcScriptRunner::kStep); },
         "Test failed!",
         {"response 4"}},
        {"a stop in any sub-mode",
         [](CUICSrcScriptRunner* r) { r->runCommand(2, 1, CUICSrcScriptRunner::kStop); },
         "Test failed!",
         {"response 4"}},
        {"the user's confirmation",
         [](CUICSrcScriptRunner*) {
             SRCI::CMsgSRCTestUserConfirmed::CMsgSRCTestUserConfirmedSender sender;
             sender.send(SRCI::CMsgSRCTestUserConfirmed::eConfirmedCancelled);
         },
         "Test failed!",
         {"confirmed 1", "response 4"}},
        {"a Passed response of the script",
         [](CUICSrcScriptRunner*) {
             SRCI::CMsgSRCTestResponse::CMsgSRCTestResponseSender sender;
             sender.send(SRCI::CMsgSRCTestResponse::eTestPassed);
         },
         // The runner's own Passed follows the script's.
         "Successful!",
         {"response 3", "response 3"}},
    };
    // Each case needs an idle runner: with a run left over, the start here would abort it instead
    // of beginning a new one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        command("TestMainMotor", CUICSrcScriptRunner::kStart);
        ASSERT_TRUE(runner->isRunning());
        EXPECT_EQ(runner->getCount(), 2) << "the run holds the runner";
        EXPECT_EQ(shown(), "Motor at 300");
        EXPECT_EQ(responses(), std::vector<std::string>{"response 1"});
        // Output of another session and responses other than Passed and Failed change nothing.
        onUiDrained([&] {
            CMDI::CMsgCMDOutput::CMsgCMDOutputSender output;
            // The id after the runner's own makes this a foreign session. With the runner's own id
            // the text would replace the status, as the long-line test below shows.
            output.send(runner->getSessionId() + 1, "other session");
            SRCI::CMsgSRCTestResponse::CMsgSRCTestResponseSender sender;
            sender.send(SRCI::CMsgSRCTestResponse::eTestStepping);
        });
        EXPECT_EQ(shown(), "Motor at 300");
        EXPECT_TRUE(runner->isRunning());
        // Throws away the note of the stepping response, so that the comparison after the request
        // sees only what the request caused.
        responses();

        onUiDrained([&] { c.request(runner); });
        EXPECT_FALSE(runner->isRunning());
        EXPECT_EQ(shown(), c.text);
        EXPECT_EQ(responses(), c.responses);
        EXPECT_EQ(runner->getCount(), 1);
    }
    // Idle, a Passed response, a stop and a confirmation change nothing.
    onUiDrained([&] {
        runner->clearText();
        SRCI::CMsgSRCTestResponse::CMsgSRCTestResponseSender sender;
        sender.send(SRCI::CMsgSRCTestResponse::eTestPassed);
        runner->runCommand(2, motor, CUICSrcScriptRunner::kStop);
    });
    EXPECT_EQ(shown(), "");
    // The single response is the test's own message; a runner that reacted to it would have added
    // a second, as in the last case above.
    EXPECT_EQ(responses(), std::vector<std::string>{"response 3"});
}

TEST_F(SrcScriptRunner, AnOutputLineLongerThanTheDisplayIsShownCut)
{
    command("TestMainMotor", CUICSrcScriptRunner::kStart);
    onUiDrained([&] {
        CMDI::CMsgCMDOutput::CMsgCMDOutputSender output;
        output.send(runner->getSessionId(), std::string(120, 'x'));
    });
    // The status text keeps all 120 characters while the text provider gives the first 99, so the
    // cut affects only what is displayed.
    EXPECT_EQ(runner->getStatusText(), std::string(120, 'x'));
    EXPECT_EQ(shown(), std::string(99, 'x'));
    // The script is still waiting and its run holds a reference; without this stop the runner
    // would outlive the fixture's release.
    command("TestMainMotor", CUICSrcScriptRunner::kStop);
    EXPECT_FALSE(runner->isRunning());
}

} // namespace
