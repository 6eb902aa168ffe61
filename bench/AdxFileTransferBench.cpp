// File transfer over the data exchange of the real program on port 4: a PC stores a 1 MiB file on
// the embroidery stick ("StoreFile", answered with a Status once the file is written) and loads it
// back ("LoadFile", answered with the file's bytes behind a LoadResult header), over loopback with
// the project's PC client. The rate of each is set beside the link's own floor for a large
// message: the running program's rate of taking in a 4 MB message on its PC link (the gateway's
// message of the PC-link benchmark's bulk run, see BenchMachine.h). A file transfer carries the
// same bytes over the same link and adds the data exchange's work on top, so it is judged against
// the link itself, not against a bare TCP server. The floor is measured on the same connection in
// turn with the transfers, its messages in a row as the bulk run sends them, before the transfers
// or after them (the order changing from repetition to repetition), so that the quotient of each
// repetition sets both beside each other under the same load of a shared host: the floor's rate
// swings by half between runs of the whole program.
//
// The slowest transfer of a run, and the request that follows the last, tell whether the host
// service's wait for the link to confirm a frame it sent (2000 ms) was ever reached: a wait that
// runs out holds the service that long before it reads the next request.
#include "bench/BenchMachine.h"
#include "bench/BenchSupport.h"
#include "host_link/testsupport/PcDataExchange.h"
#include "host_link/testsupport/PcLinkClient.h"
#include "host_link/testsupport/PcLinkCodec.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr std::uint8_t kAdxBenchPort = 4;

std::size_t adxBenchFileSize()
{
    return kvdbench::smoke() ? 64u * 1024u : 1024u * 1024u;
}

int adxBenchTransfers()
{
    return kvdbench::smoke() ? 2 : 8;
}

// A file of the size whose bytes all differ from their neighbours' (a design file is no run of
// one byte either).
std::string adxBenchFile(std::size_t size)
{
    std::string bytes(size, '\0');
    std::uint32_t value = 0x2545F491u;
    for (char& byte : bytes) {
        value = value * 1664525u + 1013904223u;
        byte = static_cast<char>(value >> 24);
    }
    return bytes;
}

// The next reply on port 4; notifications that come before it are acknowledged.
std::optional<pclink::AdxMessage> adxBenchReply(pclink::PcLinkClient& pc)
{
    for (int frames = 0; frames < 50; ++frames) {
        const std::optional<std::string> frame = pc.receive(kAdxBenchPort, 60s);
        if (!frame.has_value()) {
            return std::nullopt;
        }
        std::optional<pclink::AdxMessage> message = pclink::decodeAdxFrame(*frame);
        if (!message.has_value()) {
            return std::nullopt;
        }
        if (pclink::isAdxNotification(message->name)) {
            pc.send(kAdxBenchPort, pclink::adxAcknowledgement());
            continue;
        }
        return message;
    }
    return std::nullopt;
}

// The request's reply; none when it did not come.
std::optional<pclink::AdxMessage> adxBenchAsk(pclink::PcLinkClient& pc, const std::string& frame)
{
    if (!pc.send(kAdxBenchPort, frame)) {
        return std::nullopt;
    }
    return adxBenchReply(pc);
}

// The same for a request already cut into the link's frames: the PC's own work of building it is
// not the machine's.
std::optional<pclink::AdxMessage> adxBenchAskWire(pclink::PcLinkClient& pc, const std::string& wire)
{
    if (!pc.sendRaw(wire)) {
        return std::nullopt;
    }
    return adxBenchReply(pc);
}

bool adxBenchSucceeded(const std::optional<pclink::AdxMessage>& reply)
{
    return reply.has_value() && reply->name == "Status" && reply->value("Result") == std::optional<std::string>("true");
}

