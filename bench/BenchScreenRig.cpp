/*
 * Gives window benchmarks a thread with a live GUI kit, and a sub-application running on it, so
 * that widget trees can be built and timed outside the full program. The benchmark's thread hands
 * closures to the rig's runner, and whatever touches the kit or the sub-application's steps goes
 * through it. Shutdown order is the main rule: the sub-application is taken down first, then the
 * thread ends, then the provided bus goes, and the framework is last. The remaining functions
 * count widgets and turn build times into counters.
 */
#include "bench/BenchScreenRig.h"

#include "bench/BenchSupport.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/L32Screen.h"
#include "platform/FactoryFiles.h"
#include "platform/testsupport/BuildPaths.h"
#include "framework/SYM/CSystemMGR.h"
#include "framework/THM/CThreadMGR.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "messaging/MSBI/tests/TestMsgBus.h"
#include "ui/UICI/CUIConfirmationToken.h"
#include "ui/UICI/IUIConfirmationCB.h"
#include "ui/UICI/IUISubApp.h"
#include "ui/UICUtil/UICUtilActionRegistrations.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>

namespace kvdbench {

namespace {

// The corners are inclusive: 0 to 479 gives 480 columns and 0 to 271 gives 272 rows.
constexpr GkRectangle kMachineScreenArea(0, 0, 479, 271);

} // namespace

UiThreadRig::UiThreadRig(GkMessageQueue& queue)
{
    useOsServices();
    platform::setFactoryDataFolder(kvdtest::factoryDataDir());
    UICUtil::registerUIActions();
    // The result is kept because the destructor may end the framework only if this rig started it.
    m_ownsFramework = startFramework(m_holder, m_started);
    THM::CThreadMGR::instance()->registerThreadOwner(&m_owner);
    m_runner = std::make_unique<BenchRunner>(m_owner.getThread());
    // The kit objects are made on the rig's thread, and the screen and queue are published before
    // the presentation manager is constructed.
    m_runner->run([this, &queue] {
        m_screen = std::make_unique<L32Screen>(kMachineScreenArea);
        GkThing::SetScreen(m_screen.get());
        GkThing::SetMessageQueue(&queue);
        m_manager = std::make_unique<GkPresentationManager>(kMachineScreenArea);
        GkThing::SetPresentationManager(m_manager.get());
    });
}

UiThreadRig::~UiThreadRig()
{
    endThread();
    if (m_ownsFramework) {
        endFramework();
    }
    platform::setFactoryDataFolder("");
}

bool UiThreadRig::run(std::function<void()> function)
{
    return m_runner->run(std::move(function));
}

void UiThreadRig::endThread()
{
    // The destructor calls this as well, so a rig whose thread was already ended returns here.
    if (!m_runner) {
        return;
    }
    // Each object is unpublished before it is destroyed, so GkThing never holds a dangling
    // pointer, and the manager goes before the screen it was made after.
    m_runner->run([this] {
        GkThing::SetPresentationManager(nullptr);
        m_manager.reset();
        GkThing::SetMessageQueue(nullptr);
        GkThing::SetScreen(nullptr);
        m_screen.reset();
    });
    BenchRunner::retire(std::move(m_runner));
    THM::CThreadMGR::instance()->unregisterThreadOwner(&m_owner);
}

std::string factoryScreensFolder()
{
    return (std::filesystem::path(kvdtest::factoryDataDir()) / "screens").string();
}

void setWidgetCounters(benchmark::State& state, int widgets, double seconds)
{
    state.counters["widgets"] = widgets;
    // For example, 400 widgets in 0.002 s give 5 µs each; zero widgets give 0 instead of a
    // division by zero.
    state.counters["us_per_widget"] = widgets > 0 ? seconds * 1e6 / widgets : 0.0;
}

int countWidgets(UIF::CUIFWidget& widget)
{
    int count = 1;
    if (auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(&widget)) {
        for (std::size_t i = 0; i < deck->cardCount(); ++i) {
            UIF::CUIFWidget* card = deck->cardWidget(i);
            // A card that is already a child is left to the loop below, or it would count twice. A
            // deck of three plain cards with one shown gives 1 + 2 + 1 = 4.
            if (card != nullptr && card->Parent() != &widget) {
                count += countWidgets(*card);
            }
        }
    }
    for (GkThing* child = widget.FirstChild(); child != nullptr; child = child->NextSibling()) {
        if (auto* childWidget = dynamic_cast<UIF::CUIFWidget*>(child)) {
            count += countWidgets(*childWidget);
        }
    }
    return count;
}

double timeScreenBuild(const UICTalix0::CScreenLibrary::CWindow& loaded, const UICTalix0::CScreenContext& context)
{
    const auto start = std::chrono::steady_clock::now();
    UIF::CUIFWidget* root = UICTalix0::CScreenBuilder::build(loaded, context);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Counting and deleting happen after the clock is read, so they don't add to the build time.
    const int count = root != nullptr ? countWidgets(*root) : 0;
    delete root;
    // The tree must have exactly one widget per loaded node; otherwise the negative result makes
    // runOverRig stop with an error.
    return count == static_cast<int>(loaded.nodes().size()) ? took : -1.0;
}

// Counts the ends of an asynchronous step of the sub-application, done or failed.
struct SubAppStep : public UICI::IUIConfirmationCB {
    // Failure counts as an end too: a waiter learns that the step is over, not how it went.
    void onUIConfirmDone() override { ++ended; }
    void onUIConfirmFailed() override { ++ended; }
    std::atomic<int> ended{0};
};

struct SubAppLife::Impl {
    // Lets the thread take the step's events until the step has ended (a bound of five seconds).
    static bool waitFor(UiThreadRig& ui, const SubAppStep& step)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (step.ended.load() == 0 && std::chrono::steady_clock::now() < deadline) {
            // The empty function returns once the thread has reached it, which gives earlier
            // queued work its turn before the count is read again.
            ui.run([] {});
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return step.ended.load() != 0;
    }

