#include "ui/UUII/CUUIWinThread.h"

#include "framework/MMU/CUntypedMemPool.h"
#include "framework/OSSWin32/COSServiceMGR.h"
#include "framework/SYMI/IManagerCB.h"
#include "framework/statecharts/FWK.h"
#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "framework/statecharts/testsupport/FwThreadRunners.h"
#include "framework/testsupport/StepRecorder.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"
#include "platform/PlatformThread.h"
#include "platform/testsupport/WaitUntil.h"
#include "ui/UUII/CUUIGkMessageQueue.h"
#include "ui/UUII/CUUIWinThreadHolder.h"
#include "ui/UUII/IUUIMGR.h"
#include "ui/UUII/IUUIWinMsgAdapter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace uuiitest {

// Tells whether a confirmed step is done or has failed.
using StepProbe = kvdtest::StepRecorder;

// What the test adapter and the test statecharts saw, in the order they saw it. Written on the UI
// thread, read by the test.
struct Probe {
    void note(const std::string& entry)
    {
        std::lock_guard lock(mutex);
        log.push_back(entry);
    }
    std::vector<std::string> entries()
    {
        std::lock_guard lock(mutex);
        return log;
    }
    bool saw(const std::string& entry)
    {
        std::lock_guard lock(mutex);
        return std::find(log.begin(), log.end(), entry) != log.end();
    }
    void clear()
    {
        std::lock_guard lock(mutex);
        log.clear();
    }

    std::mutex mutex;
    std::vector<std::string> log;
    // The kit's message names: the things by name, the types as numbers.
    std::map<const GkThing*, std::string> names;

    std::atomic<UUII::CUUIGkMessageQueue*> queue{nullptr};
    std::atomic<std::uint32_t> uiThreadId{0};
    std::atomic<bool> startDoneInRun{true};
    std::atomic<bool> adapterDeleted{false};
    std::atomic<bool> waiting{false};
    std::atomic<int> wakeUpsFromOtherThreads{0};
    std::atomic<int> waitsRunOut{0};
    StepProbe* startStep = nullptr;
};

std::string describe(Probe& probe, const GkMessage& message)
{
    std::string text = "kit " + std::to_string(message.type);
    auto found = probe.names.find(message.target);
    text += " " + (found != probe.names.end() ? found->second : std::string(message.target == nullptr ? "-" : "?"));
    if (message.type != GkMessage::kTerminate) {
        text += " d" + std::to_string(message.data) + " x" + std::to_string(message.x);
    } else if (message.source != nullptr) {
        text += " with source";
    }
    return text;
}

// A window shell without a window: its run makes the UI thread's kit queue, lets the start step
// go and pulls kit messages until the close message, noting each. Its wait blocks on its own
// signal, which only wakeUp gives: a loop that did not wake the adapter for a queued event would
// sit in it until the bound runs out.
class TestAdapter : public UUII::IUUIWinMsgAdapter {
public:
    explicit TestAdapter(Probe& probe) : m_probe(probe) {}
    ~TestAdapter() override { m_probe.adapterDeleted.store(true); }

    void run(Token token) override
    {
        m_probe.uiThreadId.store(platform::currentThreadId());
        UUII::CUUIGkMessageQueue queue(UUII::CUUIWinThread::existingInstance());
        token = nullptr;
        // The start step is confirmed once the kit's loop takes its first message, not before.
        m_probe.startDoneInRun.store(m_probe.startStep != nullptr && m_probe.startStep->done.load());
        m_probe.queue.store(&queue);
        for (;;) {
            GkMessage message;
            queue.Receive(message);
            m_probe.note(describe(m_probe, message));
            if (message.type == GkMessage::kTerminate) {
                break;
            }
        }
        m_probe.queue.store(nullptr);
    }
    void wakeUp() override
    {
        if (platform::currentThreadId() != m_probe.uiThreadId.load()) {
            m_probe.wakeUpsFromOtherThreads.fetch_add(1);
        }
        {
            std::lock_guard lock(m_mutex);
            m_woken = true;
        }
        m_signal.notify_one();
    }
    void waitForWork(FwEventQueue*) override
    {
        std::unique_lock lock(m_mutex);
        m_probe.waiting.store(true);
        if (!m_signal.wait_for(lock, kvdtest::kWaitBound, [this] { return m_woken; })) {
            m_probe.waitsRunOut.fetch_add(1);
        }
        m_probe.waiting.store(false);
        m_woken = false;
    }

private:
    Probe& m_probe;
    std::mutex m_mutex;
    std::condition_variable m_signal;
    bool m_woken = false;
};

