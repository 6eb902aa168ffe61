// The program's entry: reads the command line, prepares the machine root, turns SIGINT and
// SIGTERM into an orderly termination, decides on the console and runs the start-up. A restart of
// the machine ends the program in order and then runs it again.
#include "app/CShutdownRequest.h"
#include "app/CommandLine.h"
#include "app/MachineRootSetup.h"
#include "app/StartUp.h"
#include "machine/MAC/CStartupKeyState.h"
#include "machine/MAC/CStartupModeInvestigator.h"
#include "platform/EndRequest.h"
#include "platform/FactoryFiles.h"
#include "platform/FactoryListingPreload.h"
#include "platform/MachineRestart.h"
#include "platform/MachineRoot.h"
#include "platform/MachineRootLock.h"
#include "platform/Sanitizers.h"
#include "platform/SdlPreload.h"
#include "platform/SignalWatcher.h"
#include "platform/VideoThread.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(KVD_ADDRESS_SANITIZER)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// The C library's heaps for the program's threads: see the note in main.
constexpr int kHeapArenas = 4;

// Time for the orderly termination and the tear-down after a request to end the program.
constexpr std::chrono::seconds kTerminationBound{20};

// Exit status for a command line or a machine root that cannot be used, and for a machine root
// that was removed while the program ran.
constexpr int kUsageError = 2;
// Exit status for an orderly end that the lost display connection asked for: the machine's files
// are whole, but nobody asked for the end, which a script that runs the program should hear.
constexpr int kDisplayLost = 4;

int runProgram(int argc, char** argv)
{
    // First of all, so that a request to end the program is never lost.
    APP::CShutdownRequest shutdown(kTerminationBound, &APP::CShutdownRequest::endProcess);
    platform::SignalWatcher signals([&shutdown](int) { shutdown.request(); });
    // A restart of the machine is an orderly end followed by a new run (see main).
    platform::installRestartHandler([&shutdown] {
        platform::requestReexecution();
        shutdown.request();
    });

    APP::CommandLine line;
    std::string error;
    if (!APP::parseCommandLine(argc, argv, line, error)) {
        std::fprintf(stderr, "kvd-emulator: %s\n%s", error.c_str(), APP::getUsageText());
        return kUsageError;
    }
    if (line.help) {
        std::fputs(APP::getUsageText(), stdout);
        return 0;
    }
    if (!APP::checkTraceNames(line, APP::getKnownTraceNames(), error)) {
        std::fprintf(stderr, "kvd-emulator: %s\n", error.c_str());
        return kUsageError;
    }
    // Every start opens the machine window; its library loads beside the root's seeding and the
    // framework's start.
    const platform::SdlPreload sdlPreload;
    std::string root = APP::chooseMachineRoot(line.root, std::getenv("KVD_ROOT"), std::getenv("HOME"));
    if (root.empty()) {
        std::fprintf(stderr, "kvd-emulator: no machine root: give --root DIR or set KVD_ROOT or HOME\n");
        return kUsageError;
    }
    // Damaged factory files under the root are mended from the same data set that seeds it. Its
    // listing, which the file access needs early, is made beside the seeding.
    platform::setFactoryDataFolder(KVD_FACTORY_DATA_DIR);
    const platform::FactoryListingPreload factoryListing;
    // Held until the program ends: one program per root.
    platform::MachineRootLock rootLock;
    if (!APP::prepareMachineRoot(root, KVD_FACTORY_DATA_DIR, rootLock, error)) {
        std::fprintf(stderr, "kvd-emulator: %s\n", error.c_str());
        return kUsageError;
    }
    std::uint16_t pcPort = 0;
    if (!APP::choosePcPort(line, std::getenv("KVD_PC_PORT"), pcPort, error)) {
        std::fprintf(stderr, "kvd-emulator: %s\n", error.c_str());
        return kUsageError;
    }
    platform::setMachineRoot(root);
    platform::holdMachineRoot();
    std::printf("kvd-emulator: machine root %s\n", root.c_str());
    std::fflush(stdout);
    // A root removed under the running machine takes every later store with it: the program says
    // so once and ends in order, and nothing is written under the root's path again.
    std::atomic<bool> rootGone{false};
    platform::installRootGoneHandler([&shutdown, &rootGone, root] {
        rootGone = true;
        std::fprintf(stderr, "kvd-emulator: the machine root %s was removed while the program ran; the program ends\n",
                     root.c_str());
        std::fflush(stderr);
        shutdown.requestUnlessRequested();
    });

    // The host's keyboard is not the machine's: the start-up keys read the switch instead.
    MAC::CStartupKeyState::setControlKeyHeld(line.controlKeyHeld);
    if (line.welcomeWaitMs) {
        MAC::CStartupModeInvestigator::setWelcomeDelayLimitMs(*line.welcomeWaitMs);
    }
    if (!APP::readDisplayItemsFlag()) {
        APP::hideOwnWindows();
    }
    const std::int32_t ps2Port = line.ps2Port ? *line.ps2Port : -1;
    // The machine window's close button and a lost display end the program as the signals do; a
    // second one of them asks nothing more (the desktop closes the window, then its display ends).
    platform::installEndRequestHandler([&shutdown] { shutdown.requestUnlessRequested(); });
    int status =
        APP::runStartUp(argc, argv, {line.traceLevels, &shutdown, pcPort, line.monitorWaitMs, ps2Port, &rootLock});
    if (rootGone) {
        status = kUsageError;
    } else if (status == 0 && platform::VideoThread::displayLost()) {
        status = kDisplayLost;
    }
    // The handlers refer to the shutdown request, which ends here.
    platform::installRestartHandler({});
    platform::installEndRequestHandler({});
    platform::installRootGoneHandler({});
    platform::releaseMachineRoot();
    return status;
}

} // namespace

int main(int argc, char** argv)
{
#if defined(__GLIBC__)
    // Some forty threads start, and glibc would give each thread that allocates a heap of its own,
    // whose first blocks are all fresh pages: a tenth of the start's processor time. Their work
    // after the start allocates little, so a few shared heaps serve them as well.
    mallopt(M_ARENA_MAX, kHeapArenas);
#endif
    const int status = runProgram(argc, argv);
    // Only now that every thread has ended and the signal watcher is gone.
    platform::reexecuteIfRequested();
    if (platform::VideoThread::displayLost()) {
        // The machine has ended in order and its threads with it, but the display library keeps
        // the dead connection's state, and the graphics libraries' own tear-down at the end of
        // the process would wait for it for ever: the process ends here, without them.
#if defined(KVD_ADDRESS_SANITIZER)
        // The leak check that the end of the process would have run.
        __lsan_do_leak_check();
#endif
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(status);
    }
    return status;
}
