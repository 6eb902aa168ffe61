/*
 * Checks where warnings sent through one shared observable end up while trace captures begin, nest
 * and end. The installed trace controller is process-wide state, so each test that sets one itself
 * clears it again before returning. Comparisons are on exact text, so a lost, doubled or misplaced
 * line fails them.
 */
#include "framework/testsupport/TraceCapture.h"

#include "framework/OSSI/IOSServiceMGR.h"
#include "framework/OSSWin32/COSServiceMGR.h"
#include "framework/testsupport/OutputCapture.h"
#include "messaging/TCS/CConsoleTraceController.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/ITraceController.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using kvdtest::OutputCapture;
using kvdtest::TraceCapture;
using kvdtest::TraceController;

TCSI::CTraceObservable g_observable("CAPTURE");

void traceWarning(const char* text)
{
    g_observable.line(TCSI::kTraceWarning, text);
}

// Trace writers are counted objects, which need the operating-system services.
class TraceCaptureTest : public ::testing::Test {
protected:
    void SetUp() override { OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR); }
    void TearDown() override { OSSI::IOSServiceMGR::deleteInstance(); }
};

TEST_F(TraceCaptureTest, TakesTheConsoleLinesInsteadOfStandardOutputUntilItEnds)
{
    // Opened before the trace capture and outliving it, so a line that slipped past the trace
    // capture would show up here.
    OutputCapture stdoutCapture(OutputCapture::Stream::out);
    {
        TraceCapture capture(TraceController::console);
        traceWarning("one");
        std::thread other([] { traceWarning("two"); });
        // Joining before the check fixes the order: "one" was written before the thread began, and
        // "two" is complete once it has ended.
        other.join();
        EXPECT_EQ(capture.text(), "CAPTURE/Warning/Default> one\nCAPTURE/Warning/Default> two\n");
        EXPECT_EQ(capture.lines(),
                  (std::vector<std::string>{"CAPTURE/Warning/Default> one", "CAPTURE/Warning/Default> two"}));
    }
    EXPECT_EQ(stdoutCapture.text(), "") << "nothing reached standard output while captured";

    TCS::CConsoleTraceController console;
    TCSI::setTraceController(&console);
    traceWarning("three");
    // The controller is a local object, so it is uninstalled before the scope ends; otherwise the
    // global pointer would dangle.
    TCSI::setTraceController(nullptr);
    EXPECT_EQ(stdoutCapture.text(), "CAPTURE/Warning/Default> three\n") << "standard output again";
}

TEST_F(TraceCaptureTest, InstallsAConsoleControllerOnlyWhenAskedAndPutsTheOldOneBack)
{
    {
        TraceCapture capture;
        traceWarning("lost");
        EXPECT_EQ(capture.text(), "") << "no controller: records go nowhere";
    }
    TCS::CConsoleTraceController mine;
    TCSI::setTraceController(&mine);
    {
        TraceCapture capture(TraceController::console);
        EXPECT_NE(TCSI::getTraceController(), &mine);
        traceWarning("seen");
        EXPECT_EQ(capture.text(), "CAPTURE/Warning/Default> seen\n");
    }
    EXPECT_EQ(TCSI::getTraceController(), &mine);
    {
        TraceCapture capture;
        // With the default mode the test's own controller stays installed, yet its lines still go
        // to the capture.
        EXPECT_EQ(TCSI::getTraceController(), &mine);
        traceWarning("kept");
        EXPECT_EQ(capture.text(), "CAPTURE/Warning/Default> kept\n");
    }
    TCSI::setTraceController(nullptr);
}

TEST_F(TraceCaptureTest, AnInnerCaptureTakesItsLinesAndTheOuterOneGoesOnAfterIt)
{
    TraceCapture outer(TraceController::console);
    traceWarning("before");
    {
        // Installs no controller of its own: its line is produced by the console controller that
        // the outer capture installed.
        TraceCapture inner;
        traceWarning("inside");
        EXPECT_EQ(inner.text(), "CAPTURE/Warning/Default> inside\n");
    }
    traceWarning("after");
    // "inside" is missing here because lines taken by the inner capture are not passed on when it
    // ends.
    EXPECT_EQ(outer.take(), "CAPTURE/Warning/Default> before\nCAPTURE/Warning/Default> after\n");
    traceWarning("later");
    EXPECT_EQ(outer.text(), "CAPTURE/Warning/Default> later\n") << "take starts afresh";
}

} // namespace