// A statechart on the UI thread: notes each event's id and hands it to the test's action.
class TestChart : public FwReactive {
public:
    TestChart(FwThread* thread, Probe& probe) : FwReactive(thread, false), m_probe(probe) {}
    std::int32_t dispatchToRoot(std::int32_t eventId) override
    {
        m_probe.note("event " + std::to_string(eventId));
        if (action) {
            action(eventId);
        }
        return kConsumed;
    }
    void post(std::int32_t id) { ASSERT_TRUE(send(new FwEvent(id))); }

    std::function<void(std::int32_t)> action;

private:
    Probe& m_probe;
};

GkMessage kitMessage(GkThing* target, std::uint16_t type, std::int16_t data, std::int16_t x)
{
    GkMessage message(target, type);
    message.data = data;
    message.x = x;
    return message;
}

class UiThreadLoop : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pools of the kit messages and their events run on the OS services' rings.
        OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR);
        ASSERT_TRUE(FwTickTimerFactoryHook::install(&ticks));
        ASSERT_TRUE(FWK::init(0, nullptr, 10, 100, true));
        FWK::start(true);
        thread = UUII::CUUIWinThread::instance();
        probe.names = {{&thingA, "A"}, {&thingB, "B"}, {nullptr, "-"}};
    }
    void TearDown() override
    {
        FWK::end();
        runners.clear();
        OSSI::IOSServiceMGR::deleteInstance();
    }

    // Starts the window loop of a test adapter and waits until its kit pulls messages.
    void startLoop()
    {
        probe.startStep = &startStep;
        thread->startWinLoop(new TestAdapter(probe), startStep.token());
        ASSERT_TRUE(kvdtest::waitUntil([this] { return probe.queue.load() != nullptr && startStep.done.load(); }));
    }
    UUII::CUUIGkMessageQueue& kit() { return *probe.queue.load(); }
    void onUi(const std::function<void()>& work) { ASSERT_TRUE(runners.runOn(thread, work)); }
    // Lets the UI thread handle what is queued, and what that queues, before going on.
    void settle()
    {
        onUi([] {});
        onUi([] {});
    }
    // Pushes a marker message and waits until the kit has taken it.
    void drain()
    {
        onUi([this] { kit().Push(kitMessage(nullptr, 250, 0, 0)); });
        ASSERT_TRUE(kvdtest::waitUntil([this] { return probe.saw("kit 250 - d0 x0"); }));
    }

    FwManualTickTimerFactory ticks;
    fwtest::ThreadRunners runners;
    UUII::CUUIWinThread* thread = nullptr;
    Probe probe;
    StepProbe startStep;
    GkThing thingA{1, 0};
    GkThing thingB{2, 0};
};

} // namespace uuiitest

using namespace uuiitest;

