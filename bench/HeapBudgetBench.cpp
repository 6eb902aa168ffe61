// The machine's counted heap (OSSI::getAllocatedBytes, read by a PC from the trace monitor's
// observed values) in the real program with its window shown (SDL's offscreen driver), on a fresh
// machine root:
//   rounds_ratio                      the heap after 20 rounds of Setup, Sewing, Embroidery,
//                                     Service, Sewing against the heap after the first (smoke: 2);
//   sewing_mb, setup_mb, service_mb   then in each run mode once more, once it has settled: what a
//                                     user who has been everywhere holds in each;
//   embroidery_mb                     in Embroidery with a design of 100 000 stitches handed over
//                                     for stitch-out.
// The goals leave 16 MB below the notice threshold (42 000 000 bytes) for transfers and designs.
#include "app/tests/CountedHeap.h"
#include "app/tests/EmulatorProcess.h"
#include "app/tests/StraightStitchDst.h"
#include "app/tests/TemporaryFolder.h"
#include "bench/BenchSupport.h"
#include "host_link/testsupport/PcDataExchange.h"
#include "host_link/testsupport/PcLinkClient.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr std::uint8_t kDataExchangePort = 4;
constexpr int kDesignStitches = 100000;

std::string script(const std::string& commands)
{
    return "<?xml version=\"1.0\"?><root><CCmdComposite><Commands>" + commands + "</Commands></CCmdComposite></root>";
}

