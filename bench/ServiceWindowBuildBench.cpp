// The service window: its whole tree, built once when the service sub-application enters the run
// mode Service, from the factory data set's screen files (the frame, the main menu, the chapters
// and every test page, each widget with its look, models and actions bound to the service
// sub-application). Measured against a floor that constructs the same number of bare panels in a
// loop and adds each to one root panel: the least any build of that many widgets costs.
#include "bench/BenchScreenRig.h"
#include "bench/BenchSupport.h"
#include "bench/BenchUiQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "ui/UICTalix0/CScreenBuilder.h"
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UICTalix0/CUISubAppService.h"
#include "ui/UICTalix0/CUIWinService.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFPanel.h"

#include <chrono>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

namespace {

using kvdbench::Goal;
using kvdbench::Metric;

// The service sub-application made with its objects (no run mode entered), the window over it and
// its screens loaded, on a framework thread as the UI thread makes them, over a screen of the
// machine's size.
class SrvwRig {
public:
    SrvwRig()
    {
        m_ui.run([this] {
            m_library = std::make_unique<UICTalix0::CScreenLibrary>(kvdbench::factoryScreensFolder());
            m_subApp = new UICTalix0::CUISubAppService(nullptr);
        });
        m_created = m_life.bringUp(m_ui, m_subApp);
        m_ui.run([this] {
            m_window = std::make_unique<UICTalix0::CUIWinService>(m_subApp, m_library.get());
            m_loaded = m_library->load(UICTalix0::CUIWinService::kScreenClass, m_window->screenNames());
        });
    }
    ~SrvwRig()
    {
        if (m_ui.started()) {
            m_life.takeDown(m_ui, [this] { m_window.reset(); });
        }
        m_ui.run([this] {
            m_library.reset();
            m_ui.manager().Execute();
        });
        m_ui.endThread();
        m_life.afterThread();
    }
    SrvwRig(const SrvwRig&) = delete;
    SrvwRig& operator=(const SrvwRig&) = delete;

    bool ready() const { return m_ui.started() && m_created && m_loaded != nullptr; }
    int widgets() const { return m_loaded != nullptr ? static_cast<int>(m_loaded->nodes().size()) : 0; }

    // A new tree of the loaded screens made by the builder as the window's build makes it, then let
    // go; the seconds of the build, or a negative value when the tree lacks widgets.
    double build()
    {
        double seconds = -1.0;
        m_ui.run([this, &seconds] {
            const UICTalix0::CScreenContext context{m_window.get(), m_window->screenNames()};
            seconds = kvdbench::timeScreenBuild(*m_loaded, context);
        });
        return seconds;
    }
    // The floor: as many bare panels constructed in a loop, each added to one root panel, then let
    // go; the seconds of the making.
    double buildFloor()
    {
        double seconds = -1.0;
        m_ui.run([this, &seconds] {
            const int count = widgets();
            const auto start = std::chrono::steady_clock::now();
            auto* root = new UIF::CUIFPanel(0, 0, 480, 272, nullptr, 0, 0);
            for (int i = 1; i < count; ++i) {
                root->Add(new UIF::CUIFPanel(0, 0, 480, 272, nullptr, 0, 0), true);
            }
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const int made = kvdbench::countWidgets(*root);
            delete root;
            seconds = made == count ? took : -1.0;
        });
        return seconds;
    }

private:
    // Outlives the rig's thread, which uses its bus.
    kvdbench::SubAppLife m_life;
    kvdbench::BenchUiQueue m_queue;
    kvdbench::UiThreadRig m_ui{m_queue};
    bool m_created = false;
    std::unique_ptr<UICTalix0::CScreenLibrary> m_library;
    UICTalix0::CUISubAppService* m_subApp = nullptr;
    std::unique_ptr<UICTalix0::CUIWinService> m_window;
    const UICTalix0::CScreenLibrary::CWindow* m_loaded = nullptr;
};

void srvwRun(benchmark::State& state, bool floor)
{
    SrvwRig rig;
    kvdbench::runOverRig(
        state, rig, [floor](SrvwRig& built) { return floor ? built.buildFloor() : built.build(); },
        "the service window's screens did not load",
        "the service window did not build whole, or its thread did not answer");
}

void BM_ServiceWindowBuild_kvd(benchmark::State& state)
{
    srvwRun(state, false);
}

void BM_ServiceWindowBuild_floor(benchmark::State& state)
{
    srvwRun(state, true);
}

} // namespace

BENCHMARK(BM_ServiceWindowBuild_kvd)->Name("BM_ServiceWindowBuild/kvd")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServiceWindowBuild_floor)
    ->Name("BM_ServiceWindowBuild/floor")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
KVD_BENCH_FIGURE({"Service window build, ms: the whole tree (goal: under 50 ms)", "BM_ServiceWindowBuild/kvd", nullptr,
                  Metric::RealTime, nullptr, Goal::ValueAtMost, 50});
KVD_BENCH_FIGURE({"Service window build, ms: the whole tree / as many bare panels added in a loop (goal: at most 3)",
                  "BM_ServiceWindowBuild/kvd", "BM_ServiceWindowBuild/floor", Metric::RealTime, nullptr,
                  Goal::RatioAtMost, 3});
