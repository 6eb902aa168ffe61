// The emulator's traces before any trace controller exists: kept, in their order and up to their
// bound, and written, marked as the start-up's and at the levels then enabled, once the trace
// controller has the start-up's traces written.
#include "emulator/PFE/PFETrace.h"

#include "framework/testsupport/TraceCapture.h"
#include "messaging/TCSI/ITraceController.h"
#include "messaging/TCSI/TraceLevels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PfeTrace, LinesTracedBeforeTheTraceControllerAreKeptUpToTheirBoundAndWrittenOnce)
{
    ASSERT_EQ(TCSI::getTraceController(), nullptr);
    PFE::traceLine(TCSI::kTraceInfo, "loaded");
    PFE::traceLine(TCSI::kTraceError, "refused");
    for (std::size_t line = 2; line < PFE::kMaxKeptLines + 5; ++line) {
        PFE::traceLine(TCSI::kTraceWarning, "line " + std::to_string(line));
    }
    TCSI::addStartupTraceWriter(&PFE::traceKeptLines);
    TCSI::addStartupTraceWriter(&PFE::traceKeptLines); // kept once

    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    TCSI::writeStartupTraces();
    const std::vector<std::string> lines = capture.lines();
    ASSERT_EQ(lines.size(), PFE::kMaxKeptLines) << "the Info line is below the channel's level Warning";
    EXPECT_EQ(lines.front(), "PFE/Error/Default> start-up: refused");
    EXPECT_EQ(lines[1], "PFE/Warning/Default> start-up: line 2");
    EXPECT_EQ(lines.back(), "PFE/Warning/Default> 5 more lines of the start-up were not kept");

    capture.take();
    TCSI::writeStartupTraces();
    PFE::traceLine(TCSI::kTraceError, "now");
    EXPECT_EQ(capture.lines(), std::vector<std::string>{"PFE/Error/Default> now"})
        << "written once; with a controller a line is written at once";
}

} // namespace
