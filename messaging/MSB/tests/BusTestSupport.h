#pragma once
// Support for the message-bus tests: the framework with the thread manager as the start-up
// builds them (the OS services come from the messaging tests' environment), thread owners that
// get working threads, a way to run code on a framework thread and wait for it, a way to keep a
// framework thread busy so that its queue fills, a thread-safe log, handlers that record what
// they get, and a writer that renders a trace text as a string.
#include "framework/BTI/ITypedWriter.h"
#include "framework/THM/CThreadMGR.h"
#include "framework/THMI/IThreadOwner.h"
#include "framework/THMI/IWinThread.h"
#include "framework/statecharts/FWK.h"
#include "framework/statecharts/FwEvent.h"
#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwThread.h"
#include "messaging/MSB/CBus2Channel.h"
#include "messaging/MSB/CMsgBus.h"
#include "messaging/MSBI/CMsgHandler.h"
#include "messaging/MSBI/IMsg.h"
#include "framework/THMI/testsupport/CTestWinThreadHolder.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace bustest {

inline std::uint32_t currentOsThreadId()
{
    return FwOsServiceFactory::instance().getCurrentThreadId();
}

class Log {
public:
    void add(const std::string& entry)
    {
        std::lock_guard lock(m_mutex);
        m_entries.push_back(entry);
    }
    std::vector<std::string> entries() const
    {
        std::lock_guard lock(m_mutex);
        return m_entries;
    }
    std::size_t size() const
    {
        std::lock_guard lock(m_mutex);
        return m_entries.size();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_entries;
};

// Renders every value as text, numbers in decimal, into one string.
class TextWriter : public BTI::ITypedWriter {
public:
    void flush() override {}
    std::int32_t getCurrentPos() const override { return static_cast<std::int32_t>(text.size()); }
    bool isOk() const override { return true; }
    ITypedWriter& writeUChar(unsigned char value) override { return add(std::to_string(value)); }
    ITypedWriter& writeByteArray(const BTI::CByteArray&) override { return *this; }
    ITypedWriter& writeUShort(std::uint16_t value) override { return add(std::to_string(value)); }
    ITypedWriter& writeULong(std::uint32_t value) override { return add(std::to_string(value)); }
    ITypedWriter& writeString(const std::string& value) override { return add(value); }
    ITypedWriter& writeShort(std::int16_t value) override { return add(std::to_string(value)); }
    ITypedWriter& writeLong(std::int32_t value) override { return add(std::to_string(value)); }
    ITypedWriter& writeFloat(float value) override { return add(std::to_string(value)); }
    ITypedWriter& writeDouble(double value) override { return add(std::to_string(value)); }
    ITypedWriter& writeChar(char value) override { return add(std::string(1, value)); }
    void setCurrentPos(std::int32_t) override {}
    void writeBlock(const char* data, std::int32_t length) override
    {
        text.append(data, static_cast<std::size_t>(length));
    }
    void writeBytes(const std::uint8_t*, std::int32_t) override {}

    std::string text;

private:
    ITypedWriter& add(const std::string& value)
    {
        text += value;
        return *this;
    }
};

inline std::string detailsOf(const MSBI::IMsg& message)
{
    TextWriter writer;
    message.writeDetails(writer);
    return writer.text;
}

inline std::string traceTextOf(const MSBI::IMsg& message)
{
    TextWriter writer;
    message.writeTraceText(writer);
    return writer.text;
}

// A thread owner with a priority number on the configuration's scale.
class Owner : public THMI::IThreadOwner {
public:
    Owner(const char* name, std::uint32_t priority) : m_name(name), m_priority(priority) {}
    const char* getName() const override { return m_name; }
    std::uint32_t getDefaultPriority() const override { return m_priority; }

private:
    const char* m_name;
    std::uint32_t m_priority;
};

using WinThreadHolder = THMI::CTestWinThreadHolder;

// Runs a function on a framework thread and waits until it has run. The event says so only when
// it is freed, after the thread is done with the caller object (see runOn).
class CallEvent : public FwEvent {
public:
    explicit CallEvent(std::function<void()> function) : FwEvent(9001), m_function(std::move(function)) {}
    ~CallEvent() override { m_done.set_value(); }
    void call() { m_function(); }
    std::future<void> done() { return m_done.get_future(); }

private:
    std::function<void()> m_function;
    std::promise<void> m_done;
};

class Caller : public FwReactive {
public:
    explicit Caller(FwThread* thread) : FwReactive(thread) {}
    std::int32_t handleEvent(FwEvent* event) override
    {
        static_cast<CallEvent*>(event)->call();
        return kConsumed;
    }
};

// True when the function ran on the thread within the bound.
inline bool runOn(FwThread* thread, std::function<void()> function)
{
    Caller caller(thread);
    auto* event = new CallEvent(std::move(function));
    std::future<void> done = event->done();
    if (!caller.send(event)) {
        delete event;
        return false;
    }
    return done.wait_for(kvdtest::kWaitBound) == std::future_status::ready;
}

// Keeps a framework thread busy in one event from block() until release(), so that what is sent
// to it meanwhile waits in its queue (and a small queue fills). Releases in its destructor when a
// test ended before it did.
class ThreadBlocker {
public:
    explicit ThreadBlocker(FwThread* thread) : m_caller(thread) {}
    ~ThreadBlocker()
    {
        if (m_blocked && !m_released) {
            release();
        }
    }
    ThreadBlocker(const ThreadBlocker&) = delete;
    ThreadBlocker& operator=(const ThreadBlocker&) = delete;

