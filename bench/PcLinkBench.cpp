// The PC link of the real program against a trivial framed server on the same loopback, both
// driven by the project's PC client: the round trip of an echo on control port 0, and how fast a
// large message reaches the message gateway's port 6.
//
// The machine is the program itself, started once on a fresh temporary machine root with a port
// of the host's choice. In each repetition the echoes of the machine and of the reference take
// turns in rounds, so that both meet the same load of a shared host. The gateway reads the one
// text at the head of a message on port 6 (a message the PC sends into the machine) and answers
// with its reply only once the whole message has been joined from its frames, so the time from
// the first byte sent to that reply is the time the machine takes to receive the message; the
// padding behind the text is skipped. The reference server, one thread per connection, reads the
// socket through a buffer of 256 KiB and walks the frames in it; it joins the frames of other
// ports into messages and echoes each, and takes the frames of a message on port 6 off the socket
// and drops them, answering with a short text after the last: the floor of receiving a message.
#include "bench/BenchMachine.h"
#include "bench/BenchSupport.h"
#include "host_link/testsupport/PcLinkClient.h"
#include "host_link/testsupport/PcLinkCodec.h"
#include "platform/TcpConnection.h"
#include "platform/TcpListener.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using kvdbench::Machine;
using namespace std::chrono_literals;

using kvdbench::kGatewaySendPort;

int echoCount()
{
    return kvdbench::smoke() ? 20 : 2000;
}

// The value at the fraction (0..1) of the sorted values.
double percentile(std::vector<double> values, double fraction)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

// ---- the reference ----------------------------------------------------------------------------

// A framed server with a thread per connection: it joins the frames of each port type into
// messages and echoes each, and drops a message on the gateway's port, answering it with a short
// text.
class FramedEchoServer {
public:
    FramedEchoServer()
    {
        std::string error;
        m_listener = platform::TcpListener::listenLoopback(0, error);
        if (m_listener != nullptr) {
            m_acceptor = std::thread([this] { acceptLoop(); });
        }
    }
    ~FramedEchoServer()
    {
        if (m_listener != nullptr) {
            m_listener->shutdown();
        }
        if (m_acceptor.joinable()) {
            m_acceptor.join();
        }
        std::lock_guard lock(m_mutex);
        for (const auto& connection : m_connections) {
            connection->shutdown();
        }
        for (std::thread& server : m_servers) {
            server.join();
        }
    }
    FramedEchoServer(const FramedEchoServer&) = delete;
    FramedEchoServer& operator=(const FramedEchoServer&) = delete;

    // 0 when it could not listen.
    std::uint16_t port() const { return m_listener != nullptr ? m_listener->getPort() : 0; }

private:
    void acceptLoop()
    {
        std::string error;
        while (std::shared_ptr<platform::TcpConnection> connection = m_listener->accept(error)) {
            std::lock_guard lock(m_mutex);
            m_connections.push_back(connection);
            m_servers.emplace_back([connection] { serve(*connection); });
        }
    }

    // The connection read through a buffer: each receive takes as much as has arrived, up to the
    // buffer's size, so that a run of small frames costs a receive or two, not two a frame.
    class BufferedReader {
    public:
        explicit BufferedReader(platform::TcpConnection& connection) : m_connection(connection) {}

        // Copies the next length bytes to the target, or drops them with a null target; false when
        // the connection ended first.
        bool take(char* target, std::size_t length)
        {
            while (length > 0) {
                if (m_next == m_end && !fill()) {
                    return false;
                }
                const std::size_t part = std::min(length, m_end - m_next);
                if (target != nullptr) {
                    std::memcpy(target, m_buffer.data() + m_next, part);
                    target += part;
                }
                m_next += part;
                length -= part;
            }
            return true;
        }

    private:
        bool fill()
        {
            const std::int32_t count =
                m_connection.receive(m_buffer.data(), static_cast<std::uint32_t>(m_buffer.size()));
            if (count <= 0) {
                return false;
            }
            m_next = 0;
            m_end = static_cast<std::size_t>(count);
            return true;
        }

        platform::TcpConnection& m_connection;
        std::vector<char> m_buffer = std::vector<char>(256 * 1024);
        std::size_t m_next = 0;
        std::size_t m_end = 0;
    };