// The start step is confirmed by the kit's first Receive, the prepare-terminate step by the
// adapter, the end of the window loop deletes the adapter, and the thread then serves framework
// events without a window (kit messages are dropped) and fails a prepare-terminate step.
TEST_F(UiThreadLoop, WindowLoopStartsPreparesAndEnds)
{
    startLoop();
    EXPECT_FALSE(probe.startDoneInRun.load()) << "the start step was confirmed before the kit's loop began";
    EXPECT_FALSE(startStep.failed.load());
    onUi([this] { EXPECT_NE(thread->getWinMsgAdapter(), nullptr); });

    StepProbe prepare;
    thread->prepareTerminateWinLoop(prepare.token());
    EXPECT_TRUE(kvdtest::waitUntil([&] { return prepare.done.load(); }));
    EXPECT_FALSE(prepare.failed.load());

    thread->terminateWinLoop();
    ASSERT_TRUE(kvdtest::waitUntil([this] { return probe.adapterDeleted.load(); }));
    EXPECT_EQ(probe.entries(), std::vector<std::string>{"kit 21 -"});
    GkPresentationManager manager(GkRectangle(0, 0, 479, 271));
    GkThing::SetPresentationManager(&manager);
    onUi([this] {
        EXPECT_EQ(thread->getWinMsgAdapter(), nullptr);
        EXPECT_FALSE(thread->copyScreenToClipboard());
        const std::uint32_t used = UUII::CGkMessage::getPool().getUsedCount();
        GkMessage message = kitMessage(&thingA, GkMessage::kPointerMove, 0, 1);
        thread->postGkMessage(&message);
        thread->foldGkMessage(&message);
        EXPECT_EQ(thread->getPendingGkMessageCount(), 0U) << "a kit message without a window loop is kept";
        EXPECT_EQ(UUII::CGkMessage::getPool().getUsedCount(), used);
    });
    GkThing::SetPresentationManager(nullptr);

    StepProbe lateStep;
    thread->prepareTerminateWinLoop(lateStep.token());
    EXPECT_TRUE(kvdtest::waitUntil([&] { return lateStep.failed.load(); }))
        << "prepare-terminate without a window loop must fail";
    EXPECT_EQ(probe.waitsRunOut.load(), 0);
}

// Kit messages still pending when the kit's loop has ended go with the window loop: the thread
// body drops them and their nodes go back to the pool.
TEST_F(UiThreadLoop, MessagesLeftByTheEndedKitLoopAreDropped)
{
    startLoop();
    const std::uint32_t used = UUII::CGkMessage::getPool().getUsedCount();
    onUi([this] {
        kit().Push(GkMessage(nullptr, GkMessage::kTerminate));
        kit().Push(kitMessage(&thingA, GkMessage::kPointerDown, 1, 1));
    });
    ASSERT_TRUE(kvdtest::waitUntil([this] { return probe.adapterDeleted.load(); }));
    onUi([&] {
        EXPECT_EQ(thread->getPendingGkMessageCount(), 0U);
        EXPECT_EQ(UUII::CGkMessage::getPool().getUsedCount(), used);
    });
    EXPECT_EQ(probe.entries(), std::vector<std::string>{"kit 21 -"});
}

// A kit message posted while framework events are queued comes after them, and events queued
// after it come after it: kit messages and events keep one order.
TEST_F(UiThreadLoop, KitMessagesKeepTheirPlaceAmongFrameworkEvents)
{
    startLoop();
    auto chart = std::make_unique<TestChart>(thread, probe);
    onUi([&] {
        chart->post(1);
        kit().Push(kitMessage(&thingA, GkMessage::kPointerDown, 1, 10));
        chart->post(2);
        chart->post(3);
        kit().Push(kitMessage(&thingB, GkMessage::kKeyDown, 65, 0));
    });
    drain();
    EXPECT_EQ(probe.entries(), (std::vector<std::string>{"event 1", "kit 10 A d1 x10", "event 2", "event 3",
                                                         "kit 32 B d65 x0", "kit 250 - d0 x0"}));
}

