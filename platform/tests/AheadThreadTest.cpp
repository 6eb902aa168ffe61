#include "platform/AheadThread.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

namespace {

// What a job saw of the thread it ran on.
struct Seen {
    int value = 0;
    std::thread::id thread;
    std::string name;
    int policy = -1;
};

Seen look(int value)
{
    Seen seen;
    seen.value = value;
    seen.thread = std::this_thread::get_id();
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    seen.name = name;
    sched_param param{};
    pthread_getschedparam(pthread_self(), &seen.policy, &param);
    return seen;
}

// A gate that a job waits at until the test opens it.
struct Gate {
    void pass()
    {
        std::unique_lock lock(mutex);
        reached = true;
        changed.notify_all();
        changed.wait(lock, [this] { return open; });
    }
    void openNow()
    {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
    bool wasReached()
    {
        std::lock_guard lock(mutex);
        return reached;
    }

    std::mutex mutex;
    std::condition_variable changed;
    bool reached = false;
    bool open = false;
};

// Whether the host thread sleeps (blocked in a wait), from its entry in /proc.
bool sleeps(pid_t thread)
{
    std::ifstream file("/proc/self/task/" + std::to_string(thread) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'S';
}

} // namespace

// The jobs run in their order on one thread of the given name and class, and what they wrote
// into plain memory is seen by the queuer once it has waited; jobs queued after the queue ran
// dry wake the thread again.
TEST(AheadThread, JobsRunInTurnOnOneNamedThreadAndTheirResultsAreSeenAfterTheWait)
{
    const struct {
        const char* name;
        std::int32_t priority;
        const char* hostName;
        int policy;
    } cases[] = {
        {"screen-read", platform::kPriorityIdle, "screen-read", SCHED_IDLE},
        {"sdl-load", platform::kPriorityNormal, "sdl-load", SCHED_OTHER},
        {"a-name-longer-than-the-host-keeps", platform::kPriorityIdle, "a-name-longer-t", SCHED_IDLE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Seen> seen; // written by the jobs only, read here only after a wait
        platform::AheadThread ahead(c.name, c.priority);
        platform::AheadThread::Work last;
        for (int value = 1; value <= 5; ++value) {
            last = ahead.post([&seen, value] { seen.push_back(look(value)); });
            ASSERT_TRUE(last.queued());
        }
        last.wait();
        ASSERT_EQ(seen.size(), 5u);
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].value, static_cast<int>(i) + 1);
            EXPECT_EQ(seen[i].thread, seen[0].thread);
            EXPECT_EQ(seen[i].name, c.hostName);
            EXPECT_EQ(seen[i].policy, c.policy);
        }
        EXPECT_NE(seen[0].thread, std::this_thread::get_id());

        // The queue has run dry and the thread waits: a new job runs on the same thread.
        ahead.post([&seen] { seen.push_back(look(6)); }).wait();
        ASSERT_EQ(seen.size(), 6u);
        EXPECT_EQ(seen[5].thread, seen[0].thread);
    }
}

// Threads that queue at the same time each see their own jobs run in their order, on the one
// thread, and every job once.
TEST(AheadThread, JobsQueuedFromSeveralThreadsAtOnceRunOnceEachInTheirQueuersOrder)
{
    constexpr int kQueuers = 3;
    constexpr int kJobs = 50;
    std::vector<int> ran[kQueuers]; // written by the jobs only, read after the waits
    platform::AheadThread ahead("ahead-many");
    std::vector<std::thread> queuers;
    for (int queuer = 0; queuer < kQueuers; ++queuer) {
        queuers.emplace_back([&ahead, &ran, queuer] {
            platform::AheadThread::Work last;
            for (int job = 0; job < kJobs; ++job) {
                last = ahead.post([&ran, queuer, job] { ran[queuer].push_back(job); });
            }
            last.wait();
        });
    }
    for (std::thread& queuer : queuers) {
        queuer.join();
    }
    for (int queuer = 0; queuer < kQueuers; ++queuer) {
        ASSERT_EQ(ran[queuer].size(), static_cast<std::size_t>(kJobs));
        for (int job = 0; job < kJobs; ++job) {
            EXPECT_EQ(ran[queuer][job], job);
        }
    }
}

// The destructor waits for the job that runs and lets the jobs queued behind it run too,
// however long the first takes; several threads wait for one job at once, and a job's handle
// that outlives the thread answers at once.
TEST(AheadThread, TheEndWaitsForTheRunningJobAndRunsTheQueuedOnes)
{
    Gate gate;
    bool firstEnded = false; // written by the jobs, read after the joins
    bool secondRan = false;
    auto ahead = std::make_unique<platform::AheadThread>("ahead-end");
    const platform::AheadThread::Work first = ahead->post([&] {
        gate.pass();
        firstEnded = true;
    });
    const platform::AheadThread::Work second = ahead->post([&] { secondRan = true; });
    ASSERT_TRUE(kvdtest::waitUntil([&] { return gate.wasReached(); }));

    std::atomic<int> waitersDone{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 2; ++i) {
        waiters.emplace_back([&] {
            first.wait();
            ++waitersDone;
        });
    }
    std::atomic<pid_t> enderId{0};
    std::atomic<bool> ended{false};
    std::thread ender([&] {
        enderId = gettid();
        ahead.reset();
        ended = true;
    });
    // The gate opens once the end waits for the thread, so that the second job is still queued
    // when the end has begun.
    ASSERT_TRUE(kvdtest::waitUntil([&] { return enderId.load() != 0 && sleeps(enderId.load()); }));
    // Neither the waiters nor the end can pass a job held at its gate.
    EXPECT_EQ(waitersDone.load(), 0);
    EXPECT_FALSE(ended.load());
    gate.openNow();
    ender.join();
    for (std::thread& waiter : waiters) {
        waiter.join();
    }
    EXPECT_TRUE(firstEnded);
    EXPECT_TRUE(secondRan);
    EXPECT_EQ(waitersDone.load(), 2);
    second.wait();
}

// An end with nothing ever queued, or with the queue run dry, returns at once; a handle of
// nothing queued waits for nothing; a job that throws ends alone, and what it held is released
// before its waiter goes on.
TEST(AheadThread, EndsWithNothingQueuedAndOutlivesAJobThatThrows)
{
    {
        const platform::AheadThread idle("ahead-idle");
    }

    const platform::AheadThread::Work none;
    EXPECT_FALSE(none.queued());
    none.wait();

    auto held = std::make_shared<int>(1);
    const std::weak_ptr<int> watch = held;
    bool after = false;
    {
        platform::AheadThread ahead("ahead-throw");
        const platform::AheadThread::Work failing = ahead.post([held = std::move(held)] {
            (void)held;
            throw std::runtime_error("work ahead fails");
        });
        failing.wait();
        EXPECT_TRUE(watch.expired()) << "the job's captures are released before its waiter goes on";
        ahead.post([&after] { after = true; }).wait();
        EXPECT_TRUE(after);
    }
}
