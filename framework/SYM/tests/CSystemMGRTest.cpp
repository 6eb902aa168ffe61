#include "framework/SYM/tests/SymTestSupport.h"

#include "framework/SYM/SymEvents.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/statecharts/FwEventQueue.h"
#include "framework/statecharts/FwMainThread.h"
#include "framework/testsupport/TraceCapture.h"
#include "platform/testsupport/WaitUntil.h"

#include <algorithm>
#include <chrono>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using symtest::SystemFixture;
using symtest::TestManager;
using kvdtest::waitUntil;

namespace {

using Names = std::vector<std::string>;

class SystemManager : public SystemFixture {};

// What the system manager's fatal-error listener was told, and whether the fatal trace was on the
// console by then.
struct ReportedFatalError {
    SYM::FatalErrorCause cause;
    bool afterTheTrace = false;
};
std::mutex g_fatalReportsMutex;
std::vector<ReportedFatalError> g_fatalReports;
kvdtest::TraceCapture* g_fatalReportCapture = nullptr;

void recordFatalError(const SYM::FatalErrorCause& cause)
{
    std::lock_guard lock(g_fatalReportsMutex);
    const bool traced = g_fatalReportCapture != nullptr &&
                        g_fatalReportCapture->text().find("******* Fatal Error ********") != std::string::npos;
    g_fatalReports.push_back({cause, traced});
}

std::vector<ReportedFatalError> fatalReports()
{
    std::lock_guard lock(g_fatalReportsMutex);
    return g_fatalReports;
}

// Listens for the scope of a test; starts with no reports, whatever an earlier test of the
// process was told.
class FatalErrorListening {
public:
    explicit FatalErrorListening(kvdtest::TraceCapture& capture)
    {
        {
            std::lock_guard lock(g_fatalReportsMutex);
            g_fatalReports.clear();
        }
        g_fatalReportCapture = &capture;
        SYM::CSystemMGR::setFatalErrorListener(&recordFatalError);
    }
    ~FatalErrorListening()
    {
        SYM::CSystemMGR::setFatalErrorListener(nullptr);
        g_fatalReportCapture = nullptr;
    }
    FatalErrorListening(const FatalErrorListening&) = delete;
    FatalErrorListening& operator=(const FatalErrorListening&) = delete;
};

TEST_F(SystemManager, RelationsReorderTheListAndTerminationRunsBackToFront)
{
    TestManager* a = add("A");
    TestManager* b = add("B");
    TestManager* c = add("C");
    a->modeMaster = true;
    b->onResolve = [c] { SYMI::resolveRelation(c); };
    c->onResolve = [a] { SYMI::resolveRelation(a); };
    boot();
    ASSERT_TRUE(waitUntil([&] { return log.contains("A.changed 0/0"); }));
    ASSERT_TRUE(waitUntil([&] { return log.namesOf(".start").size() == 3; }));

    EXPECT_EQ(SYM::CSystemMGR::instance()->getResolvedOrder(), "A C B");
    EXPECT_EQ(log.namesOf(".create"), (Names{"A", "B", "C"}));
    EXPECT_EQ(log.namesOf(".resolve"), (Names{"A", "B", "C"}));
    // The start steps go out to every runner at once, so their order is not fixed.
    for (const char* step : {".read", ".initialize", ".calibrate", ".postcalibrate", ".enter 0/0"}) {
        SCOPED_TRACE(step);
        EXPECT_EQ(log.namesOf(step), (Names{"A", "C", "B"}));
    }
    EXPECT_EQ(log.namesOf(".initialized").size(), 3u) << "once per subsystem";
    EXPECT_EQ(log.namesOf(".calibrated").size(), 6u) << "twice per subsystem";

    terminateAndWait();
    EXPECT_EQ(log.namesOf(".prepareTerminate"), (Names{"B", "C", "A"}));
    EXPECT_EQ(log.namesOf(".terminate"), (Names{"B", "C", "A"}));
    EXPECT_EQ(log.namesOf(".deleted"), (Names{"B", "C", "A"})) << "runners delete their managers";
}

// The start step goes to every runner without waiting for the one in front: a subsystem at the
// back (as the UI is) runs its start while one in front (as the sewing controller is) is still
// in its own. What a subsystem makes ready in its start is therefore not ready for the others'.
TEST_F(SystemManager, ASubsystemStartsWhileTheOneInFrontIsStillStarting)
{
    TestManager* front = add("Front");
    add("Back");
    front->modeMaster = true;
    std::atomic<bool> backStartedFirst{false};
    std::atomic<bool> frontStarted{false};
    front->onStart = [&] {
        backStartedFirst = waitUntil([&] { return log.contains("Back.start"); });
        frontStarted = true;
    };
    boot();
    ASSERT_TRUE(waitUntil([&] { return frontStarted.load(); }));
    ASSERT_TRUE(waitUntil([&] { return log.contains("Front.changed 0/0"); }));
    EXPECT_EQ(log.namesOf(".enter 0/0"), (Names{"Front", "Back"})) << "run-mode entry waits for each step";
    EXPECT_TRUE(backStartedFirst) << "the back's start waited for the front's";
}

TEST_F(SystemManager, FirstModeMasterWinsAndTheSecondIsWarnedAbout)
{
    TestManager* a = add("A");
    TestManager* b = add("B");
    a->modeMaster = true;
    b->modeMaster = true;
    kvdtest::TraceCapture capture;
    boot();
    ASSERT_TRUE(waitUntil([&] { return log.contains("A.changed 0/0"); }));
    std::string output = capture.text();
    EXPECT_NE(output.find("SYM/Info/Master> Modemaster in this session is: A\n"), std::string::npos) << output;
    EXPECT_NE(output.find("SYM/Warning/Default> Multiple modemasters! The modemaster 'B' will be ignored\n"),
              std::string::npos);
    EXPECT_NE(output.find("SYM/Info/Master> ******** Entering Sewing *********\n"), std::string::npos);
    EXPECT_NE(output.find("+++++++ EmulatorTolvane300_V32.30.50 +++++++"), std::string::npos);
    EXPECT_FALSE(log.contains("B.ready"));
}

// A slow step is reported with the time since the step before it was confirmed; the first step
// has none before it and is timed from the start of booting, never from an unset stamp.
TEST_F(SystemManager, SlowStepFiguresNeverExceedTheTimeTheBootTook)
{
    TestManager* a = add("A");
    a->modeMaster = true;
    kvdtest::TraceCapture capture;
    const auto started = std::chrono::steady_clock::now();
    boot();
    ASSERT_TRUE(waitUntil([&] { return log.contains("A.changed 0/0"); }));
    const auto tookMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    const std::string output = capture.text();
    const std::string prefix = "Sending next step after ";
    for (std::size_t at = output.find(prefix); at != std::string::npos; at = output.find(prefix, at + 1)) {
        EXPECT_LE(std::stoll(output.substr(at + prefix.size())), tookMs) << output;
    }
}

TEST_F(SystemManager, WithoutModeMasterTheSystemWaitsInStarted)
{
    add("A");
    kvdtest::TraceCapture capture;
    boot();
    ASSERT_TRUE(waitUntil([&] { return log.contains("A.calibrated") && log.namesOf(".calibrated").size() == 2; }));
    TestManager stranger("X", log);
    SYM::CSystemMGR::instance()->receiveEvChangeRunMode(1, 0, &stranger);
    terminateAndWait();
    std::string output = capture.text();
    EXPECT_NE(output.find("SYM/Warning/Default> !!!!! No Modemaster set !!!!!\n"), std::string::npos) << output;
    EXPECT_NE(output.find("SYM/Warning/Default> a unregistered modemaster will be ignored...\n"), std::string::npos);
    EXPECT_FALSE(log.contains("A.enter 1/0"));
    EXPECT_NE(output.find("*********** Bye ************"), std::string::npos);
}

TEST_F(SystemManager, ModeChangePreparesBackToFrontAndRejectsAChangeInProgress)
{
    TestManager* a = add("A");
    TestManager* b = add("B");
    a->modeMaster = true;
    boot();
    ASSERT_TRUE(waitUntil([&] { return log.contains("A.changed 0/0"); }));

    // B holds its token for entering the next run mode until the test lets it go.
    std::mutex mutex;
    SYMI::CConfirmationTokenPtr held;
    b->onEnter = [&](SYMI::CConfirmationTokenPtr token) {
        std::lock_guard lock(mutex);
        held = token;
    };
    SYM::CSystemMGR::instance()->receiveEvChangeRunMode(1, 5, a);
    ASSERT_TRUE(waitUntil([&] {
        std::lock_guard lock(mutex);
        return !held.isNull();
    }));
    EXPECT_EQ(log.namesOf(".prepare"), (Names{"B", "A"}));

    kvdtest::TraceCapture capture;
    TestManager stranger("X", log);
    SYM::CSystemMGR::instance()->receiveEvChangeRunMode(2, 0, &stranger); // ignored with a warning
    SYM::CSystemMGR::instance()->receiveEvChangeRunMode(2, 0, a);         // rejected
    ASSERT_TRUE(waitUntil([&] { return log.contains("A.rejected"); }));
    {
        std::lock_guard lock(mutex);
        held = nullptr;
    }
    ASSERT_TRUE(waitUntil([&] { return log.contains("A.changed 1/5"); }));
    std::string output = capture.text();
    EXPECT_NE(output.find("a unregistered modemaster will be ignored..."), std::string::npos) << output;
    EXPECT_EQ(log.namesOf(".enter 1/5"), (Names{"A", "B"}));
    EXPECT_FALSE(log.contains("A.enter 2/0"));
    EXPECT_EQ(SYM::CSystemMGR::instance()->getRunMode(), 1);
    EXPECT_EQ(SYM::CSystemMGR::instance()->getSubMode(), 5);
}

TEST_F(SystemManager, AFailedResolveStepEndsInTheFatalStateAndTerminationStillEnds)
{
    TestManager* a = add("A");
    TestManager* b = add("B");
    add("C");
    b->resolveResult = false;
    a->modeMaster = true;
    kvdtest::TraceCapture capture;
    FatalErrorListening listening(capture);
    boot();
    ASSERT_TRUE(waitUntil([&] { return log.namesOf(".fatal").size() == 3; }));
    EXPECT_TRUE(SYM::CSystemMGR::instance()->hasFatalError());
    terminateAndWait();
    std::string output = capture.text();
    EXPECT_NE(output.find("SYM/FatalError/Default> ******* Fatal Error ******** in Sewing\n"), std::string::npos)
        << output;
    EXPECT_FALSE(log.contains("A.read"));
    // Every runner had created its subsystem: all of them hear of the fatal error and terminate.
    Names fatal = log.namesOf(".fatal");
    std::sort(fatal.begin(), fatal.end());
    EXPECT_EQ(fatal, (Names{"A", "B", "C"}));
    EXPECT_EQ(log.namesOf(".terminate"), (Names{"C", "B", "A"}));
    EXPECT_EQ(log.namesOf(".deleted"), (Names{"C", "B", "A"}));
    const std::vector<ReportedFatalError> reports = fatalReports();
    ASSERT_EQ(reports.size(), 1u) << "told once";
    EXPECT_EQ(reports[0].cause.subsystem, "B");
    EXPECT_EQ(reports[0].cause.step, "ResolvingRelations");
    EXPECT_TRUE(reports[0].afterTheTrace);
}

// An initialise step fails later, on another thread, through its token: the listener names that
// subsystem and step, not the runner the cursor stands on once every runner has been told.
TEST_F(SystemManager, AStepThatFailsThroughItsTokenIsReportedWithItsSubsystemAndStep)
{
    TestManager* a = add("A");
    TestManager* b = add("B");
    add("C");
    a->modeMaster = true;
    // The failure can be reported before the starting thread has stored the thread object: the
    // test joins only once the store is seen.
    std::thread failing;
    std::atomic<bool> stored{false};
    b->onInitialize = [&failing, &stored](SYMI::CConfirmationTokenPtr token) {
        failing = std::thread([token] { token->reportFailure(); });
        stored.store(true, std::memory_order_release);
    };
    kvdtest::TraceCapture capture;
    FatalErrorListening listening(capture);
    boot();
    ASSERT_TRUE(waitUntil([] { return !fatalReports().empty(); }));
    ASSERT_TRUE(waitUntil([&stored] { return stored.load(std::memory_order_acquire); }));
    failing.join();
    ASSERT_TRUE(waitUntil([&] { return log.namesOf(".fatal").size() == 3; }));
    terminateAndWait();
    const std::vector<ReportedFatalError> reports = fatalReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].cause.subsystem, "B");
    EXPECT_EQ(reports[0].cause.step, "Initializing");
    EXPECT_FALSE(reports[0].cause.afterFirstRunMode) << "the start failed";
    EXPECT_TRUE(reports[0].afterTheTrace);
    EXPECT_FALSE(log.contains("C.initialize"));
}

