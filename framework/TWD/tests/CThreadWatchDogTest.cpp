// The thread watchdog on real framework threads, with the message timers and the
// high-resolution clock stepped by hand: which threads get a parasite, the heartbeat period and
// the deadline rule, the round robin, stopping, removing a thread, and the misuse that stops the
// program.
#include "framework/TWD/TwdTrace.h"
#include "framework/TWD/tests/TwdTestSupport.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/MSGI/CMsgTimerTable.h"
#include "messaging/TCSI/assertionFailed.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using twdtest::Confirmations;
using twdtest::Gate;
using twdtest::kAboveNormal;
using twdtest::kBelowNormal;
using twdtest::kNormal;
using twdtest::ManualClockServices;

namespace {

// Reaches the supervised threads through their parasites. The parasites are ordered by OS thread
// id, so index 0 need not be the thread that the test made first.
class ThreadWatchDog : public twdtest::WatchDogFramework {
protected:
    FwThread* supervisedThread(std::size_t index) const
    {
        return watchDog->getParasite(index)->getWorkingThread()->getThread();
    }
    std::string supervisedName(std::size_t index) const
    {
        return watchDog->getParasite(index)->getWorkingThread()->getName();
    }
};

// Counts matches that do not overlap, since the search resumes behind each match. The line must
// not be empty, or the search would stay on the same place for ever.
std::size_t occurrences(const std::string& text, const std::string& line)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size())) {
        ++count;
    }
    return count;
}

// The two checks word their trace differently: checkNext writes "his" and checkAll writes "its".
// The pronoun therefore tells which of them left a line.
std::string missed(const std::string& name, const char* pronoun)
{
    return "TWD/FatalError/Default> The thread '" + name + "' has missed " + pronoun + " deadline";
}

// The owner thread "USS" also runs above normal priority, so it gets no parasite either and the
// expected count stays at two.
TEST_F(ThreadWatchDog, PlacesAParasiteOnEveryWorkingThreadAtNormalPriorityOnly)
{
    FwThread* normalA = makeThread("A", kNormal);
    makeThread("B", kAboveNormal);
    makeThread("C", kBelowNormal);
    FwThread* normalD = makeThread("D", 22);

    createWatchDog(100);

    std::vector<THMI::IWorkingThread*> atNormal = THM::CThreadMGR::instance()->getWorkingThreads(0);
    ASSERT_EQ(watchDog->getParasiteCount(), 2u);
    std::set<FwThread*> supervised;
    for (std::size_t i = 0; i < watchDog->getParasiteCount(); ++i) {
        TWD::CThreadParasite* parasite = watchDog->getParasite(i);
        SCOPED_TRACE(parasite->getWorkingThread()->getName());
        EXPECT_EQ(parasite->getWorkingThread(), atNormal[i]) << "in the order of the OS thread ids";
        EXPECT_EQ(parasite->getDeadline(), 100u);
        EXPECT_EQ(static_cast<FwReactive*>(parasite)->getThread(), supervisedThread(i)) << "runs on its thread";
        EXPECT_TRUE(parasite->isAlive());
        EXPECT_FALSE(parasite->isStopped());
        supervised.insert(supervisedThread(i));
    }
    // Compared as sets, because the parasites' order follows the OS thread ids and not the order
    // in which A and D were made.
    EXPECT_EQ(supervised, (std::set<FwThread*>{normalA, normalD}));
    EXPECT_EQ(MSGI::CMsgTimerTable::instance().getActiveCount(), 2u) << "one heartbeat timer each";
    EXPECT_TRUE(checkNext());
    EXPECT_TRUE(checkAll());
}

TEST_F(ThreadWatchDog, WithoutParasitesBothChecksAnswerTrueAndStoppingConfirmsAtOnce)
{
    makeThread("B", kAboveNormal);
    // Made without createParasites, so that checkNext meets the cursor's initial kEnd;
    // createWatchDog below then covers the kEnd that an empty result leaves.
    ASSERT_TRUE(runOn(ownerThread, [&] { watchDog = std::make_unique<TWD::CThreadWatchDog>(ownerThread); }));
    EXPECT_TRUE(checkNext()) << "before any parasite was placed";
    EXPECT_TRUE(checkAll());

    createWatchDog(100);
    EXPECT_EQ(watchDog->getParasiteCount(), 0u);
    EXPECT_TRUE(checkNext());
    EXPECT_TRUE(checkAll());

    Confirmations stopped;
    ASSERT_TRUE(runOn(ownerThread, [&] { watchDog->stopAll(stopped.token()); }));
    // No wait is needed here: with no parasite to keep a copy, the token is gone by the time the
    // call on the owner's thread is over.
    EXPECT_EQ(stopped.done.load(), 1);
    ASSERT_TRUE(runOn(ownerThread, [&] { watchDog.reset(); }));
}

