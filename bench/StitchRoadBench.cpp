// The stitch road's work per stitch, on the sewing controller's thread: the clock generator's
// entry into and exit from the trigger window, the coordinate distributor fetching the next
// command through its getter from a processor that serves a long zigzag, fitting and distributing
// the coordinates, and the set-point messages of the needle, the feeds and the thread tension,
// which receivers on a second thread take and drop. The floor is the least a stitch can cost on
// that road: the same three set-point messages (needle X, fabric feed Y, thread tension) sent with
// values computed before, with no fetch, no window and no distribution. A stitch has 55 ms at
// 1100 rpm; the road may take 5 % of it, 2.7 ms, and should take no heap block in steady state.
#include "bench/BenchSupport.h"
#include "bench/BenchThreads.h"
#include "drives/FFYI/CMsgFFYSetWorkFeedMm.h"
#include "drives/FFYI/CMsgFFYWorkFeedStateChanged.h"
#include "drives/NPXI/CMsgNPXMoveToPositionMm.h"
#include "drives/NPXI/CMsgNPXStateChanged.h"
#include "framework/MMU/CUntypedMemPool.h"
#include "framework/THM/CThreadMGR.h"
#include "framework/THMI/testsupport/CTestWinThreadHolder.h"
#include "framework/statecharts/FwThread.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "platform/testsupport/FactoryFiles.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CXMLENV2ObjStreamer.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/road/CSwcClockGenerator.h"
#include "sewing_controller/SWC/core/CSwcConfiguration.h"
#include "sewing_controller/SWC/road/CSwcCoordDistributor.h"
#include "sewing_controller/testsupport/RecordingSewingController.h"
#include "sewing_controller/testsupport/ScriptedSewingProcessor.h"
#include "stitch_processor/USP/commands/CUspDualLayeredCommand.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using kvdbench::Goal;
using kvdbench::Metric;
using USPI::DualLayeredCommandPtr;

constexpr std::size_t kPatternStitches = 400;
constexpr std::uint16_t kKvdThreadTension = 300;

using kvdbench::BenchOwner;
using kvdbench::BenchRunner;

// Serves a long zigzag, a copy of the next prepared stitch each fetch, as a processed combination
// would; records nothing.
class ZigzagProcessor : public swctest::ScriptedSewingProcessor {
public:
    ZigzagProcessor()
    {
        for (std::size_t index = 0; index < kPatternStitches; ++index) {
            m_stitches.push_back(USP::CUspDualLayeredCommand::create(USPI::IUspDualLayeredCommand::eSewDualLayered,
                                                                     index % 2 == 0 ? 2.0 : -2.0, 4.0, 0.4, 0.0));
        }
    }
    DualLayeredCommandPtr getNextUspDualLayeredCommand(const DualLayeredCommandPtr&) override
    {
        const DualLayeredCommandPtr next = m_stitches[m_next]->clone();
        m_next = m_next + 1 == m_stitches.size() ? 0 : m_next + 1;
        return next;
    }

private:
    std::vector<DualLayeredCommandPtr> m_stitches;
    std::size_t m_next = 0;
};

// The controller core as the road sees it, recording nothing; the publication that the road makes
// at every needle window is dropped here, where the core would queue it for the bus.
class QuietController : public swctest::RecordingSewingController {
public:
    QuietController() { recording = false; }
    void publishParameterChanged(const PARI::ParameterConstPtr&) override {}
};

// The set-point messages the receivers took, all three kinds together (drives' thread).
std::atomic<std::uint64_t> g_setPointsTaken{0};

