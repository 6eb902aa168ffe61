#pragma once
// Support for the tests of script commands: the framework with its main thread on a thread of
// its own, the thread manager and a manual tick that drives the message timers (so a command's
// time-out runs in simulated time), working threads for sessions and callbacks, a way to run code
// on a framework thread and wait for it, a command callback that records each outcome with the OS
// thread it arrived on, and an executer's owner that records the script's outcomes.
#include "commands/CMDI/core/CCmdExecuter.h"
#include "commands/CMDI/core/ICmdCB.h"
#include "framework/THM/CThreadMGR.h"
#include "framework/THMI/IThreadOwner.h"
#include "framework/THMI/IWinThread.h"
#include "framework/THMI/testsupport/CTestWinThreadHolder.h"
#include "framework/statecharts/FWK.h"
#include "framework/statecharts/FwEvent.h"
#include "framework/statecharts/FwMainThread.h"
#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwThread.h"
#include "messaging/MSGI/CMyTimerFactory.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/MSGI/IMsgFactory.h"
#include "messaging/MSGI/tests/MsgiTestSupport.h"
#include "messaging/TCS/CConsoleTraceController.h"
#include "messaging/TCSI/ITraceController.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CXMLENV2ObjStreamer.h"

#include "framework/statecharts/testsupport/FwThreadRunners.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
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

inline std::uint32_t currentOsThreadId()
{
    return FwOsServiceFactory::instance().getCurrentThreadId();
}

// Reads the object (a command, a message) from its script form, "<root><Class>...</Class></root>",
// as a script or the PC link gives it.
inline ::testing::AssertionResult readScriptForm(SERI::IComplexType& object, const std::string& text)
{
    SERI::CStringBufferReader reader(text.data(), static_cast<std::int32_t>(text.size()));
    SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
    streamer.streamComplexType(object);
    if (streamer.getStatus() != SERI::kStreamGood) {
        return ::testing::AssertionFailure() << "not read: " << text;
    }
    return ::testing::AssertionSuccess();
}

// A message class made by its name from the script form of one body.
struct MessageFormCase {
    const char* className;
    const char* body;    // the attributes' elements
    const char* written; // the message written back, "<type> <name>=<value> ...", or null: body refused
};

// Makes each message by its class name with the message factory, on its class's channel, reads it
// from "<root><Class>body</Class></root>" and compares what it writes back.
inline void expectMessageForms(const std::vector<MessageFormCase>& cases)
{
    for (const MessageFormCase& c : cases) {
        SCOPED_TRACE(std::string(c.className) + " " + c.body);
        std::unique_ptr<SERI::IComplexType> made = MSGI::IMsgFactory::getInstance()->create(c.className);
        ASSERT_NE(made, nullptr);
        auto* message = dynamic_cast<MSGI::IMessage*>(made.get());
        ASSERT_NE(message, nullptr);
        EXPECT_STREQ(message->getChannel()->getName(), c.className);
        const std::string text = std::string("<root><") + c.className + ">" + c.body + "</" + c.className + "></root>";
        if (c.written == nullptr) {
            EXPECT_FALSE(readScriptForm(*message, text)) << "a mandatory attribute is missing";
            continue;
        }
        ASSERT_TRUE(readScriptForm(*message, text));
        msgitest::TextWriter writer;
        writer.streamComplexType(*message);
        EXPECT_EQ(writer.text, c.written);
    }
}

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
        return m_changed.wait_for(lock, kvdtest::kWaitBound, [&] { return m_outcomes.size() >= count; });
    }
    std::vector<Outcome> outcomes() const
    {
        std::lock_guard lock(m_mutex);
        return m_outcomes;
    }
    // The outcomes as "ok" and "failed", in arrival order.
    std::vector<std::string> words() const
    {
        std::vector<std::string> result;
        for (const Outcome& outcome : outcomes()) result.push_back(outcome.successful ? "ok" : "failed");
        return result;
    }

private:
    void add(bool successful)
    {
        if (onOutcome) onOutcome();
        // Notified under the lock: a test may destroy this as soon as its wait has returned.
        std::lock_guard lock(m_mutex);
        m_outcomes.push_back({successful, currentOsThreadId()});
        m_changed.notify_all();
    }

    FwThread* m_notifyThread;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Outcome> m_outcomes;
};