// The heartbeat comes every half deadline (in whole ticks of 10 ms) and is taken on the supervised
// thread; a heartbeat that waited there more than the deadline, counted in whole milliseconds,
// clears the alive flag until it is reset.
TEST_F(ThreadWatchDog, AHeartbeatThatWaitedLongerThanTheDeadlineClearsTheAliveFlag)
{
    FwThread* supervised = makeThread("A", kNormal);
    struct Case {
        std::uint32_t deadlineMs;
        std::uint32_t ticksPerBeat;
        std::int64_t onTimeUs;
        std::int64_t lateUs;
    };
    // Half of 100 ms is 50 ms, which is 5 ticks; half of 30 or 25 ms lies between one and two
    // ticks and gives 1. The waits sit on both sides of the limit: 100900 us counts as 100 ms,
    // which is not over 100, while 101000 us counts as 101 and is late.
    const Case cases[] = {{100, 5, 100900, 101000}, {30, 1, 30999, 31000}, {25, 1, 25999, 26000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deadlineMs);
        createWatchDog(c.deadlineMs);
        ASSERT_EQ(watchDog->getParasiteCount(), 1u);
        TWD::CThreadParasite* parasite = watchDog->getParasite(0);

        std::int64_t created = parasite->getLastHeartbeat();
        // Moves the clock off the construction time, so that a heartbeat coming too early would
        // show as a different time stamp.
        ManualClockServices::advance(1000);
        passTicks(c.ticksPerBeat - 1);
        EXPECT_EQ(parasite->getLastHeartbeat(), created) << "no heartbeat before the period is over";

        passTicks(1, {supervised}, c.onTimeUs);
        EXPECT_GT(parasite->getLastHeartbeat(), created);
        EXPECT_TRUE(parasite->isAlive()) << "just within the deadline";
        EXPECT_TRUE(checkNext());

        // Only the owner is held. The supervised thread takes its heartbeat before passTicks moves
        // the clock, so the long delay, 1010 ms in the first case, never reaches it.
        passTicks(c.ticksPerBeat, {ownerThread}, 10 * c.lateUs);
        EXPECT_TRUE(parasite->isAlive()) << "another thread's delay does not count";

        passTicks(c.ticksPerBeat, {supervised}, c.lateUs);
        EXPECT_FALSE(parasite->isAlive()) << "one millisecond over the deadline";
        EXPECT_FALSE(checkNext());
        EXPECT_FALSE(checkAll());

        passTicks(c.ticksPerBeat);
        EXPECT_FALSE(parasite->isAlive()) << "a timely heartbeat does not set the flag again";
        resetAll();
        EXPECT_TRUE(parasite->isAlive());
        EXPECT_TRUE(checkNext());

        // The next case assigns a new watchdog. The old one has to be stopped and gone by then,
        // because deleting a working parasite is a fatal error.
        stopAndDeleteWatchDog();
    }
}

TEST_F(ThreadWatchDog, ChecksRoundRobinInCreationOrderAndStaysOnAThreadThatMissedItsDeadline)
{
    makeThread("A", kNormal);
    makeThread("B", kNormal);
    makeThread("C", kNormal);
    createWatchDog(100);
    ASSERT_EQ(watchDog->getParasiteCount(), 3u);
    showTraces();
    kvdtest::TraceCapture capture;

    passTicks(5, {supervisedThread(2)}, 101000);
    EXPECT_TRUE(checkNext()) << "first";
    EXPECT_TRUE(checkNext()) << "second";
    EXPECT_FALSE(checkNext()) << "third: late";
    EXPECT_FALSE(checkNext()) << "the third again";
    // The cursor still stands on index 2. Once the flag is set again, the next check passes there
    // and wraps the cursor to 0.
    resetAll();
    EXPECT_TRUE(checkNext()) << "the third, alive again";

    passTicks(5, {supervisedThread(0)}, 101000);
    EXPECT_FALSE(checkNext()) << "after the third comes the first";
    EXPECT_FALSE(checkAll());
    EXPECT_FALSE(checkNext()) << "checkAll leaves the cursor on the first";

    std::string traces = capture.text();
    // Each failed checkNext left one "his" line, two for the third thread and two for the first.
    // The single checkAll adds one "its" line, for the first only, as the third was reset before.
    // The total of 2 + 2 + 1 = 5 shows that nothing else was traced.
    EXPECT_EQ(occurrences(traces, missed(supervisedName(2), "his")), 2u) << traces;
    EXPECT_EQ(occurrences(traces, missed(supervisedName(0), "his")), 2u) << traces;
    EXPECT_EQ(occurrences(traces, missed(supervisedName(0), "its")), 1u) << traces;
    EXPECT_EQ(occurrences(traces, "TWD/"), 5u) << traces;
}

