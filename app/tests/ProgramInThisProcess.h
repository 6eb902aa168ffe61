#pragma once
// For the tests that run the real start-up inside the test's own process (the program starts once
// per process): the start-up on a thread of its own, on a machine root, with the console lines of
// its traces captured, until stop() ends it in order.
#include "app/CShutdownRequest.h"
#include "app/StartUp.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/TCSI/TraceLevels.h"
#include "platform/MachineRoot.h"
#include "platform/testsupport/WaitUntil.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace apptest {

// The real start-up on its own thread, from construction until stop(), with the console lines of
// its traces captured.
class ProgramInThisProcess {
public:
    explicit ProgramInThisProcess(const std::string& root)
    {
        platform::setMachineRoot(root);
        m_thread = std::thread([this] {
            char name[] = "kvd-emulator";
            char* argv[] = {name, nullptr};
            // The system manager's steps show when Sewing is reached, the sewing UI's selections
            // what it selected; no trace monitor is waited for (pc port 0: one the host chooses).
            TCS::TraceLevelSetting steps;
            steps.observable = "SYM";
            steps.level = TCSI::kTraceInfo;
            TCS::TraceLevelSetting selections;
            selections.observable = "UICSew";
            selections.level = TCSI::kTraceInfo;
            m_result = APP::runStartUp(1, argv, {{steps, selections}, &m_shutdown, 0, 0});
        });
    }
    ~ProgramInThisProcess()
    {
        if (m_thread.joinable()) {
            stop();
        }
    }

    bool reachedSewing()
    {
        return kvdtest::waitUntil([&] { return m_capture.text().find(kEnteringSewing) != std::string::npos; },
                                  std::chrono::seconds(120));
    }
    // Ends the program in order; its result (0 after a normal end).
    int stop()
    {
        m_shutdown.request();
        m_thread.join();
        platform::setMachineRoot("");
        return m_result;
    }
    std::string output() const { return m_capture.text(); }

private:
    static constexpr const char* kEnteringSewing = "******** Entering Sewing *********";

    kvdtest::TraceCapture m_capture;
    APP::CShutdownRequest m_shutdown{std::chrono::seconds(60), [](const char* reason) {
                                         std::fprintf(stderr, "forced end: %s\n", reason);
                                         std::_Exit(3);
                                     }};
    std::thread m_thread;
    int m_result = -1;
};

} // namespace apptest