// The owner of an executer: records the outcomes, as "ok" and "failed", with the OS thread the
// last one arrived on.
class ExecuterOwner : public CMDI::CCmdExecuter::ICmdExecuterCB {
public:
    void onCmdExecuterFailed() override { add("failed"); }
    void onCmdExecuterSuccessful() override { add("ok"); }

    bool waitForCount(std::size_t count)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, kvdtest::kWaitBound, [&] { return m_words.size() >= count; });
    }
    std::vector<std::string> words() const
    {
        std::lock_guard lock(m_mutex);
        return m_words;
    }
    std::uint32_t lastThread() const { return m_thread; }

private:
    void add(const char* word)
    {
        m_thread = currentOsThreadId();
        // Notified under the lock: a test may destroy this as soon as its wait has returned.
        std::lock_guard lock(m_mutex);
        m_words.push_back(word);
        m_changed.notify_all();
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_words;
    std::atomic<std::uint32_t> m_thread{0};
};

// A thread owner of the thread manager: every script runs on such a thread.
class Owner : public THMI::IThreadOwner {
public:
    explicit Owner(std::string name) : m_name(std::move(name)) {}
    const char* getName() const override { return m_name.c_str(); }
    std::uint32_t getDefaultPriority() const override { return 25; } // normal

private:
    std::string m_name;
};

// The framework started with its main thread on a thread of its own over a manual tick, with the
// thread manager and the message timers counting; the operating-system services must be
// installed. Objects bound to framework threads must go before TearDown ends the framework.
class Framework : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MSGI::CMyTimerFactory::install(&ticks));
        ASSERT_TRUE(FWK::init(0, nullptr, 10, 100, true));
        FWK::start(true);
        THMI::IWinThread::setInstance(&m_holder);
        THM::CThreadMGR::createInstance();
        MSGI::IMsgChannel::releaseHeldMessages();
    }
    void TearDown() override
    {
        for (const std::unique_ptr<Owner>& owner : m_owners) {
            THM::CThreadMGR::instance()->unregisterThreadOwner(owner.get());
        }
        THM::CThreadMGR::deleteInstance();
        THMI::IWinThread::terminateInstance();
        FWK::end();
        // Only now: a runner's thread reads the runner after the work that a test waited for has
        // returned, and once the framework has ended no thread runs.
        m_runners.clear();
        m_owners.clear();
        TCSI::setTraceController(nullptr);
    }

    // A working thread of a new thread owner, known to the thread manager as a script's thread
    // is; the framework deletes it when it ends.
    FwThread* makeThread()
    {
        m_owners.push_back(std::make_unique<Owner>("CMD" + std::to_string(m_owners.size())));
        THM::CThreadMGR::instance()->registerThreadOwner(m_owners.back().get());
        return m_owners.back()->getThread();
    }

    FwThread* mainThread() { return FwDefaultThread::instance(false); }

    // Runs the function on the framework thread and waits until it has returned; false when it
    // did not within the bound.
    bool runOn(FwThread* thread, std::function<void()> function)
    {
        return m_runners.runOn(thread, std::move(function));
    }

    // Waits until everything queued on the thread before now has been handled.
    bool flush(FwThread* thread)
    {
        return runOn(thread, [] {});
    }

    // Waits until chains of events on the thread have run out: each round handles at least one
    // more link of every chain (an event that queues another, which queues another...).
    bool drain(FwThread* thread, int rounds = 4)
    {
        for (int i = 0; i < rounds; ++i) {
            if (!flush(thread)) return false;
        }
        return true;
    }

    // Queues the function on the framework thread and returns at once.
    void post(FwThread* thread, std::function<void()> function) { m_runners.post(thread, std::move(function)); }

    // Advances machine time by count ticks of 10 ms; expiries are queued on their threads.
    void tick(std::uint32_t count) { ticks.tick(count); }

    // Console traces, for tests that read them from standard output.
    void showTraces() { TCSI::setTraceController(&m_traceController); }

    // Outlives the framework, which deletes the timer it made at its end.
    static inline FwManualTickTimerFactory ticks;

private:
    THMI::CTestWinThreadHolder m_holder;
    TCS::CConsoleTraceController m_traceController;
    std::vector<std::unique_ptr<Owner>> m_owners;
    fwtest::ThreadRunners m_runners;
};

} // namespace cmditest
