// The emulated embroidery module of the current generation, driven as the machine drives it: one
// write per command, the answers read back from the line. What the module reports follows the
// items of its sub-expressions; the report of a finished move follows five emulator ticks later.
#include "emulator/PFE/tests/EmbroideryModuleTestSupport.h"

#include "emulator/PFE/CEmbroideryModuleKXOutputPoint.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

using embtest::bytes;
using embtest::kAck;
using embtest::Line;
using embtest::xorOf;
using pfetest::inputItem;
using pfetest::node;
using pfetest::pointAttrs;

constexpr const char* kKxPoint = "uartEmbroideryModule";

std::string kxModule(double efControl, double hoopType, const std::string& leaveOut = "")
{
    std::string inputs;
    for (const auto& [key, value] :
         {std::pair<std::string, double>{"Connected", 1.0}, {"EFControl", efControl}, {"HoopType", hoopType}}) {
        if (key != leaveOut) {
            inputs += inputItem(key, value, "KX" + key);
        }
    }
    return node("KX", "EmbroideryModuleKXOutputPoint", pointAttrs(kKxPoint, 0, 255), inputs);
}

// The report of a move: the letter, the position, the zero bytes and the checksum over all but
// the last byte before it.
std::string moveReport(char letter, const std::string& position, int zeros)
{
    std::string report = letter + position + std::string(zeros, '\0');
    return report + xorOf(report.substr(0, report.size() - 1));
}

class EmbroideryModuleKX : public embtest::ModuleNetwork {};

TEST_F(EmbroideryModuleKX, AnswersEachCommandOfItsSet)
{
    ASSERT_TRUE(load(kxModule(1.0, 14.0)));
    Line line(kKxPoint);
    struct Case {
        std::string command;
        std::string reply;
    };
    const std::string firmware = "i210503";
    const Case cases[] = {
        {"C", kAck + bytes({'c', 0, 0})},
        // 1671, 2000
        {"V", bytes({'v', 0x06, 0x87, 'v' ^ 0x06})},
        {"W", bytes({'w', 0x07, 0xD0, 'w' ^ 0x07})},
        {"D" + bytes({0x12, 0x34, 0x56, 0x78}), kAck},
        {"V", bytes({'v', 0x12, 0x34, 'v' ^ 0x12})},
        {"W", bytes({'w', 0x56, 0x78, 'w' ^ 0x56})},
        {"H", kAck + bytes({'h', 0, 0})},
        {"V", bytes({'v', 0x06, 0x87, 'v' ^ 0x06})},
        {"M" + bytes({0xFF, 0xFE, 0x00, 0x01, 0x99}), kAck},
        {"W", bytes({'w', 0x00, 0x01, 'w' ^ 0x00})},
        {"F", bytes({'f', 14})},
        {"G", bytes({'g', 0, 0, 0, 0, 0})},
        {"I", firmware + xorOf(firmware)},
        {"L" + bytes({1}), kAck + "l" + bytes({1}) + "0312kx7a4e" + xorOf("0312kx7a4e")},
        {"L" + bytes({2}), kAck + "l" + bytes({2}) + "0312kx7a" + xorOf("0312kx7a")},
        {"L" + bytes({3}), kAck + "l" + bytes({3}) + "2019.04.16" + xorOf("2019.04.16")},
        {"L" + bytes({4}), kAck + "l" + bytes({4}) + "0312kx7a4e90bd" + xorOf("0312kx7a4e90bd")},
        {"L" + bytes({5}), kAck + "l" + bytes({5}) + "03.12" + xorOf("03.12")},
        {"L" + bytes({6}), kAck + "l" + bytes({6, 0, 0, 0})},
        {"L" + bytes({7}), kAck + "l" + bytes({7, 0, 0, 0})},
        {"L" + bytes({8}), kAck + "l" + bytes({8}) + "0312kx7a" + xorOf("0312kx7a")},
        {"L" + bytes({9}), kAck + "l" + bytes({9, 0, 0, 0})},
        {"L" + bytes({10}), kAck + "l" + bytes({10, 0, 0, 0})},
        {"P", kAck + bytes({'p', 0, 0})},
        {"S", bytes({'s', 0x06, 'G'})},
        {"U1X", kAck + bytes({'u', 0, 0})},
        {"U1Y", kAck + bytes({'u', 0, 0})},
        {"U5X", kAck},
        {"U5Y", kAck},
        {"U5s", kAck},
        {"X", kAck},
        {"Y", kAck},
        {"Z", kAck},
        // Letters the module does not know get no answer, as on the real line.
        {"B", ""},
        {"v", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.command));
        EXPECT_EQ(testing::PrintToString(line.exchange(c.command)), testing::PrintToString(c.reply));
    }
    ticks(10);
    EXPECT_EQ(line.drain(), "") << "no move is reported while EFControl is non-zero";
    EXPECT_EQ(traces().find("ignored"), std::string::npos);
}