    // Frame by frame: the frames of a message on the gateway's port are dropped, those of other
    // ports joined and echoed.
    static void serve(platform::TcpConnection& connection)
    {
        BufferedReader reader(connection);
        std::map<std::uint8_t, std::string> partial;
        std::size_t droppedSize = 0;
        for (;;) {
            char header[pclink::kHeaderSize];
            if (!reader.take(header, sizeof header)) {
                return;
            }
            std::uint32_t length = 0;
            for (std::size_t i = 0; i < 4; ++i) {
                length |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(header[3 + i])) << (8 * i);
            }
            const auto type = static_cast<std::uint8_t>(header[0]);
            const bool last = header[2] != 0;
            if (type == kGatewaySendPort) {
                if (!reader.take(nullptr, length)) {
                    return;
                }
                droppedSize += length;
                if (last) {
                    const std::string text = "received " + std::to_string(droppedSize);
                    if (!sendAll(connection, pclink::encodeMessage(type, pclink::encodeString(text)))) {
                        return;
                    }
                    droppedSize = 0;
                }
                continue;
            }
            std::string& message = partial[type];
            const std::size_t joined = message.size();
            message.resize(joined + length);
            if (!reader.take(message.data() + joined, length)) {
                return;
            }
            if (last) {
                if (!sendAll(connection, pclink::encodeMessage(type, message))) {
                    return;
                }
                partial.erase(type);
            }
        }
    }

    static bool sendAll(platform::TcpConnection& connection, const std::string& wire)
    {
        return connection.send(wire.data(), static_cast<std::uint32_t>(wire.size())) ==
               static_cast<std::int32_t>(wire.size());
    }

    std::shared_ptr<platform::TcpListener> m_listener;
    std::thread m_acceptor;
    std::mutex m_mutex;
    std::vector<std::shared_ptr<platform::TcpConnection>> m_connections;
    std::vector<std::thread> m_servers;
};

// ---- the measures -----------------------------------------------------------------------------

// The port of the server the run measures, or 0 (the run is skipped with the reason).
std::uint16_t serverPort(benchmark::State& state, bool machine, std::unique_ptr<FramedEchoServer>& reference)
{
    if (machine) {
        std::string error;
        Machine* running = Machine::get(error);
        if (running == nullptr) {
            state.SkipWithError(error.c_str());
            return 0;
        }
        return running->portForOwnPc();
    }
    reference = std::make_unique<FramedEchoServer>();
    if (reference->port() == 0) {
        state.SkipWithError("the reference server cannot listen");
    }
    return reference->port();
}

