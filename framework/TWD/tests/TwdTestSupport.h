#pragma once
// Support for the watchdog tests: the messaging tests' framework with the thread manager, over the
// message layer's tick factory driven by hand and the operating-system services with a
// high-resolution clock that the test sets, and the means to hold a thread busy and wait for
// confirmations.
#include "framework/OSSI/IOSServiceMGR.h"
#include "framework/OSSWin32/COSServiceMGR.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/THMI/IWorkingThread.h"
#include "framework/TWD/CThreadParasite.h"
#include "framework/TWD/CThreadWatchDog.h"
#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "framework/statecharts/FwThread.h"
#include "framework/testsupport/StepRecorder.h"
#include "messaging/MSGI/CMyTimerFactory.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/MSGI/tests/MsgiTestSupport.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace twdtest {

using msgitest::kAboveNormal;
using msgitest::kBelowNormal;
using msgitest::kNormal;

// The host's services, except that the high-resolution counter (microseconds) stands still until
// the test moves it on.
class ManualClockServices : public OSSWin32::COSServiceMGR {
public:
    ManualClockServices()
    {
        // Installed by the base constructor a moment ago; only the clock is replaced.
        OSSI::detail::g_serviceFunctions.getTimeStamp = [](std::int64_t& stamp) { stamp = s_now.load(); };
        OSSI::detail::g_serviceFunctions.getCurrentTime = [](OSSI::TimeValue& time) {
            std::int64_t now = s_now.load();
            time.seconds = static_cast<std::int32_t>(now / 1000000);
            time.microseconds = static_cast<std::int32_t>(now % 1000000);
        };
    }
    static void advance(std::int64_t microseconds) { s_now += microseconds; }

private:
    static inline std::atomic<std::int64_t> s_now{1000000};
};

// Holds a framework thread until it is opened.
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

// Counts the confirmations of the tokens it makes; they may come on any thread.
using Confirmations = kvdtest::StepRecorder;

// The messaging tests' framework (msgitest::Framework) over the hand-set clock, with the message
// timers counting, and the watchdog's owner "USS" on a working thread above normal priority. The
// watchdog is made and used on the owner's thread, as the machine does.
class WatchDogFramework : public msgitest::Framework {
protected:
    void SetUp() override
    {
        OSSI::IOSServiceMGR::setInstance(new ManualClockServices);
        ASSERT_TRUE(MSGI::CMyTimerFactory::install(&ticks));
        msgitest::Framework::SetUp();
        ownerThread = makeThread("USS", kAboveNormal);
        ASSERT_TRUE(runOn(ownerThread, [] { MSGI::IMsgChannel::releaseHeldMessages(); }));
    }
    void TearDown() override
    {
        if (watchDog != nullptr) {
            stopAndDeleteWatchDog();
        }
        msgitest::Framework::TearDown();
        OSSI::IOSServiceMGR::deleteInstance();
    }

    // A working thread of its own for a new owner of that name and priority number; passTicks
    // waits for each such thread.
    FwThread* makeThread(const char* name, std::uint32_t priority)
    {
        FwThread* thread = msgitest::Framework::makeThread(name, priority);
        m_threads.push_back(thread);
        return thread;
    }
    // Returns once the thread has handled everything queued on it before.
    void drain(FwThread* thread)
    {
        ASSERT_TRUE(runOn(thread, [] {}));
    }

    // Runs a watchdog operation on the owner's thread and hands back its answer.
    bool onOwner(const std::function<bool(TWD::CThreadWatchDog&)>& operation)
    {
        bool answer = false;
        EXPECT_TRUE(runOn(ownerThread, [&] { answer = operation(*watchDog); }));
        return answer;
    }
    bool checkNext()
    {
        return onOwner([](TWD::CThreadWatchDog& dog) { return dog.checkNext(); });
    }
    bool checkAll()
    {
        return onOwner([](TWD::CThreadWatchDog& dog) { return dog.checkAll(); });
    }
    void resetAll()
    {
        onOwner([](TWD::CThreadWatchDog& dog) {
            dog.resetAll();
            return true;
        });
    }

    // Makes the watchdog on the owner's thread and places its parasites; the token of the step
    // must be confirmed when the call returns.
    void createWatchDog(std::uint32_t deadlineMs, std::uint32_t priorityLimit = 0)
    {
        Confirmations step;
        ASSERT_TRUE(runOn(ownerThread, [&] {
            watchDog = std::make_unique<TWD::CThreadWatchDog>(ownerThread);
            watchDog->createParasites(deadlineMs, priorityLimit, step.token());
        }));
        EXPECT_EQ(step.done.load(), 1);
    }
    // Stops every parasite, waits for the confirmation and deletes the watchdog on its thread.
    void stopAndDeleteWatchDog()
    {
        Confirmations stopped;
        ASSERT_TRUE(runOn(ownerThread, [&] { watchDog->stopAll(stopped.token()); }));
        ASSERT_TRUE(stopped.waitForDone(1));
        ASSERT_TRUE(runOn(ownerThread, [&] { watchDog.reset(); }));
    }

    // Lets message-timer ticks pass. The threads in `late` are held while the ticks queue their
    // heartbeats and take them only after the clock has run on by the latency; every other thread
    // takes its heartbeat at once.
    void passTicks(std::uint32_t count, const std::set<FwThread*>& late = {}, std::int64_t latencyUs = 0)
    {
        std::vector<std::unique_ptr<Gate>> gates;
        for (FwThread* thread : late) {
            gates.push_back(std::make_unique<Gate>());
            post(thread, gates.back()->wait());
        }
        ticks.tick(count);
        for (FwThread* thread : m_threads) {
            if (late.count(thread) == 0) {
                drain(thread);
            }
        }
        ManualClockServices::advance(latencyUs);
        for (auto& gate : gates) {
            gate->open();
        }
        for (FwThread* thread : late) {
            drain(thread);
        }
    }

    // Outlives the framework, which deletes the timer it made at its end.
    static inline FwManualTickTimerFactory ticks;
    FwThread* ownerThread = nullptr;
    std::unique_ptr<TWD::CThreadWatchDog> watchDog;

private:
    std::vector<FwThread*> m_threads;
};

} // namespace twdtest
