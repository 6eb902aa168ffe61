// The emulator's traces before any trace controller exists: kept by the trace channel when their
// level is enabled, and written once, marked as the start-up's, when the controller knows where
// its records go; with a controller a line is written at once.
#include "emulator/PFE/PFETrace.h"

#include "framework/testsupport/TraceCapture.h"
#include "messaging/TCS/CConsoleTraceController.h"
#include "messaging/TCSI/CStartupTraceBuffer.h"
#include "messaging/TCSI/ITraceController.h"
#include "messaging/TCSI/TraceLevels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PfeTrace, LinesTracedBeforeTheTraceControllerAreWrittenMarkedOnceItKnowsItsOutput)
{
    ASSERT_EQ(TCSI::getTraceController(), nullptr);
    PFE::g_trace.line(TCSI::kTraceInfo, "loaded");
    PFE::g_trace.line(TCSI::kTraceError, "refused");

    kvdtest::TraceCapture capture;
    TCS::CConsoleTraceController controller;
    TCSI::setTraceController(&controller);
    TCSI::CStartupTraceBuffer::instance().release(controller, PFE::g_trace);
    EXPECT_EQ(capture.lines(), std::vector<std::string>{"PFE/Error/Default> start-up: refused"})
        << "the Info line is below the channel's level Warning";

    capture.take();
    TCSI::CStartupTraceBuffer::instance().release(controller, PFE::g_trace);
    PFE::g_trace.line(TCSI::kTraceError, "now");
    TCSI::setTraceController(nullptr);
    EXPECT_EQ(capture.lines(), std::vector<std::string>{"PFE/Error/Default> now"});
}

} // namespace
