// The real program, started as a process on a fresh machine root: it boots into "Sewing" and
// ends in order on SIGTERM, also when the request comes during the start-up.
#include "app/tests/AppTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr const char* kEnteringSewing = "******** Entering Sewing *********";
constexpr const char* kBye = "*********** Bye ************";

// The registered subsystems in the order of their creation (the trace-control manager is no
// registered subsystem).
const std::vector<std::string> kSubsystemOrder = {
    "ADX", "AUC", "CCV", "MAC", "SWC", "ASL", "FFY", "MSS", "NPX", "PDO", "USS", "UMS", "KIC", "MIE", "LMS", "UTO",
    "PFP", "TTA", "PFRTalix2", "QDL", "CSI", "EXM", "MGC", "MSB", "PAC", "PFE", "SPD", "PLA", "UUI", "CUICSimKX1MGR",
    "UIC",
};

// The subsystems named in the system manager's calibration lines, in the order of the lines.
std::vector<std::string> calibrationOrder(const std::string& output)
{
    std::vector<std::string> names;
    const std::string prefix = "SYM/Info/Slave> ";
    const std::string step = "->doCalibrate()";
    std::size_t position = 0;
    while ((position = output.find(step, position)) != std::string::npos) {
        std::size_t start = output.rfind(prefix, position);
        if (start != std::string::npos) {
            start += prefix.size();
            names.push_back(output.substr(start, position - start));
        }
        position += step.size();
    }
    return names;
}

// The program with its standard output and error read through one pipe.
class EmulatorProcess {
public:
    explicit EmulatorProcess(std::vector<std::string> arguments)
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            return;
        }
        arguments.insert(arguments.begin(), KVD_EMULATOR_PATH);
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::dup2(fds[1], STDERR_FILENO);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        m_output = fds[0];
    }
    ~EmulatorProcess()
    {
        if (m_pid > 0 && !m_exited) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_output >= 0) {
            ::close(m_output);
        }
    }

    bool started() const { return m_pid > 0 && m_output >= 0; }
    const std::string& output() const { return m_text; }
    void signal(int number) { ::kill(m_pid, number); }

    // True when the text appeared in the output within the bound.
    bool waitForText(const std::string& text, std::chrono::milliseconds bound)
    {
        auto deadline = Clock::now() + bound;
        while (m_text.find(text) == std::string::npos) {
            if (Clock::now() > deadline || !readSome(deadline)) {
                return m_text.find(text) != std::string::npos;
            }
        }
        return true;
    }

    // The exit status, or -1 when the process did not exit normally within the bound.
    int waitForExit(std::chrono::milliseconds bound)
    {
        auto deadline = Clock::now() + bound;
        while (readSome(deadline)) {
        }
        int status = 0;
        while (Clock::now() <= deadline) {
            pid_t done = ::waitpid(m_pid, &status, WNOHANG);
            if (done == m_pid) {
                m_exited = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            ::poll(nullptr, 0, 10);
        }
        return -1;
    }

private:
    // Reads what is there, waiting until the deadline; false at the end of the output or the
    // deadline.
    bool readSome(Clock::time_point deadline)
    {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            return false;
        }
        pollfd fd = {m_output, POLLIN, 0};
        if (::poll(&fd, 1, static_cast<int>(left)) <= 0) {
            return false;
        }
        char buffer[4096];
        ssize_t count = ::read(m_output, buffer, sizeof buffer);
        if (count <= 0) {
            return false;
        }
        m_text.append(buffer, static_cast<std::size_t>(count));
        return true;
    }

    pid_t m_pid = -1;
    int m_output = -1;
    bool m_exited = false;
    std::string m_text;
};

TEST(EmulatorEndToEnd, ReachesSewingAndEndsInOrderOnSigterm)
{
    apptest::TemporaryFolder folder;
    std::string root = folder / "machine";
    EmulatorProcess emulator({"--root", root, "--trace", "SYM=Info"});
    ASSERT_TRUE(emulator.started());

    ASSERT_TRUE(emulator.waitForText(kEnteringSewing, 30s)) << emulator.output();
    EXPECT_EQ(calibrationOrder(emulator.output()), kSubsystemOrder) << "the managers in their creation order";
    emulator.signal(SIGTERM);
    auto requested = Clock::now();
    EXPECT_EQ(emulator.waitForExit(30s), 0) << emulator.output();
    EXPECT_LT(Clock::now() - requested, 10s) << "the orderly termination takes a few seconds at most";
    EXPECT_NE(emulator.output().find(kBye), std::string::npos) << emulator.output();
    EXPECT_EQ(emulator.output().find("Assertion failed"), std::string::npos) << emulator.output();
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(root) / "registry" / "registry.txt"))
        << "the display switch was written to the fresh root's registry";
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(root) / "work" / "ThreadOwnerData.xml"))
        << "the thread configuration of the factory data was read and copied into the working folder";
    std::ifstream log(std::filesystem::path(root) / "work" / "logData.log", std::ios::binary);
    std::string logBytes((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(logBytes.find("+-*lOgSyNc*-+"), std::string::npos)
        << "the log holds the start's sync record, written out at the end";
}

TEST(EmulatorEndToEnd, SigtermDuringTheStartUpStillEndsTheProgramInOrder)
{
    apptest::TemporaryFolder folder;
    EmulatorProcess emulator({"--root", folder / "machine"});
    ASSERT_TRUE(emulator.started());
    // The root line comes after the signal handlers are in place and before the start-up.
    ASSERT_TRUE(emulator.waitForText("machine root", 30s)) << emulator.output();
    emulator.signal(SIGTERM);
    EXPECT_EQ(emulator.waitForExit(30s), 0) << emulator.output();
    EXPECT_EQ(emulator.output().find("Assertion failed"), std::string::npos) << emulator.output();
}

TEST(EmulatorEndToEnd, RefusesAFolderThatIsNoMachineRoot)
{
    apptest::TemporaryFolder folder;
    std::filesystem::create_directories(folder.path() / "documents" / "letters");
    EmulatorProcess emulator({"--root", folder / "documents"});
    ASSERT_TRUE(emulator.started());
    EXPECT_EQ(emulator.waitForExit(30s), 2) << emulator.output();
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "documents" / "V"));
}

} // namespace
