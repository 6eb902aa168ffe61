// kvd-forkrun and the fork server of a test program, end to end: the client runs the tests of
// the subject program (forkrunsubject/ForkRunSubject.cpp), built with this tree's sanitizers,
// in children of the subject's server, as CTest runs every test.
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace kvdtest {
// The build's kvd-forkrun and subject program (a source the build writes).
const char* forkRunPath();
const char* forkRunSubjectPath();
} // namespace kvdtest

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1; // the client's wait status
    std::string output; // its standard output and error, in one
};

std::string readFile(const fs::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A process that has ended and was reaped, or never was.
bool processGone(pid_t pid)
{
    const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t close = stat.rfind(')');
    return stat.empty() || (close != std::string::npos && stat.size() > close + 2 && stat[close + 2] == 'Z');
}

// The value of "name=" in the subject's output, up to the end of its line.
std::string shown(const std::string& output, const std::string& name)
{
    const std::size_t at = output.find("\n" + name + "=");
    if (at == std::string::npos) {
        return "(not shown)";
    }
    const std::size_t begin = at + name.size() + 2;
    return output.substr(begin, output.find('\n', begin) - begin);
}

// Whether the subject's output shows that it ran in a child of the program's fork server.
bool servedBy(const std::string& output, const std::string& program)
{
    return shown(output, "parent").find(fs::canonical(program).string() + " --kvd-fork-server") != std::string::npos;
}

class ForkRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "kvd-forkrun-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        // A server of this test's own (the environment is part of a server's name), which ends
        // soon after the test.
        static std::atomic<int> s_serial{0};
        // Through the fork server also when the tests themselves run directly.
        m_variables = {"KVD_FORKRUN=", "KVD_FORK_SERVER_IDLE_SECONDS=3",
                       "KVD_FORKRUN_TEST=" + std::to_string(getpid()) + "-" + std::to_string(++s_serial)};
    }

    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    // Starts kvd-forkrun on the subject's test `name` (or on `program`), in `folder` (the test's
    // own by default), with the given variables added to the environment and `input` as its
    // standard input.
    pid_t start(const std::string& name, const std::vector<std::string>& variables = {}, const std::string& input = "",
                const std::string& program = kvdtest::forkRunSubjectPath(), const fs::path& folder = {})
    {
        const fs::path inputFile = m_folder / ("input" + std::to_string(++m_runs));
        m_outputFile = m_folder / ("output" + std::to_string(m_runs));
        std::ofstream(inputFile) << input;
        std::vector<std::string> arguments = {kvdtest::forkRunPath(), program, "--gtest_filter=" + name};
        // The variables given take the place of the test's own, and both of the inherited ones.
        std::vector<std::string> environment;
        const auto add = [&environment](const std::string& entry) {
            const std::string name = entry.substr(0, entry.find('=') + 1);
            for (const std::string& other : environment) {
                if (other.compare(0, name.size(), name) == 0) {
                    return;
                }
            }
            environment.push_back(entry);
        };
        for (const std::string& variable : variables) {
            add(variable);
        }
        for (const std::string& variable : m_variables) {
            add(variable);
        }
        for (char** variable = environ; *variable != nullptr; ++variable) {
            add(*variable);
        }
        std::vector<char*> argv;
        std::vector<char*> envp;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        for (std::string& variable : environment) {
            envp.push_back(variable.data());
        }
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        const std::string where = (folder.empty() ? m_folder : folder).string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, inputFile.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, m_outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        posix_spawn_file_actions_addchdir_np(&actions, where.c_str());
        pid_t client = -1;
        const int failed = posix_spawn(&client, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(failed, 0);
        return client;
    }

    Outcome finish(pid_t client)
    {
        Outcome outcome;
        EXPECT_EQ(waitpid(client, &outcome.status, 0), client);
        outcome.output = readFile(m_outputFile);
        return outcome;
    }

    Outcome run(const std::string& name, const std::vector<std::string>& variables = {}, const std::string& input = "")
    {
        return finish(start(name, variables, input));
    }

    fs::path m_folder;
    std::vector<std::string> m_variables;
    fs::path m_outputFile;
    int m_runs = 0;
};

TEST_F(ForkRunTest, EachTestEndsAsItEndsRunDirectly)
{
    struct Case {
        const char* test;
        bool signalled;
        int code; // exit code, or signal
        const char* shows;
    };
    const Case cases[] = {
        {"Subject.Passes", false, 0, "[  PASSED  ] 1 test"},
        {"Subject.Fails", false, 1, "the subject fails"},
        {"Subject.Aborts", true, SIGABRT, "[ RUN      ] Subject.Aborts"},
        {"Subject.DiesInADeathTest", false, 0, "[  PASSED  ] 1 test"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.test);
        const Outcome forked = run(c.test);
        const Outcome direct = run(c.test, {"KVD_FORKRUN=direct"});
        EXPECT_EQ(forked.status, direct.status);
        EXPECT_EQ(WIFSIGNALED(forked.status), c.signalled);
        EXPECT_EQ(c.signalled ? WTERMSIG(forked.status) : WEXITSTATUS(forked.status), c.code) << forked.output;
        EXPECT_NE(forked.output.find(c.shows), std::string::npos) << forked.output;
        EXPECT_EQ(forked.output.find("kvd-forkrun:"), std::string::npos) << forked.output;
    }
}

