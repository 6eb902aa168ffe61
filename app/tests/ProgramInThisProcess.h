#pragma once
// For the tests that run the real start-up inside the test's own process (the program starts once
// per process): the start-up on a thread of its own, on a machine root, with the console lines of
// its traces captured, until stop() ends it in order.
#include "app/CShutdownRequest.h"
#include "app/StartUp.h"
#include "framework/THMI/IWinThread.h"
#include "framework/statecharts/testsupport/FwThreadRunners.h"
#include "framework/testsupport/TraceCapture.h"
#include "io/PDCI/CMsgPDCPointingStateChanged.h"
#include "messaging/TCSI/TraceLevels.h"
#include "platform/EndRequest.h"
#include "platform/FactoryFiles.h"
#include "platform/MachineRoot.h"
#include "platform/testsupport/BuildPaths.h"
#include "platform/testsupport/WaitUntil.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <utility>

namespace apptest {

// The real start-up on its own thread, from construction until stop(), with the console lines of
// its traces captured; work for the UI thread is run there through onUi.
class ProgramInThisProcess {
public:
    explicit ProgramInThisProcess(const std::string& root)
    {
        platform::setMachineRoot(root);
        // The factory data set, as the program's main names it: its screens and archives.
        platform::setFactoryDataFolder(kvdtest::factoryDataDir());
        // The window's close button ends the program as the program's main has it.
        platform::installEndRequestHandler([this] { m_shutdown.requestUnlessRequested(); });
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
            m_ended = true;
        });
    }
    ~ProgramInThisProcess()
    {
        if (m_thread.joinable()) {
            stop();
        }
    }

    // Waits for Sewing; then, unless answerSetup is false, answers the initial setup that a new
    // root shows there (its next-page button, then OK, both at the same point: touched until the
    // sewing UI selects its first stitch, which it does once the setup has ended).
    bool reachedSewing(bool answerSetup = true)
    {
        if (!kvdtest::waitUntil([&] { return m_capture.text().find(kEnteringSewing) != std::string::npos; },
                                std::chrono::seconds(120))) {
            return false;
        }
        if (!answerSetup) {
            return true;
        }
        // Sent from the UI thread, a worker thread as a sender's must be (the setup's loop takes
        // its events).
        const auto touch = [] {
            PDCI::CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedSender touches;
            touches.send(PDCI::CMsgPDCPointingStateChanged::kPressed, 1, kSetupLeaveX, kSetupLeaveY);
            touches.send(PDCI::CMsgPDCPointingStateChanged::kReleased, 1, kSetupLeaveX, kSetupLeaveY);
        };
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (m_capture.text().find(kFirstSelection) == std::string::npos &&
               std::chrono::steady_clock::now() < giveUp) {
            if (!m_runners.runOn(THMI::IWinThread::getInstance()->getThread(), touch)) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        return true;
    }
    // Ends the program in order; its result (0 after a normal end).
    int stop()
    {
        m_shutdown.request();
        return join();
    }
    // Waits until the program has ended (after a request from elsewhere, such as the window's
    // close); its result.
    int join()
    {
        m_thread.join();
        platform::installEndRequestHandler({});
        m_runners.clear();
        platform::setMachineRoot("");
        platform::setFactoryDataFolder("");
        return m_result;
    }
    // The program has ended within the bound, asked by something else than stop().
    bool endsWithin(std::chrono::seconds bound)
    {
        return kvdtest::waitUntil([this] { return m_ended.load(); }, bound);
    }
    std::string output() const { return m_capture.text(); }
    // Runs the function on the UI thread and waits until it has returned; false when there is no
    // UI thread or the function did not return within the bound.
    bool onUi(std::function<void()> function)
    {
        THMI::IWinThread* ui = THMI::IWinThread::getInstance();
        return ui != nullptr && onThread(ui->getThread(), std::move(function));
    }
    // The same on another framework thread of the program (false for none).
    bool onThread(FwThread* thread, std::function<void()> function)
    {
        return thread != nullptr && m_runners.runOn(thread, std::move(function));
    }

private:
    static constexpr const char* kEnteringSewing = "******** Entering Sewing *********";
    // The sewing UI's trace of a stitch it selects.
    static constexpr const char* kFirstSelection = "UICSew/Info";
    // The setup's next-page and OK buttons, in the simulation window (the machine screen lies at
    // 283, 45 in it).
    static constexpr std::int32_t kSetupLeaveX = 283 + 445;
    static constexpr std::int32_t kSetupLeaveY = 45 + 237;

    kvdtest::TraceCapture m_capture;
    APP::CShutdownRequest m_shutdown{std::chrono::seconds(60), [](const char* reason) {
                                         std::fprintf(stderr, "forced end: %s\n", reason);
                                         std::_Exit(3);
                                     }};
    std::thread m_thread;
    fwtest::ThreadRunners m_runners;
    int m_result = -1;
    std::atomic<bool> m_ended{false};
};

} // namespace apptest
