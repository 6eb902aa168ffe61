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

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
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
        if (m_process != nullptr && m_process->started()) {
            m_process->signal(SIGTERM);
            m_process->waitForExit(std::chrono::seconds(60));
        }
        m_process.reset();
    }

    std::uint16_t port() const { return m_port; }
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

    // The shared machine with the PC connected and its data exchange on `port` answering, or null
    // once the state has been skipped with what failed.
    static Machine* forDataExchange(benchmark::State& state, pclink::PcLinkClient& pc, std::uint8_t port)
    {
        std::string error;
        Machine* machine = get(error);
        if (machine == nullptr) {
            state.SkipWithError(error.c_str());
            return nullptr;
        }
        if (const char* failed = machine->connectToDataExchange(pc, port)) {
            state.SkipWithError(failed);
            return nullptr;
        }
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
};

} // namespace kvdbench