// Folding replaces the first pending message of the same type, target and data word in place;
// any other message is appended. A pointer move never folds across a pointer press or release
// that waits behind the move it would replace: the position would reach the kit before the press.
TEST_F(UiThreadLoop, FoldingReplacesAPendingMessageInPlace)
{
    struct Case {
        const char* name;
        std::vector<GkMessage> queued;
        GkMessage folded;
        std::vector<std::string> seen;
    };
    const std::vector<GkMessage> standard{kitMessage(&thingA, GkMessage::kPointerMove, 0, 1),
                                          kitMessage(&thingA, GkMessage::kKeyDown, 13, 0),
                                          kitMessage(&thingA, GkMessage::kTimer, 4, 0)};
    const std::vector<Case> cases{
        {"pointer move, same target and data",
         standard,
         kitMessage(&thingA, GkMessage::kPointerMove, 0, 7),
         {"kit 9 A d0 x7", "kit 32 A d13 x0", "kit 31 A d4 x0"}},
        {"timer, same target and id",
         standard,
         kitMessage(&thingA, GkMessage::kTimer, 4, 9),
         {"kit 9 A d0 x1", "kit 32 A d13 x0", "kit 31 A d4 x9"}},
        {"other target",
         standard,
         kitMessage(&thingB, GkMessage::kPointerMove, 0, 7),
         {"kit 9 A d0 x1", "kit 32 A d13 x0", "kit 31 A d4 x0", "kit 9 B d0 x7"}},
        {"other data word",
         standard,
         kitMessage(&thingA, GkMessage::kPointerMove, 1, 7),
         {"kit 9 A d0 x1", "kit 32 A d13 x0", "kit 31 A d4 x0", "kit 9 A d1 x7"}},
        {"pointer move behind a release and a press",
         {kitMessage(&thingA, GkMessage::kPointerMove, 1, 1), kitMessage(&thingA, GkMessage::kPointerUp, 0, 2),
          kitMessage(&thingA, GkMessage::kPointerDown, 1, 3)},
         kitMessage(&thingA, GkMessage::kPointerMove, 1, 7),
         {"kit 9 A d1 x1", "kit 11 A d0 x2", "kit 10 A d1 x3", "kit 9 A d1 x7"}},
        {"pointer move behind a press and a move after it",
         {kitMessage(&thingA, GkMessage::kPointerMove, 1, 1), kitMessage(&thingA, GkMessage::kPointerDown, 1, 2),
          kitMessage(&thingA, GkMessage::kPointerMove, 1, 3)},
         kitMessage(&thingA, GkMessage::kPointerMove, 1, 7),
         {"kit 9 A d1 x1", "kit 10 A d1 x2", "kit 9 A d1 x7"}},
        {"timer behind a press",
         {kitMessage(&thingA, GkMessage::kTimer, 4, 0), kitMessage(&thingA, GkMessage::kPointerDown, 1, 2)},
         kitMessage(&thingA, GkMessage::kTimer, 4, 9),
         {"kit 31 A d4 x9", "kit 10 A d1 x2"}},
    };
    startLoop();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        probe.clear();
        std::size_t pending = 0;
        onUi([&] {
            for (const GkMessage& queued : c.queued) {
                kit().Push(queued);
            }
            kit().Fold(c.folded);
            pending = thread->getPendingGkMessageCount();
        });
        EXPECT_EQ(pending, c.seen.size());
        drain();
        std::vector<std::string> seen = c.seen;
        seen.push_back("kit 250 - d0 x0");
        EXPECT_EQ(probe.entries(), seen);
    }
}

// The pending messages of a purged thing never reach the kit, and their nodes go back to the pool.
TEST_F(UiThreadLoop, PurgedMessagesAreDropped)
{
    startLoop();
    drain();
    probe.clear();
    const std::uint32_t used = UUII::CGkMessage::getPool().getUsedCount();
    onUi([&] {
        kit().Push(kitMessage(&thingA, GkMessage::kPointerDown, 1, 1));
        kit().Push(kitMessage(&thingB, GkMessage::kPointerDown, 1, 2));
        kit().Push(kitMessage(&thingA, GkMessage::kPointerUp, 1, 3));
        kit().Purge(&thingA);
        // Messages folded or posted after the purge are kept: the thing lives on (a purge voids
        // what waited, as a hidden card or a stopped animation does), and a timer of its next
        // run must fire.
        kit().Fold(kitMessage(&thingA, GkMessage::kPointerDown, 1, 4));
        kit().Push(kitMessage(&thingA, GkMessage::kKeyDown, 5, 0));
    });
    drain();
    EXPECT_EQ(probe.entries(),
              (std::vector<std::string>{"kit 10 B d1 x2", "kit 10 A d1 x4", "kit 32 A d5 x0", "kit 250 - d0 x0"}));
    onUi([&] {
        EXPECT_EQ(thread->getPendingGkMessageCount(), 0U);
        EXPECT_EQ(UUII::CGkMessage::getPool().getUsedCount(), used);
    });
}

