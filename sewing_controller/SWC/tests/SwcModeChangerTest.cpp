// The sewing-controller manager and its mode changer: the run-mode entries, the silent and resume
// tables, the typical runs (start-up into sewing, Setup and back, Embroidery and back, shut-down)
// and the mode change's trigger, which the manager queues on the changer's thread and confirms
// only after it ran. On framework threads with the scripted processor.
#include "sewing_controller/SWC/core/CSewingControllerMGR.h"
#include "sewing_controller/SWC/modes/CSwcModeChanger.h"
#include "sewing_controller/SWC/tests/SwcCoreTestSupport.h"

#include "framework/SYMI/RunModes.h"
#include "framework/testsupport/StepRecorder.h"
#include "messaging/MSGI/tests/TimerTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

namespace {

// Counts the confirmations of a step, on whatever thread they come; with a manager given, it
// notes whether sewing was silent when the step was confirmed.
using ChangerStepCallback = kvdtest::StepRecorder;

// These tables steer the mode changes in the tests below. A silent change pauses sewing without
// leaving it, a resume change brings it back, and a change that is neither leaves sewing mode.
TEST(SwcManagerTables, SilentAndResumeChangesFollowTheRunModeAndSubMode)
{
    struct Case {
        std::int32_t runMode, subMode;
        bool silent, resume;
    };
    // No row is both silent and resume, but several are neither, such as Embroidery with any
    // sub-mode listed. The same sub-mode can differ by run mode: 145 is silent under Sewing and
    // neither under Embroidery. The last two rows cover an unnamed run mode, 7, and a negative
    // sub-mode, which under Sewing counts as silent.
    const Case cases[] = {
        {SYMI::eSetup, 0, true, false},
        {SYMI::eSetup, 145, true, false},
        {SYMI::eSewing, 0, false, true},
        {SYMI::eSewing, 1, false, true},
        {SYMI::eSewing, 145, true, false},
        {SYMI::eSewing, 147, true, false},
        {SYMI::eSewing, 200, true, false},
        {SYMI::eSewing, 5, false, true},
        {SYMI::eService, 0, false, false},
        {SYMI::eService, 1, false, false},
        {SYMI::eService, 88, false, true},
        {SYMI::eService, 20, true, false},
        {SYMI::eProductionTest, 0, false, false},
        {SYMI::eProductionTest, 131, false, true},
        {SYMI::eStitchRegulator, 1, false, true},
        {SYMI::eStitchRegulator, 89, false, true},
        {SYMI::eStitchRegulator, 132, true, false},
        {SYMI::eEmbroidery, 0, false, false},
        {SYMI::eEmbroidery, 145, false, false},
        {SYMI::eUICalibration, 0, false, false},
        {7, 0, false, false},
        {SYMI::eSewing, -1, true, false},
    };
    // The manager is only constructed, not given a thread or initialised. Both questions must be
    // answerable from the arguments alone.
    SWC::CSewingControllerMGR manager;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.runMode) + "/" + std::to_string(c.subMode));
        EXPECT_EQ(manager.isSilentMode(c.runMode, c.subMode), c.silent);
        // The resume column is what isSewingMode() answers, although the name suggests a wider
        // question: Service with sub-mode 0 gives false.
        EXPECT_EQ(manager.isSewingMode(c.runMode, c.subMode), c.resume);
    }
}

TEST(SwcManagerTables, TerminatingBeforeTheCreationDoesNothing)
{
    SWC::CSewingControllerMGR manager;
    // A shut-down can come before the subsystem was created, so a missing mode changer must be
    // accepted.
    manager.doTerminate();
    EXPECT_EQ(manager.getItsCSwcModeChanger(), nullptr);
}