// Echoes count times on the client's connection, noting each round trip in microseconds; false
// when one was not answered.
bool echo(pclink::PcLinkClient& pc, int count, std::vector<double>& roundTrips)
{
    const std::string answer = pclink::encodeValues({pclink::kControlEcho});
    for (int i = 0; i < count; ++i) {
        const Clock::time_point start = Clock::now();
        if (!pc.sendEcho() || pc.receive(pclink::kControlType) != answer) {
            return false;
        }
        roundTrips.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    return true;
}

// The round trips of one repetition on both servers, in rounds that take turns between the
// machine and the reference so that both see the same load of a shared host; the reason when
// they could not be measured.
std::string measureEchoes(std::vector<double>& onMachine, std::vector<double>& onReference)
{
    std::string error;
    Machine* machine = Machine::get(error);
    if (machine == nullptr) {
        return error;
    }
    FramedEchoServer reference;
    if (reference.port() == 0) {
        return "the reference server cannot listen";
    }
    pclink::PcLinkClient machinePc;
    pclink::PcLinkClient referencePc;
    if (!machinePc.connectServed(machine->portForOwnPc()) || !referencePc.connectServed(reference.port())) {
        return "no answer to the first echo";
    }
    const int rounds = kvdbench::smoke() ? 2 : 8;
    for (int round = 0; round < rounds; ++round) {
        // Each server takes the first turn every other round.
        const bool machineFirst = round % 2 == 0;
        for (const bool toMachine : {machineFirst, !machineFirst}) {
            if (!echo(toMachine ? machinePc : referencePc, echoCount() / rounds, toMachine ? onMachine : onReference)) {
                return toMachine ? "the machine did not answer an echo" : "the reference did not answer an echo";
            }
        }
    }
    return {};
}

double sum(const std::vector<double>& values)
{
    double total = 0;
    for (double value : values) {
        total += value;
    }
    return total;
}

// The reference's echo figures, measured in the same repetition as the machine's.
kvdbench::HandedCounters g_echoReference;

// An echo run's time is the sum of its round trips.
void BM_PcLinkEcho_kvd(benchmark::State& state)
{
    std::vector<double> machine;
    std::vector<double> reference;
    for (auto _ : state) {
        const std::string error = measureEchoes(machine, reference);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(sum(machine) / 1e6);
    }
    state.counters["p50_us"] = percentile(machine, 0.50);
    state.counters["p99_us"] = percentile(machine, 0.99);
    state.counters["echoes"] = static_cast<double>(machine.size());
    g_echoReference.put({{"p50_us", percentile(reference, 0.50)},
                         {"p99_us", percentile(reference, 0.99)},
                         {"echoes", static_cast<double>(reference.size())},
                         {"seconds", sum(reference) / 1e6}});
}

void BM_PcLinkEcho_reference(benchmark::State& state)
{
    const auto measured = g_echoReference.take(state, {"p50_us", "p99_us", "echoes", "seconds"});
    state.counters.erase("seconds");
    for (auto _ : state) {
        state.SetIterationTime(std::isnan(measured.at("seconds")) ? 0 : measured.at("seconds"));
    }
}

void runBulk(benchmark::State& state, bool machine)
{
    std::unique_ptr<FramedEchoServer> reference;
    const std::uint16_t port = serverPort(state, machine, reference);
    if (port == 0) {
        return;
    }
    pclink::PcLinkClient pc;
    if (!pc.connectServed(port)) {
        state.SkipWithError("no answer to the first echo");
        return;
    }
    const std::size_t size = kvdbench::gatewayBulkSize();
    const std::string wire = kvdbench::gatewayWire(size);
    std::vector<double> rates;
    for (auto _ : state) {
        for (int i = 0; i < kvdbench::gatewayBulkCount(); ++i) {
            const std::optional<double> rate = kvdbench::gatewayIntake(pc, wire, size);
            if (!rate.has_value()) {
                state.SkipWithError("the message was not answered");
                return;
            }
            rates.push_back(*rate);
        }
    }
    state.counters["MB_per_s"] = percentile(rates, 0.50);
    state.counters["MB_per_s_min"] = *std::min_element(rates.begin(), rates.end());
}

void BM_PcLinkBulk_kvd(benchmark::State& state)
{
    runBulk(state, true);
}

void BM_PcLinkBulk_reference(benchmark::State& state)
{
    runBulk(state, false);
}

// One iteration each: the runs count their echoes and messages themselves, so that the smoke
// run, which makes fewer, keeps the names.
BENCHMARK(BM_PcLinkEcho_kvd)->Name("BM_PcLinkEcho/kvd")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PcLinkEcho_reference)
    ->Name("BM_PcLinkEcho/reference")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PcLinkBulk_kvd)->Name("BM_PcLinkBulk/kvd")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PcLinkBulk_reference)->Name("BM_PcLinkBulk/reference")->Iterations(1)->Unit(benchmark::kMillisecond);

KVD_BENCH_FIGURE({"PC-link echo on port 0, p50 us", "BM_PcLinkEcho/kvd/iterations:1/manual_time",
                  "BM_PcLinkEcho/reference/iterations:1/manual_time", kvdbench::Metric::Counter, "p50_us",
                  kvdbench::Goal::RatioAtMost, 3});
KVD_BENCH_FIGURE({"PC-link echo on port 0, p99 us", "BM_PcLinkEcho/kvd/iterations:1/manual_time",
                  "BM_PcLinkEcho/reference/iterations:1/manual_time", kvdbench::Metric::Counter, "p99_us",
                  kvdbench::Goal::None, 0});
KVD_BENCH_FIGURE({"PC-link 4 MB message to port 6, MB/s", "BM_PcLinkBulk/kvd/iterations:1",
                  "BM_PcLinkBulk/reference/iterations:1", kvdbench::Metric::Counter, "MB_per_s",
                  kvdbench::Goal::RatioAtLeast, 0.3});

} // namespace
