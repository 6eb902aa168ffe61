#pragma once
// Support for the tests of script commands: the framework with its main thread on a thread of
// its own, working threads for sessions and callbacks, a way to run code on a framework thread
// and wait for it, and a command callback that records each outcome with the OS thread it
// arrived on.
#include "commands/CMDI/ICmdCB.h"
#include "framework/statecharts/FWK.h"
#include "framework/statecharts/FwEvent.h"
#include "framework/statecharts/FwMainThread.h"
#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwThread.h"
#include "messaging/TCS/CConsoleTraceController.h"
#include "messaging/TCSI/ITraceController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace cmditest {

constexpr std::chrono::seconds kBound{20};

inline std::uint32_t currentOsThreadId()
{
    return FwOsServiceFactory::instance().getCurrentThreadId();
}

// Runs functions on the thread it is bound to, one event each.
class Runner : public FwReactive {
public:
    struct Work : public FwEvent {
        explicit Work(std::function<void()> function) : FwEvent(1), function(std::move(function)) {}
        std::function<void()> function;
    };

    explicit Runner(FwThread* thread) : FwReactive(thread, false) {}
    std::int32_t handleEvent(FwEvent* event) override
    {
        static_cast<Work*>(event)->function();
        return kConsumed;
    }
};

// What a callback was told, and where.
struct Outcome {
    bool successful;
    std::uint32_t osThreadId;
};

// Records the outcomes of the commands it started; a test waits for a count with a bound.
class RecordingCallback : public CMDI::ICmdCB {
public:
    explicit RecordingCallback(FwThread* notifyThread) : m_notifyThread(notifyThread) {}

    FwThread* getNotifyThread() override { return m_notifyThread; }
    void onCmdFailed() override { add(false); }
    void onCmdSuccessful() override { add(true); }

    // Runs on the notify thread when an outcome arrives, before it is recorded.
    std::function<void()> onOutcome;

    bool waitForCount(std::size_t count)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, kBound, [&] { return m_outcomes.size() >= count; });
    }
    std::vector<Outcome> outcomes() const
    {
        std::lock_guard lock(m_mutex);
        return m_outcomes;
    }

private:
    void add(bool successful)
    {
        if (onOutcome) onOutcome();
        {
            std::lock_guard lock(m_mutex);
            m_outcomes.push_back({successful, currentOsThreadId()});
        }
        m_changed.notify_all();
    }

    FwThread* m_notifyThread;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Outcome> m_outcomes;
};

// The framework started with its main thread on a thread of its own; the operating-system
// services must be installed. Objects bound to framework threads must go before TearDown ends
// the framework.
class Framework : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FWK::init(0, nullptr, 10, 100, true));
        FWK::start(true);
    }
    void TearDown() override
    {
        FWK::end();
        // Only now: a runner's thread reads the runner after the work that a test waited for has
        // returned, and once the framework has ended no thread runs.
        m_runners.clear();
        TCSI::setTraceController(nullptr);
    }

    // A started working thread; the framework deletes it when it ends.
    FwThread* makeThread()
    {
        auto* thread = new FwThread;
        thread->start();
        return thread;
    }

    FwThread* mainThread() { return FwDefaultThread::instance(false); }

    // Runs the function on the framework thread and waits until it has returned; false when it
    // did not within the bound.
    bool runOn(FwThread* thread, std::function<void()> function)
    {
        auto done = std::make_shared<std::promise<void>>();
        std::future<void> finished = done->get_future();
        post(thread, [function = std::move(function), done] {
            function();
            done->set_value();
        });
        return finished.wait_for(kBound) == std::future_status::ready;
    }

    // Waits until everything queued on the thread before now has been handled.
    bool flush(FwThread* thread)
    {
        return runOn(thread, [] {});
    }

    // Queues the function on the framework thread and returns at once.
    void post(FwThread* thread, std::function<void()> function)
    {
        std::unique_ptr<Runner>& runner = m_runners[thread];
        if (runner == nullptr) {
            runner = std::make_unique<Runner>(thread);
        }
        ASSERT_TRUE(runner->send(new Runner::Work(std::move(function))));
    }

    // Console traces, for tests that read them from standard output.
    void showTraces() { TCSI::setTraceController(&m_traceController); }

private:
    TCS::CConsoleTraceController m_traceController;
    std::map<FwThread*, std::unique_ptr<Runner>> m_runners;
};

} // namespace cmditest
