// The shared part of the upper-shaft controllers on a framework thread: sensor requests, the
// drive's results and the start and stop reports, speeds and move orders, as a recording drive
// side sees them.
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "drives/USC/CCheckKickbackPosition.h"
#include "drives/USC/CUpperShaftControl.h"
#include "drives/USCI/IUpperShaftControlCB.h"
#include "drives/testsupport/AxisCommandSession.h"
#include "framework/testsupport/TraceCapture.h"
#include "platform/testsupport/FactoryFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

// A mode controller that records the entry points it is given; its maximum is 1000 rpm.
class RecordingControl : public USC::CUpperShaftControl {
public:
    explicit RecordingControl(FwThread* thread)
    {
        m_machineStateObserver = new CMachineStateObserver(this, thread);
        m_kickbackCheck = new USC::CCheckKickbackPosition();
    }
    std::vector<std::string> calls;

    std::uint32_t getMaxSpeed() override { return 1000; }
    void stopFading() override {}
    void resume() override {}
    void startFading() override {}
    void stopAtNeedleBottom(bool) override {}
    void stopAtPreselectedPosition(bool) override {}
    void stopAtNeedleTop(bool) override {}
    void onKickbackWindow(bool inWindow) override { calls.push_back(inWindow ? "inKickback" : "outOfKickback"); }
    void onChangeMaxSpeed() override { calls.push_back("changeMaxSpeed"); }
    void onConditionsFailed() override { calls.push_back("conditionsFailed"); }
    void onConditionsOk() override { calls.push_back("conditionsOk"); }
    void onMSSAbort() override { calls.push_back("abort"); }
    void onMSSChange() override { calls.push_back("change"); }
    void onMSSStart() override { calls.push_back("start"); }
    void onMSSStop() override { calls.push_back("stop"); }
    void onMSSStopNozero() override { calls.push_back("stopNozero"); }
    void onMSSKickbackEnd() override { calls.push_back("kickbackEnd"); }
    void onUMSControlLost() override { calls.push_back("controlLost"); }
    void onUMSResultSoftStop() override { calls.push_back("resultSoftStop"); }
    void onUMSResultStop() override { calls.push_back("resultStop"); }
};

class ReportRecorder : public USCI::IUpperShaftControlCB {
public:
    std::vector<std::string> reports;
    void onStarted() override { reports.push_back("started"); }
    void onStopped(bool softStop) override { reports.push_back(softStop ? "softStopped" : "stopped"); }
};

class UpperShaftControlBase : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        owner = makeThread();
        drive = makeThread();
        ASSERT_TRUE(runOn(drive, [this] {
            sent = std::make_unique<axistest::SentMessages>();
            sent->listenTo(UMSI::CMsgUMSMoveToWindow::getClassChannel());
            sent->listenTo(MSSI::CMsgMSSResult::getClassChannel());
            sent->listenTo(USCI::CMsgUSCState::getClassChannel());
            sent->listenTo(UMSI::CMsgUMSDisableStart::getClassChannel());
        }));
        ASSERT_TRUE(runOn(owner, [this] {
            control = std::make_unique<RecordingControl>(owner);
            control->registerStartedCB(&reports);
            control->registerStoppedCB(&reports);
        }));
    }
    void TearDown() override
    {
        ASSERT_TRUE(runOn(owner, [this] { control.reset(); }));
        ASSERT_TRUE(runOn(drive, [this] { sent.reset(); }));
        cmditest::Framework::TearDown();
    }
    // Waits until the controller and the recorder have handled everything sent so far.
    void settle()
    {
        ASSERT_TRUE(drain(owner));
        ASSERT_TRUE(drain(drive));
    }
    // Senders send from a framework thread: the drive side's.
    std::uint32_t sendSensor(std::int32_t state, std::uint32_t value)
    {
        std::uint32_t serial = 0;
        EXPECT_TRUE(runOn(drive, [&] { serial = mss.send(state, value); }));
        return serial;
    }
    void sensor(std::int32_t state, std::uint32_t value)
    {
        sendSensor(state, value);
        settle();
    }
    void result(std::int32_t id, std::int32_t state, std::int32_t reason)
    {
        ASSERT_TRUE(runOn(drive, [&] { ums.send(id, state, 0u, reason); }));
        settle();
    }
    template <class F>
    void onOwner(F function)
    {
        ASSERT_TRUE(runOn(owner, function));
    }

    FwThread* owner = nullptr;
    FwThread* drive = nullptr;
    std::unique_ptr<axistest::SentMessages> sent;
    std::unique_ptr<RecordingControl> control;
    ReportRecorder reports;
    MSSI::CMsgMSSSet::CMsgMSSSetSender mss;
    UMSI::CMsgUMSResult::CMsgUMSResultSender ums;
};

