#pragma once
// Framework threads for the benchmarks that run the machine's components where they live: the
// framework over a manual tick with the thread manager, started once a program by whichever such
// benchmark comes first; a thread owner, for which the thread manager makes a working thread; and
// a runner that runs functions on such a thread and waits for them.
#include "framework/THM/CThreadMGR.h"
#include "framework/THMI/IThreadOwner.h"
#include "framework/THMI/IWinThread.h"
#include "framework/statecharts/FWK.h"
#include "framework/statecharts/FwEvent.h"
#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "framework/statecharts/FwReactive.h"
#include "messaging/MSGI/CMyTimerFactory.h"
#include "messaging/MSGI/IMsgChannel.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <utility>

namespace kvdbench {

// The manual tick of the framework; it outlives the framework, which deletes the timer it made at
// its end.
inline FwManualTickTimerFactory& benchTicks()
{
    static FwManualTickTimerFactory ticks;
    return ticks;
}

// Starts the framework over benchTicks() with the thread manager (the holder is the thread
// manager's), unless a benchmark has started it already. True when this call started it; then
// the caller ends it with endFramework, after its own threads' owners are unregistered. `ok` is
// false when the framework refused to start.
inline bool startFramework(THMI::IWinThread& holder, bool& ok)
{
    benchTicks();
    if (THM::CThreadMGR::existingInstance() != nullptr) {
        ok = true;
        return false;
    }
    MSGI::CMyTimerFactory::install(&benchTicks());
    ok = FWK::init(0, nullptr, 10, 100, true);
    FWK::start(true);
    THMI::IWinThread::setInstance(&holder);
    THM::CThreadMGR::createInstance();
    MSGI::IMsgChannel::releaseHeldMessages();
    return true;
}

inline void endFramework()
{
    THM::CThreadMGR::deleteInstance();
    THMI::IWinThread::terminateInstance();
    FWK::end();
}

// Runs functions on its framework thread.
class BenchRunner : public FwReactive {
public:
    struct Work : public FwEvent {
        explicit Work(std::function<void()> function) : FwEvent(1), function(std::move(function)) {}
        std::function<void()> function;
    };
    explicit BenchRunner(FwThread* thread) : FwReactive(thread, false) {}
    ~BenchRunner() override
    {
        if (m_gone) {
            m_gone->set_value();
        }
    }
    std::int32_t handleEvent(FwEvent* event) override
    {
        static_cast<Work*>(event)->function();
        return kConsumed;
    }
    // Runs the function there and waits for it (at most 10 s).
    bool run(std::function<void()> function)
    {
        auto done = std::make_shared<std::promise<void>>();
        std::future<void> finished = done->get_future();
        send(new Work([function = std::move(function), done] {
            function();
            done->set_value();
        }));
        return finished.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    }
    // Ends the runner on its own thread, which deletes it once the dispatch that ends it is over:
    // a runner deleted from another thread could still be inside the dispatch of the function that
    // woke that thread. Waits for the deletion (at most 10 s; a runner not deleted by then is left).
    static bool retire(std::unique_ptr<BenchRunner> runner)
    {
        if (!runner) {
            return true;
        }
        auto gone = std::make_shared<std::promise<void>>();
        std::future<void> deleted = gone->get_future();
        BenchRunner* last = runner.release();
        last->m_gone = gone;
        last->send(new Work([last] { last->setReachedTerminate(); }));
        return deleted.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    }

private:
    std::shared_ptr<std::promise<void>> m_gone;
};

// A thread owner of the given name; the thread manager makes its thread when it is registered.
class BenchOwner : public THMI::IThreadOwner {
public:
    explicit BenchOwner(const char* name) : m_name(name) {}
    const char* getName() const override { return m_name; }
    std::uint32_t getDefaultPriority() const override { return 25; }

private:
    const char* m_name;
};

} // namespace kvdbench
