// The storage-device manager on its own thread: registrations make and switch the devices and are
// announced as asked; lookups find passive devices too and list only active ones in order of
// first registration; providers live as long as an event or a device needs them.
#include "persistence/SDD/CDeviceMGR.h"

#include "framework/statecharts/FwEventQueue.h"
#include "framework/statecharts/FwThread.h"
#include "persistence/SDD/CDeviceRegistration.h"
#include "persistence/SDD/DeviceEvents.h"
#include "persistence/SDD/tests/SddTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

using sddtest::CFakeProvider;
using sddtest::CJournal;
using sddtest::CNotifications;
using sddtest::FakeProviderPtr;
using sddtest::g_providersAlive;
using Lines = std::vector<std::string>;

using DeviceMGR = sddtest::DeviceManagerFixture;

TEST_F(DeviceMGR, AnnouncesEveryRegistrationAndListsTheActiveDevicesInOrder)
{
    FakeProviderPtr a(new CFakeProvider("A"));
    FakeProviderPtr b(new CFakeProvider("B", false));
    FakeProviderPtr c(new CFakeProvider("C"));
    FakeProviderPtr stranger(new CFakeProvider("D"));
    CJournal journal;
    CNotifications n("n", journal);
    manager->registerNotificationCB(&n);
    manager->registerNotificationCB(&n);
    manager->registerDevice(a.get());
    manager->registerDevice(b.get());
    manager->getKnownDevices(&n);
    settle();
    EXPECT_EQ(journal.lines(), (Lines{"n:list ", "n:list ", "n:activated A", "n:activated B", "n:list A"}))
        << "held once, listed twice; an unavailable provider is announced as activated";

    journal.clear();
    manager->unregisterDevice(a.get());
    manager->unregisterDevice(a.get());
    manager->unregisterDevice(stranger.get());
    settle();
    manager->getKnownDevices(&n);
    settle();
    EXPECT_EQ(journal.lines(), (Lines{"n:passivated A", "n:passivated A", "n:list "}));

    journal.clear();
    b->setAvailable(true);
    manager->registerDevice(c.get());
    manager->registerDevice(b.get());
    manager->registerDevice(a.get());
    settle();
    manager->getKnownDevices(&n);
    manager->unregisterNotificationCB(&n);
    manager->unregisterDevice(c.get());
    settle();
    EXPECT_EQ(journal.lines(), (Lines{"n:activated C", "n:activated B", "n:activated A", "n:list A,B,C"}));
}

TEST_F(DeviceMGR, FindsDevicesByTheirExactNameAlsoWhenPassive)
{
    FakeProviderPtr card(new CFakeProvider("PC_CARD", false));
    manager->registerDevice(card.get());
    settle();
    struct Case {
        const char* name;
        bool found;
    };
    const Case cases[] = {{"PC_CARD", true}, {"pc_card", false}, {"PC_CARD/Backup", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDDI::ILogicDevice* found = device(c.name);
        EXPECT_EQ(found != nullptr, c.found);
        if (found != nullptr) {
            EXPECT_EQ(found->getName(), c.name);
        }
    }
}

TEST_F(DeviceMGR, SecondProviderOfAnActiveNameIsAnnouncedAndLeavesTheFirstAttached)
{
    FakeProviderPtr first(new CFakeProvider("PC_CARD", true, 100.0F));
    FakeProviderPtr second(new CFakeProvider("PC_CARD", true, 200.0F));
    CJournal journal;
    CNotifications n("n", journal);
    manager->registerNotificationCB(&n);
    manager->registerDevice(first.get());
    manager->registerDevice(second.get());
    settle();
    EXPECT_EQ(journal.lines(), (Lines{"n:list ", "n:activated PC_CARD", "n:activated PC_CARD"}));
    SDDI::ILogicDevice* card = device("PC_CARD");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getFreeSpace(), 100.0F);
    EXPECT_EQ(second->getRefCount(), 1) << "the ignored activation let go of its provider";
    manager->unregisterNotificationCB(&n);
}

TEST_F(DeviceMGR, UnregisteringAProviderThatIsNotAttachedIsAnnouncedAndLeavesTheDeviceActive)
{
    FakeProviderPtr first(new CFakeProvider("PC_CARD", true, 100.0F));
    FakeProviderPtr second(new CFakeProvider("PC_CARD", true, 200.0F));
    manager->registerDevice(first.get());
    manager->registerDevice(second.get());
    settle();
    SDDI::ILogicDevice* card = device("PC_CARD");
    ASSERT_NE(card, nullptr);
    CJournal journal;
    CNotifications n("n", journal);
    manager->registerNotificationCB(&n);
    manager->unregisterDevice(second.get());
    settle();
    manager->getKnownDevices(&n);
    settle();
    EXPECT_EQ(journal.lines(), (Lines{"n:list PC_CARD", "n:passivated PC_CARD", "n:list PC_CARD"}))
        << "announced as the registration asked, yet the device keeps the provider it has";
    EXPECT_EQ(card->getFreeSpace(), 100.0F);
    EXPECT_EQ(first->getRefCount(), 2) << "still held by the device";

    journal.clear();
    manager->unregisterDevice(first.get());
    settle();
    manager->getKnownDevices(&n);
    settle();
    EXPECT_EQ(journal.lines(), (Lines{"n:passivated PC_CARD", "n:list "}));
    EXPECT_EQ(card->getFreeSpace(), -1.0F);
    EXPECT_EQ(first->getRefCount(), 1) << "released by the passive device";
    manager->unregisterNotificationCB(&n);
}