TEST_F(EmbroideryModuleKX, ReportsAFinishedMoveFiveTicksLater)
{
    ASSERT_TRUE(load(kxModule(0.0, 0.0)));
    Line line(kKxPoint);
    EXPECT_EQ(line.exchange("D" + bytes({1, 2, 3, 4})), kAck);
    ticks(4);
    EXPECT_EQ(line.drain(), "") << "40 ms after the move";
    ticks(1);
    const std::string report = bytes({'d', 1, 2, 3, 4, 0, 0, 'd' ^ 1 ^ 2 ^ 3 ^ 4});
    EXPECT_EQ(line.drain(), report);
    EXPECT_EQ(report, moveReport('d', bytes({1, 2, 3, 4}), 2));
    EXPECT_EQ(line.exchange("V"), bytes({'v', 0x01, 0x02, 'v' ^ 0x01}));
    ticks(20);
    EXPECT_EQ(line.drain(), "") << "one report per move";

    EXPECT_EQ(line.exchange("M" + bytes({0x10, 0x20, 0x30, 0x40})), kAck);
    ticks(5);
    EXPECT_EQ(line.drain(), moveReport('m', bytes({0x10, 0x20, 0x30, 0x40}), 3));

    // A move missing its last position byte moves as if it were 0.
    for (const char letter : {'D', 'M'}) {
        SCOPED_TRACE(letter);
        EXPECT_EQ(line.exchange(letter + bytes({0x0A, 0x0B, 0x0C})), kAck);
        EXPECT_EQ(line.exchange("W"), bytes({'w', 0x0C, 0x00, 'w' ^ 0x0C}));
        ticks(5);
        const char report = static_cast<char>(letter - 'A' + 'a');
        EXPECT_EQ(line.drain(), moveReport(report, bytes({0x0A, 0x0B, 0x0C, 0x00}), letter == 'M' ? 3 : 2));
    }
    EXPECT_EQ(traces().find("ignored"), std::string::npos);
}

TEST_F(EmbroideryModuleKX, AReadWaitingForTheReportCompletesWhenItComes)
{
    ASSERT_TRUE(load(kxModule(0.0, 0.0)));
    Line line(kKxPoint);
    EXPECT_EQ(line.exchange("D" + bytes({0, 9, 0, 8})), kAck);
    const int before = line.received;
    char report[8] = {};
    EXPECT_EQ(line.device().getStreamReader()->read(report, sizeof report), 0u);
    ticks(5);
    EXPECT_EQ(line.received, before + 1);
    EXPECT_EQ(std::string(report, sizeof report), moveReport('d', bytes({0, 9, 0, 8}), 2));
}

TEST_F(EmbroideryModuleKX, EFControlHoldsTheReportAndEveryLaterChangeSendsItAgain)
{
    ASSERT_TRUE(load(kxModule(1.0, 5.0)));
    Line line(kKxPoint);
    EXPECT_EQ(line.exchange("D" + bytes({1, 2, 3, 4})), kAck);
    ticks(10);
    EXPECT_EQ(line.drain(), "") << "held while EFControl is 1";

    const std::string report = moveReport('d', bytes({1, 2, 3, 4}), 2);
    set("KX.EFControl", 0.0);
    ticks(4);
    EXPECT_EQ(line.drain(), "");
    ticks(1);
    EXPECT_EQ(line.drain(), report) << "released by EFControl 0";

    set("KX.HoopType", 9.0);
    ticks(5);
    EXPECT_EQ(line.drain(), report) << "sent again after the hoop changed";

    set("KX.EFControl", 1.0);
    set("KX.HoopType", 5.0);
    ticks(10);
    EXPECT_EQ(line.drain(), "") << "held again";
}

