#pragma once
// What the benchmarks of the generated windows share: a framework thread that works as their UI
// thread over a screen of the machine's size, the folder of the factory screen files, the count of
// a built tree's widgets, the timed build of a window's loaded screens, and the run of a benchmark
// of manual time over a rig.
// Thread: the rig is made, used and ended by the benchmark's thread; the widgets belong to the
// rig's thread.
#include "bench/BenchThreads.h"
#include "ui/UICTalix0/CScreenBuilder.h"
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UUII/CUUIWinThreadHolder.h"

#include <functional>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

class GkMessageQueue;
class GkPresentationManager;
class L32Screen;

namespace UIF {
class CUIFWidget;
}
namespace UICI {
class IUISubApp;
}

namespace kvdbench {

// The UI thread of a generated window. Made: the operating-system services, the factory data set
// and the UI's actions are there, the framework runs (started by this rig unless a benchmark has
// started it), and on a framework thread of its own the kit has a screen of the machine's size
// (480 x 272), the queue given (which outlives the rig) and a presentation manager, published as
// the window adapter publishes them. Ended: the kit is unpublished and taken down on the thread,
// the thread ends, then the framework if this rig started it, and the factory data set is let go.
class UiThreadRig {
public:
    explicit UiThreadRig(GkMessageQueue& queue);
    ~UiThreadRig();
    UiThreadRig(const UiThreadRig&) = delete;
    UiThreadRig& operator=(const UiThreadRig&) = delete;

    // False when the framework refused to start.
    bool started() const { return m_started; }
    // The rig's thread, for the statecharts made on it.
    FwThread* thread() const { return m_owner.getThread(); }
    // Runs the function on the thread and waits for it (at most 10 s); false when it did not end.
    // Not after endThread.
    bool run(std::function<void()> function);
    // The kit's screen and presentation manager (for the thread).
    L32Screen& screen() const { return *m_screen; }
    GkPresentationManager& manager() const { return *m_manager; }
    // Takes the kit down and ends the thread, for a rig that ends services of its own after the
    // thread and before the framework; otherwise the destructor does it.
    void endThread();

private:
    UUII::CUUIWinThreadHolder m_holder;
    BenchOwner m_owner{"UIS"};
    std::unique_ptr<BenchRunner> m_runner;
    bool m_started = false;
    bool m_ownsFramework = false;
    std::unique_ptr<L32Screen> m_screen;
    std::unique_ptr<GkPresentationManager> m_manager;
};

// A UI sub-application brought up on the rig's thread as the main application does it, up to its
// initialisation (created, configured, related, started on the thread, initialised), so that the
// names of its controller bind as in the program; taken down again in the main application's
// order. The chapter menus ask the system manager which subsystems are registered, and the
// sub-applications subscribe to the machine's messages: when the run has neither, the life
// provides them. Declare it before the rig, which it outlives.
class SubAppLife {
public:
    SubAppLife();
    ~SubAppLife();
    SubAppLife(const SubAppLife&) = delete;
    SubAppLife& operator=(const SubAppLife&) = delete;

    // Brings the sub-application up (it is owned from here on); false when a step failed or the
    // initialisation did not end within five seconds.
    bool bringUp(UiThreadRig& ui, UICI::IUISubApp* subApp);
    // Runs `first` on the thread (the window let go), takes the sub-application down and deletes
    // it. Before the rig's thread ends.
    void takeDown(UiThreadRig& ui, const std::function<void()>& first);
    // Lets the bus it provided go: after the rig's thread ended (endThread), before the rig.
    void afterThread();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The folder of the factory data set's screen files.
std::string factoryScreensFolder();

// The number of widgets of a tree: the widget and its children, and every card of its decks (only
// a deck's shown card is its child).
int countWidgets(UIF::CUIFWidget& widget);
// A new tree of the loaded screens made by the builder as the window's build makes it, then let
// go; the seconds of the build, or a negative value when the tree lacks widgets.
double timeScreenBuild(const UICTalix0::CScreenLibrary::CWindow& loaded, const UICTalix0::CScreenContext& context);

// The counters "widgets" and "us_per_widget" of a build of that many widgets in that many seconds.
void setWidgetCounters(benchmark::State& state, int widgets, double seconds);

// A benchmark of manual time over a rig (ready(), widgets()): skipped with `notReady` when the rig
// is not ready; each iteration takes the seconds `measure(rig)` returns, and a negative value ends
// the run with `failed`. The rig's widgets go into the counter "widgets", the mean time of an
// iteration per widget, in µs, into "us_per_widget".
template <class Rig, class Measure>
void runOverRig(benchmark::State& state, Rig& rig, Measure measure, const std::string& notReady,
                const std::string& failed)
{
    if (!rig.ready()) {
        state.SkipWithError(notReady.c_str());
        return;
    }
    double total = 0.0;
    int measured = 0;
    for (auto _ : state) {
        const double seconds = measure(rig);
        if (seconds < 0.0) {
            state.SkipWithError(failed.c_str());
            break;
        }
        state.SetIterationTime(seconds);
        total += seconds;
        ++measured;
    }
    setWidgetCounters(state, rig.widgets(), measured > 0 ? total / measured : 0.0);
}

} // namespace kvdbench
