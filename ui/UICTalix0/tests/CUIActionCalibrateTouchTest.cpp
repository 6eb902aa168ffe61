// The touch calibration on the real UI thread with its window loop, a stand-in touch control that
// notes its calls (answered from the test thread, as a control's own thread would), the test bus
// and the parameter channel: the three targets, a repeated point, the end with and without
// success, the run without a touch control, and the run-mode requests of CUIChangeRunMode.
#include "ui/UICTalix0/CUIActionCalibrateTouch.h"

#include "framework/SYMI/testsupport/CTestSubSystemMGR.h"
#include "framework/testsupport/TraceCapture.h"
#include "gui_kit/controls/GkMessageBoxWindow.h"
#include "gui_kit/controls/GkWindowTitleBar.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/testsupport/GkKitSession.h"
#include "host_link/AODI/CMsgAODStartPlayingWaveFile.h"
#include "io/PDCI/IPointingDeviceControlMGR.h"
#include "io/PDCI/ITouchControl.h"
#include "messaging/MSBI/CMsgEnterInitialMode.h"
#include "messaging/MSBI/CMsgTerminateSystem.h"
#include "parameters/PARI/CMsgPARSaveParameterSettings.h"
#include "parameters/PARI/CRwParamSet.h"
#include "ui/UICI/CUIParamAdapter.h"
#include "ui/UICI/CUIParameters.h"
#include "ui/UICTalix0/CUIChangeRunMode.h"
#include "ui/UICTalix0/UICTalix0Trace.h"
#include "ui/UICUtil/CUIAudioOutputDevice.h"
#include "ui/UICUtil/tests/UicUtilBusRecorder.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UICUtil/tests/UicUtilWindowSupport.h"
#include "ui/UIF/tests/UifTestSupport.h"
#include "ui/UUII/IUUIMGR.h"
#include "ui/testsupport/UiKnobMap.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using UICTalix0::CUIActionCalibrateTouch;

// Notes the calls of the calibration, in order: "start", "point x,y", "finish".
class CalTouchControl : public PDCI::ITouchControl {
public:
    void finishCalibration() override { note("finish"); }
    void startCalibration(PDCI::ITouchCalibrationCB* answers) override
    {
        callback.store(answers);
        note("start");
    }
    void calibratePoint(std::int32_t x, std::int32_t y) override
    {
        note("point " + std::to_string(x) + "," + std::to_string(y));
    }
    // Returns a copy made under the lock, so a test can compare a settled list while the UI thread
    // may still add to the original.
    std::vector<std::string> calls()
    {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }
    // Atomic because the action's thread stores it in startCalibration while the test thread reads
    // it.
    std::atomic<PDCI::ITouchCalibrationCB*> callback{nullptr};

private:
    void note(const std::string& call)
    {
        std::lock_guard lock(m_mutex);
        m_calls.push_back(call);
    }
    std::mutex m_mutex;
    std::vector<std::string> m_calls;
};

// Hands out whatever control is set. SetUp registers the manager as a thread owner but does not
// publish it, so a test that never calls withTouchControl runs without a pointing-device manager.
class CalPointingManager : public SYMI::CTestSubSystemMGR<PDCI::IPointingDeviceControlMGR> {
public:
    CalPointingManager() : CTestSubSystemMGR("PDC") {}
    PDCI::ITouchControl* getTouchControl() override { return control; }
    PDCI::ITouchControl* control = nullptr;
};

// Stands for the UI manager. Starting the UI thread does nothing here because the window fixture
// has already brought that thread up by the time this manager is published.
class CalPlatform : public SYMI::CTestSubSystemMGR<UUII::IUUIMGR> {
public:
    CalPlatform() : CTestSubSystemMGR("UUI") {}
    void startUIThread() override {}
};

// Notes the save requests it receives.
class CalSaves : public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsReceiver {
public:
    void onMsgPARSaveParameterSettings(PARI::CMsgPARSaveParameterSettings* /*message*/) override { ++count; }
    std::atomic<int> count{0};
};