TEST_F(EmbroideryModuleKX, ReportsOnlyTheHoopCodesItKnows)
{
    ASSERT_TRUE(load(kxModule(1.0, 0.0)));
    Line line(kKxPoint);
    const struct {
        double hoopType;
        int code;
    } cases[] = {{12, 0},  {14, 0x0E}, {5, 5}, {7, 7}, {9, 9},  {10, 10},  {11, 11}, {13, 13},
                 {15, 15}, {0, 0},     {1, 0}, {6, 0}, {16, 0}, {14.5, 0}, {-5, 0},  {1e12, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hoopType);
        set("KX.HoopType", c.hoopType);
        EXPECT_EQ(line.exchange("F"), bytes({'f', c.code}));
    }
}

TEST_F(EmbroideryModuleKX, ANotConnectedModuleAnswersNothingAndReportsNothing)
{
    ASSERT_TRUE(load(kxModule(0.0, 14.0)));
    Line line(kKxPoint);
    EXPECT_EQ(line.exchange("D" + bytes({1, 2, 3, 4})), kAck);
    set("KX.Connected", 0.0);
    ticks(10);
    EXPECT_EQ(line.drain(), "") << "a module taken off does not report its move";
    for (const char* command : {"C", "F", "I", "S", "X", "U1X"}) {
        EXPECT_EQ(line.exchange(command), "") << command;
    }
    EXPECT_EQ(line.exchange("D" + bytes({5, 6, 7, 8})), "");
    EXPECT_EQ(line.exchange("V"), "");

    set("KX.Connected", 1.0);
    EXPECT_EQ(line.exchange("V"), bytes({'v', 1, 2, 'v' ^ 1})) << "the ignored move did not move it";
    ticks(5);
    EXPECT_EQ(line.drain(), moveReport('d', bytes({1, 2, 3, 4}), 2)) << "connecting it recomputes the node";
}

TEST_F(EmbroideryModuleKX, ClosingThePointDropsAReportNotYetSent)
{
    ASSERT_TRUE(load(kxModule(0.0, 0.0)));
    Line line(kKxPoint);
    EXPECT_EQ(line.exchange("D" + bytes({1, 2, 3, 4})), kAck);
    EXPECT_TRUE(line.device().close());
    ticks(10);
    EXPECT_EQ(line.drain(), "");
}

// Malformed and unknown commands are outside input: no answer, no stop, and the module answers
// the next command as before.
TEST_F(EmbroideryModuleKX, IgnoresMalformedCommandsWithAWarning)
{
    ASSERT_TRUE(load(kxModule(0.0, 14.0)));
    Line line(kKxPoint);
    struct Case {
        std::string command;
        bool traced;
    };
    const Case cases[] = {
        {"", false},
        {"D", true},
        {"D" + bytes({1, 2}), true},
        {"M" + bytes({1}), true},
        {"M" + bytes({1, 2}), true},
        {"L", true},
        {"L" + bytes({0}), true},
        {"L" + bytes({11}), true},
        {"L" + bytes({0xFF}), true},
        {"U", true},
        {"U1", true},
        {"U1XX", true},
        {"U9X", true},
        {"U5x", true},
        {"U1Z", true},
        {std::string("U5s\0", 4), true},
        {"B", false},
        {bytes({0}), false},
        {bytes({0xFF, 0xFF}), false},
        {std::string(3000, 'L'), true},
        {std::string(4000, 'U'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.command.substr(0, 8)));
        EXPECT_EQ(line.exchange(c.command), "");
        const std::string traced = traces();
        EXPECT_EQ(traced.find("ignored") != std::string::npos, c.traced) << traced;
        EXPECT_EQ(line.exchange("X"), kAck);
    }
    ticks(10);
    EXPECT_EQ(line.drain(), "") << "no malformed move was reported";
    EXPECT_EQ(line.exchange("V"), bytes({'v', 0, 0, 'v'})) << "no malformed move moved the module";
}