    SubAppStep initialized;
    SubAppStep deInitialized;
    // Outlives the rig's thread, which uses it.
    msbtest::TestMsgBus bus;
    // True only while this life's own bus is the published instance, so that a bus found already
    // in place is left alone.
    bool ownsBus = false;
    UICI::IUISubApp* subApp = nullptr;
};

SubAppLife::SubAppLife() : m_impl(std::make_unique<Impl>()) {}

SubAppLife::~SubAppLife() = default;

void SubAppLife::afterThread()
{
    // Clearing the flag makes a second call do nothing.
    if (m_impl->ownsBus) {
        SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::clearInstanceIf(&m_impl->bus);
        THM::CThreadMGR::instance()->unregisterThreadOwner(&m_impl->bus);
        m_impl->ownsBus = false;
    }
}

bool SubAppLife::bringUp(UiThreadRig& ui, UICI::IUISubApp* subApp)
{
    m_impl->subApp = subApp;
    if (!ui.started()) {
        return false;
    }
    if (SYM::CSystemMGR::existingInstance() == nullptr) {
        SYM::CSystemMGR::createInstance();
    }
    if (SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::peekInstance() == nullptr) {
        // The bus gets its thread registration before it is published as the instance; afterThread
        // undoes the two in the opposite order.
        THM::CThreadMGR::instance()->registerThreadOwner(&m_impl->bus);
        SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::setInstance(&m_impl->bus);
        m_impl->ownsBus = true;
    }
    bool created = false;
    ui.run([this, &ui, &created] {
        UICI::IUISubApp* app = m_impl->subApp;
        // The chain stops at the first step that returns false, so later steps never run on a
        // half-prepared sub-application.
        created =
            app->create() && app->readConfiguration() && app->resolveRelations() && app->startOnThread(ui.thread());
        app->initialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&m_impl->initialized)));
    });
    // The wait comes first in the condition, so it takes place even when a creation step failed.
    return Impl::waitFor(ui, m_impl->initialized) && created;
}

void SubAppLife::takeDown(UiThreadRig& ui, const std::function<void()>& first)
{
    UICI::IUISubApp* app = m_impl->subApp;
    // The window is let go in the same closure, ahead of deInitialize, while the sub-application
    // is still fully up.
    ui.run([this, app, &first] {
        first();
        app->deInitialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&m_impl->deInitialized)));
    });
    Impl::waitFor(ui, m_impl->deInitialized);
    ui.run([app] { app->terminate(); });
    // An empty pass between terminate and delete lets the thread work off what terminate left
    // queued while the object still exists.
    ui.run([] {});
    ui.run([app] { delete app; });
    m_impl->subApp = nullptr;
}

} // namespace kvdbench
