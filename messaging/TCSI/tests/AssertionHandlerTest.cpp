/*
 * Checks that a failed assertion prints its position, informs the installed trace controller and
 * ends the process with status 3. Since the handler never returns, each failing call runs inside
 * EXPECT_EXIT, in a child process whose exit status and error stream the parent compares.
 * Controllers are installed only inside those statements, so the parent's global pointer stays
 * untouched and one test doesn't affect the next.
 */
#include "messaging/TCSI/assertionFailed.h"
#include "messaging/TCSI/ITraceController.h"

#include "framework/statecharts/FwOsServiceFactory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

using ::testing::ExitedWithCode;

namespace {

TEST(AssertionHandler, ReportsPathAndLineAndExitsWithCode3)
{
    // The anchors ^ and $ make the report the whole output: with no controller installed, nothing
    // may come before or after it.
    EXPECT_EXIT(TCSI::assertionFailed("framework/XYZ/CThing.cpp", 42), ExitedWithCode(3),
                "^Assertion failed! \\(framework/XYZ/CThing\\.cpp:42\\)\n$");
    EXPECT_EXIT(TCSI::assertionFailed("a.cpp", -1), ExitedWithCode(3), "Assertion failed! \\(a\\.cpp:-1\\)");
}

int g_evaluations = 0;
bool countedTrue()
{
    ++g_evaluations;
    return true;
}

TEST(AssertionHandler, MacrosReportTheirPosition)
{
    TCSI_ASSERT(countedTrue());
    TCSI_ASSERT_AT(countedTrue(), 10);
    EXPECT_EQ(g_evaluations, 2) << "a passing check evaluates its condition once and returns";

    // Must stay on the line directly above the check, because the expected number is this line
    // plus one.
    const int line = __LINE__ + 1;
    EXPECT_EXIT(TCSI_ASSERT(1 + 1 == 3), ExitedWithCode(3),
                "Assertion failed! \\(.*AssertionHandlerTest\\.cpp:" + std::to_string(line) + "\\)");
    // The documented line replaces the compiled one; the path stays this file's.
    EXPECT_EXIT(TCSI_ASSERT_AT(false, 373), ExitedWithCode(3),
                "Assertion failed! \\(.*AssertionHandlerTest\\.cpp:373\\)");
}

// The controller writes what it was given, and whether the thread id is that of the failing
// thread, so that the parent can read it from the child's error stream.
std::uint32_t g_failingThread = 0;
// Stands in for the real controller: only onAssertionFailed does anything, and the writers it
// hands out are empty handles.
class ReportingController : public TCSI::ITraceController {
public:
    void drain() override {}
    void logSnapshot(std::vector<TCSI::CLogEntry>&) override {}
    TCSI::CWriterHandle createLogToFileWriter(const char*) override { return {}; }
    TCSI::CWriterHandle createLogWriter() override { return {}; }
    TCSI::CWriterHandle createTraceWriter() override { return {}; }
    void getTime(std::int32_t& seconds, std::int32_t& milliseconds) const override { seconds = milliseconds = 0; }
    bool isLogToFileEnabled() const override { return false; }
    bool isConnected() const override { return false; }
    void onAssertionFailed(std::uint32_t threadId, const char* sourcePath, std::int32_t line) override
    {
        // The comparison happens in the child, where g_failingThread was set, so the parent needs
        // only the word "failing" or "other" and not the id itself.
        std::fprintf(stderr, "reporter: %s thread, %s:%d\n", threadId == g_failingThread ? "failing" : "other",
                     sourcePath, static_cast<int>(line));
        // The handler ends the process with std::_Exit right after this call, which is not
        // required to flush streams.
        std::fflush(stderr);
    }
    void waitForCompletion() override {}
};
ReportingController g_controller;

// The pattern fixes the order as well as the content: the handler's own line comes first, the
// controller's second, and nothing follows.
TEST(AssertionHandler, InstalledTraceControllerGetsThreadPathAndLineBeforeTheEnd)
{
    EXPECT_EXIT(
        {
            TCSI::setTraceController(&g_controller);
            g_failingThread = FwOsServiceFactory::instance().getCurrentThreadId();
            TCSI::assertionFailed("messaging/TCS/CTraceController.cpp", 123);
        },
        ExitedWithCode(3),
        "Assertion failed! \\(messaging/TCS/CTraceController\\.cpp:123\\)\n"
        "reporter: failing thread, messaging/TCS/CTraceController\\.cpp:123\n$");
}

// Setting g_failingThread to kUnknownThreadId makes the reporter print "failing" only if the
// callback passes exactly that id. The callback takes the line before the path, the reverse of
// assertionFailed.
TEST(AssertionHandler, TheServicesCallbackReportsWithTheUnknownThreadId)
{
    EXPECT_EXIT(
        {
            TCSI::setTraceController(&g_controller);
            g_failingThread = TCSI::kUnknownThreadId;
            TCSI::onOsAssertion(55, "framework/OSSWin32/COSServiceMGR.cpp");
        },
        ExitedWithCode(3),
        "Assertion failed! \\(framework/OSSWin32/COSServiceMGR\\.cpp:55\\)\n"
        "reporter: failing thread, framework/OSSWin32/COSServiceMGR\\.cpp:55\n$");
}

TEST(AssertionHandler, TraceControllerGetsTheIdOfAFailingWorkerThread)
{
    EXPECT_EXIT(
        {
            TCSI::setTraceController(&g_controller);
            std::thread worker([] {
                // Stored by the worker itself before it fails; if the handler passed the main
                // thread's id instead, the reporter would print "other" and the pattern would not
                // match.
                g_failingThread = FwOsServiceFactory::instance().getCurrentThreadId();
                TCSI::assertionFailed("worker.cpp", 7);
            });
            worker.join(); // never returns: the worker ends the process
        },
        ExitedWithCode(3), "reporter: failing thread, worker\\.cpp:7");
}

} // namespace
