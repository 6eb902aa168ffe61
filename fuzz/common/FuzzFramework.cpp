#include "fuzz/common/FuzzFramework.h"

#include "framework/THM/CThreadMGR.h"
#include "framework/THMI/IThreadOwner.h"
#include "framework/THMI/IWinThread.h"
#include "framework/THMI/testsupport/CTestWinThreadHolder.h"
#include "framework/statecharts/FWK.h"
#include "framework/statecharts/FwEvent.h"
#include "framework/statecharts/FwEventQueue.h"
#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwThread.h"
#include "fuzz/common/FuzzEnvironment.h"
#include "messaging/MSGI/CMyTimerFactory.h"
#include "messaging/MSGI/IMsgChannel.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kvdfuzz {

namespace {

// Work on a thread is expected within this; far more than any input needs.
constexpr std::chrono::seconds kWorkBound{25};
// How often a wait for work looks for threads that sleep on the ticks.
constexpr std::chrono::milliseconds kSleeperPoll{1};
// Rounds of work a thread may take to become idle; each round handles all that was queued before it.
constexpr int kSettleRounds = 100000;

class Owner : public THMI::IThreadOwner {
public:
    explicit Owner(std::string name) : m_name(std::move(name)) {}
    const char* getName() const override { return m_name.c_str(); }
    std::uint32_t getDefaultPriority() const override { return 25; }

private:
    std::string m_name;
};

// Runs functions on one framework thread.
class Runner : public FwReactive {
public:
    struct Work : public FwEvent {
        explicit Work(std::function<void()> work) : FwEvent(1), function(std::move(work)) {}
        std::function<void()> function;
    };

    explicit Runner(FwThread* thread) : FwReactive(thread, false) {}
    std::int32_t handleEvent(FwEvent* event) override
    {
        static_cast<Work*>(event)->function();
        return kConsumed;
    }
};

// Outlives the framework's use of it: the process ends with it.
FwManualTickTimerFactory* g_ticks = nullptr;
THMI::CTestWinThreadHolder* g_winThread = nullptr;
std::vector<std::unique_ptr<Owner>>* g_owners = nullptr;
std::map<FwThread*, std::unique_ptr<Runner>>* g_runners = nullptr;

Runner& runnerOf(FwThread* thread)
{
    std::unique_ptr<Runner>& runner = (*g_runners)[thread];
    if (runner == nullptr) {
        runner = std::make_unique<Runner>(thread);
    }
    return *runner;
}

} // namespace

void adoptFramework(FwManualTickTimerFactory* ticks)
{
    g_ticks = ticks;
    g_owners = new std::vector<std::unique_ptr<Owner>>;
    g_runners = new std::map<FwThread*, std::unique_ptr<Runner>>;
}

void startFramework()
{
    static const bool started = [] {
        installEnvironment();
        adoptFramework(new FwManualTickTimerFactory);
        g_winThread = new THMI::CTestWinThreadHolder;
        if (!MSGI::CMyTimerFactory::install(g_ticks) || !FWK::init(0, nullptr, 10, 100, true)) {
            std::fprintf(stderr, "kvd-fuzz: the framework does not start\n");
            std::abort();
        }
        FWK::start(true);
        THMI::IWinThread::setInstance(g_winThread);
        THM::CThreadMGR::createInstance();
        MSGI::IMsgChannel::releaseHeldMessages();
        return true;
    }();
    static_cast<void>(started);
}

FwThread* makeWorkingThread(const char* name)
{
    g_owners->push_back(std::make_unique<Owner>(name));
    THM::CThreadMGR::instance()->registerThreadOwner(g_owners->back().get());
    return g_owners->back()->getThread();
}

void runOn(FwThread* thread, const std::function<void()>& function)
{
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    if (!runnerOf(thread).send(new Runner::Work([&function, done] {
            function();
            done->set_value();
        }))) {
        std::fprintf(stderr, "kvd-fuzz: a framework thread takes no work\n");
        std::abort();
    }
    // A thread that sleeps through the operating-system services sleeps on the ticks: one tick
    // wakes it, so that the work queued behind its sleep gets done (machine time moves only then).
    const auto deadline = std::chrono::steady_clock::now() + kWorkBound;
    while (finished.wait_for(kSleeperPoll) != std::future_status::ready &&
           std::chrono::steady_clock::now() < deadline) {
        if (g_ticks->waitForSleepers(1, std::chrono::milliseconds(0))) {
            g_ticks->tick(1);
        }
    }
    if (finished.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        std::fprintf(stderr, "kvd-fuzz: FINDING: a framework thread did not handle its events within %lld s\n",
                     static_cast<long long>(kWorkBound.count()));
        printRecentTraces();
        std::abort();
    }
}

void drain(FwThread* thread, int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        runOn(thread, [] {});
    }
}

void settle(FwThread* thread)
{
    for (int round = 0; round < kSettleRounds; ++round) {
        bool idle = false;
        runOn(thread, [&] { idle = thread->getEventQueue()->isEmpty(); });
        if (idle) {
            return;
        }
    }
    std::fprintf(stderr, "kvd-fuzz: FINDING: a framework thread still has events after %d rounds\n", kSettleRounds);
    printRecentTraces();
    std::abort();
}

void tick(unsigned count)
{
    g_ticks->tick(count);
}

} // namespace kvdfuzz
