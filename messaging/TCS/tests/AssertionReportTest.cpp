// A failed check with the trace controller installed: the log file gets the record at once, and
// a connected monitor gets answer 5 with the thread, the path and the line before the process
// ends. Each scenario runs in a child process, which the handler ends.
#include "messaging/TCS/tests/TcsTestSupport.h"

#include "messaging/TCSI/CLogEntry.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using State = TCS::CTraceController::State;

std::uint32_t g_failingThread = 0;
constexpr std::uint32_t CTraceControllerWaitTicks = TCS::kMonitorWaitMs / 10 + 1;

// Shows every answer 5 that leaves on the monitor port on the error stream, for the parent.
class ShowingMonitorCB : public TCS::CMonitorCB {
public:
    void onSent() override
    {
        for (const std::string& message : port->takeSentMessages()) {
            tcstest::MessageReader reader(message);
            if (reader.u32() != TCS::kAnswerAssertion) {
                continue;
            }
            std::uint32_t threadId = reader.u32();
            std::string path = reader.str();
            std::int32_t line = reader.i32();
            std::fprintf(stderr, "monitor: 5 %s %s %d\n", threadId == g_failingThread ? "failing" : "other",
                         path.c_str(), static_cast<int>(line));
            std::fflush(stderr);
        }
        CMonitorCB::onSent();
    }
    SPDS::CInProcessPort* port = nullptr;
};

// In the child: the framework, the controller with its ports, connected to a monitor or given
// up on it, then the failing check.
void failWithController(bool connected)
{
    static FwManualTickTimerFactory ticks;
    MSGI::CMyTimerFactory::install(&ticks);
    FWK::init(0, nullptr, 10, 100, true);
    FWK::start(true);
    static bustest::WinThreadHolder holder;
    THMI::IWinThread::setInstance(&holder);
    THM::CThreadMGR::createInstance();
    static bustest::Owner owner("TCS", 30);
    THM::CThreadMGR::instance()->registerThreadOwner(&owner);
    static TCS::CTraceCB traceCB;
    static ShowingMonitorCB monitorCB;
    auto* controller = new TCS::CTraceController(owner.getThread());
    traceCB.setController(controller);
    monitorCB.setController(controller);
    auto* tracePort = new SPDS::CInProcessPort(TCS::kTracePortNumber, &traceCB);
    monitorCB.port = new SPDS::CInProcessPort(TCS::kMonitorPortNumber, &monitorCB);
    controller->setPorts(tracePort, monitorCB.port);
    TCSI::setTraceController(controller);
    controller->startBehavior();
    if (connected) {
        monitorCB.port->pushReceived(tcstest::command({TCS::kCommandResetLevels}));
        kvdtest::waitUntil([&] { return controller->getState() == State::Connected; });
    } else {
        ticks.tick(CTraceControllerWaitTicks);
        kvdtest::waitUntil([&] { return controller->getState() == State::Disconnected; });
    }
    g_failingThread = FwOsServiceFactory::instance().getCurrentThreadId();
    TCSI::assertionFailed("messaging/XYZ/CThing.cpp", 77);
}

std::vector<TCSI::CLogEntry> logOf(const tcstest::MachineRoot& root)
{
    std::vector<TCSI::CLogEntry> entries;
    TCS::CLogController::decodeRecords(root.read(TCS::CLogController::kLogFileName), TCS::CTraceLevelControl(),
                                       entries);
    return tcstest::tcsEntriesOf(entries);
}

TEST(AssertionReport, AConnectedMonitorGetsAnswerFiveAndTheLogTheRecord)
{
    tcstest::MachineRoot root;
    EXPECT_EXIT(failWithController(true), ::testing::ExitedWithCode(TCSI::kAssertionExitCode),
                "^Assertion failed! \\(messaging/XYZ/CThing\\.cpp:77\\)\n"
                "monitor: 5 failing messaging/XYZ/CThing\\.cpp 77\n$");
    std::vector<TCSI::CLogEntry> entries = logOf(root);
    ASSERT_EQ(entries.size(), 2u) << "the sync record of the start, then the report";
    EXPECT_TRUE(tcstest::isStamped(entries[1].getText(), "Assertion failed! (messaging/XYZ/CThing.cpp:77)"))
        << entries[1].getText();
    EXPECT_EQ(entries[1].getLevel(), TCSI::kTraceFatalError);
    EXPECT_EQ(entries[1].getObservableName(), "TCS");
}

TEST(AssertionReport, WithoutAMonitorOnlyTheLogGetsTheRecord)
{
    tcstest::MachineRoot root;
    EXPECT_EXIT(failWithController(false), ::testing::ExitedWithCode(TCSI::kAssertionExitCode),
                "^Assertion failed! \\(messaging/XYZ/CThing\\.cpp:77\\)\n$");
    std::vector<TCSI::CLogEntry> entries = logOf(root);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(tcstest::isStamped(entries[1].getText(), "Assertion failed! (messaging/XYZ/CThing.cpp:77)"))
        << entries[1].getText();
}

} // namespace