// A fatal error once the first run mode is in force (an exception of fatal severity, say) stops a
// running machine: the listener is told so, with no step of a subsystem to name.
TEST_F(SystemManager, AFatalErrorInARunModeIsReportedAsStoppingARunningMachine)
{
    TestManager* a = add("A");
    add("B");
    a->modeMaster = true;
    kvdtest::TraceCapture capture;
    FatalErrorListening listening(capture);
    boot();
    ASSERT_TRUE(waitUntil([&] { return log.contains("A.changed 0/0"); }));
    EXPECT_TRUE(fatalReports().empty());
    SYM::CSystemMGR::instance()->onStepFailed();
    ASSERT_TRUE(waitUntil([] { return !fatalReports().empty(); }));
    ASSERT_TRUE(waitUntil([&] { return log.namesOf(".fatal").size() == 2; }));
    terminateAndWait();
    const std::vector<ReportedFatalError> reports = fatalReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].cause.afterFirstRunMode);
    EXPECT_EQ(reports[0].cause.subsystem, "");
    EXPECT_EQ(reports[0].cause.step, "");
    EXPECT_NE(capture.text().find("******* Fatal Error ******** in Sewing"), std::string::npos) << capture.text();
}

TEST_F(SystemManager, TerminationRequestedBeforeBootingEndsAtOnce)
{
    add("A");
    add("B");
    // The termination is queued before the end of the registrations, and the main thread only
    // starts once both are queued.
    SYM::CSystemMGR::instance()->terminate();
    waiter = std::thread([] { SYM::CSystemMGR::runUntilTerminated(); });
    ASSERT_TRUE(waitUntil([] {
        FwEventList queued;
        FwDefaultThread::instance(false)->getEventQueue()->getMessageList(queued);
        return !queued.empty() && queued.back()->getId() == SYM::kEvSYMSubSystemsRegistered;
    }));
    FWK::start(true);
    waiter.join();
    EXPECT_FALSE(log.contains("A.create"));
    EXPECT_EQ(log.namesOf(".deleted"), (Names{"B", "A"}));
}