// A watchdog that tolerates late threads keeps the parasites' flags as the heartbeats leave them
// but answers both checks with true and traces nothing, however late a thread is.
TEST_F(ThreadWatchDog, AWatchDogThatToleratesLateThreadsAnswersAliveAndTracesNothing)
{
    makeThread("A", kNormal);
    makeThread("B", kNormal);
    Confirmations step;
    // Built by hand, because createWatchDog makes a watchdog with the default missDeadline.
    ASSERT_TRUE(runOn(ownerThread, [&] {
        watchDog = std::make_unique<TWD::CThreadWatchDog>(ownerThread, TWD::CThreadWatchDog::LateThreads::tolerated);
        watchDog->createParasites(100, 0, step.token());
    }));
    EXPECT_EQ(step.done.load(), 1);
    ASSERT_EQ(watchDog->getParasiteCount(), 2u);
    showTraces();
    kvdtest::TraceCapture capture;

    passTicks(5, {supervisedThread(0), supervisedThread(1)}, 5000000);
    EXPECT_FALSE(watchDog->getParasite(0)->isAlive()) << "five seconds late";
    EXPECT_FALSE(watchDog->getParasite(1)->isAlive());
    // Three checks on two parasites take the cursor past both late threads and back round to the
    // first, so tolerance does not hold the round robin up.
    for (int check = 0; check < 3; ++check) {
        EXPECT_TRUE(checkNext()) << "check " << check;
    }
    EXPECT_TRUE(checkAll());
    resetAll();
    EXPECT_TRUE(watchDog->getParasite(0)->isAlive());
    EXPECT_EQ(capture.text().find("TWD/"), std::string::npos) << capture.text();
}

TEST_F(ThreadWatchDog, StopAllEndsTheRoundRobinAndConfirmsOnceEveryParasiteHasStopped)
{
    makeThread("A", kNormal);
    makeThread("B", kNormal);
    createWatchDog(100);
    ASSERT_EQ(watchDog->getParasiteCount(), 2u);
    FwThread* first = supervisedThread(0);
    FwThread* second = supervisedThread(1);
    // Makes the first thread late on purpose: its cleared flag would fail the checkNext below if
    // the stop had not ended the round robin.
    passTicks(5, {first}, 101000);

    // The second thread is busy when the stop comes, and a heartbeat is queued behind the stop.
    Confirmations stopped;
    {
        // The gate opens in its destructor too, so a failed assertion that leaves this block does
        // not keep the second thread blocked.
        Gate busy;
        post(second, busy.wait());
        ASSERT_TRUE(runOn(ownerThread, [&] { watchDog->stopAll(stopped.token()); }));
        // Ticks directly instead of through passTicks, which would drain the second thread as well
        // and so wait for a thread that is still held.
        ticks.tick(5);
        // Makes sure the first thread has handled its stop before its state is read. The
        // confirmation is still held back by the token copy in the stop queued on the second.
        drain(first);
        EXPECT_TRUE(watchDog->getParasite(0)->isStopped());
        EXPECT_EQ(stopped.done.load(), 0) << "the second has not stopped yet";
        EXPECT_TRUE(checkNext()) << "no parasite is asked after the stop, not even the late one";
        busy.open();
    }
    ASSERT_TRUE(stopped.waitForDone(1));
    EXPECT_EQ(stopped.done.load(), 1);
    EXPECT_EQ(stopped.failed.load(), 0);
    EXPECT_TRUE(watchDog->getParasite(1)->isStopped());
    EXPECT_EQ(MSGI::CMsgTimerTable::instance().getActiveCount(), 0u) << "the heartbeat timers are stopped";

    std::int64_t lastBeat = watchDog->getParasite(1)->getLastHeartbeat();
    // 20 ticks would be four heartbeats at 50 ms. The second thread's last one was stamped before
    // the clock ran on by 101 ms, so a stray heartbeat would change the stamp.
    passTicks(20, {}, 1000);
    EXPECT_EQ(watchDog->getParasite(1)->getLastHeartbeat(), lastBeat) << "no heartbeat after the stop";

    ASSERT_TRUE(runOn(ownerThread, [&] { watchDog.reset(); }));
}

