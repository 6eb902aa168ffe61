#pragma once
// Support for the messaging tests: the framework with the thread manager as the start-up builds
// them, thread owners that get working threads of a chosen priority, a way to run code on a
// framework thread and wait for it, a thread-safe log of handled messages, and a small text
// writer and reader for messages.
#include "framework/MMU/CUntypedMemPool.h"
#include "framework/MMU/PoolReports.h"
#include "framework/THM/CThreadMGR.h"
#include "framework/THMI/IThreadOwner.h"
#include "framework/THMI/IWinThread.h"
#include "framework/statecharts/FWK.h"
#include "framework/statecharts/FwEvent.h"
#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwThread.h"
#include "messaging/MSGI/CMsgXXXYYY.h"
#include "messaging/TCS/CConsoleTraceController.h"
#include "messaging/TCSI/ITraceController.h"
#include "platform/testsupport/WaitUntil.h"
#include "serialisation/SERI/CSContext.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/IOutputStreamer.h"
#include "serialisation/SERI/ISimpleAttribute.h"
#include "framework/THMI/testsupport/CTestWinThreadHolder.h"

#include "framework/statecharts/testsupport/FwThreadRunners.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace msgitest {

inline std::uint32_t currentOsThreadId()
{
    return FwOsServiceFactory::instance().getCurrentThreadId();
}

// A thread owner with a priority number on the configuration's scale; the thread manager gives
// it a working thread whose OS priority follows from that number.
class Owner : public THMI::IThreadOwner {
public:
    Owner(const char* name, std::uint32_t priority) : m_name(name), m_priority(priority) {}
    const char* getName() const override { return m_name; }
    std::uint32_t getDefaultPriority() const override { return m_priority; }

private:
    const char* m_name;
    std::uint32_t m_priority;
};

// Priority numbers that give each OS priority.
constexpr std::uint32_t kHighest = 5;      // 2
constexpr std::uint32_t kAboveNormal = 15; // 1
constexpr std::uint32_t kNormal = 25;      // 0
constexpr std::uint32_t kBelowNormal = 28; // -1
constexpr std::uint32_t kLowest = 30;      // -2
constexpr std::uint32_t kIdle = 31;        // -15

using WinThreadHolder = THMI::CTestWinThreadHolder;

// Deletes an object on the framework thread that it was made on, and waits until it has: deleted
// on the test's thread, a receiver could go while its thread is still inside the handling of the
// message whose effect the test has just seen. On that thread itself it deletes at once.
template <class T>
struct DeleteOnItsThread {
    fwtest::ThreadRunners* runners = nullptr;
    FwThread* thread = nullptr;
    void operator()(T* object) const
    {
        if (thread->getOsThreadId() == currentOsThreadId()) {
            delete object;
            return;
        }
        EXPECT_TRUE(runners->runOn(thread, [object] { delete object; }));
    }
};
template <class T>
using OnThreadPtr = std::unique_ptr<T, DeleteOnItsThread<T>>;