// The receivers of the three set-points: they count each message and drop it.
class DroppedNeedle : public NPXI::CMsgNPXMoveToPositionMm::CMsgNPXMoveToPositionMmReceiver {
public:
    void onMsgNPXMoveToPositionMm(NPXI::CMsgNPXMoveToPositionMm*) override { ++g_setPointsTaken; }
};
class DroppedFeed : public FFYI::CMsgFFYSetWorkFeedMm::CMsgFFYSetWorkFeedMmReceiver {
public:
    void onMsgFFYSetWorkFeedMm(FFYI::CMsgFFYSetWorkFeedMm*) override { ++g_setPointsTaken; }
};
class DroppedTension : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    DroppedTension() { registerParameter(kKvdThreadTension, true); }
    void onMsgPARChangeParameter(PARI::CMsgPARChangeParameter*) override { ++g_setPointsTaken; }
};

// The controller's thread and the drives' thread, the factory configuration, the distributor with
// its getters and the clock generator on the trigger window. Made once.
class StitchRoad {
public:
    StitchRoad()
    {
        kvdbench::useOsServices();
        m_ownsFramework = kvdbench::startFramework(m_holder, m_started);
        THM::CThreadMGR::instance()->registerThreadOwner(&m_controllerOwner);
        THM::CThreadMGR::instance()->registerThreadOwner(&m_drivesOwner);
        m_controller = std::make_unique<BenchRunner>(m_controllerOwner.getThread());
        m_drives = std::make_unique<BenchRunner>(m_drivesOwner.getThread());
        makeRoad();
    }

    ~StitchRoad()
    {
        m_controller->run([this] {
            m_clock.reset();
            m_distributor.reset();
            m_configuration.reset();
            SWC::CSWCHelper::setUniversalSewingProcessor(nullptr);
        });
        m_drives->run([this] {
            m_needle.reset();
            m_feed.reset();
            m_tension.reset();
        });
        BenchRunner::retire(std::move(m_controller));
        BenchRunner::retire(std::move(m_drives));
        THM::CThreadMGR::instance()->unregisterThreadOwner(&m_controllerOwner);
        THM::CThreadMGR::instance()->unregisterThreadOwner(&m_drivesOwner);
        if (m_ownsFramework) {
            kvdbench::endFramework();
        }
    }

    static StitchRoad& instance()
    {
        static StitchRoad road;
        return road;
    }

    bool ready() const { return m_started && m_ready; }
    // Runs the function on the controller's thread, then lets the drives' thread take what it sent.
    void onController(const std::function<void()>& function)
    {
        m_controller->run(function);
        m_drives->run([] {});
    }
    // One stitch: into the trigger window (the needle) and out of it (the feeds).
    void stitch()
    {
        m_clock->enterRelativeCoordsWindow();
        m_clock->enterAbsoluteCoordsWindow();
    }

private:
    void makeRoad()
    {
        m_drives->run([this] {
            m_needle = std::make_unique<DroppedNeedle>();
            m_feed = std::make_unique<DroppedFeed>();
            m_tension = std::make_unique<DroppedTension>();
            // The needle and the feed report their ranges: ±4.5 mm and ±6 mm.
            NPXI::CMsgNPXStateChanged::CMsgNPXStateChangedSender().send(PARI::CNullableValue<std::int32_t>(0), -450,
                                                                        450, -4.5f, 4.5f, 0, 0.0f);
            FFYI::CMsgFFYWorkFeedStateChanged::CMsgFFYWorkFeedStateChangedSender().send(
                PARI::CNullableValue<std::int32_t>(0), PARI::CNullableValue<double>(0.0), -100, 100, -6.0f, 6.0f, 0,
                0.0f);
        });
        const std::string text = kvdtest::factoryFileText("V/Config/Machine/SWC/CSwcConfiguration1.xml");
        bool made = !text.empty();
        m_controller->run([&] {
            FwThread* thread = m_controllerOwner.getThread();
            m_configuration = std::make_unique<SWC::CSwcConfiguration>(thread);
            SERI::CStringBufferReader reader(text.data(), static_cast<std::int32_t>(text.size()));
            SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
            streamer.streamComplexType(*m_configuration);
            made = made && streamer.getStatus() == SERI::kStreamGood;
            m_core.configuration = m_configuration.get();
            m_core.processor = &m_processor;
            SWC::CSWCHelper::setUniversalSewingProcessor(&m_processor);
            m_distributor = std::make_unique<SWC::CSwcCoordDistributor>(&m_core, thread);
            m_clock = std::make_unique<SWC::CSwcClockGenerator>(&m_core, m_distributor.get(), thread);
            made = made && m_distributor->startBehavior() && m_clock->startBehavior();
            m_clock->registerWindow();
        });
        m_drives->run([] {});
        m_ready = made;
    }