// Events queued by other threads while the kit waits wake the adapter's wait and are served; the
// kit messages they post come in each sender's order.
TEST_F(UiThreadLoop, EventsFromOtherThreadsAreServedWhileTheKitWaits)
{
    constexpr int kSenders = 2;
    constexpr int kEach = 200;
    startLoop();
    auto chart = std::make_unique<TestChart>(thread, probe);
    chart->action = [&](std::int32_t id) {
        kit().Push(
            kitMessage(&thingA, 100, static_cast<std::int16_t>(id / 1000), static_cast<std::int16_t>(id % 1000)));
    };
    ASSERT_TRUE(kvdtest::waitUntil([&] { return probe.waiting.load(); }));
    std::vector<std::thread> senders;
    for (int sender = 1; sender <= kSenders; ++sender) {
        senders.emplace_back([&chart, sender] {
            for (int i = 0; i < kEach; ++i) {
                chart->post(sender * 1000 + i);
            }
        });
    }
    for (std::thread& sender : senders) {
        sender.join();
    }
    ASSERT_TRUE(kvdtest::waitUntil([&] {
        std::vector<std::string> entries = probe.entries();
        return std::count_if(entries.begin(), entries.end(), [](const std::string& entry) {
                   return entry.rfind("kit 100", 0) == 0;
               }) == kSenders * kEach;
    }));
    int next[kSenders + 1] = {};
    for (const std::string& entry : probe.entries()) {
        int sender = 0;
        int index = 0;
        if (std::sscanf(entry.c_str(), "kit 100 A d%d x%d", &sender, &index) == 2) {
            ASSERT_EQ(index, next[sender]) << "sender " << sender;
            ++next[sender];
        }
    }
    EXPECT_GT(probe.wakeUpsFromOtherThreads.load(), 0);
    EXPECT_EQ(probe.waitsRunOut.load(), 0) << "a queued event did not wake the adapter's wait";
}

// A statechart whose action runs a modal kit loop (a dialog pulling messages through Receive)
// still takes its own events from inside that loop.
TEST_F(UiThreadLoop, StatechartInsideAModalLoopTakesItsEvents)
{
    startLoop();
    auto chart = std::make_unique<TestChart>(thread, probe);
    chart->action = [&](std::int32_t id) {
        if (id != 1) {
            return;
        }
        chart->post(2);
        kit().Push(kitMessage(&thingB, 200, 0, 0));
        for (;;) {
            GkMessage message;
            kit().Receive(message);
            probe.note("dialog " + describe(probe, message));
            if (message.type == 200 || message.type == GkMessage::kTerminate) {
                break;
            }
        }
        probe.note("dialog ends");
    };
    chart->post(1);
    drain();
    EXPECT_EQ(probe.entries(), (std::vector<std::string>{"event 1", "event 2", "dialog kit 200 B d0 x0", "dialog ends",
                                                         "kit 250 - d0 x0"}));
}

// The end of the thread, by its terminate event or the framework's end, hands the waiting kit the
// close message for the presentation manager; the window loop ends and the adapter goes.
TEST_F(UiThreadLoop, EndOfTheThreadHandsTheKitAClose)
{
    GkPresentationManager manager(GkRectangle(0, 0, 479, 271));
    GkThing::SetPresentationManager(&manager);
    probe.names[&manager] = "PM";
    startLoop();
    ASSERT_TRUE(kvdtest::waitUntil([&] { return probe.waiting.load(); }));
    platform::ThreadHandle handle = platform::duplicateThreadHandle(thread->getOsHandle());

    UUII::CUUIWinThreadHolder holder;
    holder.terminate();
    EXPECT_TRUE(platform::waitForThread(handle, 0)) << "terminate returns once the thread has ended";
    platform::closeThreadHandle(handle);
    EXPECT_TRUE(probe.adapterDeleted.load());
    EXPECT_EQ(probe.entries(), std::vector<std::string>{"kit 21 PM"});
    EXPECT_EQ(holder.getThread(), nullptr);
    holder.terminate();
    EXPECT_EQ(UUII::CUUIWinThread::existingInstance(), nullptr);
    GkThing::SetPresentationManager(nullptr);
}

