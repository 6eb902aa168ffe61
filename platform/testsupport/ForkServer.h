#pragma once
// The fork server of a test program: the program, started once with the server's flags, stops
// before it runs any test and forks one child per test that the fork-run client (kvd-forkrun)
// asks for. Each child is a fresh process in the state the program has before any test runs,
// and runs its test as the program run directly would; only the start of the sanitized program
// (loading, the sanitizers' start, static initialisation) is paid once per program instead of
// once per test. Its exit, with the leak check of AddressSanitizer, stays each child's own.
// POSIX only; single-threaded, as both sanitizers need a process to be when it forks.
#include <string>
#include <vector>

namespace kvdtest {

// How the client starts a server: `<program> --kvd-fork-server <socket name> <ready fd>
// --gtest_filter=-*`. The filter is for a program without a server: it then runs no test, never
// reports ready, and the client runs its test directly.
inline constexpr const char* kForkServerFlag = "--kvd-fork-server";

// The request's and the answers' layout on the server's socket (a sequenced-packet Unix socket
// in the abstract namespace): the request is kForkRunRequestTag followed by the arguments of the
// test run, each ended by a NUL, with the client's standard input, output, error and working
// folder as four descriptors; the server answers with one ForkRunAnswer when it has forked the
// child and another when the child has ended.
inline constexpr char kForkRunRequestTag[] = "kvd-forkrun 1";

struct ForkRunAnswer {
    enum Kind : int { started = 1, ended = 2 };
    int kind;
    // started: the child's process id; ended: its wait status.
    int value;
};

// Whether the arguments ask for a fork server (main's argc and argv).
bool isForkServerRun(int argc, char** argv);

// Serves the requests on the socket that the arguments name until the server has been idle a
// while or the program's file has been replaced. Returns only in a forked child, with the
// arguments of its test run (the program's path first); the server itself ends with _exit.
std::vector<std::string> serveForks(int argc, char** argv);

} // namespace kvdtest