    bool m_ownsFramework = false;
    bool m_started = false;
    bool m_ready = false;
    THMI::CTestWinThreadHolder m_holder;
    BenchOwner m_controllerOwner{"SWCBENCH"};
    BenchOwner m_drivesOwner{"DRVBENCH"};
    std::unique_ptr<BenchRunner> m_controller;
    std::unique_ptr<BenchRunner> m_drives;
    ZigzagProcessor m_processor;
    QuietController m_core;
    std::unique_ptr<SWC::CSwcConfiguration> m_configuration;
    std::unique_ptr<SWC::CSwcCoordDistributor> m_distributor;
    std::unique_ptr<SWC::CSwcClockGenerator> m_clock;
    std::unique_ptr<DroppedNeedle> m_needle;
    std::unique_ptr<DroppedFeed> m_feed;
    std::unique_ptr<DroppedTension> m_tension;
};

// The stitches run in batches on the controller's thread. On the machine a stitch takes 55 ms or
// more, and the drives take its set-points long before the next: so after each stitch, with the
// clock stopped, the controller's thread waits until the drives' thread has taken and released
// them. Sent a batch at once, they would run the set-point pools empty (the fabric feed's holds 8
// blocks), and an empty pool serves from the heap.
constexpr std::int64_t kBatch = 100;

MMU::CUntypedMemPool* const kSetPointPools[] = {&NPXI::CMsgNPXMoveToPositionMm::getPool(),
                                                &FFYI::CMsgFFYSetWorkFeedMm::getPool(),
                                                &PARI::CMsgPARChangeParameter::getPool()};

// The set-point messages in use: sent and not yet released.
std::uint32_t setPointsHeld()
{
    std::uint32_t held = 0;
    for (const MMU::CUntypedMemPool* pool : kSetPointPools) {
        held += pool->getUsedCount();
    }
    return held;
}

// Waits until no more set-point messages are in use than held; false when the drives' thread
// took none for 10 s.
bool drivesTookSetPoints(std::uint32_t held)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (setPointsHeld() > held) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

// Shows that no set-point pool ran empty: the fewest blocks ever free in any of them since the
// program started (0: one may have served from the heap).
void reportLeastFree(benchmark::State& state)
{
    std::uint32_t least = UINT32_MAX;
    for (const MMU::CUntypedMemPool* pool : kSetPointPools) {
        MMU::CUntypedMemPool::Statistics statistics;
        pool->getStatistics(statistics);
        least = std::min(least, statistics.lowestFreeCount);
    }
    state.counters["pool_least_free"] = static_cast<double>(least);
}

// Sums the time of the stitches on the controller's thread, without the hand-over to it and the
// waits for the drives.
class StitchClock {
public:
    void start() { m_started = std::chrono::steady_clock::now(); }
    void stop() { m_total += std::chrono::steady_clock::now() - m_started; }
    double microseconds() const { return std::chrono::duration<double, std::micro>(m_total).count(); }

private:
    std::chrono::steady_clock::time_point m_started;
    std::chrono::steady_clock::duration m_total{};
};