// The framework started with its main thread on a thread of its own, the UI-thread holder and the
// thread manager. The tests of a suite share one process; each test starts the framework afresh
// and ends it, so messages are held until the test releases them, as after a fresh start, and
// nothing the framework installed is left for the next test. State of its own a test gives back
// itself.
class Framework : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FWK::init(0, nullptr, 10, 100, true));
        FWK::start(true);
        THMI::IWinThread::setInstance(&m_holder);
        THM::CThreadMGR::createInstance();
        manager = THM::CThreadMGR::instance();
    }
    void TearDown() override
    {
        for (Owner* owner : m_owners) {
            manager->unregisterThreadOwner(owner);
        }
        m_owners.clear();
        m_ownerStore.clear();
        THM::CThreadMGR::deleteInstance();
        THMI::IWinThread::terminateInstance();
        FWK::end();
        // Only now: a runner's thread reads the runner after the work that a test waited for has
        // returned, and once the framework has ended no thread runs.
        m_runners.clear();
        TCSI::setTraceController(nullptr);
    }

    // A working thread of its own for a new owner of that name and priority number.
    FwThread* makeThread(const char* name, std::uint32_t priority)
    {
        m_ownerStore.push_back(std::make_unique<Owner>(name, priority));
        Owner* owner = m_ownerStore.back().get();
        manager->registerThreadOwner(owner);
        m_owners.push_back(owner);
        return owner->getThread();
    }

    // Runs the function on the framework thread and waits until it has returned; false when it
    // did not within the bound.
    bool runOn(FwThread* thread, std::function<void()> function)
    {
        return m_runners.runOn(thread, std::move(function));
    }

    // Queues the function on the framework thread and returns at once.
    void post(FwThread* thread, std::function<void()> function) { m_runners.post(thread, std::move(function)); }
    // Runs the function while the thread is held busy (see fwtest::ThreadRunners::runWhileHeld).
    void runWhileHeld(FwThread* thread, const std::function<void()>& function)
    {
        m_runners.runWhileHeld(thread, function);
    }

    // Makes an object on the framework thread (receivers bind to the thread that builds them);
    // it is deleted on that thread too. Let it go before the framework ends.
    template <class T, class... Args>
    OnThreadPtr<T> makeOn(FwThread* thread, Args... args)
    {
        T* object = nullptr;
        EXPECT_TRUE(runOn(thread, [&] { object = new T(args...); }));
        return OnThreadPtr<T>(object, DeleteOnItsThread<T>{&m_runners, thread});
    }

    // Console traces, for tests that read them from standard output.
    void showTraces() { TCSI::setTraceController(&m_traceController); }

    THM::CThreadMGR* manager = nullptr;

private:
    WinThreadHolder m_holder;
    TCS::CConsoleTraceController m_traceController;
    std::vector<std::unique_ptr<Owner>> m_ownerStore;
    std::vector<Owner*> m_owners;
    fwtest::ThreadRunners m_runners;
};

// What a handler saw: who handled it, on which OS thread, and a number from the message.
struct Entry {
    std::string receiver;
    std::uint32_t osThreadId;
    std::int64_t value;
};

// Entries appended by handlers on any thread; a test waits for a count with a bound.
class Log {
public:
    void add(const std::string& receiver, std::int64_t value)
    {
        {
            std::lock_guard lock(m_mutex);
            m_entries.push_back({receiver, currentOsThreadId(), value});
        }
        m_changed.notify_all();
    }
    bool waitForCount(std::size_t count)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, kvdtest::kWaitBound, [&] { return m_entries.size() >= count; });
    }
    std::vector<Entry> entries() const
    {
        std::lock_guard lock(m_mutex);
        return m_entries;
    }
    std::vector<std::string> receivers() const
    {
        std::vector<std::string> names;
        for (const Entry& entry : entries()) names.push_back(entry.receiver);
        return names;
    }
    std::size_t size() const
    {
        std::lock_guard lock(m_mutex);
        return m_entries.size();
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Entry> m_entries;
};

// Notes the first argument of each CMsgXXXYYY it receives under its name.
class ArgumentReceiver : public MSGI::CMsgXXXYYY::CMsgXXXYYYReceiver {
public:
    ArgumentReceiver(Log* log, const char* name) : m_log(log), m_name(name) {}
    void onMsgXXXYYY(MSGI::CMsgXXXYYY* message) override { m_log->add(m_name, message->getArgument1()); }

private:
    Log* m_log;
    const char* m_name;
};

// The lines of a text, without their line ends.
inline std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        result.push_back(line);
    }
    return result;
}

// Writes an object as "<type> <name>=<value> <name>=<value>".
class TextWriter : public SERI::IOutputStreamer {
public:
    TextWriter() { m_context.setStreamer(this); }
    std::string text;

