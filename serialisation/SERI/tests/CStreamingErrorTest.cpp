// The streaming error reports: the default trace lines, installed handlers, and the checks on
// installing them.
#include "serialisation/SERI/CStreamingError.h"

#include "framework/testsupport/TraceCapture.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/SeriTrace.h"
#include "serialisation/SERI/tests/SeriTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using SERI::CStreamingError;

TEST(CStreamingError, DefaultReportIsOneWarningLinePerKindWithAndWithoutContext)
{
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    // Without a context the line starts directly with the kind of error. With one, the context and
    // " : " come first.
    CStreamingError::reportReadWriteError(517, nullptr);
    CStreamingError::reportReadWriteError(12, "CLeaf");
    CStreamingError::reportBadFormat(0, nullptr);
    // The position is signed and is printed as given, so -1 appears unchanged.
    CStreamingError::reportBadFormat(-1, "Value");
    EXPECT_EQ(trace.lines(), (std::vector<std::string>{
                                 "SERI/Warning/Default> ReadWrite Error during streaming at position 517",
                                 "SERI/Warning/Default> CLeaf : ReadWrite Error during streaming at position 12",
                                 "SERI/Warning/Default> BadFormat Error during streaming at position 0",
                                 "SERI/Warning/Default> Value : BadFormat Error during streaming at position -1",
                             }));
}

TEST(CStreamingError, WithTheWarningLevelOffADefaultReportHasNoEffect)
{
    // The level belongs to a trace object shared by the whole process. It must be reset at the
    // end, or the warnings expected by other tests would be missing.
    SERI::g_trace.setLevel(TCSI::kTraceError);
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    CStreamingError::reportReadWriteError(517, nullptr);
    CStreamingError::reportBadFormat(3, "x");
    EXPECT_TRUE(trace.lines().empty());
    SERI::g_trace.resetLevel();
}

// The defaulted comparison lets whole vectors of reports be compared in one expectation, which
// also checks their order.
struct Report {
    std::string kind;
    std::int32_t position;
    std::string context;
    bool operator==(const Report&) const = default;
};
// The handlers below are lambdas without captures, so they can reach their results only through an
// object with static storage.
std::vector<Report> g_reports;

TEST(CStreamingError, InstalledHandlersTakeTheirKindOfReportInsteadOfTheTrace)
{
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    CStreamingError::setBadFormatHandler([](std::int32_t position, const char* context) {
        // A null context reaches the handler as null. It is replaced by the text "null" because a
        // std::string must not be built from a null pointer.
        g_reports.push_back({"format", position, context ? context : "null"});
    });
    CStreamingError::reportBadFormat(4, "A");
    CStreamingError::reportReadWriteError(5, nullptr); // no handler of its kind: still the trace
    CStreamingError::setReadWriteHandler([](std::int32_t position, const char* context) {
        g_reports.push_back({"io", position, context ? context : "null"});
    });
    CStreamingError::reportReadWriteError(6, nullptr);
    CStreamingError::reportBadFormat(7, nullptr);

    // Position 5 is absent here and is the one line in the trace: it was reported before a handler
    // of its kind was installed. Installing the second handler leaves the first in force, as
    // position 7 shows.
    EXPECT_EQ(g_reports, (std::vector<Report>{{"format", 4, "A"}, {"io", 6, "null"}, {"format", 7, "null"}}));
    EXPECT_EQ(trace.lines(),
              std::vector<std::string>{"SERI/Warning/Default> ReadWrite Error during streaming at position 5"});
}

void ignore(std::int32_t, const char*) {}

TEST(CStreamingErrorDeathTest, InstallingNullOrASecondHandlerStopsTheProgram)
{
    const auto stops = ::testing::ExitedWithCode(TCSI::kAssertionExitCode);
    // The null cases come first, while no handler is installed, so the check for a second handler
    // cannot be what stops the program. The number after the file name in each pattern tells the
    // two checks apart.
    EXPECT_EXIT(CStreamingError::setBadFormatHandler(nullptr), stops, "CStreamingError\\.cpp:96");
    EXPECT_EXIT(CStreamingError::setReadWriteHandler(nullptr), stops, "CStreamingError\\.cpp:107");
    // These two calls run in the test itself, outside EXPECT_EXIT, so both handlers are in place
    // when the statements below try to install another.
    CStreamingError::setBadFormatHandler(&ignore);
    CStreamingError::setReadWriteHandler(&ignore);
    EXPECT_EXIT(CStreamingError::setBadFormatHandler(&ignore), stops, "CStreamingError\\.cpp:93");
    EXPECT_EXIT(CStreamingError::setReadWriteHandler(&ignore), stops, "CStreamingError\\.cpp:104");
}

} // namespace