TEST_F(UpperShaftControlBase, SensorRequestsReachTheirEntryPointsAndUnknownStatesAreRefused)
{
    struct Case {
        std::int32_t state;
        std::uint32_t value;
        const char* call; // null: refused
    };
    const std::vector<Case> cases = {{-1, 0, "abort"},  {0, 0, "stop"},  {1, 40, "start"},      {2, 0, "start"},
                                     {3, 50, "change"}, {6, 2, nullptr}, {6, 0, "kickbackEnd"}, {8, 0, "stopNozero"},
                                     {4, 0, nullptr},   {5, 0, nullptr}, {7, 0, nullptr},       {99, 0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + "/" + std::to_string(c.value));
        kvdtest::TraceCapture traces(kvdtest::TraceController::console);
        onOwner([this] { control->calls.clear(); });
        const std::size_t answers = sent->of<MSSI::CMsgMSSResult>().size();
        sensor(c.state, c.value);
        const bool refused = traces.text().find("unknown State") != std::string::npos;
        if (c.call != nullptr) {
            EXPECT_EQ(control->calls, std::vector<std::string>{c.call});
            EXPECT_FALSE(refused);
        } else if (c.state == 6) {
            // A kickback with any Value but 0 begins it; the base confirms the stop at once.
            EXPECT_TRUE(control->calls.empty());
            auto answer = sent->of<MSSI::CMsgMSSResult>();
            ASSERT_EQ(answer.size(), answers + 1);
            EXPECT_EQ(answer.back()->getState(), 0);
        } else {
            EXPECT_TRUE(control->calls.empty());
            EXPECT_TRUE(refused);
        }
    }
    // The answers refer to the last request the controller took, not to a refused one.
    sendSensor(1, 0);
    const std::uint32_t taken = sendSensor(1, 0);
    sendSensor(7, 0);
    settle();
    onOwner([this] { control->confirmMSSStart(); });
    settle();
    auto answers = sent->of<MSSI::CMsgMSSResult>();
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back()->getId(), static_cast<std::int32_t>(taken));
    EXPECT_EQ(answers.back()->getState(), 1);
}

TEST_F(UpperShaftControlBase, SensorPositionGivesTheSpeedBetweenTheLeastAndTheModesMaximum)
{
    struct Case {
        std::uint32_t percent;
        std::uint32_t rpm;
    };
    for (const Case c : {Case{0, 5}, Case{33, 333}, Case{50, 502}, Case{100, 1000}}) {
        SCOPED_TRACE(c.percent);
        sensor(3, c.percent);
        onOwner([this] { control->runAtMSSSpeed(0); });
        settle();
        auto moves = sent->of<UMSI::CMsgUMSMoveToWindow>();
        ASSERT_FALSE(moves.empty());
        EXPECT_EQ(moves.back()->getSpeed(), c.rpm);
        EXPECT_EQ(moves.back()->getWindowName(), "");
        EXPECT_EQ(moves.back()->getDirection(), 1);
        EXPECT_EQ(control->getMoveId(), static_cast<std::int32_t>(moves.back()->getSerialNumber()));
    }
    // A limit above the mode's maximum leaves the maximum; a lower one holds the run back and
    // asks the mode to slow the running shaft.
    onOwner([this] {
        control->calls.clear();
        control->setMaxSpeed(USCI::IUpperShaftControl::kNoSpeedLimit);
        EXPECT_EQ(control->getSpeedLimit(), 1000u);
        control->setMaxSpeed(700);
        EXPECT_EQ(control->getSpeedLimit(), 700u);
        EXPECT_EQ(control->calls, std::vector<std::string>{"changeMaxSpeed"});
        control->runAtMSSSpeed(0);
        EXPECT_EQ(control->getDriveSpeed(), 700u);
    });
}