    void endObject() override {}
    SERI::ISerContext& getContext() override { return m_context; }
    std::int32_t getCurrentPos() const override { return static_cast<std::int32_t>(text.size()); }
    bool isGood() const override { return getStatus() == SERI::kStreamGood; }
    void setCurrentPos(std::int32_t) override {}
    void flush() override {}
    void writeChar(char v) override { text += std::to_string(static_cast<int>(v)); }
    void writeByteArray(const BTI::CByteArray&) override { text += "bytes"; }
    void writeBool(bool v) override { text += v ? "true" : "false"; }
    void writeUChar(unsigned char v) override { text += std::to_string(v); }
    void writeString(const std::string& v) override { text += "\"" + v + "\""; }
    void writeDouble(double v) override { text += std::to_string(v); }
    void writeFloat(float v) override { text += std::to_string(v); }
    void writeLong(std::int32_t v) override { text += std::to_string(v); }
    void writeULong(std::uint32_t v) override { text += std::to_string(v); }
    void writeShort(std::int16_t v) override { text += std::to_string(v); }
    void writeUShort(std::uint16_t v) override { text += std::to_string(v); }
    void writeRaw(const std::uint8_t*, std::uint32_t) override {}
    void writeSimpleAttribute(SERI::ISimpleAttribute& attribute) override
    {
        text += std::string(" ") + attribute.getName() + "=";
        attribute.writeTo(*this);
    }
    void writeComplexAttribute(SERI::CComplexAttribute&) override { text += " complex"; }
    void writeCollection(SERI::ICollectionAttribute&) override { text += " collection"; }
    void writeComplexType(SERI::IComplexType& object) override
    {
        text += object.getName();
        object.writeTo(*this);
    }

private:
    SERI::CSContext m_context;
};

// Reads the simple attributes of an object from name-value text; a missing attribute is a format
// error.
class TextReader : public SERI::IInputStreamer {
public:
    explicit TextReader(std::initializer_list<std::pair<const char*, const char*>> values)
    {
        for (const auto& [name, value] : values) m_values[name] = value;
        m_context.setStreamer(this);
    }

    void endObject() override {}
    SERI::ISerContext& getContext() override { return m_context; }
    std::int32_t getCurrentPos() const override { return 0; }
    bool isGood() const override { return getStatus() == SERI::kStreamGood; }
    void setCurrentPos(std::int32_t) override {}
    void readChar(char&) override { unsupported(); }
    void readByteArray(BTI::CByteArray&) override { unsupported(); }
    void readFloat(float& v) override { v = std::stof(m_current); }
    void readUShort(std::uint16_t&) override { unsupported(); }
    void readULong(std::uint32_t& v) override { v = static_cast<std::uint32_t>(std::stoul(m_current)); }
    void readString(std::string& v) override { v = m_current; }
    void readShort(std::int16_t&) override { unsupported(); }
    void readLong(std::int32_t& v) override { v = std::stoi(m_current); }
    void readDouble(double& v) override { v = std::stod(m_current); }
    void readUChar(unsigned char&) override { unsupported(); }
    void readBool(bool& v) override { v = m_current == "true"; }
    void readComplexAttribute(SERI::CComplexAttribute&) override { unsupported(); }
    void readCollection(SERI::ICollectionAttribute&) override { unsupported(); }
    void readSimpleAttribute(SERI::ISimpleAttribute& attribute) override
    {
        auto found = m_values.find(attribute.getName());
        if (found == m_values.end()) {
            fail(SERI::kStreamFormatError, attribute.getName());
            return;
        }
        m_current = found->second;
        attribute.readFrom(*this);
    }
    void readComplexType(SERI::IComplexType& object) override { object.readFrom(*this); }
    void readRaw(std::uint8_t*, std::uint32_t) override { unsupported(); }

private:
    void unsupported() { fail(SERI::kStreamFormatError, "unsupported"); }

    std::map<std::string, std::string> m_values;
    std::string m_current;
    SERI::CSContext m_context;
};