void BM_StitchRoad_kvd(benchmark::State& state)
{
    StitchRoad& road = StitchRoad::instance();
    if (!road.ready()) {
        state.SkipWithError("the stitch road could not be made");
        return;
    }
    bool taken = true;
    road.onController([&] {
        for (std::size_t i = 0; i < 2 * kPatternStitches && taken; ++i) {
            const std::uint32_t held = setPointsHeld();
            road.stitch(); // steady state: every stitch of the pattern fetched once before
            taken = drivesTookSetPoints(held);
        }
    });
    std::uint64_t allocations = 0;
    const std::uint64_t setPointsBefore = g_setPointsTaken;
    StitchClock clock;
    for (auto _ : state) {
        road.onController([&] {
            const std::uint64_t before = kvdbench::allocationCount();
            for (std::int64_t i = 0; i < kBatch && taken; ++i) {
                const std::uint32_t held = setPointsHeld();
                clock.start();
                road.stitch();
                clock.stop();
                taken = drivesTookSetPoints(held);
            }
            allocations += kvdbench::allocationCount() - before;
        });
    }
    if (!taken) {
        state.SkipWithError("the drives' thread did not take the set-points");
        return;
    }
    const double stitches = static_cast<double>(state.iterations() * kBatch);
    state.counters["us_per_stitch"] = clock.microseconds() / stitches;
    state.counters["allocs"] = static_cast<double>(allocations) / stitches;
    // Shows that the road works: the needle and the feed each stitch (2); the tension only when
    // the pattern's tension changes, which it does not in this zigzag.
    state.counters["set_points"] = static_cast<double>(g_setPointsTaken - setPointsBefore) / stitches;
    reportLeastFree(state);
}

void BM_StitchRoad_floor(benchmark::State& state)
{
    StitchRoad& road = StitchRoad::instance();
    if (!road.ready()) {
        state.SkipWithError("the stitch road could not be made");
        return;
    }
    std::vector<float> needle;
    std::vector<float> feed;
    std::vector<float> tension;
    for (std::size_t index = 0; index < kPatternStitches; ++index) {
        needle.push_back(index % 2 == 0 ? 2.0f : -2.0f);
        feed.push_back(0.4f);
        tension.push_back(index % 2 == 0 ? 0.5f : 0.55f);
    }
    std::size_t next = 0;
    std::uint64_t allocations = 0;
    bool taken = true;
    StitchClock clock;
    for (auto _ : state) {
        road.onController([&] {
            NPXI::CMsgNPXMoveToPositionMm::CMsgNPXMoveToPositionMmSender needleSender;
            FFYI::CMsgFFYSetWorkFeedMm::CMsgFFYSetWorkFeedMmSender feedSender;
            PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender tensionSender;
            const std::uint64_t before = kvdbench::allocationCount();
            for (std::int64_t i = 0; i < kBatch && taken; ++i) {
                const std::uint32_t held = setPointsHeld();
                clock.start();
                needleSender.send(needle[next], std::int32_t{0});
                feedSender.send(feed[next]);
                tensionSender.send(kKvdThreadTension, tension[next]);
                clock.stop();
                next = next + 1 == needle.size() ? 0 : next + 1;
                taken = drivesTookSetPoints(held);
            }
            allocations += kvdbench::allocationCount() - before;
        });
    }
    if (!taken) {
        state.SkipWithError("the drives' thread did not take the set-points");
        return;
    }
    const double stitches = static_cast<double>(state.iterations() * kBatch);
    state.counters["us_per_stitch"] = clock.microseconds() / stitches;
    state.counters["allocs"] = static_cast<double>(allocations) / stitches;
    reportLeastFree(state);
}

} // namespace

BENCHMARK(BM_StitchRoad_kvd)->Name("BM_StitchRoad/kvd")->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StitchRoad_floor)->Name("BM_StitchRoad/floor")->UseRealTime()->Unit(benchmark::kMicrosecond);

KVD_BENCH_FIGURE({"stitch road, us per stitch (goal: at most 2.7 ms, 5 % of a stitch at 1100 rpm)", "BM_StitchRoad/kvd",
                  "BM_StitchRoad/floor", Metric::Counter, "us_per_stitch", Goal::ValueAtMost, 2700});
KVD_BENCH_FIGURE({"stitch road: heap blocks per stitch in steady state", "BM_StitchRoad/kvd", nullptr, Metric::Counter,
                  "allocs", Goal::ValueAtMost, 0});
