// The machine's heap on the real program with its window (SDL's offscreen driver, as on a desktop):
// ten rounds of every run mode, then a 4 MiB file stored and loaded on the data exchange and a
// 4 MiB design of 1.4 million stitches handed to Embroidery and read whole, with no low-memory notice
// on the way and the machine still answering on the link. The counted heap is read as a PC reads it, from the trace monitor.
#include "app/tests/AppTestSupport.h"
#include "app/tests/CountedHeap.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/StitchOutExchange.h"
#include "app/tests/TemporaryFolder.h"
#include "host_link/testsupport/PcDataExchange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using apptest::RunningProgram;

constexpr std::uint8_t kDataExchangePort = 4;
constexpr std::size_t kTransferBytes = 4 * 1024 * 1024;
// A DST design file of 4 MiB: its 1.4 million stitches become as many coordinates of 12 bytes,
// about 17 MB, which the heap holds below its notice beside everything Embroidery shows.
constexpr std::size_t kDesignBytes = 4 * 1024 * 1024;

struct Mode {
    const char* run;
    const char* sub;
};
// One round: every run mode a user reaches, back to Sewing between them.
constexpr Mode kRound[] = {{"Setup", "Default"},  {"Sewing", "Default"}, {"Embroidery", "Default"},
                           {"Sewing", "Default"}, {"Service", "Idle"},   {"Sewing", "Default"}};

std::string randomBytes(std::size_t count)
{
    std::mt19937 random(7);
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xFF);
    }
    return bytes;
}

// The machine's reply to the request, its notifications acknowledged on the way.
std::optional<pclink::AdxMessage> exchange(pclink::PcLinkClient& pc, const std::string& name,
                                           const pclink::AdxItems& items, const std::string& object = {})
{
    if (!pc.send(kDataExchangePort, pclink::adxFrame(pclink::adxMessage(name, items), object))) {
        return std::nullopt;
    }
    for (int frames = 0; frames < 50; ++frames) {
        const std::optional<std::string> frame = pc.receive(kDataExchangePort, 120s);
        if (!frame.has_value()) {
            return std::nullopt;
        }
        std::optional<pclink::AdxMessage> message = pclink::decodeAdxFrame(*frame);
        if (message.has_value() && pclink::isAdxNotification(message->name)) {
            pc.send(kDataExchangePort, pclink::adxAcknowledgement());
            continue;
        }
        return message;
    }
    return std::nullopt;
}

// The counted heap once it has stopped changing: four readings a quarter of a second apart within
// 64 KiB of one another, within a minute.
std::optional<std::uint32_t> settledHeapKb(pclink::PcLinkClient& pc)
{
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    std::vector<std::uint32_t> recent;
    while (std::chrono::steady_clock::now() < deadline) {
        const std::optional<std::uint32_t> kb = apptest::countedHeapKb(pc);
        if (!kb.has_value()) {
            return std::nullopt;
        }
        recent.push_back(*kb);
        if (recent.size() > 4) {
            recent.erase(recent.begin());
        }
        const auto [low, high] = std::minmax_element(recent.begin(), recent.end());
        if (recent.size() == 4 && *high - *low <= 64) {
            return *high;
        }
        std::this_thread::sleep_for(250ms);
    }
    return std::nullopt;
}

bool noMemoryNotice(const std::string& output)
{
    return output.find("KVD_LowMemory") == std::string::npos && output.find("KVD_OutOfMemory") == std::string::npos &&
           output.find("Fatal Error") == std::string::npos;
}