// Asks for the run mode, again after a pause where the machine refuses it: a machine that is still
// settling the mode before (a loaded host slows its start of each sub-application) refuses a change
// as it would refuse a user's key, and the user presses the key again.
bool changeRunMode(pclink::PcLinkClient& pc, const char* run, const char* sub = "Default")
{
    const std::string command = std::string("<Element TYPE=\"CCmdMACChangeSystemMode\"><RunMode>\"") + run +
                                "\"</RunMode><SubMode>\"" + sub + "\"</SubMode></Element>";
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (attempt > 0) {
            std::this_thread::sleep_for(2s);
        }
        if (!pc.sendCsiScript(script(command))) {
            return false;
        }
        const std::optional<std::string> response = pc.receiveCsiResponse(120s);
        if (!response.has_value()) {
            return false;
        }
        if (response->find("onCmdExecuterSuccessful") != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Hands the design over for stitch-out, as a PC does, until the machine takes it (its embroidery
// control may start after the run mode's entry); notifications are acknowledged on the way.
bool stitchOut(pclink::PcLinkClient& pc, const std::string& design)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (attempt > 0) {
            std::this_thread::sleep_for(1s);
        }
        pc.send(kDataExchangePort, pclink::adxFrame(pclink::adxMessage("StoreFile", {{"Path", "EBY_PC_CARD/bench.dst"},
                                                                                     {"Action", "stitchout"}}),
                                                    design));
        for (int frames = 0; frames < 50; ++frames) {
            const std::optional<std::string> frame = pc.receive(kDataExchangePort, 30s);
            if (!frame.has_value()) {
                break;
            }
            const std::optional<pclink::AdxMessage> message = pclink::decodeAdxFrame(*frame);
            if (message.has_value() && pclink::isAdxNotification(message->name)) {
                pc.send(kDataExchangePort, pclink::adxAcknowledgement());
                continue;
            }
            if (message.has_value() && message->value("Result") == std::optional<std::string>("true")) {
                return true;
            }
            break;
        }
    }
    return false;
}

std::uint16_t portOf(const std::filesystem::path& root)
{
    for (int tries = 0; tries < 600; ++tries) {
        std::ifstream in(root / "work" / "pc-link.port");
        unsigned value = 0;
        if (in >> value && value > 0 && value <= 65535) {
            return static_cast<std::uint16_t>(value);
        }
        std::this_thread::sleep_for(100ms);
    }
    return 0;
}

// The heap once what the run mode started has settled: the lowest of a few readings a little apart
// (a reading taken while a screen is being built holds its passing blocks).
std::optional<double> settledMb(pclink::PcLinkClient& pc)
{
    std::optional<std::uint32_t> lowest;
    for (int reading = 0; reading < 4; ++reading) {
        std::this_thread::sleep_for(kvdbench::smoke() ? 100ms : 500ms);
        const std::optional<std::uint32_t> kb = apptest::countedHeapKb(pc);
        if (!kb.has_value()) {
            return std::nullopt;
        }
        if (!lowest.has_value() || *kb < *lowest) {
            lowest = kb;
        }
    }
    return *lowest * 1024.0 / 1e6;
}

void BM_HeapBudget(benchmark::State& state)
{
    for (auto _ : state) {
        apptest::TemporaryFolder folder("kvd-bench");
        const std::string root = folder / "machine";
        apptest::EmulatorProcess program(
            {"--root", root, "--pc-port", "0", "--monitor-wait", "0", "--welcome-wait", "0", "--trace", "SYM=Info"},
            {"SDL_VIDEODRIVER=offscreen"});
        pclink::PcLinkClient pc;
        if (!program.started() || !program.waitForText(kvdbench::kEnteringSewing, 120s) || !pc.connect(portOf(root))) {
            state.SkipWithError("the program did not reach Sewing with its PC link");
            return;
        }
        const int rounds = kvdbench::smoke() ? 2 : 20;
        std::optional<double> afterFirst;
        std::optional<double> afterLast;
        for (int round = 0; round < rounds; ++round) {
            const bool entered = changeRunMode(pc, "Setup") && changeRunMode(pc, "Sewing") &&
                                 changeRunMode(pc, "Embroidery") && changeRunMode(pc, "Service", "Idle") &&
                                 changeRunMode(pc, "Sewing");
            if (!entered) {
                state.SkipWithError("a run mode was refused during the rounds");
                return;
            }
            (round == 0 ? afterFirst : afterLast) = settledMb(pc);
        }

        // Each run mode once more, now that every one has been entered: what a user who has been
        // everywhere holds in each.
        const std::optional<double> sewing = settledMb(pc);
        const bool setupEntered = changeRunMode(pc, "Setup");
        const std::optional<double> setup = settledMb(pc);
        const bool embroideryEntered = changeRunMode(pc, "Sewing") && changeRunMode(pc, "Embroidery");
        const bool designTaken = embroideryEntered && stitchOut(pc, apptest::straightStitchDst(kDesignStitches));
        const std::optional<double> embroidery = settledMb(pc);
        const bool serviceEntered = changeRunMode(pc, "Sewing") && changeRunMode(pc, "Service", "Idle");
        const std::optional<double> service = settledMb(pc);
        const char* failed = !setupEntered        ? "Setup was refused"
                             : !embroideryEntered ? "Embroidery was refused"
                             : !designTaken       ? "the design was refused"
                             : !serviceEntered    ? "Service was refused"
                             : !sewing || !setup || !embroidery || !service || !afterFirst || !afterLast
                                 ? "the heap could not be read"
                                 : nullptr;
        if (failed != nullptr) {
            state.SkipWithError(failed);
            return;
        }
        pc.disconnect();
        program.signal(SIGTERM);
        program.waitForExit(60s);

        state.SetIterationTime(1);
        state.counters["sewing_mb"] = *sewing;
        state.counters["setup_mb"] = *setup;
        state.counters["embroidery_mb"] = *embroidery;
        state.counters["service_mb"] = *service;
        state.counters["rounds_ratio"] = *afterLast / *afterFirst;
    }
}

const bool kHeapBudgetRegistered = kvdbench::registerLater([] {
    benchmark::RegisterBenchmark("BM_HeapBudget/window", BM_HeapBudget)
        ->Iterations(1)
        ->Repetitions(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
});

} // namespace

#define KVD_HEAP_RUN "BM_HeapBudget/window/iterations:1/manual_time"
KVD_BENCH_FIGURE({"Counted heap in Sewing with the window, MB", KVD_HEAP_RUN, nullptr, kvdbench::Metric::Counter,
                  "sewing_mb", kvdbench::Goal::ValueAtMost, 26.0});
KVD_BENCH_FIGURE({"Counted heap in Setup with the window, MB", KVD_HEAP_RUN, nullptr, kvdbench::Metric::Counter,
                  "setup_mb", kvdbench::Goal::ValueAtMost, 26.0});
KVD_BENCH_FIGURE({"Counted heap in Embroidery with a design of 100 000 stitches, MB", KVD_HEAP_RUN, nullptr,
                  kvdbench::Metric::Counter, "embroidery_mb", kvdbench::Goal::ValueAtMost, 26.0});
KVD_BENCH_FIGURE({"Counted heap in Service with the window, MB", KVD_HEAP_RUN, nullptr, kvdbench::Metric::Counter,
                  "service_mb", kvdbench::Goal::ValueAtMost, 26.0});
KVD_BENCH_FIGURE({"Counted heap after 20 rounds of the run modes / after one", KVD_HEAP_RUN, nullptr,
                  kvdbench::Metric::Counter, "rounds_ratio", kvdbench::Goal::ValueAtMost, 1.02});
#undef KVD_HEAP_RUN
