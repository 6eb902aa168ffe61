#include "fuzz/common/FuzzMachine.h"

#include "app/MachineRootSetup.h"
#include "app/StartUp.h"
#include "framework/OSSI/CountingAllocator.h"
#include "framework/SYM/CSystemMGR.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/RunModes.h"
#include "framework/THM/CThreadMGR.h"
#include "framework/THMI/IWorkingThread.h"
#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzFramework.h"
#include "host_link/SPDS/testsupport/CInProcessProtokollMGR.h"
#include "messaging/MSGI/CMyTimerFactory.h"
#include "platform/MachineRoot.h"
#include "platform/testsupport/BuildPaths.h"
#include "sewing_controller/SWCI/ISewingControllerMGR.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace kvdfuzz {

namespace {

// The start under the sanitizers on a machine shared with other builds; far more than it needs.
constexpr std::chrono::seconds kStartBound{300};

std::string g_rootFolder;

// The process's end while the machine runs: its threads still use the process's static objects,
// which the normal end would destroy under them, so the process ends at once, its root removed.
// What the inputs found was reported before.
void endWithMachine()
{
    std::error_code error;
    std::filesystem::remove_all(g_rootFolder, error);
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(0);
}

[[noreturn]] void machineFinding(const std::string& what, const std::string& delivered)
{
    std::fprintf(stderr, "kvd-fuzz: FINDING: %s after %s\n", what.c_str(), delivered.c_str());
    printRecentTraces();
    std::abort();
}

std::string seedRoot()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kvd-fuzz-machine-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("kvd-fuzz: cannot make the machine root");
        std::abort();
    }
    g_rootFolder = pattern;
    std::atexit(endWithMachine);
    const std::string root = (std::filesystem::path(pattern) / "machine").string();
    std::string error;
    if (!APP::prepareMachineRoot(root, kvdtest::factoryDataDir(), error)) {
        std::fprintf(stderr, "kvd-fuzz: the machine root cannot be seeded: %s\n", error.c_str());
        std::abort();
    }
    return root;
}

bool sewing()
{
    // Peeked: getInstance would report a dependency of the subsystem that the start-up is settling.
    SWCI::ISewingControllerMGR* controller = SYMI::CManagerSingleton<SWCI::ISewingControllerMGR>::peekInstance();
    return controller != nullptr && controller->isSewingModeActive();
}

} // namespace

void startMachine()
{
    static const bool started = [] {
        platform::setMachineRoot(seedRoot());
        // Installed before the start-up, it makes the start-up's own installation a no-op.
        auto* ticks = new FwManualTickTimerFactory;
        if (!MSGI::CMyTimerFactory::install(ticks)) {
            std::fprintf(stderr, "kvd-fuzz: the machine's tick cannot be installed\n");
            std::abort();
        }
        adoptFramework(ticks);
        std::thread([] {
            char name[] = "kvd-emulator";
            char* argv[] = {name, nullptr};
            APP::StartUpOptions options;
            options.pcPort = 0;
            options.monitorWaitMs = 0;
            const int result = APP::runStartUp(1, argv, options);
            std::fprintf(stderr, "kvd-fuzz: FINDING: the machine's start-up returned %d\n", result);
            std::fflush(stderr);
            std::abort();
        }).detach();
        // The start-up's threads sleep on the ticks too: time moves as on the machine until it
        // sews (faster, the start's watchdogs would take the sanitizers' slowness for a fault).
        const auto deadline = std::chrono::steady_clock::now() + kStartBound;
        while (!sewing()) {
            if (std::chrono::steady_clock::now() > deadline) {
                std::fprintf(stderr, "kvd-fuzz: the machine did not reach Sewing within %lld s\n",
                             static_cast<long long>(kStartBound.count()));
                std::abort();
            }
            ticks->tick(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        installTraceController();
        keepRecentTraces();
        // Again, now that the start-up has made its static objects (the UI's small-object pool among
        // them): the process's end destroys statics and runs these handlers in the reverse order of
        // their making, so the end registered before the start would come only after those objects
        // had been destroyed under the running machine.
        std::atexit(endWithMachine);
        OSSI::setThreadCounted(false);
        return true;
    }();
    static_cast<void>(started);
}

MachineInput::MachineInput()
{
    OSSI::setThreadCounted(true);
}

MachineInput::~MachineInput()
{
    OSSI::setThreadCounted(false);
}

SPDS::CInProcessProtokollMGR& inProcessLink()
{
    // Never deleted: the ports opened on it live as long as the process.
    static SPDS::CInProcessProtokollMGR* const link = new SPDS::CInProcessProtokollMGR;
    return *link;
}

FwThread* makeMachineThread(const char* name)
{
    return makeWorkingThread(name);
}

void checkMachine(const std::string& delivered, unsigned ticks)
{
    tick(ticks);
    // Two rounds: what one thread sends another on the first is handled on the second.
    for (int round = 0; round < 2; ++round) {
        for (THMI::IWorkingThread* thread :
             THM::CThreadMGR::instance()->getWorkingThreads(std::numeric_limits<std::uint32_t>::max())) {
            drain(thread->getThread(), 1);
        }
    }
    SYM::CSystemMGR* system = SYM::CSystemMGR::existingInstance();
    if (system == nullptr || system->hasFatalError()) {
        machineFinding("a fatal error stopped the machine", delivered);
    }
    std::int32_t runMode = -1;
    runOn(system->getThread(), [&] { runMode = system->getRunMode(); });
    if (runMode != SYMI::eSewing) {
        machineFinding("the machine left Sewing for run mode " + std::to_string(runMode), delivered);
    }
    if (!sewing()) {
        machineFinding("the sewing mode is no longer prepared", delivered);
    }
}

} // namespace kvdfuzz
