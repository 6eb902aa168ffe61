#pragma once
// For tests: runs functions on framework threads, one small reactive object per thread, so that
// a test can act on the thread that objects are bound to and wait until it has. Clear it once the
// framework has ended: a thread may still read its runner after the work a test waited for.
#include "framework/statecharts/FwEvent.h"
#include "framework/statecharts/FwReactive.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <latch>
#include <map>
#include <memory>
#include <utility>

namespace fwtest {

class ThreadRunners {
public:
    // Queues the function on the framework thread and returns at once.
    void post(FwThread* thread, std::function<void()> function)
    {
        std::unique_ptr<Runner>& runner = m_runners[thread];
        if (runner == nullptr) {
            runner = std::make_unique<Runner>(thread);
        }
        ASSERT_TRUE(runner->send(new Runner::Work(std::move(function))));
    }

    // Runs the function on the framework thread and waits until it has returned; false when it
    // did not within the bound.
    bool runOn(FwThread* thread, std::function<void()> function, std::chrono::milliseconds bound = kvdtest::kWaitBound)
    {
        auto done = std::make_shared<std::promise<void>>();
        std::future<void> finished = done->get_future();
        post(thread, [function = std::move(function), done] {
            function();
            done->set_value();
        });
        return finished.wait_for(bound) == std::future_status::ready;
    }

    // Runs the function while the framework thread is held busy (waiting inside a queued
    // function), so that whatever the function makes others queue for that thread waits there
    // until this returns. The thread goes on at once after.
    void runWhileHeld(FwThread* thread, const std::function<void()>& function)
    {
        // Shared: the held thread may still be inside the wait when this returns.
        auto held = std::make_shared<std::latch>(1);
        auto release = std::make_shared<std::latch>(1);
        post(thread, [held, release] {
            held->count_down();
            release->wait();
        });
        held->wait();
        function();
        release->count_down();
    }

    void clear() { m_runners.clear(); }

private:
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

    std::map<FwThread*, std::unique_ptr<Runner>> m_runners;
};

} // namespace fwtest
