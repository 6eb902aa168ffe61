#pragma once
// The real program started as a process for the end-to-end tests, with its standard output and
// error read through one pipe. A reader thread takes the output as it comes, so the program never
// blocks on a full pipe while a test waits for something else (the PC link, for one). Every wait
// is bounded; the destructor kills a program that is still running. Unless the arguments say
// otherwise, the program does not wait for a trace monitor at its start (--monitor-wait 0): the
// tests connect none, and the machine's 2000 ms would be most of each start.
#include "platform/testsupport/BuildPaths.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace apptest {

// A text waited for in a program's output, after a mark where one is given. The output's reader
// looks for it in each chunk of output as it comes and wakes the waiting thread once, when it is
// there: a start prints some hundred lines, and a wake of the waiting thread for each of them took
// processor time from the program it waited for.
class AwaitedText {
public:
    AwaitedText(std::string mark, std::string text) : m_mark(std::move(mark)), m_text(std::move(text)) {}

    // Looks at the output that came since the last look (output only grows); true once the text
    // is shown.
    bool lookIn(const std::string& output)
    {
        if (m_shown) {
            return true;
        }
        if (m_textFrom == std::string::npos) {
            if (m_mark.empty()) {
                m_textFrom = 0;
            } else {
                const std::size_t at = output.find(m_mark, m_markFrom);
                if (at == std::string::npos) {
                    m_markFrom = goOnFrom(output, m_markFrom, m_mark);
                    return false;
                }
                m_textFrom = at + m_mark.size();
            }
        }
        m_shown = output.find(m_text, m_textFrom) != std::string::npos;
        m_textFrom = goOnFrom(output, m_textFrom, m_text);
        return m_shown;
    }
    bool shown() const { return m_shown; }

private:
    // Where a search goes on next time: one that began before would have been found.
    static std::size_t goOnFrom(const std::string& output, std::size_t from, const std::string& text)
    {
        return std::max(from, output.size() >= text.size() ? output.size() - text.size() + 1 : 0);
    }

    std::string m_mark;
    std::string m_text;
    // The output is searched for the mark from m_markFrom on, for the text from m_textFrom on once
    // the mark is found.
    std::size_t m_markFrom = 0;
    std::size_t m_textFrom = std::string::npos;
    bool m_shown = false;
};

class EmulatorProcess {
public:
    using Clock = std::chrono::steady_clock;

    // `environment`: changes of the program's environment, "NAME=value" to set, "NAME" to remove;
    // the rest is the test's own. `launcher`: a command (found on the PATH) that is started instead,
    // with the program's path and arguments after its own; its output is read as the program's.
    explicit EmulatorProcess(std::vector<std::string> arguments, std::vector<std::string> environment = {},
                             const std::vector<std::string>& launcher = {})
    {
        addLeakSuppressions(environment);
        std::vector<std::string> variables;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string variable = *entry;
            const std::string name = variable.substr(0, variable.find('='));
            if (std::none_of(environment.begin(), environment.end(), [&name](const std::string& change) {
                    return change.substr(0, change.find('=')) == name;
                })) {
                variables.push_back(variable);
            }
        }
        for (const std::string& change : environment) {
            if (change.find('=') != std::string::npos) {
                variables.push_back(change);
            }
        }
        std::vector<char*> envp;
        for (std::string& variable : variables) {
            envp.push_back(variable.data());
        }
        envp.push_back(nullptr);
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            return;
        }
        if (std::find_if(arguments.begin(), arguments.end(), [](const std::string& argument) {
                return argument.rfind("--monitor-wait", 0) == 0;
            }) == arguments.end()) {
            arguments.insert(arguments.end(), {"--monitor-wait", "0"});
        }
        arguments.insert(arguments.begin(), kvdtest::emulatorPath());
        arguments.insert(arguments.begin(), launcher.begin(), launcher.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        // Spawned rather than forked: a fork copies the page tables of the whole calling process first,
        // which for a benchmark grown to some hundred megabytes took several milliseconds of each
        // start it measured. The pipe's ends close in the program; its output and error go to the
        // duplicate of the writing end.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
        pid_t pid = 0;
        const int failure = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (failure != 0) {
            ::close(fds[0]);
            // Said where a test that waited for the program looks, so that it sees why it never ran.
            m_text = "emulator process: exec failed, errno " + std::to_string(failure) + "\n";
            m_ended = true;
            return;
        }
        m_pid = pid;
        m_output = fds[0];
        m_reader = std::thread([this] { readOutput(); });
    }
    ~EmulatorProcess()
    {
        if (m_pid > 0 && !m_exited) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        // The output ends with the process (the pipe's writers are gone).
        if (m_reader.joinable()) {
            m_reader.join();
        }
        if (m_output >= 0) {
            ::close(m_output);
        }
    }
    EmulatorProcess(const EmulatorProcess&) = delete;
    EmulatorProcess& operator=(const EmulatorProcess&) = delete;

    bool started() const { return m_pid > 0 && m_output >= 0; }
    pid_t pid() const { return m_pid; }
    // The output so far.
    std::string output() const
    {
        std::lock_guard lock(m_mutex);
        return m_text;
    }
    void signal(int number) { ::kill(m_pid, number); }

    bool outputEnded() const
    {
        std::lock_guard lock(m_mutex);
        return m_ended;
    }

    // Whether the process still runs, or how it ended, without collecting it: for the messages of
    // a test that waited in vain.
    std::string describeState() const
    {
        if (m_pid <= 0) {
            return "not started";
        }
        if (m_exited) {
            return "ended";
        }
        // A program whose output has ended is exiting: it is given a moment to be done.
        const auto deadline = Clock::now() + std::chrono::seconds(outputEnded() ? 5 : 0);
        siginfo_t info{};
        while (true) {
            if (::waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
                return "ended";
            }
            if (info.si_pid != 0) {
                break;
            }
            if (Clock::now() >= deadline) {
                return "still running";
            }
            ::poll(nullptr, 0, 10);
        }
        return info.si_code == CLD_EXITED ? "ended with status " + std::to_string(info.si_status)
                                          : "ended by signal " + std::to_string(info.si_status);
    }

    // True when the text appeared in the output within the bound; false at once when the output
    // ended without it (the program is gone).
    bool waitForText(const std::string& text, std::chrono::milliseconds bound) { return waitFor({}, text, bound); }

    // Waits until the output shows the text after the first appearance of the mark.
    bool waitForTextAfter(const std::string& mark, const std::string& text, std::chrono::milliseconds bound)
    {
        return waitFor(mark, text, bound);
    }

    // The exit status, or -1 when the process did not exit normally within the bound.
    int waitForExit(std::chrono::milliseconds bound)
    {
        auto deadline = Clock::now() + bound;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait_until(lock, deadline, [&] { return m_ended; });
        }
        int status = 0;
        while (Clock::now() <= deadline) {
            pid_t done = ::waitpid(m_pid, &status, WNOHANG);
            if (done == m_pid) {
                m_exited = true;
                showSanitizerReport();
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            ::poll(nullptr, 0, 10);
        }
        return -1;
    }