// Shared ground of the calibration tests. The action works on the UI thread, the touch control's
// answers come from the test thread, and settle() lets the work they trigger finish before
// anything is checked.
class TouchCalibration : public uicutiltest::WindowFixture {
protected:
    void SetUp() override
    {
        uicutiltest::WindowFixture::SetUp();
        bus.subscribeMsgHandler(&recorder, 0);
        PARI::CMsgPARSaveParameterSettings::registerClass();
        PARI::CMsgPARChangeParameter::registerClass();
        // The two receivers are built on the UI thread, and TearDown destroys them there too. This
        // is why they are held by pointers and not as plain members.
        ASSERT_TRUE(onUi([this] {
            requests = std::make_unique<uicutiltest::ChangeRequests>(
                std::initializer_list<std::uint16_t>{CUIActionCalibrateTouch::kCalibrationDoneParameter});
            saves = std::make_unique<CalSaves>();
        }));
        // Both managers become thread owners here, though only the platform is published below.
        // TearDown can then unregister both without knowing which test published the pointing
        // manager.
        for (SYMI::ISubSystemMGR* manager :
             {static_cast<SYMI::ISubSystemMGR*>(&platform), static_cast<SYMI::ISubSystemMGR*>(&pointing)}) {
            THM::CThreadMGR::instance()->registerThreadOwner(manager);
        }
        UUII::IUUIMGR::setInstance(&platform);
        ASSERT_TRUE(drain(FwDefaultThread::instance(false)));
    }
    void TearDown() override
    {
        // The action is null when a test has already seen it deleted. Otherwise it is ended first,
        // while the managers and receivers it works with still exist.
        if (action != nullptr) {
            EXPECT_TRUE(onUi([this] { action->terminate(); }));
            EXPECT_TRUE(settle());
        }
        ASSERT_TRUE(onUi([this] {
            requests.reset();
            saves.reset();
        }));
        // Reached also by tests that never published the pointing manager, or that have already
        // withdrawn the platform, hence the clearing that names the expected instance.
        SYMI::CManagerSingleton<PDCI::IPointingDeviceControlMGR>::clearInstanceIf(&pointing);
        SYMI::CManagerSingleton<UUII::IUUIMGR>::clearInstanceIf(&platform);
        // The default thread finishes its pending work before the managers stop being thread
        // owners, which mirrors the order in SetUp.
        ASSERT_TRUE(drain(FwDefaultThread::instance(false)));
        for (SYMI::ISubSystemMGR* manager :
             {static_cast<SYMI::ISubSystemMGR*>(&platform), static_cast<SYMI::ISubSystemMGR*>(&pointing)}) {
            THM::CThreadMGR::instance()->unregisterThreadOwner(manager);
        }
        bus.unsubscribeMsgHandler(&recorder);
        uicutiltest::WindowFixture::TearDown();
    }

    // Publishes the pointing-device manager with the stand-in touch control.
    void withTouchControl()
    {
        // The control is set before the manager is published, so nobody can find the manager while
        // its control is still null.
        pointing.control = &touch;
        SYMI::CManagerSingleton<PDCI::IPointingDeviceControlMGR>::setInstance(&pointing);
        ASSERT_TRUE(drain(FwDefaultThread::instance(false)));
    }

    // Makes the action a thing of the tree and starts it on the UI thread, as its sub-application
    // does; then runs it as a widget would.
    void startAndRun(bool byRunMode)
    {
        // Creation, relations, start and run happen in one piece of UI work, so no other UI
        // message gets between them. A new action is made on each call: a test that calls this
        // again must first terminate the old one, because TearDown ends only the last.
        ASSERT_TRUE(onUi([&] {
            action = new CUIActionCalibrateTouch(nullptr);
            ASSERT_TRUE(action->create());
            ASSERT_TRUE(action->resolveRelations());
            ASSERT_TRUE(action->startOnThread(ui));
            // The mark has to be set before run(), as it decides whether the end of this
            // calibration also ends the run mode.
            if (byRunMode) {
                action->setStartedByRunMode();
            }
            action->run(nullptr);
        }));
        ASSERT_TRUE(settle());
    }