TEST_F(SystemManager, TerminationDuringAStepWaitsForItsConfirmation)
{
    TestManager* a = add("A");
    add("B");
    a->modeMaster = true;
    SYMI::CConfirmationTokenPtr held;
    std::atomic<bool> holding{false};
    a->onInitialize = [&](SYMI::CConfirmationTokenPtr token) {
        held = token;
        holding = true;
    };
    boot();
    ASSERT_TRUE(waitUntil([&] { return holding.load(); }));
    SYM::CSystemMGR::instance()->terminate();
    held = nullptr; // confirms A's initialise step
    waiter.join();
    EXPECT_FALSE(log.contains("B.initialize"));
    EXPECT_EQ(log.namesOf(".terminate"), (Names{"B", "A"}));
}

TEST_F(SystemManager, RegisteredSubsystemsAreKnownByName)
{
    add("A");
    EXPECT_TRUE(SYM::CSystemMGR::instance()->isSubSystemRegistered("A"));
    EXPECT_FALSE(SYM::CSystemMGR::instance()->isSubSystemRegistered("B"));
    boot();
}

TEST_F(SystemManager, NoSubsystemIsFatal)
{
    kvdtest::TraceCapture capture;
    FatalErrorListening listening(capture);
    boot();
    ASSERT_TRUE(waitUntil([] { return SYM::CSystemMGR::instance()->hasFatalError(); }));
    terminateAndWait();
    std::string output = capture.text();
    EXPECT_NE(output.find("the current build has no Subsystem..."), std::string::npos) << output;
    EXPECT_NE(output.find("*********** Bye ************"), std::string::npos);
    const std::vector<ReportedFatalError> reports = fatalReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].cause.subsystem, "") << "no step of any subsystem failed";
    EXPECT_EQ(reports[0].cause.step, "");
    EXPECT_FALSE(reports[0].cause.afterFirstRunMode);
}