TEST_F(UiThreadLoop, FrameworkEndHandsTheKitAClose)
{
    startLoop();
    ASSERT_TRUE(kvdtest::waitUntil([&] { return probe.waiting.load(); }));
    FWK::end();
    EXPECT_TRUE(probe.adapterDeleted.load());
    EXPECT_EQ(probe.entries(), std::vector<std::string>{"kit 21 -"});
    EXPECT_EQ(UUII::CUUIWinThread::existingInstance(), nullptr);
}

// The kit's timers are ticked every 50 ms of framework time while the kit's queue exists, and no
// longer once it is gone.
TEST_F(UiThreadLoop, KitTimersTickOnFrameworkTime)
{
    startLoop();
    onUi([&] { kit().SetTimer(&thingA, 7, 2, 2); });
    // The UI thread takes the first tick (at 50 ms) only after 90 ms: the second keeps to 100 ms.
    runners.runWhileHeld(thread, [&] { ticks.tick(9); });
    settle();
    EXPECT_FALSE(probe.saw("kit 31 A d7 x0")) << "fired before 100 ms";
    ticks.tick(1);
    settle();
    EXPECT_TRUE(probe.saw("kit 31 A d7 x0")) << "not fired at 100 ms";

    thread->terminateWinLoop();
    ASSERT_TRUE(kvdtest::waitUntil([this] { return probe.adapterDeleted.load(); }));
    probe.clear();
    ticks.tick(20);
    settle();
    EXPECT_TRUE(probe.entries().empty());
}

TEST(UiManager, DefaultWindowManagerOffersThePresentationManagerAndNoToolParent)
{
    class TestManager : public UUII::IUUIMGR {
    public:
        std::uint32_t getDefaultPriority() const override { return 0; }
        void doCreateSubSystem() override {}
        void doInitialize(Token) override {}
        bool doReadConfiguration() override { return true; }
        bool doResolveRelations() override { return true; }
        void doTerminate() override {}
        void startUIThread() override {}
    };
    class OwnWindowManager : public UUII::IUUIWindowManager {
    public:
        const char* getTitle() override { return nullptr; }
        GkThing* getScreenParent() override { return nullptr; }
        GkThing* getToolParent() override { return nullptr; }
    };
    GkPresentationManager presentation(GkRectangle(0, 0, 479, 271));
    GkThing::SetPresentationManager(&presentation);
    TestManager manager;
    EXPECT_STREQ(manager.getName(), "UUI");
    EXPECT_TRUE(manager.usesWinThread());

    UUII::IUUIWindowManager* windows = manager.getWindowManager();
    ASSERT_NE(windows, nullptr);
    EXPECT_EQ(manager.getWindowManager(), windows) << "the default is made once";
    EXPECT_STREQ(windows->getTitle(), "UUIWin");
    int width = 0;
    int height = 0;
    windows->getSize(width, height);
    EXPECT_EQ(width, 480);
    EXPECT_EQ(height, 272);
    EXPECT_EQ(windows->getScreenParent(), &presentation);
    EXPECT_EQ(windows->getToolParent(), nullptr);

    OwnWindowManager own;
    manager.setWindowManager(&own);
    EXPECT_EQ(manager.getWindowManager(), &own);
    manager.setWindowManager(nullptr);
    EXPECT_EQ(manager.getWindowManager(), windows);
    GkThing::SetPresentationManager(nullptr);
}