// Gives each test a manager that is created, initialised and in standby. Its helpers call the
// manager on its own thread, as its runner does, and state() reads the changer's state there.
class SwcModeChanger : public swctest::SwcCoreTest {
protected:
    void SetUp() override
    {
        swctest::SwcCoreTest::SetUp();
        mgr = std::make_unique<SWC::CSewingControllerMGR>();
        // The thread has to be set before the subsystem is created, since the mode changer handles
        // its triggers on it.
        mgr->setThread(thread);
        on([&] {
            mgr->doCreateSubSystem();
            mgr->doInitialize(token());
        });
        EXPECT_EQ(steps.failed.load(), 0);
        EXPECT_EQ(state(), "standby");
    }
    void TearDown() override
    {
        // As the life cycle ends: the prepared termination leaves sewing, which closes the bus,
        // before the controller goes.
        on([&] { mgr->doPrepareTerminate(token()); });
        // The manager is deleted on the thread it worked on, after it was detached from it, and
        // before the base class takes that thread away.
        EXPECT_TRUE(runOn(thread, [&] {
            mgr->setThread(nullptr);
            mgr.reset();
        }));
        swctest::SwcCoreTest::TearDown();
    }
    // Each call makes a new token that reports to steps, so every step with a token adds one to
    // done or to failed. The initialisation in SetUp is already counted when a test begins.
    SYMI::CConfirmationTokenPtr token() { return SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&steps)); }
    SWC::CSwcModeChanger* changer() const { return mgr->getItsCSwcModeChanger(); }
    // Reads the name on the changer's thread, behind whatever is queued there. For that reason it
    // must not be called while a gate holds the thread: it would wait for good.
    std::string state()
    {
        std::string name;
        EXPECT_TRUE(runOn(thread, [&] { name = changer()->getStateName(); }));
        return name;
    }
    // The step on the manager's thread, as its runner calls it; then the thread handles what the
    // step queued.
    void enter(std::int32_t runMode, std::int32_t subMode)
    {
        on([&] { mgr->doEnterRunMode(runMode, subMode, token()); });
    }
    // A start takes no token, so it never shows in the step counts.
    void start()
    {
        on([&] { mgr->doStart(); });
    }
    void prepare(std::int32_t runMode, std::int32_t subMode)
    {
        on([&] { mgr->doPrepareModeChange(runMode, subMode, token()); });
    }
    // Counts the captured lines that contain the text, not the occurrences within a line. The
    // capture is not emptied between steps, so the numbers add up over the whole test.
    std::size_t count(const std::string& text) const
    {
        std::size_t found = 0;
        for (const std::string& line : traces.lines()) {
            found += line.find(text) != std::string::npos ? 1 : 0;
        }
        return found;
    }

    // Declared before the manager, so it outlives it and the tokens that report to it.
    ChangerStepCallback steps;
    std::unique_ptr<SWC::CSewingControllerMGR> mgr;
};

// The preparation of a change does the work: it makes sewing silent and also brings it back. The
// run-mode entry and the start that follow must change nothing, or sewing would be set up a second
// time.
TEST_F(SwcModeChanger, SewingGoesSilentInSetupAndComesBackWhileTheSetupEntryAndTheStartsAreDiscarded)
{
    enter(SYMI::eSewing, 0);
    EXPECT_EQ(state(), "sewingModeInitialized");
    EXPECT_TRUE(mgr->isSewingModeActive());
    start();
    EXPECT_EQ(state(), "sewingWorking");
    EXPECT_EQ(count(" >>>>>>>>>> sewingWorkingEnter "), 1u);

    // Sewing goes silent on the preparation alone. The working state is left, as its exit trace
    // shows, but the sewing mode is not.
    prepare(SYMI::eSetup, 0);
    EXPECT_EQ(state(), "SewingSilent");
    EXPECT_TRUE(mgr->isSilentModeActive());
    EXPECT_EQ(count(" <<<<<<<<<< sewingWorkingExit "), 1u);
    enter(SYMI::eSetup, 0);
    start();
    EXPECT_EQ(state(), "SewingSilent");

    // Sewing works again before the entry and the start arrive, so both are discarded below.
    prepare(SYMI::eSewing, 0);
    EXPECT_EQ(state(), "sewingWorking");
    EXPECT_FALSE(mgr->isSilentModeActive());
    EXPECT_EQ(count(" -----> silent exit"), 1u);
    enter(SYMI::eSewing, 0);
    start();
    EXPECT_EQ(state(), "sewingWorking");
    // Twice in total: after the first start and after the resume. The second start must not add a
    // third.
    EXPECT_EQ(count(" >>>>>>>>>> sewingWorkingEnter "), 2u);
    EXPECT_EQ(count(" -----> Sewing Mode entered"), 1u) << "sewing mode was never left";
    EXPECT_EQ(steps.done.load(), 6) << "the initialisation, three entries, two changes";
    EXPECT_EQ(steps.failed.load(), 0);
}