double adxBenchMilliseconds(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double adxBenchMedian(std::vector<double> values)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The floor's figures of each transfer run, measured in the same repetition as the transfers.
kvdbench::HandedCounters g_adxBenchFloor;

void runAdxFileTransfer(benchmark::State& state, bool load)
{
    pclink::PcLinkClient* shared = nullptr;
    kvdbench::Machine* machine = kvdbench::Machine::forDataExchange(state, shared, kAdxBenchPort);
    if (machine == nullptr) {
        return;
    }
    pclink::PcLinkClient& pc = *shared;
    const std::string file = adxBenchFile(adxBenchFileSize());
    const double megabytes = static_cast<double>(file.size()) / (1024.0 * 1024.0);
    const std::size_t floorSize = kvdbench::gatewayBulkSize();
    const std::string floorWire = kvdbench::gatewayWire(floorSize);
    static int s_fileNumber = 0;
    std::vector<double> rates;
    std::vector<double> floorRates;
    double slowest = 0;
    // The floor's messages in a row, as the PC-link benchmark's bulk run sends them.
    const auto measureFloor = [&] {
        for (int i = 0; i < kvdbench::gatewayBulkCount(); ++i) {
            const std::optional<double> rate = kvdbench::gatewayIntake(pc, floorWire, floorSize);
            if (!rate.has_value()) {
                return false;
            }
            floorRates.push_back(*rate);
        }
        return true;
    };
    static int s_repetition = 0;
    for (auto _ : state) {
        // The floor's messages come before the transfers in every other repetition, after them
        // otherwise.
        const bool floorFirst = s_repetition++ % 2 == 0;
        if (floorFirst && !measureFloor()) {
            state.SkipWithError("the gateway's message was not answered");
            return;
        }
        for (int i = 0; i < adxBenchTransfers(); ++i) {
            const std::string path = "EBY_PC_CARD/BENCH" + std::to_string(++s_fileNumber) + ".EXP";
            const std::string store = pclink::encodeMessage(
                kAdxBenchPort, pclink::adxFrame(pclink::adxMessage("StoreFile", {{"Path", path}}), file));
            Clock::time_point start = Clock::now();
            const std::optional<pclink::AdxMessage> stored = adxBenchAskWire(pc, store);
            if (!adxBenchSucceeded(stored)) {
                state.SkipWithError(("the file was not stored: " + path + " " +
                                     (stored.has_value() ? stored->name : "-") + " " +
                                     std::to_string(stored.has_value() ? stored->number("Message").value_or(0) : 0))
                                        .c_str());
                return;
            }
            double milliseconds = adxBenchMilliseconds(start);
            if (load) {
                start = Clock::now();
                const std::optional<pclink::AdxMessage> loaded =
                    adxBenchAsk(pc, pclink::adxFrame(pclink::adxMessage("LoadFile", {{"Path", path}})));
                milliseconds = adxBenchMilliseconds(start);
                if (!loaded.has_value() || loaded->name != "LoadResult" || loaded->object != file) {
                    state.SkipWithError(("the file did not load as stored: " + path).c_str());
                    return;
                }
            }
            rates.push_back(megabytes / (milliseconds / 1000.0));
            slowest = std::max(slowest, milliseconds);
            if (!adxBenchSucceeded(
                    adxBenchAsk(pc, pclink::adxFrame(pclink::adxMessage("DeleteFile", {{"Path", path}}))))) {
                state.SkipWithError(("the file was not deleted: " + path).c_str());
                return;
            }
        }
        // The request after the last transfer: a service that waited out its send wait answers late.
        const Clock::time_point start = Clock::now();
        const std::optional<pclink::AdxMessage> mode =
            adxBenchAsk(pc, pclink::adxFrame(pclink::adxMessage("GetMachineMode")));
        if (!mode.has_value()) {
            state.SkipWithError("the request after the transfers was not answered");
            return;
        }
        slowest = std::max(slowest, adxBenchMilliseconds(start));
        if (!floorFirst && !measureFloor()) {
            state.SkipWithError("the gateway's message was not answered");
            return;
        }
    }
    if (rates.empty()) {
        return;
    }
    state.counters["MB_per_s"] = adxBenchMedian(rates);
    state.counters["MB_per_s_min"] = *std::min_element(rates.begin(), rates.end());
    state.counters["slowest_ms"] = slowest;
    g_adxBenchFloor.put({{"MB_per_s", adxBenchMedian(floorRates)},
                         {"MB_per_s_min", *std::min_element(floorRates.begin(), floorRates.end())}});
}

void BM_AdxFileStore_kvd(benchmark::State& state)
{
    runAdxFileTransfer(state, false);
}

void BM_AdxFileLoad_kvd(benchmark::State& state)
{
    runAdxFileTransfer(state, true);
}

// The floor measured beside the transfers of the run before it.
void BM_AdxFileFloor(benchmark::State& state)
{
    g_adxBenchFloor.take(state, {"MB_per_s", "MB_per_s_min"});
    for (auto _ : state) {
    }
}

BENCHMARK(BM_AdxFileStore_kvd)->Name("BM_AdxFileStore/kvd")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdxFileFloor)->Name("BM_AdxFileStore/floor")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdxFileLoad_kvd)->Name("BM_AdxFileLoad/kvd")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdxFileFloor)->Name("BM_AdxFileLoad/floor")->Iterations(1)->Unit(benchmark::kMillisecond);

KVD_BENCH_FIGURE({"Data exchange: 1 MiB StoreFile on port 4 vs link floor, MB/s", "BM_AdxFileStore/kvd/iterations:1",
                  "BM_AdxFileStore/floor/iterations:1", kvdbench::Metric::Counter, "MB_per_s",
                  kvdbench::Goal::RatioAtLeast, 1.0 / 3.0, true});
KVD_BENCH_FIGURE({"Data exchange: 1 MiB LoadFile on port 4 vs link floor, MB/s", "BM_AdxFileLoad/kvd/iterations:1",
                  "BM_AdxFileLoad/floor/iterations:1", kvdbench::Metric::Counter, "MB_per_s",
                  kvdbench::Goal::RatioAtLeast, 1.0 / 3.0, true});
KVD_BENCH_FIGURE({"Data exchange: slowest 1 MiB store, ms (send wait 2000 ms not hit)",
                  "BM_AdxFileStore/kvd/iterations:1", nullptr, kvdbench::Metric::Counter, "slowest_ms",
                  kvdbench::Goal::ValueAtMost, 2000});
KVD_BENCH_FIGURE({"Data exchange: slowest 1 MiB load, ms (send wait 2000 ms not hit)",
                  "BM_AdxFileLoad/kvd/iterations:1", nullptr, kvdbench::Metric::Counter, "slowest_ms",
                  kvdbench::Goal::ValueAtMost, 2000});

} // namespace