// The sanitizers' checks stay each child's own: AddressSanitizer's leak check at the child's end,
// ThreadSanitizer's reports with the exit code the options give.
TEST_F(ForkRunTest, ASanitizerReportFailsTheTestThatCausedItAndNoOther)
{
#if defined(__SANITIZE_ADDRESS__)
    const std::vector<std::string> options = {"ASAN_OPTIONS=detect_leaks=1"};
    const Outcome reported = run("Subject.Leaks", options);
    const int exitCode = 1;
    const char* report = "ERROR: LeakSanitizer: detected memory leaks";
#elif defined(__SANITIZE_THREAD__)
    const std::vector<std::string> options = {"TSAN_OPTIONS=halt_on_error=1:exitcode=66"};
    const Outcome reported = run("Subject.Races", options);
    const int exitCode = 66;
    const char* report = "WARNING: ThreadSanitizer: data race";
#else
    GTEST_SKIP() << "built without AddressSanitizer and ThreadSanitizer";
    const std::vector<std::string> options;
    const Outcome reported;
    const int exitCode = 0;
    const char* report = "";
#endif
    ASSERT_TRUE(WIFEXITED(reported.status)) << reported.output;
    EXPECT_EQ(WEXITSTATUS(reported.status), exitCode) << reported.output;
    EXPECT_NE(reported.output.find(report), std::string::npos) << reported.output;
    // The next child of the same server starts clean.
    const Outcome next = run("Subject.Passes", options);
    EXPECT_EQ(next.status, 0) << next.output;
}

TEST_F(ForkRunTest, TheChildRunsInTheClientsFolderWithItsEnvironmentAndInput)
{
    const fs::path inner = m_folder / "inner";
    fs::create_directory(inner);
    const Outcome first = run("Subject.ShowsItsSurroundings", {"KVD_SUBJECT_VALUE=first"}, "hello\n");
    const Outcome second = finish(start("Subject.ShowsItsSurroundings", {"KVD_SUBJECT_VALUE=second"}, "again\n",
                                        kvdtest::forkRunSubjectPath(), inner));
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(shown(first.output, "folder"), fs::canonical(m_folder).string());
    EXPECT_EQ(shown(second.output, "folder"), fs::canonical(inner).string());
    EXPECT_EQ(shown(first.output, "value"), "first");
    EXPECT_EQ(shown(second.output, "value"), "second");
    EXPECT_EQ(shown(first.output, "input"), "hello");
    EXPECT_EQ(shown(second.output, "input"), "again");
    EXPECT_NE(first.output.find("to stderr"), std::string::npos);
    // A fork server's child: the parent is the program started as the server.
    EXPECT_TRUE(servedBy(first.output, kvdtest::forkRunSubjectPath())) << first.output;
    EXPECT_TRUE(servedBy(second.output, kvdtest::forkRunSubjectPath())) << second.output;
}

TEST_F(ForkRunTest, AClientThatIsEndedEndsItsChild)
{
    const fs::path pidFile = m_folder / "pid";
    const pid_t client = start("Subject.Hangs", {"KVD_SUBJECT_PID_FILE=" + pidFile.string()});
    ASSERT_TRUE(kvdtest::waitUntil([&] { return fs::exists(pidFile); }));
    const pid_t child = std::stoi(readFile(pidFile));
    EXPECT_FALSE(processGone(child));
    // As CTest ends a test at its timeout.
    ASSERT_EQ(kill(client, SIGKILL), 0);
    const Outcome ended = finish(client);
    EXPECT_TRUE(WIFSIGNALED(ended.status));
    EXPECT_TRUE(kvdtest::waitUntil([&] { return processGone(child); }));
}

TEST_F(ForkRunTest, AProgramThatStartsAThreadBeforeItsTestsRunsThemDirectly)
{
    const Outcome outcome = run("Subject.ShowsItsSurroundings", {"KVD_SUBJECT_THREAD_AT_START=1"});
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_NE(outcome.output.find("kvd-forkrun: the test program serves no forks"), std::string::npos) << outcome.output;
    EXPECT_FALSE(servedBy(outcome.output, kvdtest::forkRunSubjectPath())) << outcome.output;
}

TEST_F(ForkRunTest, AReplacedProgramIsServedByANewServerAndTheOldOneEnds)
{
    const fs::path program = m_folder / "subject";
    fs::copy_file(kvdtest::forkRunSubjectPath(), program);
    const Outcome before = finish(start("Subject.ShowsItsSurroundings", {}, "", program.string()));
    ASSERT_EQ(before.status, 0) << before.output;
    ASSERT_TRUE(servedBy(before.output, program.string())) << before.output;
    const pid_t oldServer = std::stoi(shown(before.output, "parent"));

    // As the build replaces a program: a new file under the same name.
    const fs::path replacement = m_folder / "subject.new";
    fs::copy_file(kvdtest::forkRunSubjectPath(), replacement);
    fs::rename(replacement, program);
    const Outcome after = finish(start("Subject.ShowsItsSurroundings", {}, "", program.string()));
    ASSERT_EQ(after.status, 0) << after.output;
    EXPECT_NE(std::stoi(shown(after.output, "parent")), oldServer);
    EXPECT_TRUE(servedBy(after.output, program.string())) << after.output;
    EXPECT_TRUE(kvdtest::waitUntil([&] { return processGone(oldServer); }));
}

} // namespace