    // The state is read on the UI thread, where the statechart moves. EXPECT is used because a
    // fatal ASSERT compiles only in functions that return void.
    std::string state()
    {
        std::string name;
        EXPECT_TRUE(onUi([&] { name = action->stateName(); }));
        return name;
    }
    // The target the window shows, "none" without a window.
    std::string target()
    {
        std::string shown;
        EXPECT_TRUE(onUi([&] {
            // The window belongs to the UI thread, so it is looked up and read there and only the
            // finished text, such as "40,40", is carried out.
            CUIActionCalibrateTouch::CCalibrateWindow* window = action->getCalibrateWindow();
            shown = window == nullptr ? "none"
                                      : std::to_string(window->targetX()) + "," + std::to_string(window->targetY());
        }));
        return shown;
    }
    // Answers the points from this thread, one after the other.
    void answerPoints(std::initializer_list<bool> answers)
    {
        // Settling after each answer lets the statechart reach the next target before the next
        // answer comes. From the first target, {true, true, true} passes 40,40, then 439,135, then
        // 239,231 and ends in waitForConfirmation.
        for (bool answer : answers) {
            action->onCalibrationPointDone(answer);
            ASSERT_TRUE(settle());
        }
    }
    GkMessageBoxWindow* messageBox()
    {
        GkMessageBoxWindow* box = nullptr;
        EXPECT_TRUE(onUi([&] {
            // Looks only at the direct children of the presentation manager, where top-level
            // windows hang. With several message boxes the last one found is returned, with none
            // the result is null.
            for (GkThing* child = GkThing::GetPresentationManager()->FirstChild(); child != nullptr;
                 child = child->NextSibling()) {
                if (auto* found = dynamic_cast<GkMessageBoxWindow*>(child)) {
                    box = found;
                }
            }
        }));
        return box;
    }
    int initialModeRequests()
    {
        int count = 0;
        for (const std::string& heard : recorder.heard()) {
            // The comparison binds tighter than the conditional, so this adds 1 for an entry that
            // is exactly the bare message id. An entry with a sub-mode, such as "17:0", would not
            // match a bare id.
            count += heard == std::to_string(MSBI::CMsgEnterInitialMode::kId) ? 1 : 0;
        }
        return count;
    }

    CalPlatform platform;
    CalPointingManager pointing;
    CalTouchControl touch;
    uicutiltest::BusRecorder recorder;
    // Hears change requests for the calibration-done parameter only, the one id passed in SetUp.
    std::unique_ptr<uicutiltest::ChangeRequests> requests;
    std::unique_ptr<CalSaves> saves;
    // Not owned by the fixture: terminate() leads to its deletion by the framework, so nothing
    // here deletes it.
    CUIActionCalibrateTouch* action = nullptr;
};

TEST_F(TouchCalibration, ThreeTargetsAreShownAndSampledOneAfterTheOtherAndAFailedPointIsRepeated)
{
    withTouchControl();
    startAndRun(false);
    // The action registers itself as the receiver of the control's answers.
    EXPECT_EQ(touch.callback.load(), static_cast<PDCI::ITouchCalibrationCB*>(action));
    EXPECT_EQ(state(), "point1");
    // Against a rectangle that ends at 479 and 271, as the drawing test below uses, 439 is 479 -
    // 40, 231 is 271 - 40, and 239 and 135 are the halves rounded down.
    EXPECT_EQ(target(), "40,40");

    answerPoints({true});
    EXPECT_EQ(target(), "439,135");
    // A failed point: the same target again, sampled again, as often as it fails.
    answerPoints({false, false});
    EXPECT_EQ(state(), "point2");
    EXPECT_EQ(target(), "439,135");
    answerPoints({true});
    EXPECT_EQ(target(), "239,231");
    answerPoints({true});
    EXPECT_EQ(state(), "waitForConfirmation");
    // The second target appears three times: its first sampling and one repeat for each of the two
    // failures. With "start", the first and third points and "finish" that makes seven calls.
    EXPECT_EQ(touch.calls(), (std::vector<std::string>{"start", "point 40,40", "point 439,135", "point 439,135",
                                                       "point 439,135", "point 239,231", "finish"}));

    // A second run while one is going on, and answers out of turn, change nothing.
    ASSERT_TRUE(onUi([this] { action->run(nullptr); }));
    answerPoints({true, false});
    EXPECT_EQ(state(), "waitForConfirmation");
    EXPECT_EQ(touch.calls().size(), 7U);
}

