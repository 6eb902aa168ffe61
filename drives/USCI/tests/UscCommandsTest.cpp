// The upper-shaft control's script commands in a session over the real manager: a script gets and
// releases a controller for its own thread only, names its condition sets, and stops or resumes
// through it, waiting for the report that its SoftStop asks for. The controller here records the
// requests and reports starts and stops as a test step.
#include "drives/USC/CUpperShaftControlMGR.h"
#include "drives/USCI/CCmdUSCGetControl.h"
#include "drives/USCI/CCmdUSCSetStartRunConditions.h"
#include "drives/USCI/CCmdUSCStopResume.h"
#include "drives/USCI/IUpperShaftControl.h"
#include "drives/USCI/IUpperShaftControlCB.h"
#include "drives/testsupport/AxisCommandSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A controller that records what scripts ask of it and tells its clients what the test says.
class ScriptedControl : public USCI::IUpperShaftControl {
public:
    std::vector<std::string> requests;
    std::string startCondition = "unset";
    std::string runCondition = "unset";
    USCI::IUpperShaftControlCB* started = nullptr;
    USCI::IUpperShaftControlCB* stopped = nullptr;

    void stopFading() override {}
    void disableStart() override {}
    void enableStart() override {}
    void registerStartedCB(USCI::IUpperShaftControlCB* cb) override { started = cb; }
    void registerStoppedCB(USCI::IUpperShaftControlCB* cb) override { stopped = cb; }
    void unregisterStartedCB(USCI::IUpperShaftControlCB* cb) override
    {
        if (started == cb) started = nullptr;
    }
    void unregisterStoppedCB(USCI::IUpperShaftControlCB* cb) override
    {
        if (stopped == cb) stopped = nullptr;
    }
    void resume() override { requests.push_back("resume"); }
    void setMaxSpeed(std::uint32_t) override {}
    void setRunCondition(const std::string& name) override { runCondition = name; }
    void setStartCondition(const std::string& name) override { startCondition = name; }
    void startFading() override {}
    void stopAtNeedleBottom(bool) override {}
    void stopAtPreselectedPosition(bool) override {}
    void stopAtNeedleTop(bool softStop) override { requests.push_back(softStop ? "softStopTop" : "stopTop"); }
};

// The real manager's bookkeeping with the scripted controller for every control type it builds.
class ScriptedManager : public USC::CUpperShaftControlMGR {
protected:
    USCI::IUpperShaftControl* newControl(std::int32_t controlType, FwThread*) override
    {
        return controlType >= 0 && controlType <= 3 ? new ScriptedControl : nullptr;
    }
};

class UscCommands : public axistest::AxisCommandSession {
protected:
    void SetUp() override
    {
        axistest::AxisCommandSession::SetUp();
        USCI::IUpperShaftControlMGR::setInstance(manager);
    }
    ScriptedControl* control(FwThread* thread)
    {
        USCI::IUpperShaftControl* found = nullptr;
        EXPECT_TRUE(runOn(thread, [&] { found = manager->getControl(thread); }));
        return static_cast<ScriptedControl*>(found);
    }
    std::vector<std::string> getControl(std::int32_t type)
    {
        return start<USCI::CCmdUSCGetControl>("<ControlType>" + std::to_string(type) + "</ControlType>").words();
    }
    // The session holds a controller of type 0.
    ScriptedControl& owned()
    {
        EXPECT_EQ(getControl(0), std::vector<std::string>{"ok"});
        return *control(sessionThread);
    }
    // Tells the controller's registered client on the session's thread.
    void report(ScriptedControl& scripted, const char* what)
    {
        ASSERT_TRUE(runOn(sessionThread, [&] {
            if (std::string(what) == "started" && scripted.started != nullptr) scripted.started->onStarted();
            if (std::string(what) != "started" && scripted.stopped != nullptr)
                scripted.stopped->onStopped(std::string(what) == "softStopped");
        }));
        settle();
    }

    ScriptedManager* manager = new ScriptedManager; // the process keeps the installed manager
};

TEST_F(UscCommands, AScriptGetsOneControllerAndReleasesItOnce)
{
    struct Step {
        std::int32_t type;
        const char* outcome;
    };
    // A second get fails while the first controller lives; a release succeeds once; a type out of
    // the table fails.
    for (const Step step : {Step{0, "ok"}, Step{1, "failed"}, Step{-1, "ok"}, Step{-1, "failed"}, Step{4, "failed"},
                            Step{3, "ok"}, Step{-5, "ok"}}) {
        SCOPED_TRACE(std::to_string(step.type));
        EXPECT_EQ(getControl(step.type), std::vector<std::string>{step.outcome});
    }
}