TEST(HeapBudgetEndToEnd, TenRoundsOfModesThenFourMebibyteTransfersAndDesignStayBelowTheNotice)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    RunningProgram program(root, {"--monitor-wait", "0", "--welcome-wait", "0"}, {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_TRUE(program.start()) << program.output();

    std::vector<std::uint32_t> afterRound;
    for (int round = 0; round < 10; ++round) {
        for (const Mode& mode : kRound) {
            ASSERT_TRUE(program.scriptSucceeds(apptest::changeRunMode(mode.run, mode.sub)))
                << "round " << round + 1 << ": " << mode.run << "\n"
                << program.output();
        }
        const std::optional<std::uint32_t> kb = apptest::countedHeapKb(program.pc);
        ASSERT_TRUE(kb.has_value()) << program.output();
        afterRound.push_back(*kb);
        ASSERT_TRUE(noMemoryNotice(program.output())) << "round " << round + 1 << "\n" << program.output();
    }
    // What a run mode builds is released when it ends or built once and kept: the rounds after the
    // first hold no more than half a megabyte more than the first left.
    EXPECT_LE(afterRound.back(), afterRound.front() + 512) << afterRound.front() << " KiB after the first round";
    std::string rounds;
    for (const std::uint32_t kb : afterRound) {
        rounds += " " + std::to_string(kb);
    }
    RecordProperty("counted_heap_kib_after_each_round", rounds);
    std::fprintf(stderr, "counted heap after each round, KiB:%s\n", rounds.c_str());

    const std::string file = randomBytes(kTransferBytes);
    const std::optional<pclink::AdxMessage> stored =
        exchange(program.pc, "StoreFile", {{"Path", "EBY_PC_CARD/BIG.EXP"}}, file);
    ASSERT_TRUE(stored.has_value()) << program.output();
    EXPECT_EQ(stored->value("Result"), std::optional<std::string>("true")) << program.output();
    const std::optional<pclink::AdxMessage> loaded =
        exchange(program.pc, "LoadFile", {{"Path", "EBY_PC_CARD/BIG.EXP"}});
    ASSERT_TRUE(loaded.has_value()) << program.output();
    EXPECT_EQ(loaded->name, "LoadResult");
    EXPECT_TRUE(loaded->object == file) << loaded->object.size() << " bytes of " << file.size();

    ASSERT_TRUE(program.scriptSucceeds(apptest::changeRunMode("Embroidery"))) << program.output();
    ASSERT_TRUE(program.waitForOutputAfter("******** Entering Embroidery", "UIC->doStart()", 60s)) << program.output();
    const std::optional<std::uint32_t> beforeDesign = apptest::countedHeapKb(program.pc);
    ASSERT_TRUE(beforeDesign.has_value()) << program.output();
    const int stitches = static_cast<int>((kDesignBytes - 515) / 3);
    const std::optional<pclink::AdxMessage> design = apptest::stitchOutDesign(
        program.pc, kDataExchangePort, "EBY_PC_CARD/big.dst", apptest::straightStitchDst(stitches));
    ASSERT_TRUE(design.has_value()) << program.output();
    // The machine answers before it reads the design: the heap is read until it has stopped
    // changing for a second, and it holds the design's stitches (a design read as empty, or cut
    // short by a memory notice, holds far less).
    const std::optional<std::uint32_t> withDesign = settledHeapKb(program.pc);
    ASSERT_TRUE(withDesign.has_value()) << program.output();
    EXPECT_GE(*withDesign, *beforeDesign + static_cast<std::uint32_t>(stitches) * 8 / 1024)
        << *beforeDesign << " KiB before the design\n"
        << program.output();
    std::fprintf(stderr, "counted heap before the design %u KiB, with it %u KiB\n", *beforeDesign, *withDesign);

    EXPECT_TRUE(noMemoryNotice(program.output())) << program.output();
    // Still answering on the link: the echo and the script interpreter. (The design waits for an
    // embroidery module to stitch it out, which no one plays here.)
    ASSERT_TRUE(program.pc.sendEcho());
    EXPECT_EQ(program.pc.receive(pclink::kControlType), pclink::encodeValues({4})) << program.output();
    program.expectNextScriptRuns();
    program.expectOrderlyEnd();
}

} // namespace