TEST_F(TouchCalibration, ASuccessStartedByTheRunModeIsRecordedSavedAndEndsTheRunMode)
{
    withTouchControl();
    startAndRun(true);
    answerPoints({true, true, true});
    // The verdict on the whole calibration is a separate answer from the three point answers, and
    // the statechart waits for it after "finish".
    action->onCalibrationDone(true);
    ASSERT_TRUE(settle());

    EXPECT_EQ(state(), "idle");
    EXPECT_EQ(target(), "none");
    EXPECT_EQ(messageBox(), nullptr);
    // One request sets the calibration-done parameter to 1. A failed calibration must leave this
    // list empty.
    EXPECT_EQ(requests->requests(), std::vector<std::string>{"273=1"});
    EXPECT_EQ(saves->count.load(), 1);
    EXPECT_EQ(initialModeRequests(), 1);
    // The mark is used up by the end of the run, so a later run by a widget does not end a run
    // mode again.
    EXPECT_FALSE(action->isStartedByRunMode());
    // A null getCalibrateWindow() shows only that the action has let go of the window. This walk
    // shows that the window has left the presentation manager as well.
    bool windowGone = false;
    ASSERT_TRUE(onUi([&] {
        windowGone = true;
        for (GkThing* child = GkThing::GetPresentationManager()->FirstChild(); child != nullptr;
             child = child->NextSibling()) {
            windowGone = windowGone && dynamic_cast<CUIActionCalibrateTouch::CCalibrateWindow*>(child) == nullptr;
        }
    }));
    EXPECT_TRUE(windowGone);
}

TEST_F(TouchCalibration, AFailureIsShownInAMessageWindowAndOnlyThenEndsTheRunMode)
{
    // The run-mode round comes first, while no action exists yet, and publishes the touch control.
    // The second round keeps that control but must end the first action before making its own.
    for (const bool byRunMode : {true, false}) {
        SCOPED_TRACE(byRunMode ? "started by the run mode" : "run by a widget");
        if (!byRunMode) {
            ASSERT_TRUE(onUi([this] { action->terminate(); }));
            ASSERT_TRUE(settle());
        } else {
            withTouchControl();
        }
        // The recorder keeps messages from earlier rounds, so the count is taken relative to this
        // value. The first round goes from 0 to 1, the second starts at 1 and must stay there.
        const int before = initialModeRequests();
        startAndRun(byRunMode);
        answerPoints({true, true, true});
        action->onCalibrationDone(false);
        ASSERT_TRUE(settle());

        GkMessageBoxWindow* box = messageBox();
        // Fatal, because the lines below use the box.
        ASSERT_NE(box, nullptr);
        std::string title;
        std::string text;
        ASSERT_TRUE(onUi([&] {
            title = box->TitleBar() != nullptr ? box->TitleBar()->GetText() : "";
            text = box->GetText();
        }));
        EXPECT_EQ(title, "Touch Calibration");
        EXPECT_EQ(text, "Calibration failed!");
        EXPECT_EQ(initialModeRequests(), before) << "the statechart waits for the window";

        // The close goes through the message queue, as one from the user would, so the action
        // learns of it through the window loop and not by a direct call.
        ASSERT_TRUE(onUi([&] { GkThing::GetMessageQueue()->Push(GkMessage(box, GkMessage::kClose)); }));
        ASSERT_TRUE(settle());
        EXPECT_EQ(messageBox(), nullptr);
        EXPECT_EQ(state(), "idle");
        EXPECT_EQ(initialModeRequests(), before + (byRunMode ? 1 : 0));
        // Checked in both rounds: a failure is neither recorded nor saved, whoever started the
        // run.
        EXPECT_TRUE(requests->requests().empty());
        EXPECT_EQ(saves->count.load(), 0);
    }
}

