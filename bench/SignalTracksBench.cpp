// The signal tracks of the simulation window: a sample appended to each of the ten tracks, every
// track full (5000 samples, the oldest dropped), as the emulator's reports arrive on the UI
// thread; and a redraw of the ten full tracks into a 480 x 272 widget, against a plain loop that
// draws the same steps with the kit's line primitive.
#include "bench/BenchSupport.h"
#include "bench/BenchThreads.h"

#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/L32Screen.h"
#include "platform/RegistryStore.h"
#include "ui/UICSim/CUICSimTrackMgr.h"
#include "ui/UIF/looks/CUIFColor.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/widgets/CUIFPanel.h"
#include "ui/UUII/CUUIWinThreadHolder.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

namespace {

using kvdbench::BenchRunner;
using kvdbench::Goal;
using kvdbench::Metric;

constexpr std::int16_t kTracksScreenWidth = 480;
constexpr std::int16_t kTracksScreenHeight = 272;
// The right and bottom edges are inclusive, so a width of 480 runs from 0 to 479 and a height of
// 272 from 0 to 271.
constexpr GkRectangle kTracksScreenArea(0, 0, kTracksScreenWidth - 1, kTracksScreenHeight - 1);
constexpr std::size_t kTracksSamples = 5000;

// A value of the track's range for sample i: a slow saw tooth, so that every sample draws a step.
double tracksValue(std::size_t track, std::uint32_t i)
{
    // The factor 37 shifts the tracks against each other, and the result stays from 0.0 to 0.98.
    // Track 3 at sample 10 gives (10 + 111) % 50 = 21, so 0.42, and 0.44 at the next sample; after
    // 0.98 the value falls back to 0.
    return static_cast<double>((i + 37 * track) % 50) / 50.0;
}

// The manager with every track shown and full, its widget on a kit of its own, on a framework
// thread, made once.
class TracksRig {
public:
    // The constructor brings up the framework and its thread, then hands build() to that thread.
    // The owner is registered before its thread is asked for, because the runner is made over that
    // thread.
    TracksRig()
    {
        kvdbench::useOsServices();
        m_ownsFramework = kvdbench::startFramework(m_holder, m_started);
        THM::CThreadMGR::instance()->registerThreadOwner(&m_owner);
        m_runner = std::make_unique<BenchRunner>(m_owner.getThread());
        // m_built is read after run() has returned true, and build() sets it in its last
        // statement, so ready() reports a rig whose build ran to the end.
        m_ready = m_runner->run([this] { build(); }) && m_built;
    }
    ~TracksRig()
    {
        // The teardown runs on the thread that built the objects. The kit goes before the
        // reference on the tracks is given back, since its widget was made with them, and the
        // screen is destroyed last, once GkThing no longer points at it.
        m_runner->run([this] {
            m_manager_kit.reset();
            // Null when build() did not get as far as making the tracks.
            if (m_tracks != nullptr) {
                m_tracks->release();
            }
            GkThing::SetPresentationManager(nullptr);
            GkThing::SetMessageQueue(nullptr);
            GkThing::SetScreen(nullptr);
            m_screen.reset();
        });
        // The runner is retired after its last task and before the owner of its thread is
        // unregistered.
        BenchRunner::retire(std::move(m_runner));
        THM::CThreadMGR::instance()->unregisterThreadOwner(&m_owner);
        // The framework is ended here just when startFramework() reported that this rig owns it.
        if (m_ownsFramework) {
            kvdbench::endFramework();
        }
        std::error_code error;
        // The overload with an error code does not throw, so a missing file cannot make the
        // destructor fail.
        std::filesystem::remove(m_registryPath, error);
    }
    TracksRig(const TracksRig&) = delete;
    TracksRig& operator=(const TracksRig&) = delete;

    bool ready() const { return m_started && m_ready; }