TEST_F(SystemManager, ManagerSingletonRegistersOnceAndReportsRelations)
{
    auto* manager = new TestManager("S", log);
    manager->registerAtThreadManager();
    SYMI::CManagerSingleton<TestManager>::setInstance(manager);
    EXPECT_TRUE(SYM::CSystemMGR::instance()->isSubSystemRegistered("S"));
    EXPECT_EQ(SYMI::CManagerSingleton<TestManager>::getInstance(), manager);
    EXPECT_EXIT(SYMI::CManagerSingleton<TestManager>::setInstance(manager),
                testing::ExitedWithCode(TCSI::kAssertionExitCode), "Assertion failed");
    boot();
    SYMI::CManagerSingleton<TestManager>::clearInstance();
}

// A manager made and never run nor terminated (a start given up early) goes with the framework's
// end: a second framework in the same process makes its own instead of asserting on the old one.
TEST_F(SystemManager, AManagerNeverTerminatedGoesWithTheFrameworksEnd)
{
    ASSERT_NE(SYM::CSystemMGR::existingInstance(), nullptr);
    THM::CThreadMGR::deleteInstance();
    FWK::end();
    EXPECT_EQ(SYM::CSystemMGR::existingInstance(), nullptr);

    ASSERT_TRUE(FWK::init(0, nullptr, 10, 100, true));
    THM::CThreadMGR::createInstance();
    SYM::CSystemMGR::createInstance();
    add("A");
    EXPECT_TRUE(SYM::CSystemMGR::instance()->isSubSystemRegistered("A"));
    boot();
}

TEST(SymTrace, StepElapsedLineShowsQueueDelaysAndHidesQuickSteps)
{
    struct Case {
        std::int64_t stepMs, waitMs;
        const char* want;
    };
    const Case cases[] = {{2, 7, "X::Initializing elapsed 2 ms (+7 ms)"},
                          {0, 5, "X::Initializing elapsed 0 ms (+5 ms)"},
                          {3, 4, "X::Initializing elapsed 3 ms"},
                          {1, 0, "X::Initializing elapsed 1 ms"},
                          {0, 4, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        EXPECT_EQ(SYM::formatStepElapsed("X", "Initializing", c.stepMs, c.waitMs), c.want);
    }
    EXPECT_EQ(SYM::formatStepElapsed("X", "", 10, 10), "");
}

} // namespace