    // True once the thread runs the blocking event: the event has left the queue.
    bool block()
    {
        auto* event = new CallEvent([this, gate = m_gate.get_future().share()] {
            m_running.set_value();
            gate.wait();
        });
        m_done = event->done();
        if (!m_caller.send(event)) {
            delete event;
            return false;
        }
        m_blocked = true;
        return m_running.get_future().wait_for(kvdtest::kWaitBound) == std::future_status::ready;
    }
    // Lets the thread go on; true once the blocking event is done.
    bool release()
    {
        m_released = true;
        m_gate.set_value();
        return m_done.wait_for(kvdtest::kWaitBound) == std::future_status::ready;
    }

private:
    Caller m_caller;
    std::promise<void> m_running;
    std::promise<void> m_gate;
    std::future<void> m_done;
    bool m_blocked = false;
    bool m_released = false;
};

// A plain handler, called on the bus's thread: it records "<name>:<message name>" and the thread
// it ran on, and the bus's answers to (un)subscribing. Hooks let a test act inside dispatchMsg.
class RecordingHandler : public MSBI::CMsgHandler {
public:
    RecordingHandler(const char* name, Log& log) : m_name(name), m_log(log) {}
    void dispatchMsg(const MSBI::IMsg& message) override
    {
        threadId = currentOsThreadId();
        m_log.add(std::string(m_name) + ":" + message.getName());
        if (onDispatch) onDispatch(message);
    }
    const char* getHandlerName() const override { return m_name; }
    void onMsgHandlerSubscribed(bool done) override { subscribedAnswers.push_back(done); }
    void onMsgHandlerUnsubscribed(bool done) override { unsubscribedAnswers.push_back(done); }

    std::function<void(const MSBI::IMsg&)> onDispatch;
    std::vector<bool> subscribedAnswers;
    std::vector<bool> unsubscribedAnswers;
    std::uint32_t threadId = 0;

private:
    const char* m_name;
    Log& m_log;
};

// The framework, its main thread, the UI-thread holder and the thread manager, as the start-up
// builds them, without a configuration file; buses get their bridge to the typed channels.
class FrameworkFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        MSB::CBus2Channel::installBridge();
        ASSERT_TRUE(FWK::init(0, nullptr, 10, 100, true));
        FWK::start(true);
        THMI::IWinThread::setInstance(&holder);
        THM::CThreadMGR::createInstance();
    }
    void TearDown() override
    {
        // A working thread must have no owner left when the thread manager goes.
        for (Owner* owner : m_owners) {
            THM::CThreadMGR::instance()->unregisterThreadOwner(owner);
        }
        THM::CThreadMGR::deleteInstance();
        THMI::IWinThread::terminateInstance();
        FWK::end();
        MSB::CMsgBus::setBridgeMaker(nullptr);
    }
    // A working thread of the thread manager for the owner.
    FwThread* threadFor(Owner& owner)
    {
        THM::CThreadMGR::instance()->registerThreadOwner(&owner);
        m_owners.push_back(&owner);
        return owner.getThread();
    }

    WinThreadHolder holder;

private:
    std::vector<Owner*> m_owners;
};

} // namespace bustest
