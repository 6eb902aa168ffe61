// The records written before the trace controller exists reach the controller's output once it
// knows it: the console when it gives up on the monitor, the trace port and the console when a
// monitor connects first; marked as the start-up's, and only once however often the connection
// comes and goes.
#include "messaging/TCS/tests/TcsTestSupport.h"

#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/TCSI/CTraceObservable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using State = TCS::CTraceController::State;

constexpr const char* kEarlyText = "traced before the controller";

class ControllerStartupTraces : public tcstest::ControllerFixture {
protected:
    std::size_t consoleLines(const kvdtest::TraceCapture& capture) const
    {
        const std::vector<std::string> lines = capture.lines();
        const std::string line = std::string("TCSTEST_EARLY/Error/Default> start-up: ") + kEarlyText;
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
    }
    // The records of the early observable among the messages the trace port has sent.
    std::vector<tcstest::Record> portRecords()
    {
        std::vector<tcstest::Record> records;
        for (const std::string& message : tracePort->takeSentMessages()) {
            tcstest::Record record = tcstest::decodeRecord(message);
            if (record.id == early.getId()) {
                records.push_back(record);
            }
        }
        return records;
    }

    TCSI::CTraceObservable early{"TCSTEST_EARLY"};
};

TEST_F(ControllerStartupTraces, GoToTheConsoleOnceTheControllerGivesUpOnTheMonitor)
{
    early.line(TCSI::kTraceError, kEarlyText);
    kvdtest::TraceCapture capture;
    startController();
    advanceMs(1990);
    EXPECT_EQ(consoleLines(capture), 0u) << "while it waits for a monitor the controller does not know its output";
    advanceMs(20);
    ASSERT_EQ(controller->getState(), State::Disconnected);
    EXPECT_EQ(consoleLines(capture), 1u) << capture.text();

    monitorSends({TCS::kCommandResetLevels});
    ASSERT_EQ(controller->getState(), State::Connected);
    EXPECT_TRUE(portRecords().empty()) << "written once";
    monitorPort->failConnection();
    settle();
    ASSERT_EQ(controller->getState(), State::Disconnected);
    EXPECT_EQ(consoleLines(capture), 1u) << "written once";
}

TEST_F(ControllerStartupTraces, GoToTheMonitorOnBehalfOfTheirThreadAndToTheConsoleWhenItConnectsFirst)
{
    early.line(TCSI::kTraceError, kEarlyText);
    kvdtest::TraceCapture capture;
    startController();
    monitorSends({TCS::kCommandResetLevels});
    ASSERT_EQ(controller->getState(), State::Connected);
    const std::vector<tcstest::Record> records = portRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, static_cast<unsigned>(TCSI::kTraceError));
    EXPECT_EQ(records[0].threadId, FwOsServiceFactory::instance().getCurrentThreadId());
    EXPECT_EQ(records[0].text(), std::string("start-up: ") + kEarlyText);
    EXPECT_TRUE(records[0].ended);
    EXPECT_EQ(consoleLines(capture), 1u) << "the console keeps its lines\n" << capture.text();

    monitorPort->failConnection();
    settle();
    monitorSends({TCS::kCommandResetLevels});
    ASSERT_EQ(controller->getState(), State::Connected);
    EXPECT_TRUE(portRecords().empty()) << "written once";
    EXPECT_EQ(consoleLines(capture), 1u) << "written once";
}

} // namespace