TEST_F(DeviceMGR, KeepsProvidersAliveWhileAnEventOrADeviceHoldsThem)
{
    const int before = g_providersAlive.load();
    auto* provider = new CFakeProvider("PC_CARD");
    {
        FakeProviderPtr held(provider);
        manager->registerDevice(provider);
    } // the caller lets go before the registration has been handled
    settle();
    EXPECT_EQ(g_providersAlive.load(), before + 1);
    SDDI::ILogicDevice* card = device("PC_CARD");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getFreeSpace(), 1000.0F);
    manager->unregisterDevice(provider);
    settle();
    EXPECT_EQ(g_providersAlive.load(), before) << "the device released the last reference";

    manager->registerDevice(FakeProviderPtr(new CFakeProvider("EBY_PC_CARD")).get());
    settle();
    EXPECT_EQ(g_providersAlive.load(), before + 1);
    manager.reset();
    EXPECT_EQ(g_providersAlive.load(), before) << "the manager's end releases the attached providers";
}

// Asks the manager for no device again whenever it is answered, as the catalog's disposal of its
// callbacks does once: one request is always on its way, and the manager's end finds one queued
// behind it.
class CAskingAgain : public SDDI::IDeviceNotificationCB {
public:
    explicit CAskingAgain(SDDI::IDeviceMGR& manager) : m_manager(manager) {}

    void deviceNotificationKnownDevices(std::unique_ptr<SDDI::CDeviceEnumerator>) override {}
    void deviceNotificationOnActivated(SDDI::ILogicDevice*) override {}
    void deviceNotificationOnPassivated(SDDI::ILogicDevice*) override {}
    void deviceNotificationReceiveDevice(SDDI::ILogicDevice*) override
    {
        ++answers;
        m_manager.getDeviceByName("", this);
    }

    std::atomic<int> answers{0};

private:
    SDDI::IDeviceMGR& m_manager;
};

// What the hook of the registration's deletion finds on the manager's thread once the manager's
// owner has gone on.
struct DeletionWatch {
    FwThread* thread = nullptr;
    std::atomic<bool> ownerWentOn{false};
    std::atomic<bool> looked{false};
    std::atomic<int> liveRequests{-1};
};

DeletionWatch* g_deletionWatch = nullptr;

// Holds the manager's thread where the deletion has been signalled until the manager's owner has
// gone on, then counts the lookups still queued to be handed to the statechart. Such an event is
// cancelled here, as it would reach freed memory.
void lookAfterTheDeletionSignal()
{
    DeletionWatch& watch = *g_deletionWatch;
    EXPECT_TRUE(kvdtest::waitUntil([&] { return watch.ownerWentOn.load(); }));
    FwEventList queued;
    watch.thread->getEventQueue()->getMessageList(queued);
    int live = 0;
    for (FwEvent* event : queued) {
        if (event->getId() == SDD::evSDDgetDeviceByName::kId) {
            ++live;
            watch.thread->cancelEvent(event);
        }
    }
    watch.liveRequests.store(live);
    watch.looked.store(true);
}

TEST_F(DeviceMGR, GoesOnFromItsEndOnlyOnceTheStatechartIsGoneSoThatNoRequestBehindTheEndReachesIt)
{
    DeletionWatch watch;
    watch.thread = manager->getThread();
    g_deletionWatch = &watch;
    struct HookGuard {
        HookGuard() { SDD::CDeviceRegistration::setDeletionSignalledHookForTests(&lookAfterTheDeletionSignal); }
        ~HookGuard() { SDD::CDeviceRegistration::setDeletionSignalledHookForTests(nullptr); }
    } hook;
    CAskingAgain asker(*manager);
    manager->getDeviceByName("", &asker);
    ASSERT_TRUE(kvdtest::waitUntil([&] { return asker.answers.load() >= 3; }));

    manager.reset();
    // The owner goes on to the framework's end at once, as the tear-downs do; from then on a
    // statechart's deletion no longer cancels its queued events.
    FwThread::setFrameworkEnding(true);
    watch.ownerWentOn.store(true);
    ASSERT_TRUE(kvdtest::waitUntil([&] { return watch.looked.load(); }));
    EXPECT_EQ(watch.liveRequests.load(), 0)
        << "the request queued behind the end was still to be handed to the deleted statechart";
}

} // namespace
