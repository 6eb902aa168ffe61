// A PC on the trace monitor's ports of the real program: after its first command the trace
// records of the enabled observables reach its trace port, and the console goes on showing its
// lines, also once the PC has gone, the orderly end's included.
#include "app/tests/CountedHeap.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace {

using namespace std::chrono_literals;

constexpr std::uint8_t kTracePort = 80;
constexpr std::uint8_t kScriptPort = 2;
// The interpreter's Error line for a stream on its port that holds no script.
constexpr const char* kNoScript = "CSI: a received stream holds no <CSI_Command>";

TEST(TraceMonitorEndToEnd, AfterAMonitorCommandTheConsoleKeepsItsLinesAndTheMonitorGetsThemToo)
{
    apptest::TemporaryFolder folder;
    apptest::RunningProgram program{folder / "machine", {"--trace", "SYM=Info"}};
    ASSERT_TRUE(program.start());
    // One command of the monitor (the list of the observed values) connects it. A record that the
    // link fails to deliver (a loaded host, the PC reading late) counts the monitor as gone until
    // its next command, so a round that sees no record connects it again.
    bool monitored = false;
    for (int round = 0; round < 3 && !monitored; ++round) {
        ASSERT_TRUE(apptest::countedHeapKb(program.pc).has_value()) << program.output();
        ASSERT_TRUE(program.pc.send(kScriptPort, "<root><Bad"));
        EXPECT_TRUE(program.waitForOutput(std::string("CSI/Error/Default> ") + kNoScript)) << program.output();
        for (int record = 0; record < 100 && !monitored; ++record) {
            const std::optional<std::string> message = program.pc.receive(kTracePort, 10s);
            if (!message.has_value()) {
                break;
            }
            monitored = message->find(kNoScript) != std::string::npos;
        }
    }
    EXPECT_TRUE(monitored) << "the record on the trace port";

    // The PC goes without a word to the monitor; the end's lines still reach the console.
    program.expectOrderlyEnd();
    EXPECT_NE(program.output().find("SYM/Info/Master> *********** Bye ************"), std::string::npos)
        << program.output();
}

} // namespace
