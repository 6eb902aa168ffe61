// The restart of the emulated machine: the installed handler takes the request; the program's
// own restart runs the same executable again with the same arguments. The second case starts
// this test program as a child process whose static initialisation plays the program: the first
// run asks for the restart, the run after it writes its arguments to the error stream and ends
// with status 0.
#include "platform/MachineRestart.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kMachineRestartStage = "KVD_MACHINE_RESTART_STAGE";

std::string machineRestartOwnArguments()
{
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (char& c : all) {
        if (c == '\0') {
            c = ' ';
        }
    }
    return all;
}

// Before main: the child's two runs. Nothing of the test program runs in them.
const bool g_machineRestartChild = [] {
    const char* stage = std::getenv(kMachineRestartStage);
    if (stage == nullptr) {
        return false;
    }
    if (std::strcmp(stage, "first") == 0) {
        setenv(kMachineRestartStage, "again", 1);
        platform::requestReexecution();
        platform::reexecuteIfRequested();
        std::_Exit(3); // the new run could not be started
    }
    std::fprintf(stderr, "restarted with:%s\n", machineRestartOwnArguments().c_str());
    std::fflush(stderr);
    std::_Exit(0);
}();

TEST(MachineRestart, TheInstalledHandlerTakesTheRequest)
{
    int calls = 0;
    platform::RestartHandler before = platform::installRestartHandler([&calls] { ++calls; });
    platform::restartMachine();
    platform::restartMachine();
    EXPECT_EQ(calls, 2);
    platform::RestartHandler recorder = platform::installRestartHandler(before);
    EXPECT_TRUE(static_cast<bool>(recorder)) << "installing hands back the handler installed before";
    EXPECT_FALSE(platform::isReexecutionRequested()) << "a handler decides itself whether to run again";
}

TEST(MachineRestart, TheProgramRunsItselfAgainWithTheSameArguments)
{
    ASSERT_FALSE(g_machineRestartChild);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);

    std::string exe = "/proc/self/exe";
    std::string filter = "--gtest_filter=NoTestAtAll";
    std::string extra = "second argument";
    std::vector<char*> argv = {exe.data(), filter.data(), extra.data(), nullptr};
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        environment.emplace_back(*entry);
    }
    environment.push_back(std::string(kMachineRestartStage) + "=first");
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    // The child's own executable path, as it reads its arguments back.
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof(self) - 1), 0);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, self, &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);

    std::string output;
    char buffer[512];
    ssize_t count = 0;
    while ((count = read(pipeFds[0], buffer, sizeof(buffer))) > 0) {
        output.append(buffer, static_cast<std::size_t>(count));
    }
    close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("restarted with:/proc/self/exe --gtest_filter=NoTestAtAll second argument \n"),
              std::string::npos)
        << output;
}

TEST(MachineRestart, WithoutAHandlerTheProcessEndsAtOnceWithStatusZero)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::restartMachine();
        std::_Exit(7);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
