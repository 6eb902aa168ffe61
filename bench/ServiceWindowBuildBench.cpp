// The service window: its whole tree, built once when the service sub-application enters the run
// mode Service, from the factory data set's screen files (the frame, the main menu, the chapters
// and every test page, each widget with its look, models and actions bound to the service
// sub-application). Judged by its time alone, printed beside its widgets and the time a widget
// takes: a build that gives each widget its look, models and actions from data is not held
// against bare panels made in a loop.
#include "bench/BenchScreenRig.h"
#include "bench/BenchSupport.h"
#include "bench/BenchUiQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "ui/UICTalix0/CScreenBuilder.h"
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UICTalix0/CUISubAppService.h"
#include "ui/UICTalix0/CUIWinService.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"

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

void BM_ServiceWindowBuild_kvd(benchmark::State& state)
{
    SrvwRig rig;
    kvdbench::runOverRig(
        state, rig, [](SrvwRig& built) { return built.build(); }, "the service window's screens did not load",
        "the service window did not build whole, or its thread did not answer");
}

} // namespace

BENCHMARK(BM_ServiceWindowBuild_kvd)->Name("BM_ServiceWindowBuild/kvd")->UseManualTime()->Unit(benchmark::kMillisecond);
KVD_BENCH_FIGURE({"Service window build, ms: the whole tree (goal: under 50 ms)", "BM_ServiceWindowBuild/kvd", nullptr,
                  Metric::RealTime, nullptr, Goal::ValueAtMost, 50});
KVD_BENCH_FIGURE({"Service window build: widgets", "BM_ServiceWindowBuild/kvd", nullptr, Metric::Counter, "widgets",
                  Goal::None, 0});
KVD_BENCH_FIGURE({"Service window build, µs a widget", "BM_ServiceWindowBuild/kvd", nullptr, Metric::Counter,
                  "us_per_widget", Goal::None, 0});
