/*
 * Runs the holder against the started framework and a real UI thread: creation on first demand, a
 * single ending, and an ending asked for on the UI thread itself. The fixture starts the framework
 * before each test and ends it afterwards. Tests that end a running thread first duplicate its OS
 * handle, because the thread object is gone by then; a wait on the duplicate tells whether the
 * thread has ended.
 */
#include "ui/UUII/CUUIWinThreadHolder.h"

#include "framework/OSSWin32/COSServiceMGR.h"
#include "framework/THM/CThreadMGR.h"
#include "framework/statecharts/FWK.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/testsupport/FwThreadRunners.h"
#include "framework/testsupport/TraceCapture.h"
#include "platform/testsupport/WaitUntil.h"
#include "ui/UUII/CUUIWinThread.h"

#include <gtest/gtest.h>

#include <chrono>

namespace uuiitest {

class UiThread : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FWK::init(0, nullptr, 10, 100, true));
        FWK::start(true);
    }
    void TearDown() override
    {
        FWK::end();
        runners.clear(); // a runner left on the ended UI thread no longer touches it now
    }

    fwtest::ThreadRunners runners;
};

} // namespace uuiitest

using uuiitest::UiThread;

TEST_F(UiThread, HolderCreatesTheThreadOnFirstDemandAndEndsItOnce)
{
    UUII::CUUIWinThreadHolder holder;
    THMI::IWinThread::setInstance(&holder);
    // existingInstance only looks, so this check shows that installing the holder has not yet made
    // a thread.
    EXPECT_EQ(UUII::CUUIWinThread::existingInstance(), nullptr);

    FwThread* thread = THMI::IWinThread::getInstance()->getThread();
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(holder.getThread(), thread);
    EXPECT_NE(thread->getOsThreadId(), platform::currentThreadId());
    EXPECT_EQ(thread->getEventQueue() != nullptr, true);
    platform::ThreadHandle handle = platform::duplicateThreadHandle(thread->getOsHandle());

    THMI::IWinThread::terminateInstance();
    // A wait of 0 ms only polls, so it succeeds just when the thread had already ended as
    // terminateInstance returned.
    EXPECT_TRUE(platform::waitForThread(handle, 0)) << "terminate returns once the thread has ended";
    platform::closeThreadHandle(handle);
    // The holder's flag stays set, so getThread answers null here instead of making a second
    // thread.
    EXPECT_EQ(holder.getThread(), nullptr);
    EXPECT_EQ(UUII::CUUIWinThread::existingInstance(), nullptr);
    holder.terminate(); // a second terminate does nothing
    EXPECT_FALSE(THMI::IWinThread::hasInstance());
}

TEST_F(UiThread, TerminateBeforeTheThreadExistsCreatesNone)
{
    UUII::CUUIWinThreadHolder holder;
    // The flag is set even though there is no thread to end, which keeps the getThread below from
    // creating one.
    holder.terminate();
    EXPECT_EQ(holder.getThread(), nullptr);
    EXPECT_EQ(UUII::CUUIWinThread::existingInstance(), nullptr);
}

TEST_F(UiThread, UiThreadNamesItselfWinThreadWithTheThreadManager)
{
    OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR);
    UUII::CUUIWinThreadHolder holder;
    THMI::IWinThread::setInstance(&holder);
    THM::CThreadMGR::createInstance();
    THM::CThreadMGR* manager = THM::CThreadMGR::instance();

    FwThread* thread = holder.getThread();
    std::uint32_t osId = thread->getOsThreadId();
    // The thread's record may appear only after getThread has returned, so the test polls for it
    // before checking the name.
    EXPECT_TRUE(kvdtest::waitUntil([&] { return manager->getThreadByOsId(osId) != nullptr; }));
    EXPECT_EQ(manager->getThreadByOsId(osId), thread);
    EXPECT_EQ(manager->getThreadName(osId), "WinThread");
    EXPECT_NE(manager->findConfigurationItem("WinThread"), nullptr);

    // The thread ends itself on the terminate event, and terminate waits for that end: the
    // process does not end while the thread still lets go of its own record.
    platform::ThreadHandle handle = platform::duplicateThreadHandle(thread->getOsHandle());
    THM::CThreadMGR::deleteInstance();
    THMI::IWinThread::terminateInstance();
    EXPECT_TRUE(platform::waitForThread(handle, 0)) << "terminate returns once the thread has ended";
    platform::closeThreadHandle(handle);
    OSSI::IOSServiceMGR::deleteInstance();
}

// On the UI thread itself, terminate must not wait for the thread's end, which comes only after
// the caller has returned to the thread's loop.
TEST_F(UiThread, TerminateOnTheUiThreadReturnsWithoutWaitingForItself)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    UUII::CUUIWinThreadHolder holder;
    FwThread* thread = holder.getThread();
    platform::ThreadHandle handle = platform::duplicateThreadHandle(thread->getOsHandle());

    // Starts at the failing value, so only the poll inside the job can clear it.
    bool endedAtReturn = true;
    std::chrono::steady_clock::duration took{};
    ASSERT_TRUE(runners.runOn(thread, [&] {
        auto before = std::chrono::steady_clock::now();
        holder.terminate();
        took = std::chrono::steady_clock::now() - before;
        // This job runs on the very thread the handle stands for, so the poll must answer false.
        endedAtReturn = platform::waitForThread(handle, 0);
    }));
    EXPECT_FALSE(endedAtReturn);
    // A wait for itself would use up the full 10000 ms, so a shorter time shows that terminate
    // returned early.
    EXPECT_LT(took, std::chrono::milliseconds(UUII::CUUIWinThreadHolder::kEndWaitMs))
        << "terminate waited for its own thread";
    // A wait that ran out would also have left the holder's Error trace.
    EXPECT_EQ(capture.text().find("UUII/Error"), std::string::npos) << capture.text();

    // The bound is twice kEndWaitMs; the thread ends only when it is back in its loop and takes
    // the terminate event.
    EXPECT_TRUE(platform::waitForThread(handle, 20000)) << "the thread ends once the caller has returned";
    platform::closeThreadHandle(handle);
    EXPECT_EQ(holder.getThread(), nullptr);
    EXPECT_EQ(UUII::CUUIWinThread::existingInstance(), nullptr);
}