private:
    // The program of the test tree runs under LeakSanitizer, and the libraries its window loads
    // leave allocations of their own at its end (see cmake/lsan.supp): the project's suppressions
    // are added to the program's LSAN_OPTIONS unless its options name suppressions already, so
    // that its exit status speaks of the project's code when the test program runs outside
    // `make test` too.
    static void addLeakSuppressions(std::vector<std::string>& environment)
    {
        auto named = std::find_if(environment.begin(), environment.end(), [](const std::string& change) {
            return change.substr(0, change.find('=')) == "LSAN_OPTIONS";
        });
        std::string options;
        if (named != environment.end()) {
            if (named->find('=') == std::string::npos) {
                return; // removed on purpose
            }
            options = named->substr(named->find('=') + 1);
            environment.erase(named);
        } else if (const char* inherited = std::getenv("LSAN_OPTIONS")) {
            options = inherited;
        }
        if (options.find("suppressions=") == std::string::npos) {
            options +=
                std::string(options.empty() ? "" : ":") + "suppressions=" + kvdtest::checkoutDir() + "/cmake/lsan.supp";
        }
        environment.push_back("LSAN_OPTIONS=" + options);
    }

    bool waitFor(const std::string& mark, const std::string& text, std::chrono::milliseconds bound)
    {
        std::unique_lock lock(m_mutex);
        AwaitedText awaited(mark, text);
        if (awaited.lookIn(m_text) || m_ended) {
            return awaited.shown();
        }
        m_awaited.push_back(&awaited);
        m_changed.wait_for(lock, bound, [&] { return m_ended || awaited.shown(); });
        m_awaited.erase(std::find(m_awaited.begin(), m_awaited.end(), &awaited));
        return awaited.shown();
    }

    // A sanitizer's report in the program's output goes to the test's own error output at once,
    // ahead of the failures that quote the whole output: in a long start-up trace it is easily
    // cut from a log.
    void showSanitizerReport() const
    {
        const std::string text = output();
        for (const char* marker :
             {"WARNING: ThreadSanitizer", "ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"}) {
            const std::size_t start = text.find(marker);
            if (start == std::string::npos) {
                continue;
            }
            const std::size_t summary = text.find("SUMMARY:", start);
            const std::size_t end = summary == std::string::npos ? text.size() : text.find('\n', summary);
            const std::string report = text.substr(start, (end == std::string::npos ? text.size() : end) - start);
            std::fprintf(stderr, "---- sanitizer report of the program ----\n%s\n----\n", report.c_str());
            return;
        }
    }

    void readOutput()
    {
        char buffer[4096];
        for (;;) {
            ssize_t count = ::read(m_output, buffer, sizeof buffer);
            if (count < 0 && errno == EINTR) {
                continue;
            }
            std::lock_guard lock(m_mutex);
            if (count <= 0) {
                m_ended = true;
                m_changed.notify_all();
                return;
            }
            m_text.append(buffer, static_cast<std::size_t>(count));
            bool shown = false;
            for (AwaitedText* awaited : m_awaited) {
                shown = awaited->lookIn(m_text) || shown;
            }
            if (shown) {
                m_changed.notify_all();
            }
        }
    }

    pid_t m_pid = -1;
    int m_output = -1;
    bool m_exited = false;
    std::thread m_reader;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    // Guarded by m_mutex.
    std::string m_text;
    bool m_ended = false;
    std::vector<AwaitedText*> m_awaited;
};

} // namespace apptest