TEST_F(UpperShaftControlBase, PositioningMovesGoToTheirWindowsAtTheirSpeeds)
{
    onOwner([this] {
        control->kickbackToNeedleTop();
        EXPECT_EQ(control->getDriveSpeed(), 25u);
        control->positionToBigWindow();
        control->positionToStopWindow(false);
    });
    settle();
    auto moves = sent->of<UMSI::CMsgUMSMoveToWindow>();
    ASSERT_EQ(moves.size(), 3u);
    struct Expected {
        const char* window;
        std::int32_t direction;
        std::uint32_t rotations;
        std::uint32_t speed;
    };
    // The kickback's return runs at 55 rpm whatever PosSpeed says; after the big window the
    // stop goes to the needle-up window.
    const Expected expected[] = {
        {"USC_NeedleStopTop", 0, 0, 55}, {"USCT_BigWindow", 0, 0, 25}, {"USC_NeedleStopTop", 1, 1, 25}};
    for (std::size_t i = 0; i < moves.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(moves[i]->getWindowName(), expected[i].window);
        EXPECT_FALSE(moves[i]->getSoftStop());
        EXPECT_EQ(moves[i]->getDirection(), expected[i].direction);
        EXPECT_EQ(moves[i]->getRotations(), expected[i].rotations);
        EXPECT_EQ(moves[i]->getSpeed(), expected[i].speed);
    }
}

TEST_F(UpperShaftControlBase, AfterAKickbackTheNeedleStopsOnTheSideOfTheKickbackWindowLastReported)
{
    UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender windows;
    auto report = [&](bool inWindow) {
        ASSERT_TRUE(runOn(drive, [&] { windows.send("USC_Kickback", inWindow, 1, 0); }));
        settle();
    };
    onOwner([this] { control->startKickbackObservation(); });
    struct Step {
        bool inWindow;
        const char* call;
        const char* stopWindow;
    };
    for (const Step step :
         {Step{true, "inKickback", "USC_NeedleStopTop"}, Step{false, "outOfKickback", "USC_NeedleStopBottom"}}) {
        SCOPED_TRACE(step.call);
        onOwner([this] { control->calls.clear(); });
        report(step.inWindow);
        EXPECT_EQ(control->calls, std::vector<std::string>{step.call});
        onOwner([this] { control->moveToNeedleStopAfterKickback(); });
        settle();
        auto moves = sent->of<UMSI::CMsgUMSMoveToWindow>();
        ASSERT_FALSE(moves.empty());
        EXPECT_EQ(moves.back()->getWindowName(), step.stopWindow);
        EXPECT_EQ(moves.back()->getDirection(), 1);
        EXPECT_EQ(moves.back()->getRotations(), 0u);
        EXPECT_EQ(moves.back()->getSpeed(), 25u);
    }
    // Stopped: the window's reports no longer reach the controller.
    onOwner([this] {
        control->stopKickbackObservation();
        control->calls.clear();
    });
    report(true);
    EXPECT_TRUE(control->calls.empty());
}