TEST_F(TouchCalibration, WithoutATouchControlOrAScreenForTheTargetsItWarnsAndIgnoresRuns)
{
    // The first round has no pointing-device manager at all. The second publishes one with a
    // working control but withdraws the UI manager, and must end in the same warning and the same
    // idle state.
    for (const bool touchControlWithoutScreen : {false, true}) {
        SCOPED_TRACE(touchControlWithoutScreen ? "a touch control but no UI manager" : "no pointing-device manager");
        if (touchControlWithoutScreen) {
            ASSERT_TRUE(onUi([this] { action->terminate(); }));
            ASSERT_TRUE(settle());
            withTouchControl();
            SYMI::CManagerSingleton<UUII::IUUIMGR>::clearInstanceIf(&platform);
        }
        // The capture must exist before the action starts, or a warning given during the start or
        // the run would be missed.
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        startAndRun(true);
        EXPECT_NE(capture.text().find("CUIActionCalibrateTouch: no TouchControl available!"), std::string::npos);
        EXPECT_EQ(state(), "idle");
        EXPECT_EQ(target(), "none");
        EXPECT_TRUE(touch.calls().empty());
        // No calibration took place, so the mark stays set and no request to leave the run mode is
        // sent.
        EXPECT_TRUE(action->isStartedByRunMode());
        EXPECT_EQ(initialModeRequests(), 0);
    }
}

TEST_F(TouchCalibration, TheLastReleaseEndsTheStatechartAndTheFrameworkDeletesTheAction)
{
    withTouchControl();
    startAndRun(false);
    // Ended while the first target is still waiting for its answer, so the statechart has to leave
    // an active state and not just idle.
    ASSERT_TRUE(onUi([this] { action->terminate(); }));
    ASSERT_TRUE(settle());
    // Deleted: a leak or a use after the end would fail under the sanitizers.
    action = nullptr;
}