TEST_F(ThreadWatchDog, ARemovedThreadLosesItsParasiteAndTheRoundRobinGoesOnWhereItWas)
{
    makeThread("A", kNormal);
    makeThread("B", kNormal);
    makeThread("C", kNormal);
    createWatchDog(100);
    ASSERT_EQ(watchDog->getParasiteCount(), 3u);
    // Kept as pointers because indices shift with each removal. The third must not be used once
    // its parasite has been removed below.
    TWD::CThreadParasite* second = watchDog->getParasite(1);
    TWD::CThreadParasite* third = watchDog->getParasite(2);
    // The order matters: the removal deletes the parasite, which must have stopped by then, and
    // its working thread has to be read while the parasite still exists.
    auto stopAndRemove = [&](TWD::CThreadParasite* parasite) {
        Confirmations stopped;
        ASSERT_TRUE(runOn(ownerThread, [&] { parasite->sendStop(stopped.token()); }));
        ASSERT_TRUE(stopped.waitForDone(1));
        THMI::IWorkingThread* workingThread = parasite->getWorkingThread();
        ASSERT_TRUE(runOn(ownerThread, [&] { watchDog->onWorkingThreadRemoved(workingThread); }));
    };

    EXPECT_TRUE(checkNext()); // the cursor is on the second now
    // The cursor goes from 1 to 0 along with the second parasite. Left at 1 it would point at the
    // third, which is on time, and the check below would answer true.
    stopAndRemove(watchDog->getParasite(0));
    ASSERT_EQ(watchDog->getParasiteCount(), 2u);
    passTicks(5, {second->getWorkingThread()->getThread()}, 101000);
    EXPECT_FALSE(checkNext()) << "still on the second";

    resetAll();
    EXPECT_TRUE(checkNext()); // the cursor is on the third now
    // The third is at index 1 with the cursor on it. Its removal leaves one parasite, so the
    // cursor wraps to 0.
    stopAndRemove(third);
    ASSERT_EQ(watchDog->getParasiteCount(), 1u);
    passTicks(5, {second->getWorkingThread()->getThread()}, 101000);
    EXPECT_FALSE(checkNext()) << "the removed last one passes the cursor on to the first";

    THMI::IWorkingThread* unsupervised = nullptr;
    // The owner runs above normal priority, so the limit of 0 would not list it; 1 does.
    for (THMI::IWorkingThread* workingThread : THM::CThreadMGR::instance()->getWorkingThreads(1)) {
        if (workingThread->getThread() == ownerThread) unsupervised = workingThread;
    }
    ASSERT_NE(unsupervised, nullptr);
    ASSERT_TRUE(runOn(ownerThread, [&] { watchDog->onWorkingThreadRemoved(unsupervised); }));
    EXPECT_EQ(watchDog->getParasiteCount(), 1u) << "a thread without a parasite changes nothing";
}

TEST_F(ThreadWatchDog, ANewWorkingThreadIsTracedAtInfoOnly)
{
    makeThread("A", kNormal);
    THMI::IWorkingThread* workingThread = THM::CThreadMGR::instance()->getWorkingThreads(0).at(0);
    ASSERT_TRUE(runOn(ownerThread, [&] { watchDog = std::make_unique<TWD::CThreadWatchDog>(ownerThread); }));
    showTraces();
    // Each call has a capture of its own, so the second text cannot contain output of the first.
    auto announce = [&] {
        kvdtest::TraceCapture capture;
        EXPECT_TRUE(runOn(ownerThread, [&] { watchDog->onNewWorkingThread(workingThread); }));
        return capture.text();
    };
    EXPECT_EQ(announce(), "") << "not at the default level Warning";
    TWD::g_trace.setLevel(TCSI::kTraceInfo);
    EXPECT_NE(announce().find("TWD/Info/Default> New WorkingThread: A"), std::string::npos);
    // g_trace is global and outlives this test, so a level left at Info would carry over into
    // later ones.
    TWD::g_trace.resetLevel();
    EXPECT_EQ(watchDog->getParasiteCount(), 0u) << "announcing places no parasite";
}

TEST_F(ThreadWatchDog, MisuseStopsTheProgram)
{
    // The threadsafe style runs the test afresh in a child process up to the fatal statement,
    // which suits a program whose framework threads are already running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto assertion = testing::ExitedWithCode(TCSI::kAssertionExitCode);
    // The number behind the file name is the one handed to TCSI_ASSERT_AT in the constructor.
    EXPECT_EXIT(TWD::CThreadWatchDog(nullptr), assertion, "CThreadWatchDog.cpp:32");
    EXPECT_EXIT(runOn(ownerThread, [] { TWD::CThreadParasite(nullptr, 100); }), assertion, "CThreadParasite.cpp:36");

    makeThread("A", kNormal);
    createWatchDog(100);
    // The reset happens in the child process. Here the watchdog lives on, and TearDown stops and
    // deletes it in the proper order.
    EXPECT_EXIT(runOn(ownerThread, [&] { watchDog.reset(); }), assertion, "CThreadParasite.cpp:50")
        << "a parasite that has not stopped";
}

} // namespace