    // One sample more on every track; the seconds it took and the heap blocks taken meanwhile
    // (counted around the appends alone: the hand-over to the thread takes blocks of its own).
    bool addRound(double& seconds, std::uint64_t& heapBlocks)
    {
        // The block count is read before the clock starts and again after the clock has stopped,
        // so the time covers the appends and the step of m_time, not the counting.
        return m_runner->run([this, &seconds, &heapBlocks] {
            const std::uint64_t before = kvdbench::allocationCount();
            const auto start = std::chrono::steady_clock::now();
            ++m_time;
            for (std::size_t t = 0; t < m_tracks->getTrackCount(); ++t) {
                m_tracks->getTrack(t)->addSample(tracksValue(t, m_time), m_time * 10);
            }
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            heapBlocks = kvdbench::allocationCount() - before;
        });
    }
    template <class Work>
    double timed(Work work)
    {
        // The value stays negative if the task does not run, and the benchmarks take a negative
        // time as a thread that did not answer.
        double seconds = -1.0;
        m_runner->run([&] {
            const auto start = std::chrono::steady_clock::now();
            work();
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        });
        return seconds;
    }
    // The tracks drawn into their widget.
    double redraw()
    {
        return timed([this] {
            // The whole widget rectangle is invalidated inside the timed part, as plainLoop() does
            // too, so both figures carry the same cost for it.
            m_screen->Invalidate(m_widget->RealRect());
            m_manager_kit->Draw();
        });
    }
    // The same steps drawn by a plain loop over the samples with the kit's line primitive.
    double plainLoop()
    {
        return timed([this] {
            m_screen->Invalidate(m_widget->RealRect());
            m_widget->BeginDraw();
            const GkRectangle& rect = m_widget->RealRect();
            // The plot keeps 8 pixels free at the left, top and bottom and 60 at the right. For a
            // rectangle from 0,0 to 479,271, left is 8, bottom is 263, height is 255 and the time
            // axis is 411 pixels wide.
            const int left = rect.left + 8;
            const int bottom = rect.bottom - 8;
            const double height = bottom - (rect.top + 8);
            std::uint32_t start = 0;
            std::uint32_t end = 0;
            m_tracks->getTimeWindow(start, end);
            // The time window must not be empty, as its length is the divisor here.
            const double xScale = static_cast<double>(rect.right - 60 - left) / static_cast<double>(end - start);
            for (std::size_t t = 0; t < m_tracks->getTrackCount(); ++t) {
                const UICSim::CUICSimTrackMgr::CTrack* track = m_tracks->getTrack(t);
                const GkDrawColor colour(track->getColour(), track->getColour(), 0);
                int previousX = left;
                int previousY = (rect.top + 8 + bottom) / 2;
                for (std::int32_t i = 0; i < track->getSampleCount(); ++i) {
                    const auto& sample = track->getSample(i);
                    const int x = left + static_cast<int>((sample.time - start) * xScale);
                    // Screen y grows downwards, so the value is subtracted from the bottom. With
                    // bottom 263 and height 255, a value of 0.5 on track 2 gives 263 - 127 + 2 =
                    // 138; the track index moves each track one pixel further down.
                    const int y = bottom - static_cast<int>(sample.value * height) + static_cast<int>(t);
                    // Each sample takes two lines: a level one at the old value up to the new
                    // time, then an upright one to the new value. Ten tracks of 5000 samples make
                    // 100000 lines.
                    m_widget->DrawLine(static_cast<std::int16_t>(previousX), static_cast<std::int16_t>(previousY),
                                       static_cast<std::int16_t>(x), static_cast<std::int16_t>(previousY), colour, 1);
                    m_widget->DrawLine(static_cast<std::int16_t>(x), static_cast<std::int16_t>(previousY),
                                       static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), colour, 1);
                    previousX = x;
                    previousY = y;
                }
            }
            m_widget->EndDraw();
        });
    }

private:
    // Runs on the framework thread. The screen and the message queue are set on GkThing before the
    // kit is made, and the kit is set before the widget is created.
    void build()
    {
        m_screen = std::make_unique<L32Screen>(kTracksScreenArea);
        GkThing::SetScreen(m_screen.get());
        GkThing::SetMessageQueue(&m_queue);
        m_manager_kit = std::make_unique<GkPresentationManager>(kTracksScreenArea);
        GkThing::SetPresentationManager(m_manager_kit.get());

        // The process id in the name keeps two benchmark processes running at once from sharing
        // one registry file.
        m_registryPath =
            (std::filesystem::temp_directory_path() / ("kvd-bench-tracks-" + std::to_string(::getpid()) + ".txt"))
                .string();
        m_registry = std::make_unique<platform::RegistryStore>(m_registryPath);
        m_tracks = new UICSim::CUICSimTrackMgr(m_registry.get());
        // This reference is the rig's own and is matched by the release() in the destructor.
        m_tracks->addRef();
        for (std::size_t t = 0; t < m_tracks->getTrackCount(); ++t) {
            // A track that is already visible is left alone; setValue() gets the index of a hidden
            // one.
            if (!m_tracks->getTrack(t)->isTrackVisible()) {
                m_tracks->setValue(static_cast<float>(t));
            }
        }
        // A smoke run appends just 50 samples a track, so its figures do not stand for full
        // tracks.
        const std::size_t samples = kvdbench::smoke() ? 50 : kTracksSamples;
        // m_time is the member that addRound() goes on counting from, so sample times keep rising:
        // the fill stamps 10, 20 and so on up to 50000, and later rounds come after that.
        for (m_time = 1; m_time <= samples; ++m_time) {
            for (std::size_t t = 0; t < m_tracks->getTrackCount(); ++t) {
                m_tracks->getTrack(t)->addSample(tracksValue(t, m_time), m_time * 10);
            }
        }
        m_widget = new UIF::CUIFPanel(0, 0, kTracksScreenWidth, kTracksScreenHeight, m_tracks, 0, 0);
        m_widget->getVisualAspect(UIF::CUIFVisualAspect::kNormal)->fillColor() = UIF::CUIFColor(0xFF, 0xFF, 0xFF, 0);
        m_manager_kit->Add(m_widget, false);
        m_screen->Invalidate(kTracksScreenArea);
        // The first draw happens here, outside the timed calls.
        m_manager_kit->Draw();
        m_built = true;
    }