TEST_F(SwcModeChanger, RaisingThePresserFootIsSilentAndAbortsProcessingAndAChangeBeforeTheStartLeavesSewing)
{
    enter(SYMI::eSewing, 0);
    start();
    // Discards what the start caused, so that the abort counted below can only come from the
    // change.
    processor->takeCalls();
    prepare(SYMI::eSewing, 147);
    EXPECT_EQ(state(), "SewingSilent");
    const auto calls = processor->takeCalls();
    // Exactly one: a silent change must abort the processing, but not repeat it.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "abortProcessing"), 1);
    prepare(SYMI::eSewing, 0);
    EXPECT_EQ(state(), "sewingWorking");
    EXPECT_EQ(count(" -----> readyForModeChange entered"), 0u);

    // The silent guard is asked only while working.
    prepare(SYMI::eEmbroidery, 0);
    enter(SYMI::eSewing, 0);
    EXPECT_EQ(state(), "sewingModeInitialized");
    // Setup is silent by the table, yet from sewingModeInitialized the change leaves sewing mode
    // altogether, because there is no work to pause.
    prepare(SYMI::eSetup, 0);
    EXPECT_EQ(state(), "readyForModeChange");
    EXPECT_FALSE(mgr->isSewingModeActive());
}

TEST_F(SwcModeChanger, AfterEmbroideryTheRegularModeIsSelectedEvenWhenTheRegulatorWasTheLast)
{
    // Stitch regulator with sub-mode 6 selects the regulator's mode. It is the mode that must not
    // survive the visit to Embroidery.
    enter(SYMI::eStitchRegulator, 6);
    start();
    EXPECT_EQ(state(), "sewingWorking");
    on([&] { EXPECT_EQ(changer()->getCurrentMode(), changer()->getZrlSewingMode()); });

    prepare(SYMI::eEmbroidery, 0);
    EXPECT_EQ(state(), "readyForModeChange");
    EXPECT_FALSE(mgr->isSewingModeActive());
    // The preparation already stores the new run mode, before the entry for it arrives.
    on([&] { EXPECT_EQ(changer()->getRunMode(), SYMI::eEmbroidery); });
    enter(SYMI::eEmbroidery, 0);
    EXPECT_EQ(state(), "readyForModeChange");
    EXPECT_EQ(count(" -----> readyForModeChange entered"), 2u) << "left and entered again";
    // A resume change finds nothing to resume after sewing mode was left, so only the entry below
    // starts the mode.
    prepare(SYMI::eSewing, 0);
    EXPECT_EQ(state(), "readyForModeChange");
    enter(SYMI::eSewing, 0);
    EXPECT_EQ(state(), "sewingModeInitialized");
    // The entry selects the mode afresh. Had the changer kept its last selection, this would still
    // be the regulator's.
    on([&] { EXPECT_EQ(changer()->getCurrentMode(), changer()->getRegularSewingMode()); });
    start();
    EXPECT_EQ(state(), "sewingWorking");
}

TEST_F(SwcModeChanger, EachRunModeEntrySelectsItsSewingModeOrConfirmsAtOnce)
{
    struct Case {
        std::int32_t runMode, subMode;
        const char* mode; // null: nothing is sent
    };
    // Run mode and sub-mode decide together: 89 is balance under Service but sends nothing under
    // the stitch regulator, while 5 and 6 give the same modes under both. Sewing with 145 selects
    // the regular mode, although a change to it while working would be silent.
    const Case cases[] = {
        {SYMI::eSewing, 0, "regular"},         {SYMI::eSewing, 145, "regular"},
        {SYMI::eService, 88, "regular"},       {SYMI::eProductionTest, 88, "regular"},
        {SYMI::eService, 131, "regular"},      {SYMI::eService, 89, "balance"},
        {SYMI::eService, 5, "free hand"},      {SYMI::eStitchRegulator, 5, "free hand"},
        {SYMI::eService, 6, "regulator"},      {SYMI::eStitchRegulator, 6, "regulator"},
        {SYMI::eService, 20, nullptr},         {SYMI::eProductionTest, 0, nullptr},
        {SYMI::eStitchRegulator, 89, nullptr}, {SYMI::eSetup, 0, nullptr},
        {SYMI::eUICalibration, 0, nullptr},    {SYMI::eEmbroidery, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.runMode) + "/" + std::to_string(c.subMode));
        const int before = steps.done.load();
        enter(c.runMode, c.subMode);
        // The step is confirmed even where nothing is sent to the changer. Otherwise whoever waits
        // for the token would hang.
        EXPECT_EQ(steps.done.load(), before + 1) << "every entry is confirmed";
        if (c.mode == nullptr) {
            // This relies on the changer being in standby before each row: a row without a mode
            // leaves it there, and the others replace the manager at their end.
            EXPECT_EQ(state(), "standby");
            continue;
        }
        EXPECT_EQ(state(), "sewingModeInitialized");
        // The modes are compared by address, on the thread that selects them. An entry in the
        // column other than the first three names falls through to the regulator's mode.
        on([&] {
            SWC::CSwcMode* want = std::string(c.mode) == "regular"     ? changer()->getRegularSewingMode()
                                  : std::string(c.mode) == "balance"   ? changer()->getBalanceAdjustmentMode()
                                  : std::string(c.mode) == "free hand" ? changer()->getZrlFreeHandSewingMode()
                                                                       : changer()->getZrlSewingMode();
            EXPECT_EQ(changer()->getCurrentMode(), want);
        });
        // Back to a state that takes entries: a change before the start leaves sewing mode.
        prepare(SYMI::eSetup, 0);
        EXPECT_EQ(state(), "readyForModeChange");
        // readyForModeChange takes the same entries as standby; reset it for the next case.
        enter(SYMI::eEmbroidery, 0);
        EXPECT_EQ(state(), "readyForModeChange");
        // There is no way back from readyForModeChange to standby, so the manager is replaced. The
        // termination is prepared in a step of its own, so that the changer handles it before
        // doTerminate() deletes the changer.
        on([&] { mgr->doPrepareTerminate(token()); });
        on([&] {
            mgr->doTerminate();
            mgr->setThread(nullptr);
            // The new manager is built before the old one is deleted, as the assignment evaluates
            // its right side first. The old one must therefore be terminated and detached by then.
            mgr = std::make_unique<SWC::CSewingControllerMGR>();
            mgr->setThread(thread);
            mgr->doCreateSubSystem();
            mgr->doInitialize(token());
        });
    }
    EXPECT_EQ(steps.failed.load(), 0);
    EXPECT_EQ(count("base class does nothing"), 0u) << "the sewing worker takes each mode's selection\n"
                                                    << traces.text();
}