// A kickback raises the needle when the shaft stands in the kickback window and lowers it to the
// bottom stop anywhere else: in the factory window table the kickback window must hold the needle's
// bottom stop and leave the top stop out, or one of the two ways never happens (with the window
// past the bottom stop the key lowered the needle and never raised it).
TEST(UpperShaftControlFactory, TheKickbackWindowHoldsTheNeedlesBottomStopAndNotItsTopStop)
{
    const std::string table = kvdtest::factoryFileText("V/Config/Machine/UMS/UMS_WindowEncoderManager1.xml");
    ASSERT_FALSE(table.empty());
    const auto window = [&](const std::string& name) {
        std::smatch found;
        const std::regex entry("<Key>" + name +
                               R"(</Key>\s*<Value v="UMS_Window2Encoder">\s*<Start>(\d+) </Start>\s*)"
                               R"(<Stop>(\d+) </Stop>)");
        EXPECT_TRUE(std::regex_search(table, found, entry)) << name;
        return found.empty() ? std::pair<int, int>{-1, -1}
                             : std::pair<int, int>{std::stoi(found[1]), std::stoi(found[2])};
    };
    const std::pair<int, int> kickback = window("USC_Kickback");
    const std::pair<int, int> bottom = window("USC_NeedleStopBottom");
    const std::pair<int, int> top = window("USC_NeedleStopTop");
    // The kickback and bottom windows do not wrap over 0 (the needle at the top).
    ASSERT_LT(kickback.first, kickback.second);
    ASSERT_LT(bottom.first, bottom.second);
    EXPECT_LE(kickback.first, bottom.first);
    EXPECT_GE(kickback.second, bottom.second);
    // The top stop wraps over 0: from its start to the turn's end and from 0 to its stop.
    ASSERT_GT(top.first, top.second);
    EXPECT_GT(kickback.first, top.second);
    EXPECT_LT(kickback.second, top.first);
}

TEST_F(UpperShaftControlBase, DriveResultsReportEachStartAndStopOnce)
{
    onOwner([this] { control->runAtMSSSpeed(0); });
    settle();
    const std::int32_t id = control->getMoveId();
    struct Step {
        std::int32_t id;
        std::int32_t state;
        std::int32_t reason;
        std::vector<std::string> calls;
        std::vector<std::string> reports;
    };
    const std::vector<Step> steps = {
        {id, 1, 0, {}, {"started"}},
        {id, 1, 0, {}, {}},                              // a second start is not reported
        {id, 0, 5, {"resultSoftStop"}, {"softStopped"}}, // the soft stop it asked for
        {id, 1, 0, {}, {"started"}},                     // resumed
        {id - 1, 0, 0, {}, {}},                          // an older order's end
        {id + 1, 0, 5, {}, {}},                          // a newer order's soft stop
        {id, -1, 3, {"controlLost"}, {}},                // replaced: not a stop
        {id + 1, 0, 0, {"resultStop"}, {"stopped"}},     // a newer order ended the run
        {id, 0, 0, {"resultStop"}, {}},                  // stopped already
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        onOwner([this] {
            control->calls.clear();
            reports.reports.clear();
        });
        result(steps[i].id, steps[i].state, steps[i].reason);
        EXPECT_EQ(control->calls, steps[i].calls);
        EXPECT_EQ(reports.reports, steps[i].reports);
    }
    // Every report went out as CMsgUSCState after the callback.
    auto states = sent->of<USCI::CMsgUSCState>();
    ASSERT_EQ(states.size(), 4u);
    EXPECT_TRUE(states[0]->getStarted());
    EXPECT_FALSE(states[1]->getStarted());
    EXPECT_TRUE(states[1]->getSoftStop());
    EXPECT_TRUE(states[2]->getStarted());
    EXPECT_FALSE(states[3]->getStarted());
    EXPECT_FALSE(states[3]->getSoftStop());
}

