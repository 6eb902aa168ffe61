/*
 * Restarts the machine either inside the process, through an installed handler, or by executing
 * the program again with its own arguments. The second way has two steps: requestReexecution only
 * sets a flag, and nothing happens until reexecuteIfRequested is called and finds it set.
 */
#include "platform/MachineRestart.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

namespace {

std::mutex g_restartMutex;
RestartHandler g_restartHandler;
std::atomic<bool> g_reexecutionRequested{false};

// The arguments of this run, as the kernel keeps them (NUL-separated).
std::vector<std::string> readOwnArguments()
{
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    std::string::size_type begin = 0;
    // With "a", NUL, "b", NUL, begin goes 0, 2, 4 and stops at the size, so the last NUL adds no
    // empty argument; an empty argument between two others is kept.
    while (begin < all.size()) {
        std::string::size_type end = all.find('\0', begin);
        if (end == std::string::npos) {
            end = all.size();
        }
        arguments.push_back(all.substr(begin, end - begin));
        begin = end + 1;
    }
    return arguments;
}

} // namespace

RestartHandler installRestartHandler(RestartHandler handler)
{
    std::lock_guard<std::mutex> lock(g_restartMutex);
    return std::exchange(g_restartHandler, std::move(handler));
}

void restartMachine()
{
    RestartHandler handler;
    {
        std::lock_guard<std::mutex> lock(g_restartMutex);
        // Copied so that the handler runs without the lock and may itself call
        // installRestartHandler without a deadlock.
        handler = g_restartHandler;
    }
    if (!handler) {
        // _Exit does not promise to flush stdio, so it is done here.
        std::fflush(nullptr);
        std::_Exit(0);
    }
    handler();
}

void requestReexecution()
{
    g_reexecutionRequested.store(true);
}

bool isReexecutionRequested()
{
    return g_reexecutionRequested.load();
}

void reexecuteIfRequested()
{
    if (!g_reexecutionRequested.load()) {
        return;
    }
    std::vector<std::string> arguments = readOwnArguments();
    if (arguments.empty()) {
        std::fprintf(stderr, "kvd-emulator: restart failed: the arguments of this run cannot be read\n");
        return;
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        // These pointers lead into the strings of arguments, which must stay unchanged until
        // execv.
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    std::fflush(nullptr);
    // Returns only on failure; the caller then carries on in the old process.
    execv("/proc/self/exe", argv.data());
    std::fprintf(stderr, "kvd-emulator: restart failed: %s\n", std::strerror(errno));
}

} // namespace platform