TEST_F(UscCommands, AScriptOnAnotherThreadCannotUseTheController)
{
    ScriptedControl* held = nullptr;
    ASSERT_TRUE(
        runOn(machineThread, [&] { held = static_cast<ScriptedControl*>(manager->createControl(0, machineThread)); }));
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(getControl(-1), std::vector<std::string>{"failed"});
    EXPECT_EQ(start<USCI::CCmdUSCSetStartRunConditions>(
                  "<StartCondition>\"A\"</StartCondition><RunCondition>\"B\"</RunCondition>")
                  .words(),
              std::vector<std::string>{"failed"});
    EXPECT_EQ(start<USCI::CCmdUSCStopResume>("<SoftStop>0 </SoftStop><TimeoutMs>100 </TimeoutMs>").words(),
              std::vector<std::string>{"failed"});
    EXPECT_TRUE(held->requests.empty());
    EXPECT_EQ(held->startCondition, "unset");
    ASSERT_TRUE(runOn(machineThread, [&] { manager->releaseControl(machineThread); }));
}

TEST_F(UscCommands, ConditionNamesReachTheController)
{
    ScriptedControl& scripted = owned();
    struct Case {
        const char* start;
        const char* run;
    };
    for (const Case c : {Case{"USC_Start", "USC_Run"}, Case{"", ""}}) {
        EXPECT_EQ(start<USCI::CCmdUSCSetStartRunConditions>(std::string("<StartCondition>\"") + c.start +
                                                            "\"</StartCondition><RunCondition>\"" + c.run +
                                                            "\"</RunCondition>")
                      .words(),
                  std::vector<std::string>{"ok"});
        EXPECT_EQ(scripted.startCondition, c.start);
        EXPECT_EQ(scripted.runCondition, c.run);
    }
}

TEST_F(UscCommands, AStopOrResumeEndsOnTheReportItAsksFor)
{
    ScriptedControl& scripted = owned();
    struct Case {
        std::int32_t softStop;
        const char* request;
        std::vector<const char*> reports; // what the controller tells, in order
        std::vector<std::string> outcome; // empty: still waiting
    };
    const std::vector<Case> cases = {
        {1, "softStopTop", {"softStopped"}, {"ok"}},
        {1, "softStopTop", {"stopped"}, {"failed"}},
        {0, "stopTop", {"stopped"}, {"ok"}},
        {0, "stopTop", {"softStopped"}, {}},
        {-1, "resume", {"started"}, {"ok"}},
        {-1, "resume", {"stopped"}, {}}, // a resume is the client of starts only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.softStop) + " " + (c.reports.front()));
        scripted.requests.clear();
        auto& command = prepare<USCI::CCmdUSCStopResume>("<SoftStop>" + std::to_string(c.softStop) +
                                                         " </SoftStop><TimeoutMs>-1 </TimeoutMs>");
        auto& outcome = run(command);
        EXPECT_EQ(scripted.requests, std::vector<std::string>{c.request});
        for (const char* what : c.reports) report(scripted, what);
        EXPECT_EQ(outcome.words(), c.outcome);
        if (c.outcome.empty()) {
            ASSERT_TRUE(runOn(sessionThread, [&] { command.terminate(); }));
            settle();
        }
        // Ended either way: the command is nobody's client any more.
        EXPECT_EQ(scripted.started, nullptr);
        EXPECT_EQ(scripted.stopped, nullptr);
    }
}

TEST_F(UscCommands, AStopWaitsNoLongerThanItsTimeout)
{
    ScriptedControl& scripted = owned();
    struct Case {
        const char* timeout;
        std::uint32_t waitMs;
    };
    // 0 asks and fails at once; 200 fails after 200 ms without a report.
    for (const Case c : {Case{"0", 0}, Case{"200", 200}}) {
        SCOPED_TRACE(c.timeout);
        auto& outcome = start<USCI::CCmdUSCStopResume>(std::string("<SoftStop>0 </SoftStop><TimeoutMs>") + c.timeout +
                                                       " </TimeoutMs>");
        if (c.waitMs > 0) {
            advanceMs(c.waitMs - 10);
            EXPECT_TRUE(outcome.words().empty());
            advanceMs(10);
        }
        EXPECT_EQ(outcome.words(), std::vector<std::string>{"failed"});
        EXPECT_EQ(scripted.stopped, nullptr);
    }
    EXPECT_EQ(scripted.requests, (std::vector<std::string>{"stopTop", "stopTop"}));
}

} // namespace
