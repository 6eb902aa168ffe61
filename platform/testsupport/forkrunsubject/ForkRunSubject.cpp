// The test program that the fork-run tests (platform/testsupport/tests/ForkRunTest.cpp) run
// through kvd-forkrun: each of its tests shows one way a test can end, or what its process
// was given. Built with the sanitizers of its tree; CTest does not run it by itself.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

namespace {

// With KVD_SUBJECT_THREAD_AT_START set, the program starts a thread while it initialises, as
// a program that no fork server may serve would.
[[maybe_unused]] const bool g_threadAtStart = [] {
    if (std::getenv("KVD_SUBJECT_THREAD_AT_START") != nullptr) {
        std::thread([] {
            for (;;) {
                std::this_thread::sleep_for(std::chrono::seconds(1));
            }
        }).detach();
    }
    return true;
}();

std::string commandLineOf(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/cmdline");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (char& c : text) {
        c = c == '\0' ? ' ' : c;
    }
    return text;
}

TEST(Subject, Passes)
{
    SUCCEED();
}

TEST(Subject, Fails)
{
    ADD_FAILURE() << "the subject fails";
}

TEST(Subject, Aborts)
{
    std::abort();
}

TEST(Subject, Leaks)
{
    // Lost on purpose: AddressSanitizer's leak check at the process's end must report it.
    static int* volatile lost = nullptr;
    lost = new int[7]{1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(lost[6], 7);
    lost = nullptr;
}

TEST(Subject, Races)
{
    // Written by two threads without a lock, on purpose: ThreadSanitizer must report it.
    static int shared = 0;
    std::thread other([] { ++shared; });
    ++shared;
    other.join();
    EXPECT_GT(shared, 0);
}

TEST(Subject, DiesInADeathTest)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(std::abort(), "");
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(std::_Exit(3), testing::ExitedWithCode(3), "");
}

// Prints what the process was given: its working folder, a variable of its environment, the
// first line of its input, and whether it is a fork server's child.
TEST(Subject, ShowsItsSurroundings)
{
    char folder[4096] = {};
    ASSERT_NE(getcwd(folder, sizeof folder), nullptr);
    const char* value = std::getenv("KVD_SUBJECT_VALUE");
    std::string input;
    std::getline(std::cin, input);
    std::printf("folder=%s\nvalue=%s\ninput=%s\nparent=%d %s\n", folder, value == nullptr ? "(none)" : value,
                input.c_str(), static_cast<int>(getppid()), commandLineOf(getppid()).c_str());
    std::fprintf(stderr, "to stderr\n");
}

// Writes its process id to the file $KVD_SUBJECT_PID_FILE, then waits to be ended.
TEST(Subject, Hangs)
{
    const char* pidFile = std::getenv("KVD_SUBJECT_PID_FILE");
    ASSERT_NE(pidFile, nullptr);
    {
        std::ofstream file(std::string(pidFile) + ".part");
        file << getpid() << "\n";
    }
    ASSERT_EQ(std::rename((std::string(pidFile) + ".part").c_str(), pidFile), 0);
    for (int i = 0; i < 600; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

} // namespace