    UUII::CUUIWinThreadHolder m_holder;
    kvdbench::BenchOwner m_owner{"UIT"};
    std::unique_ptr<BenchRunner> m_runner;
    bool m_started = false;
    bool m_ownsFramework = false;
    bool m_ready = false;
    bool m_built = false;
    std::unique_ptr<L32Screen> m_screen;
    GkMessageQueue m_queue;
    std::unique_ptr<GkPresentationManager> m_manager_kit;
    std::string m_registryPath;
    // The tracks hold a plain pointer to the registry, which as a member is destroyed after the
    // destructor body has released them.
    std::unique_ptr<platform::RegistryStore> m_registry;
    UICSim::CUICSimTrackMgr* m_tracks = nullptr;
    UIF::CUIFPanel* m_widget = nullptr;
    std::uint32_t m_time = 0;
};

void BM_SignalTracksAdd_kvd(benchmark::State& state)
{
    TracksRig rig;
    if (!rig.ready()) {
        state.SkipWithError("the tracks could not be built");
        return;
    }
    std::uint64_t heapBlocks = 0;
    for (auto _ : state) {
        double seconds = -1.0;
        std::uint64_t taken = 0;
        if (!rig.addRound(seconds, taken)) {
            state.SkipWithError("the tracks' thread did not answer");
            // SkipWithError() does not leave the loop by itself, so the break is needed; it also
            // keeps the unset time of -1 from being reported.
            break;
        }
        heapBlocks += taken;
        state.SetIterationTime(seconds);
    }
    // kAvgIterations divides the total by the iterations: 20 blocks over 10 rounds show as 2. One
    // block in the whole run already lifts the figure above its goal of 0.
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(heapBlocks), benchmark::Counter::kAvgIterations);
}

void BM_SignalTracksRedraw_kvd(benchmark::State& state)
{
    TracksRig rig;
    if (!rig.ready()) {
        state.SkipWithError("the tracks could not be built");
        return;
    }
    for (auto _ : state) {
        const double seconds = rig.redraw();
        if (seconds < 0.0) {
            state.SkipWithError("the tracks' thread did not answer");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

// The baseline builds the same full rig as the redraw benchmark, so both draw equal samples over
// an equal time window.
void BM_SignalTracksRedraw_plainLoop(benchmark::State& state)
{
    TracksRig rig;
    if (!rig.ready()) {
        state.SkipWithError("the tracks could not be built");
        return;
    }
    for (auto _ : state) {
        const double seconds = rig.plainLoop();
        if (seconds < 0.0) {
            state.SkipWithError("the tracks' thread did not answer");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

} // namespace

// Manual time makes the library use the seconds passed to SetIterationTime(), which leaves out the
// hand-over to the thread.
BENCHMARK(BM_SignalTracksAdd_kvd)->Name("BM_SignalTracksAdd/kvd")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SignalTracksRedraw_kvd)->Name("BM_SignalTracksRedraw/kvd")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SignalTracksRedraw_plainLoop)
    ->Name("BM_SignalTracksRedraw/plainLoop")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The benchmark name and "allocs" must match the registered name and the counter key set above.
KVD_BENCH_FIGURE({"Signal tracks, heap blocks per round of ten samples on ten full tracks (goal: none in steady state)",
                  "BM_SignalTracksAdd/kvd", nullptr, Metric::Counter, "allocs", Goal::ValueAtMost, 0});
// The second name is the baseline of the ratio: 6 ms against 3 ms gives 2, which is just within
// the goal.
KVD_BENCH_FIGURE({"Signal tracks redraw, ms: ten tracks of 5000 samples / the same steps in a plain loop "
                  "(goal: at most 2x)",
                  "BM_SignalTracksRedraw/kvd", "BM_SignalTracksRedraw/plainLoop", Metric::RealTime, nullptr,
                  Goal::RatioAtMost, 2});
