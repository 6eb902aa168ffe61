// The service window: its whole tree, built once when the service sub-application enters the run
// mode Service, from the factory data set's screen files (the frame, the main menu, the chapters
// and every test page, each widget with its look, models and actions bound to the service
// sub-application). Measured against a floor that constructs the same number of bare panels in a
// loop and adds each to one root panel: the least any build of that many widgets costs.
#include "bench/BenchScreenRig.h"
#include "bench/BenchSupport.h"
#include "bench/BenchUiQueue.h"
#include "framework/SYM/CSystemMGR.h"
#include "framework/THM/CThreadMGR.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "messaging/MSBI/tests/TestMsgBus.h"
#include "ui/UICI/CUIConfirmationToken.h"
#include "ui/UICI/IUIConfirmationCB.h"
#include "ui/UICTalix0/CScreenBuilder.h"
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UICTalix0/CUISubAppService.h"
#include "ui/UICTalix0/CUIWinService.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFPanel.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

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
        // The chapter menus ask the system manager which subsystems are registered.
        if (m_ui.started() && SYM::CSystemMGR::existingInstance() == nullptr) {
            SYM::CSystemMGR::createInstance();
        }
        // The service sub-application subscribes to the machine's messages: a bus of its own when
        // the run has none.
        if (m_ui.started() && SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::peekInstance() == nullptr) {
            THM::CThreadMGR::instance()->registerThreadOwner(&m_bus);
            SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::setInstance(&m_bus);
            m_ownsBus = true;
        }
        m_ui.run([this] {
            m_library = std::make_unique<UICTalix0::CScreenLibrary>(kvdbench::factoryScreensFolder());
            // Brought up as the main application does it, up to its initialisation.
            m_subApp = new UICTalix0::CUISubAppService(nullptr);
            m_created = m_subApp->create() && m_subApp->readConfiguration() && m_subApp->resolveRelations() &&
                        m_subApp->startOnThread(m_ui.thread());
            m_subApp->initialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&m_initialized)));
            m_window = std::make_unique<UICTalix0::CUIWinService>(m_subApp, m_library.get());
            m_loaded = m_library->load(UICTalix0::CUIWinService::kScreenClass, m_window->screenNames());
        });
        m_created = m_created && waitFor(m_initialized);
    }
    ~SrvwRig()
    {
        // Taken down as the main application does it, each step taken by the thread before the next.
        m_ui.run([this] {
            m_window.reset();
            m_subApp->deInitialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&m_deInitialized)));
        });
        waitFor(m_deInitialized);
        m_ui.run([this] { m_subApp->terminate(); });
        m_ui.run([] {});
        m_ui.run([this] { delete m_subApp; });
        m_ui.run([this] {
            m_library.reset();
            m_ui.manager().Execute();
        });
        m_ui.endThread();
        if (m_ownsBus) {
            SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::clearInstanceIf(&m_bus);
            THM::CThreadMGR::instance()->unregisterThreadOwner(&m_bus);
        }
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
    // Counts the ends of an asynchronous step of the sub-application, done or failed.
    struct SrvwStep : public UICI::IUIConfirmationCB {
        void onUIConfirmDone() override { ++ended; }
        void onUIConfirmFailed() override { ++ended; }
        std::atomic<int> ended{0};
    };

    // Lets the thread take the step's events until the step has ended (a bound of five seconds).
    bool waitFor(const SrvwStep& step)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (step.ended.load() == 0 && std::chrono::steady_clock::now() < deadline) {
            m_ui.run([] {});
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return step.ended.load() != 0;
    }

    SrvwStep m_initialized;
    SrvwStep m_deInitialized;
    // They outlive the rig's thread, which uses them.
    msbtest::TestMsgBus m_bus;
    kvdbench::BenchUiQueue m_queue;
    kvdbench::UiThreadRig m_ui{m_queue};
    bool m_created = false;
    bool m_ownsBus = false;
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