// The step runs on the runner's thread, here the test's; the trigger runs on the changer's
// thread, and the step is confirmed only after it ran there.
TEST_F(SwcModeChanger, AModeChangeIsConfirmedOnlyAfterItsTriggerRanOnTheChangersThread)
{
    enter(SYMI::eSewing, 0);
    start();
    // A recorder of its own keeps this confirmation apart from those of the entry above, so the
    // count starts at 0.
    ChangerStepCallback change;
    std::atomic<bool> silentWhenDone{false};
    // Noted at the moment of the confirmation. Checking after the drain could not tell whether the
    // change or the confirmation came first.
    change.atDone = [&] { silentWhenDone = mgr->isSilentModeActive(); };
    msgitest::Gate gate;
    // Keeps the changer's thread busy until the gate opens, so the trigger stays queued.
    post(thread, gate.wait());
    // Called directly from the test's thread. Through prepare() it would wait for the held thread
    // and never reach the checks.
    mgr->doPrepareModeChange(SYMI::eSetup, 0, SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&change)));
    EXPECT_EQ(change.done.load(), 0) << "the changer's thread is held";
    EXPECT_FALSE(mgr->isSilentModeActive());
    gate.open();
    drain();
    EXPECT_EQ(change.done.load(), 1);
    EXPECT_TRUE(silentWhenDone.load());
    EXPECT_EQ(state(), "SewingSilent");
}

// Unlike a mode change, the preparation of the termination is confirmed at once, even while the
// changer cannot run. The changer then reaches readyToTerminate when its thread is free again.
TEST_F(SwcModeChanger, PrepareTerminateConfirmsWhileTheChangerIsBusyAndTheEndDeletesWhatItOwns)
{
    enter(SYMI::eSewing, 0);
    start();
    ChangerStepCallback terminate;
    msgitest::Gate gate;
    post(thread, gate.wait());
    mgr->doPrepareTerminate(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&terminate)));
    EXPECT_EQ(terminate.done.load(), 1);
    gate.open();
    drain();
    EXPECT_EQ(state(), "readyToTerminate");
    EXPECT_FALSE(mgr->isSewingModeActive());
    // The working state was left in the regular way, with its exit steps, not just cut off by the
    // deletion.
    EXPECT_EQ(count(" <<<<<<<<<< sewingWorkingExit "), 1u);
    // After this the manager has no changer, yet its questions must still be answered. TearDown
    // also prepares a termination once more, which must be accepted in that condition.
    on([&] { mgr->doTerminate(); });
    EXPECT_EQ(mgr->getItsCSwcModeChanger(), nullptr);
    EXPECT_FALSE(mgr->isSewingModeActive());
}

} // namespace