TEST_F(TouchCalibration, AFailedPointShowsAndSamplesTheSameTargetAgainAtEachPoint)
{
    // Published once for all cases. The control's call list therefore grows from case to case, and
    // the checks below count from a position taken in each case.
    withTouchControl();
    struct Case {
        int accepted; // points accepted before the failure
        const char* state;
        const char* target;
    };
    const Case cases[] = {{0, "point1", "40,40"}, {1, "point2", "439,135"}, {2, "point3", "239,231"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // Null only in the first case. Later cases end the previous action, which still waits at
        // its repeated point.
        if (action != nullptr) {
            ASSERT_TRUE(onUi([this] { action->terminate(); }));
            ASSERT_TRUE(settle());
        }
        startAndRun(false);
        for (int i = 0; i < c.accepted; ++i) {
            answerPoints({true});
        }
        // The last call so far is the sampling that is about to fail. In the second case's own run
        // that is "start", "point 40,40", "point 439,135", and the failure must add just one more
        // "point 439,135".
        const std::size_t before = touch.calls().size();
        answerPoints({false});
        EXPECT_EQ(state(), c.state);
        EXPECT_EQ(target(), c.target);
        const std::vector<std::string> calls = touch.calls();
        ASSERT_EQ(calls.size(), before + 1);
        EXPECT_EQ(calls.back(), std::string("point ") + c.target);
        EXPECT_EQ(calls[before - 1], calls.back()) << "the failed point is sampled again";
    }
    // Going on after a repeated last point finishes the calibration.
    answerPoints({true});
    EXPECT_EQ(state(), "waitForConfirmation");
    EXPECT_EQ(touch.calls().back(), "finish");
}

TEST_F(TouchCalibration, ASuccessRunByAWidgetOnlyEndsTheCalibrationAndTheNextRunStartsAtTheFirstTarget)
{
    withTouchControl();
    startAndRun(false);
    answerPoints({true, true, true});
    action->onCalibrationDone(true);
    ASSERT_TRUE(settle());
    EXPECT_EQ(state(), "idle");
    EXPECT_EQ(target(), "none");
    EXPECT_EQ(messageBox(), nullptr);
    EXPECT_TRUE(requests->requests().empty());
    EXPECT_EQ(saves->count.load(), 0);
    EXPECT_EQ(initialModeRequests(), 0);

    // The calibrate state's history holds the third point, but a new run enters it afresh.
    ASSERT_TRUE(onUi([this] { action->run(nullptr); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(state(), "point1");
    EXPECT_EQ(target(), "40,40");
    const std::vector<std::string> calls = touch.calls();
    // The first run left five calls, "start", three points and "finish", at positions 0 to 4. The
    // new run adds positions 5 and 6.
    ASSERT_EQ(calls.size(), 7U);
    EXPECT_EQ(calls[5], "start");
    EXPECT_EQ(calls[6], "point 40,40");
}

TEST_F(TouchCalibration, AnswersOutOfTurnAreNotTaken)
{
    withTouchControl();
    startAndRun(false);
    answerPoints({true});
    // The verdict on the whole calibration while a point is sampled.
    action->onCalibrationDone(true);
    // Both verdicts are tried, since a success taken too early would end the calibration and a
    // failure would open the message window.
    action->onCalibrationDone(false);
    ASSERT_TRUE(settle());
    EXPECT_EQ(state(), "point2");
    EXPECT_EQ(target(), "439,135");
    EXPECT_EQ(messageBox(), nullptr);
    answerPoints({true, true});
    action->onCalibrationDone(true);
    ASSERT_TRUE(settle());
    ASSERT_EQ(state(), "idle");

    // Every answer of the touch control while idle.
    const std::size_t calls = touch.calls().size();
    answerPoints({true, false});
    action->onCalibrationDone(true);
    action->onCalibrationDone(false);
    ASSERT_TRUE(settle());
    EXPECT_EQ(state(), "idle");
    EXPECT_EQ(target(), "none");
    EXPECT_EQ(messageBox(), nullptr);
    EXPECT_EQ(touch.calls().size(), calls);
}

// The sounds asked of the audio player.
class CalSounds : public AODI::CMsgAODStartPlayingWaveFile::CMsgAODStartPlayingWaveFileReceiver {
public:
    void onStartPlayingWaveFile(AODI::CMsgAODStartPlayingWaveFile* message) override
    {
        std::lock_guard lock(m_mutex);
        m_sounds.push_back(message->getSoundEnum());
    }
    // Swapping with an empty list hands over the sounds and clears the store in one locked step,
    // so each call gives only what was asked since the last one.
    std::vector<std::int32_t> take()
    {
        std::lock_guard lock(m_mutex);
        std::vector<std::int32_t> sounds;
        sounds.swap(m_sounds);
        return sounds;
    }

private:
    std::mutex m_mutex;
    std::vector<std::int32_t> m_sounds;
};

TEST_F(TouchCalibration, EachAcceptedPointPlaysTheTouchSoundAndAFailedOneNone)
{
    using UICUtil::CUIAudioOutputDevice;
    std::unique_ptr<CUIAudioOutputDevice> device;
    std::unique_ptr<CalSounds> sounds;
    ASSERT_TRUE(onUi([&] {
        device = std::make_unique<CUIAudioOutputDevice>(nullptr);
        sounds = std::make_unique<CalSounds>();
        // The audio switched on, and beep type 3 chosen for a touch (sound event 0).
        PARI::CPublicParamSetPacker& beeps = device->getBeepTypes();
        // The parameters go in before the device is brought up, so it finds the audio on and the
        // beep type chosen from the start.
        beeps.getParameterSet().insertParameter(
            PARI::ParameterPtr(uicutiltest::tempParameter(CUIAudioOutputDevice::kAudioOn, true)->clone()));
        beeps.getParameterSet().insertParameter(
            PARI::ParameterPtr(uicutiltest::tempParameter(86, std::int32_t{3})->clone()));
    }));
    ASSERT_TRUE(bringUp(*device));
    device->start();
    ASSERT_TRUE(settle());

    withTouchControl();
    startAndRun(false);
    // Also empties the list, so the first step below sees only its own sound.
    EXPECT_TRUE(sounds->take().empty()) << "showing a target is silent";
    const struct {
        bool accepted;
        // The expected 3 is the beep type inserted above. Failures stand between the accepted
        // points, so a sound wrongly played on a repeat would show up in the step that caused it.
        std::vector<std::int32_t> sounds;
    } steps[] = {{true, {3}}, {false, {}}, {true, {3}}, {false, {}}, {true, {3}}};
    for (const auto& step : steps) {
        answerPoints({step.accepted});
        EXPECT_EQ(sounds->take(), step.sounds) << state();
    }
    EXPECT_EQ(state(), "waitForConfirmation");
    action->onCalibrationDone(true);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(sounds->take().empty());

    // The device is shut down in stages, with the threads settled after each, so that no pending
    // work still refers to it when it is destroyed on the UI thread.
    ASSERT_TRUE(onUi([&] { device->deInitialize(UICI::CUIConfirmationTokenHandle()); }));
    ASSERT_TRUE(settle());
    device->terminate();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(onUi([&] {
        device.reset();
        sounds.reset();
    }));
}

TEST_F(TouchCalibration, WithTheSubApplicationsParametersTheKnobsSetContrastAndBrightnessWhileItRuns)
{
    withTouchControl();
    for (const bool withParameters : {true, false}) {
        SCOPED_TRACE(withParameters ? "with parameters" : "without parameters");
        if (action != nullptr) {
            ASSERT_TRUE(onUi([this] { action->terminate(); }));
            ASSERT_TRUE(settle());
            action = nullptr;
        }
        std::unique_ptr<uitest::KnobMainApp> application;
        std::unique_ptr<UICI::CUIParameters> parameters;
        // startAndRun cannot be used here: the parameters have to be set before create(), and the
        // application with the knob map has to exist before the action runs.
        ASSERT_TRUE(onUi([&] {
            application = std::make_unique<uitest::KnobMainApp>();
            parameters = std::make_unique<UICI::CUIParameters>();
            action = new CUIActionCalibrateTouch(nullptr);
            if (withParameters) {
                action->setParameters(parameters.get());
            }
            ASSERT_TRUE(action->create());
            ASSERT_TRUE(action->resolveRelations());
            ASSERT_TRUE(action->startOnThread(ui));
            action->run(nullptr);
        }));
        ASSERT_TRUE(settle());
        // Copies the log on the UI thread, where the action changes the knob bindings.
        auto notes = [&] {
            std::vector<std::string> copy;
            EXPECT_TRUE(onUi([&] { copy = application->knobs.log(); }));
            return copy;
        };
        const std::vector<std::string> pushes{"push 1 param 74 500 0", "push 2 param 75 500 0"};
        EXPECT_EQ(notes(), withParameters ? pushes : std::vector<std::string>{});

        answerPoints({true, true, true});
        action->onCalibrationDone(true);
        ASSERT_TRUE(settle());
        EXPECT_EQ(state(), "idle");
        // Without parameters nothing was pushed, so nothing is popped either: a pop would take away
        // the mapping of the screen beneath.
        std::vector<std::string> all = pushes;
        // Ending the calibration must give back both knobs, one pop for each push, so the whole
        // log has four entries.
        all.insert(all.end(), {"pop 1", "pop 2"});
        EXPECT_EQ(notes(), withParameters ? all : std::vector<std::string>{});
        ASSERT_TRUE(onUi([&] {
            parameters.reset();
            application.reset();
        }));
    }
}

class CalibrateWindow : public uiftest::ServicesTest {};

TEST_F(CalibrateWindow, TheTargetIsACrossHairWithASquareAndAMarkerBelowRight)
{
    gktest::KitSession kit;
    auto* window = new CUIActionCalibrateTouch::CCalibrateWindow(GkRectangle(0, 0, 479, 271));
    kit.Manager().Add(window, true);
    window->setTarget(100, 80);
    // Marks the whole area as needing a redraw, so that the picture holds the complete window.
    kit.Manager().Invalidate(kit.Manager().RealRect());
    kit.Manager().Draw();
    const gktest::Picture shown = kit.Shown();
    // A point far from the target gives the reference colour. The checks ask only whether a pixel
    // differs from it, and so do not depend on the colours chosen.
    const std::uint32_t background = shown.At(300, 200);
    struct Point {
        const char* what;
        int x;
        int y;
        bool inked;
    };
    // All points follow from the target at 100,80. The lines reach 30 pixels each way, so 130 is
    // inked and 131 is not. The square's corner lies 6 up and left at 94,74, and the marker's
    // clear centre 18 down and right at 118,98.
    const Point points[] = {
        {"left end of the horizontal line", 70, 80, true},
        {"right end of the horizontal line", 130, 80, true},
        {"past the right end", 131, 80, false},
        {"top end of the vertical line", 100, 50, true},
        {"bottom end of the vertical line", 100, 110, true},
        {"past the bottom end", 100, 111, false},
        {"corner of the square", 94, 74, true},
        {"inside the square, off the lines", 97, 77, false},
        {"on the marker's ring", 119, 89, true},
        {"the marker's clear centre", 118, 98, false},
        {"off every line", 90, 60, false},
    };
    for (const Point& point : points) {
        SCOPED_TRACE(point.what);
        EXPECT_EQ(shown.At(point.x, point.y) != background, point.inked);
    }
}

class ChangeRunModeTest : public uicutiltest::ModelFixture {
protected:
    void SetUp() override
    {
        uicutiltest::ModelFixture::SetUp();
        bus.subscribeMsgHandler(&recorder, 0);
    }
    void TearDown() override
    {
        bus.unsubscribeMsgHandler(&recorder);
        uicutiltest::ModelFixture::TearDown();
    }
    uicutiltest::BusRecorder recorder;
};

TEST_F(ChangeRunModeTest, EachRunModeSendsItsRequestAndTheCalibrationModeNone)
{
    struct Case {
        std::int32_t runMode;
        std::vector<std::string> heard; // "<message id>" or "<message id>:<sub-mode>"
    };
    // Modes 5 and 7 and the negative value must send nothing at all, not even a request without a
    // sub-mode.
    const Case cases[] = {
        {0, {"14"}}, {1, {"15"}},   {2, {"17:0"}}, {3, {"16:1"}}, {4, {"18:0"}},
        {5, {}},     {6, {"21:6"}}, {7, {}},       {-1, {}},
    };
    // Created with new and ended by terminate() below, with no delete here, as with the
    // calibration action.
    auto* change = new UICTalix0::CUIChangeRunMode;
    ASSERT_TRUE(onUi([&] { ASSERT_TRUE(change->create() && change->resolveRelations()); }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runMode);
        const std::size_t before = recorder.heard().size();
        ASSERT_TRUE(onUi([&] { change->changeRunMode(c.runMode); }));
        ASSERT_TRUE(settle());
        const std::vector<std::string> heard = recorder.heard();
        // Only the messages heard since this case began are compared. In the second case one
        // entry, "14", is already there, so the slice starts at 1 and holds just "15".
        EXPECT_EQ(std::vector<std::string>(heard.begin() + static_cast<std::ptrdiff_t>(before), heard.end()), c.heard);
    }
    ASSERT_TRUE(onUi([&] { change->terminateSystem(); }));
    ASSERT_TRUE(settle());
    // Only the last entry is checked, since the recorder still holds the requests of the cases
    // above.
    EXPECT_EQ(recorder.heard().back(), std::to_string(MSBI::CMsgTerminateSystem::kId));
    ASSERT_TRUE(onUi([&] { change->terminate(); }));
}

} // namespace
