#pragma once
// Support for the message-timer tests: a timer receiver that logs its timeouts, and the framework
// started over the message layer's tick factory, driven by hand or by the operating system.
#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "messaging/MSGI/CMsgTimer.h"
#include "messaging/MSGI/CMyTimerFactory.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/MSGI/tests/MsgiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>

namespace msgitest {

// Logs each timeout as (name, number of timeouts so far) and then runs `then`, if set, on the
// receiver's thread. Set `then` before the timer can expire.
class TimeoutLogger : public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    TimeoutLogger(Log* log, const char* name) : m_log(log), m_name(name) {}

    void onTimeout(MSGI::CMsgTimer*) override
    {
        lastLatency = getTickLatency();
        m_log->add(m_name, ++m_count);
        if (then) {
            then(*this);
        }
    }

    std::function<void(TimeoutLogger&)> then;
    std::int64_t lastLatency = -1;

private:
    Log* m_log;
    std::string m_name;
    std::int64_t m_count = 0;
};

// A gate that holds a framework thread until it is opened.
class Gate {
public:
    Gate() : m_blocked(m_open.get_future().share()) {}
    ~Gate() { open(); }
    std::function<void()> wait()
    {
        return [blocked = m_blocked] { blocked.wait(); };
    }
    void open()
    {
        if (!m_opened) {
            m_opened = true;
            m_open.set_value();
        }
    }

private:
    std::promise<void> m_open;
    std::shared_future<void> m_blocked;
    bool m_opened = false;
};

// The framework over the message layer's factory with a manual tick source, and one working
// thread for the timers. Message timers count only after release().
class ManualTickFramework : public Framework {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MSGI::CMyTimerFactory::install(&ticks));
        Framework::SetUp();
        timerThread = makeThread("TMR", kNormal);
    }

    OnThreadPtr<TimeoutLogger> makeLogger(const char* name) { return makeOn<TimeoutLogger>(timerThread, &log, name); }
    void release()
    {
        ASSERT_TRUE(runOn(timerThread, [] { MSGI::IMsgChannel::releaseHeldMessages(); }));
    }
    // Returns once the timer thread has handled everything queued on it before.
    void drain()
    {
        ASSERT_TRUE(runOn(timerThread, [] {}));
    }
    // Ticks, then waits until the timer thread has handled what the ticks queued.
    void tick(std::uint32_t count = 1)
    {
        ticks.tick(count);
        drain();
    }

    // Outlives the framework, which deletes the timer it made at its end.
    static inline FwManualTickTimerFactory ticks;
    FwThread* timerThread = nullptr;
    Log log;
};

} // namespace msgitest