TEST_F(UpperShaftControlBase, ConditionResultsCountForTheStartAndOnlyFailuresForTheRun)
{
    struct Case {
        const char* name;
        bool ok;
        const char* call; // null: nothing
    };
    const std::vector<Case> cases = {{"USC_Default", true, "conditionsOk"},
                                     {"Start", true, "conditionsOk"},
                                     {"Start", false, "conditionsFailed"},
                                     {"Run", true, nullptr},
                                     {"Run", false, "conditionsFailed"},
                                     {"USC_Kickback", false, "conditionsFailed"},
                                     {"Other", false, nullptr}};
    CCVI::CMsgCCVConditionSetResult::CMsgCCVConditionSetResultSender results;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        onOwner([this, i] {
            control->calls.clear();
            if (i == 1) {
                control->setStartCondition("Start");
                control->setRunCondition("Run");
            }
        });
        ASSERT_TRUE(runOn(drive, [&] { results.send(std::string(cases[i].name), cases[i].ok); }));
        settle();
        std::vector<std::string> expected;
        if (cases[i].call != nullptr) expected.push_back(cases[i].call);
        EXPECT_EQ(control->calls, expected);
    }
}

// The control's own checks: an answer that a later check of the control overtook decides
// nothing; the latest check's answer and answers the control did not ask for go to the entry
// points as before. The condition checks answer each request in the order it came.
TEST_F(UpperShaftControlBase, AnAnswerThatALaterCheckOvertookIsDropped)
{
    struct Answer {
        const char* name;
        bool ok;
    };
    struct Case {
        const char* what;
        std::vector<const char*> requests; // "check <set>" or "assert <set>", in the order sent
        std::vector<Answer> answers;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"a refused start's late failure, then the new start's success",
         {"check Start", "check Start"},
         {{"Start", false}, {"Start", true}},
         {"conditionsOk"}},
        {"a refused start's late success, then the new start's failure",
         {"check Start", "check Start"},
         {{"Start", true}, {"Start", false}},
         {"conditionsFailed"}},
        {"a run's late failure after the next start's check",
         {"assert Run", "check Start"},
         {{"Run", false}, {"Start", true}},
         {"conditionsOk"}},
        {"the latest answer, then the asserted set's reports",
         {"assert Run"},
         {{"Run", true}, {"Run", false}},
         {"conditionsFailed"}},
        {"the kickback's late answer after its next check",
         {"check USC_Kickback", "check USC_Kickback"},
         {{"USC_Kickback", false}, {"USC_Kickback", true}},
         {"conditionsOk"}},
    };
    CCVI::CMsgCCVConditionSetResult::CMsgCCVConditionSetResultSender results;
    onOwner([this] {
        control->setStartCondition("Start");
        control->setRunCondition("Run");
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        onOwner([&] {
            control->calls.clear();
            for (const std::string request : c.requests) {
                const std::string set = request.substr(request.find(' ') + 1);
                if (request.rfind("check", 0) == 0) {
                    control->checkConditionSet(set);
                } else {
                    control->checkAndAssertConditionSet(set);
                }
            }
        });
        for (const Answer& answer : c.answers) {
            ASSERT_TRUE(runOn(drive, [&] { results.send(std::string(answer.name), answer.ok); }));
            settle();
        }
        EXPECT_EQ(control->calls, c.calls);
    }
}

TEST_F(UpperShaftControlBase, DeletingTheControllerReleasesTheStartAndDeactivatesTheSensor)
{
    ReportRecorder other;
    onOwner([this, &other] {
        control->disableStart();
        // Unregistering another client keeps the registration.
        control->unregisterStoppedCB(&other);
    });
    sensor(1, 0);
    onOwner([this] { control.reset(); });
    settle();
    auto disables = sent->of<UMSI::CMsgUMSDisableStart>();
    ASSERT_EQ(disables.size(), 2u);
    EXPECT_TRUE(disables[0]->getSet());
    EXPECT_FALSE(disables[1]->getSet());
    auto answers = sent->of<MSSI::CMsgMSSResult>();
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back()->getState(), 5);
}

} // namespace