// Stops, inside that allocation, the thread whose allocation takes a message class's pool into
// its low state, until the test opens the gate. The gate fills the pool to one block above its
// low state, so the next message of the class that is made waits where its sender builds it,
// after what the sender did before (read a state, taken a lock) and before it sends; the test
// does meanwhile what another thread would do there. It holds the filling blocks and the
// process's pool-low handler for its life. One gate at a time.
// Thread: the test's; the thread it stops is any.
class PoolLowGate {
public:
    explicit PoolLowGate(MMU::CUntypedMemPool& pool) : m_pool(pool), m_state(std::make_shared<State>())
    {
        m_state->pool = pool.getName();
        m_state->opened = m_state->open.get_future().share();
        {
            std::lock_guard lock(currentMutex());
            current() = m_state;
        }
        MMU::setPoolLowHandler(&onLow);
        MMU::CUntypedMemPool::Statistics statistics;
        pool.getStatistics(statistics);
        while (m_state->lowAt.load() == kNone && m_blocks.size() < statistics.count) {
            m_blocks.push_back(pool.allocate());
        }
        if (m_state->lowAt.load() != kNone && m_blocks.size() >= 2) {
            // The pool notes its state at allocations only, and a low state ends once more than
            // half the blocks are free: back to half and one more, one taken again ends it; then
            // filled again to one above the low mark, which the next allocation enters anew.
            const std::size_t aboveMark = m_blocks.size() - 1;
            const std::size_t ending = statistics.count - statistics.count / 2 >= 2 ? statistics.count - statistics.count / 2 - 2 : 0;
            while (m_blocks.size() > ending) {
                m_pool.deallocate(m_blocks.back());
                m_blocks.pop_back();
            }
            while (m_blocks.size() < aboveMark) {
                m_blocks.push_back(pool.allocate());
            }
            m_state->armed = true;
        }
    }
    ~PoolLowGate()
    {
        open();
        m_state->armed = false;
        for (void* block : m_blocks) {
            m_pool.deallocate(block);
        }
        MMU::setPoolLowHandler(nullptr);
        std::lock_guard lock(currentMutex());
        current().reset();
    }
    PoolLowGate(const PoolLowGate&) = delete;
    PoolLowGate& operator=(const PoolLowGate&) = delete;

    // False when the pool did not report its low state while it was filled.
    bool filled() const { return m_state->armed.load() || m_state->held.load(); }
    // True once a thread waits in the gate, within the bound.
    bool waitUntilHeld()
    {
        return kvdtest::waitUntil([this] { return m_state->held.load(); });
    }
    // Lets the waiting thread, and any that comes later, go on. Once.
    void open()
    {
        if (!m_opened) {
            m_opened = true;
            m_state->open.set_value();
        }
    }

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;
    struct State {
        std::string pool;
        std::atomic<std::uint32_t> lowAt{kNone}; // the free blocks at which the pool turns low
        std::atomic<bool> armed{false};
        std::atomic<bool> held{false};
        std::promise<void> open;
        std::shared_future<void> opened;
    };
    static std::shared_ptr<State>& current()
    {
        static std::shared_ptr<State> state;
        return state;
    }
    static std::mutex& currentMutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static void onLow(const char* pool, std::uint32_t freeCount)
    {
        std::shared_ptr<State> state;
        {
            std::lock_guard lock(currentMutex());
            state = current();
        }
        if (state == nullptr || state->pool != pool) {
            return;
        }
        std::uint32_t none = kNone;
        if (state->lowAt.compare_exchange_strong(none, freeCount)) {
            return; // the filling itself
        }
        if (freeCount == state->lowAt.load() && state->armed.exchange(false)) {
            state->held = true;
            state->opened.wait();
        }
    }

    MMU::CUntypedMemPool& m_pool;
    std::shared_ptr<State> m_state;
    std::vector<void*> m_blocks;
    bool m_opened = false;
};

} // namespace msgitest
