// Listing a folder of the embroidery stick over the data exchange of the real program on port 4:
// "DirectoryRequest" of a folder that holds N designs, each an EXP file without colour or thumbnail
// file, as a PC lists the stick before it picks a design. The time per listed design at 5 000
// designs is set beside that at 500: a listing whose work grows with the square of the folder's
// size (each design's look-up of its side files reading the whole folder again) shows as a ratio
// far above one, and at 5 000 designs it would outlast the host service's command time-out of
// 10 s while the storage devices are held for everyone. The listing of 5 000 designs is also
// judged by itself: it answers within a second.
#include "bench/BenchMachine.h"
#include "bench/BenchSupport.h"
#include "host_link/testsupport/PcDataExchange.h"
#include "host_link/testsupport/PcLinkClient.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr std::uint8_t kListingBenchPort = 4;

// The designs of the folder: a tenth in the smoke run.
int listingBenchDesigns(int designs)
{
    return kvdbench::smoke() ? designs / 10 : designs;
}

int listingBenchListings()
{
    return kvdbench::smoke() ? 1 : 5;
}

// The next reply that is no notification (those are acknowledged).
std::optional<pclink::AdxMessage> listingBenchReply(pclink::PcLinkClient& pc)
{
    for (int frames = 0; frames < 50; ++frames) {
        const std::optional<std::string> frame = pc.receive(kListingBenchPort, 60s);
        if (!frame.has_value()) {
            return std::nullopt;
        }
        std::optional<pclink::AdxMessage> message = pclink::decodeAdxFrame(*frame);
        if (!message.has_value()) {
            return std::nullopt;
        }
        if (!pclink::isAdxNotification(message->name)) {
            return message;
        }
        pc.send(kListingBenchPort, pclink::adxAcknowledgement());
    }
    return std::nullopt;
}

// A folder of the stick with the designs, removed again with the object.
class ListingBenchFolder {
public:
    ListingBenchFolder(const std::string& root, int designs)
        : m_folder(std::filesystem::path(root) / "EBY_PC_CARD" / ("LISTBENCH" + std::to_string(designs)))
    {
        std::filesystem::create_directories(m_folder);
        for (int i = 0; i < designs; ++i) {
            std::string name = std::to_string(100000 + i);
            name.insert(name.begin(), 'D');
            name += ".EXP";
            std::ofstream(m_folder / name, std::ios::binary) << std::string("\x0A\x00\x00\x0A\x80\x81", 6);
        }
    }
    ~ListingBenchFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }
    ListingBenchFolder(const ListingBenchFolder&) = delete;
    ListingBenchFolder& operator=(const ListingBenchFolder&) = delete;

    std::string machinePath() const { return "EBY_PC_CARD/" + m_folder.filename().string(); }

private:
    std::filesystem::path m_folder;
};

void runAdxListing(benchmark::State& state, int designs)
{
    pclink::PcLinkClient* shared = nullptr;
    kvdbench::Machine* machine = kvdbench::Machine::forDataExchange(state, shared, kListingBenchPort);
    if (machine == nullptr) {
        return;
    }
    pclink::PcLinkClient& pc = *shared;
    const int count = listingBenchDesigns(designs);
    const ListingBenchFolder folder(machine->root(), count);
    const std::string request =
        pclink::adxFrame(pclink::adxMessage("DirectoryRequest", {{"Path", folder.machinePath()}}));
    std::vector<double> times;
    for (auto _ : state) {
        for (int listing = 0; listing < listingBenchListings(); ++listing) {
            const Clock::time_point start = Clock::now();
            if (!pc.send(kListingBenchPort, request)) {
                state.SkipWithError("the request was not sent");
                return;
            }
            const std::optional<pclink::AdxMessage> reply = listingBenchReply(pc);
            if (!reply.has_value() || reply->name != "DirectoryInfo") {
                state.SkipWithError("the listing was not answered");
                return;
            }
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    state.counters["ms"] = median;
    state.counters["us_per_design"] = 1000.0 * median / count;
}

void BM_AdxListing500_kvd(benchmark::State& state)
{
    runAdxListing(state, 500);
}

void BM_AdxListing5000_kvd(benchmark::State& state)
{
    runAdxListing(state, 5000);
}

BENCHMARK(BM_AdxListing500_kvd)->Name("BM_AdxListing/kvd/500")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdxListing5000_kvd)->Name("BM_AdxListing/kvd/5000")->Iterations(1)->Unit(benchmark::kMillisecond);

KVD_BENCH_FIGURE({"Data exchange: DirectoryRequest per design, 5000 vs 500 designs, us",
                  "BM_AdxListing/kvd/5000/iterations:1", "BM_AdxListing/kvd/500/iterations:1",
                  kvdbench::Metric::Counter, "us_per_design", kvdbench::Goal::RatioAtMost, 1.3});
KVD_BENCH_FIGURE({"Data exchange: DirectoryRequest of 5000 designs, ms", "BM_AdxListing/kvd/5000/iterations:1", nullptr,
                  kvdbench::Metric::Counter, "ms", kvdbench::Goal::ValueAtMost, 1000});

} // namespace