// A machine that sends moves faster than the module reports them: the reports that wait are
// bounded, and those beyond the bound are dropped with a Warning.
TEST_F(EmbroideryModuleKX, KeepsABoundedNumberOfWaitingReports)
{
    ASSERT_TRUE(load(kxModule(0.0, 0.0)));
    Line line(kKxPoint);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(line.exchange("D" + bytes({0, i, 0, i})), kAck);
    }
    EXPECT_NE(traces().find("dropped"), std::string::npos);
    ticks(5);
    std::string expected;
    for (int i = 0; i < 8; ++i) {
        expected += moveReport('d', bytes({0, i, 0, i}), 2);
    }
    EXPECT_EQ(line.drain(), expected);
    ticks(10);
    EXPECT_EQ(line.drain(), "");
}

TEST_F(EmbroideryModuleKX, RefusesANetworkWithoutOneOfItsSubExpressions)
{
    for (const char* missing : {"Connected", "EFControl", "HoopType"}) {
        SCOPED_TRACE(missing);
        EXPECT_FALSE(load(kxModule(0.0, 0.0, missing)));
        EXPECT_NE(traces().find(missing), std::string::npos);
    }
}

// The machine writes on its own thread while the emulator ticks and the simulation changes the
// hoop: every answer arrives whole, in the order of the commands.
// Each tick changes the hoop and so sends one more report. The ticks keep pace with the machine's
// rounds: a machine thread held up under load while the ticks ran on unbounded would leave 512
// reports unread, which fill the reader's buffer, and the module's next answer would be dropped as
// on a full line. The ticks still run between the machine's writes and reads.
TEST_F(EmbroideryModuleKX, CommandsAndReportsOnRealThreadsArriveWhole)
{
    ASSERT_TRUE(load(kxModule(0.0, 5.0)));
    Line line(kKxPoint);
    constexpr int kRounds = 200;
    constexpr int kTicksPerRound = 4;
    std::atomic<int> roundsDone{0};
    std::string received;
    std::thread machine([&] {
        for (int i = 1; i <= kRounds; ++i) {
            line.write("D" + bytes({0, i % 100 + 1, 0, 1}));
            received += line.drain();
            line.write("F");
            received += line.drain();
            roundsDone = i;
        }
    });
    double hoop = 5.0;
    int ticked = 0;
    while (roundsDone < kRounds) {
        if (ticked >= (roundsDone + 1) * kTicksPerRound) {
            std::this_thread::yield();
            continue;
        }
        tick();
        ++ticked;
        hoop = hoop == 5.0 ? 7.0 : 5.0;
        set("KX.HoopType", hoop);
    }
    machine.join();
    ticks(5);
    received += line.drain();
    auto* reader = dynamic_cast<PFE::CUartOutputPoint::CStreamReader*>(line.device().getStreamReader());
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->getDroppedBytes(), 0u) << "the machine read every answer in time";

    int acks = 0;
    int reports = 0;
    for (std::size_t at = 0; at < received.size();) {
        const char first = received[at];
        if (first == 0x06) {
            ++acks;
            at += 1;
        } else if (first == 'f') {
            ASSERT_LT(at + 1, received.size());
            EXPECT_TRUE(received[at + 1] == 5 || received[at + 1] == 7);
            at += 2;
        } else {
            ASSERT_EQ(first, 'd') << "at " << at;
            ASSERT_LE(at + 8, received.size());
            const std::string report = received.substr(at, 8);
            EXPECT_EQ(report, moveReport('d', report.substr(1, 4), 2));
            ++reports;
            at += 8;
        }
    }
    EXPECT_EQ(acks, kRounds);
    EXPECT_GT(reports, 0);
}

} // namespace
