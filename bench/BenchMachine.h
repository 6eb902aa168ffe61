#pragma once
// The real program on a fresh temporary machine root with a PC-link port of the host's choice,
// started once for the whole benchmark program (a start takes seconds) by the first benchmark that
// asks for it, and shared by every benchmark that talks to it over the link. It is ended with
// SIGTERM when the program ends.
#include "app/tests/EmulatorProcess.h"
#include "app/tests/TemporaryFolder.h"
#include "bench/BenchSupport.h"
#include "host_link/testsupport/PcDataExchange.h"
#include "host_link/testsupport/PcLinkClient.h"
#include "host_link/testsupport/PcLinkCodec.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvdbench {

class Machine {
public:
    // The running machine, or null (with the reason) when it did not start.
    static Machine* get(std::string& error)
    {
        static std::unique_ptr<Machine> machine = start(s_error);
        error = s_error;
        return machine.get();
    }

    ~Machine()
    {
        m_dataExchange.reset();
        if (m_process != nullptr && m_process->started()) {
            m_process->signal(SIGTERM);
            m_process->waitForExit(std::chrono::seconds(60));
        }
        m_process.reset();
    }

    // The port of its PC link for a benchmark that connects a PC of its own. The link serves one
    // PC at a time: the shared data exchange's connection ends first (see forDataExchange).
    std::uint16_t portForOwnPc()
    {
        m_dataExchange.reset();
        return m_port;
    }
    // Connects the PC to the machine and waits until its data exchange on `port` answers; null, or
    // what failed. A notification the machine sent before the PC came waits for its acknowledgement
    // and takes the first request for a wrong one: the machine is asked until it answers.
    const char* connectToDataExchange(pclink::PcLinkClient& pc, std::uint8_t port) const
    {
        using namespace std::chrono_literals;
        if (!pc.connectServed(m_port)) {
            return "no answer to the first echo";
        }
        bool answered = false;
        for (int attempt = 0; attempt < 5 && !answered; ++attempt) {
            pc.send(port, pclink::adxFrame(pclink::adxMessage("GetMachineMode")));
            for (std::optional<std::string> frame = pc.receive(port, 2s); frame.has_value() && !answered;
                 frame = pc.receive(port, 2s)) {
                const std::optional<pclink::AdxMessage> message = pclink::decodeAdxFrame(*frame);
                if (message.has_value() && pclink::isAdxNotification(message->name)) {
                    pc.send(port, pclink::adxAcknowledgement());
                } else {
                    answered = message.has_value() && message->name.rfind("MachineMode", 0) == 0;
                }
            }
        }
        return answered ? nullptr : "the machine does not answer on port 4";
    }

    // The shared machine and the one PC connected to its data exchange on `port`, answering, for
    // every benchmark that talks to it: a PC that connects anew may lose its first request behind
    // a notification the machine sent before it came, and waits seconds for its answer. Null once
    // the state has been skipped with what failed.
    static Machine* forDataExchange(benchmark::State& state, pclink::PcLinkClient*& pc, std::uint8_t port)
    {
        pc = nullptr;
        std::string error;
        Machine* machine = get(error);
        if (machine == nullptr) {
            state.SkipWithError(error.c_str());
            return nullptr;
        }
        std::unique_ptr<pclink::PcLinkClient>& shared = machine->m_dataExchange;
        if (shared == nullptr || shared->isClosedByPeer() || machine->m_dataExchangePort != port) {
            shared = std::make_unique<pclink::PcLinkClient>();
            machine->m_dataExchangePort = port;
            if (const char* failed = machine->connectToDataExchange(*shared, port)) {
                shared.reset();
                state.SkipWithError(failed);
                return nullptr;
            }
        }
        pc = shared.get();
        return machine;
    }

    // The machine root the program runs on: a benchmark may lay files on its sticks.
    std::string root() const { return m_folder / "machine"; }

private:
    static std::unique_ptr<Machine> start(std::string& error)
    {
        auto machine = std::unique_ptr<Machine>(new Machine);
        if (machine->m_folder.path().empty()) {
            error = "no temporary folder";
            return nullptr;
        }
        const std::string root = machine->m_folder / "machine";
        machine->m_process = std::make_unique<apptest::EmulatorProcess>(
            std::vector<std::string>{"--root", root, "--pc-port", "0", "--trace", "SYM=Info"});
        // Every user of the link has opened its port once the program runs.
        if (!machine->m_process->started() ||
            !machine->m_process->waitForText(kEnteringSewing, std::chrono::seconds(120))) {
            error = "the program did not start: " + machine->m_process->output();
            return nullptr;
        }
        std::ifstream in(std::filesystem::path(root) / "work" / "pc-link.port");
        unsigned port = 0;
        if (!(in >> port) || port == 0 || port > 65535) {
            error = "no port in work/pc-link.port";
            return nullptr;
        }
        machine->m_port = static_cast<std::uint16_t>(port);
        return machine;
    }

    Machine() = default;

    static inline std::string s_error;
    apptest::TemporaryFolder m_folder{"kvd-bench"};
    std::unique_ptr<apptest::EmulatorProcess> m_process;
    std::uint16_t m_port = 0;
    std::unique_ptr<pclink::PcLinkClient> m_dataExchange;
    std::uint8_t m_dataExchangePort = 0;
};

// The link's floor for a large message: the message gateway on port 6 reads the one text at the
// head of a message the PC sends into the machine and answers only once the whole message has been
// joined from its frames, so the time from its first byte sent to that answer is the time the
// running machine takes to receive it. The padding behind the text is skipped.
constexpr std::uint8_t kGatewaySendPort = 6;

// The largest message the machine takes from a PC, 4 MiB and its envelope: one beyond it is
// dropped.
inline std::size_t gatewayBulkSize()
{
    return smoke() ? 64u * 1024u : 4u * 1024u * 1024u;
}

// Messages of the floor in each repetition.
inline int gatewayBulkCount()
{
    return smoke() ? 2 : 4;
}

// The gateway's message cut into the link's frames: one text that builds a message the machine
// knows, then padding up to the size.
inline std::string gatewayWire(std::size_t size)
{
    std::string message = pclink::encodeString("<Message TYPE=\"CMsgValue\">\r\n  <Name>\"pcLinkBench\"</Name>\r\n"
                                               "  <Value>1 </Value>\r\n</Message>\r\n");
    message.resize(std::max(size, message.size()), ' ');
    return pclink::encodeMessage(kGatewaySendPort, message);
}

// Sends the gateway's message of `size` bytes (its wire made by gatewayWire) and waits for the
// answer: the rate in MB/s, none when it was not answered.
inline std::optional<double> gatewayIntake(pclink::PcLinkClient& pc, const std::string& wire, std::size_t size)
{
    using namespace std::chrono_literals;
    const auto start = std::chrono::steady_clock::now();
    if (!pc.sendRaw(wire) || !pc.receiveText(kGatewaySendPort, 120s)) {
        return std::nullopt;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return static_cast<double>(size) / (1024.0 * 1024.0) / seconds;
}

} // namespace kvdbench
