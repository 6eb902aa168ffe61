/*
 * Exercises the thread manager on a framework that is really started: how owners get their
 * threads, which names and priorities those have, what the configuration report says and which
 * misuse is fatal. A fixture builds the global instances before each of its tests and takes them
 * down in reverse order, so each test sees a fresh manager. Owners live on a test's stack, so a
 * test that registers some in its own process unregisters them before it ends.
 */
#include "framework/THM/CThreadMGR.h"

#include "framework/BTI/ITypedWriter.h"
#include "framework/OSSWin32/COSServiceMGR.h"
#include "framework/THM/CConfigurationItem.h"
#include "framework/THM/tests/ThmTestSupport.h"
#include "framework/THMI/IThreadOwner.h"
#include "framework/THMI/IWinThread.h"
#include "framework/THMI/IWorkingThread.h"
#include "framework/statecharts/FWK.h"
#include "framework/statecharts/FwThread.h"
#include "messaging/TCSI/assertionFailed.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using thmtest::Owner;
using thmtest::WinThreadHolder;

// Records the (id, name) pairs written to it.
class PairWriter : public BTI::ITypedWriter {
public:
    // Apart from writeULong and writeString, the overrides only satisfy the interface: they drop
    // what they are given, and those returning a reference return this object so that chained
    // calls keep working.
    void flush() override {}
    std::int32_t getCurrentPos() const override { return 0; }
    bool isOk() const override { return true; }
    ITypedWriter& writeUChar(unsigned char) override { return *this; }
    ITypedWriter& writeByteArray(const BTI::CByteArray&) override { return *this; }
    ITypedWriter& writeUShort(std::uint16_t) override { return *this; }
    ITypedWriter& writeULong(std::uint32_t value) override
    {
        ids.push_back(value);
        return *this;
    }
    ITypedWriter& writeString(const std::string& value) override
    {
        names.push_back(value);
        return *this;
    }
    ITypedWriter& writeShort(std::int16_t) override { return *this; }
    ITypedWriter& writeLong(std::int32_t) override { return *this; }
    ITypedWriter& writeFloat(float) override { return *this; }
    ITypedWriter& writeDouble(double) override { return *this; }
    ITypedWriter& writeChar(char) override { return *this; }
    void setCurrentPos(std::int32_t) override {}
    void writeBlock(const char*, std::int32_t) override {}
    void writeBytes(const std::uint8_t*, std::int32_t) override {}
    std::vector<std::uint32_t> ids;
    std::vector<std::string> names;
};

// The framework, the OS services, the UI-thread holder and the thread manager, as the start-up
// builds them, without a configuration file.
class ThreadManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR);
        ASSERT_TRUE(FWK::init(0, nullptr, 10, 100, true));
        FWK::start(true);
        // The manager is created only after the holder is in place. The slot must be empty here,
        // since setInstance asserts when a holder is still installed.
        THMI::IWinThread::setInstance(&holder);
        THM::CThreadMGR::createInstance();
        manager = THM::CThreadMGR::instance();
    }
    void TearDown() override
    {
        // Undoes SetUp from the end. The framework ends after the holder is terminated because the
        // test holder does not end its thread itself.
        THM::CThreadMGR::deleteInstance();
        THMI::IWinThread::terminateInstance();
        FWK::end();
        OSSI::IOSServiceMGR::deleteInstance();
    }
    // IWinThread keeps only a raw pointer to the holder, so it has to outlive TearDown, where
    // terminateInstance still calls it.
    WinThreadHolder holder;
    THM::CThreadMGR* manager = nullptr;
};

// The cases sit on the edges of the bands: 0 to 10 gives 2, 11 to 20 gives 1, 21 to 26 gives 0, 27
// and 28 give -1, 29 and 30 give -2, and from 31 on it is -15. The largest unsigned number must
// land in the last band too.
TEST(CConfigurationItem, PriorityNumbersMapOntoOsPriorityBands)
{
    struct Case {
        std::uint32_t priority;
        std::int32_t osPriority;
    };
    const Case cases[] = {{0, 2},   {10, 2},  {11, 1},  {13, 1},  {20, 1},   {21, 0},          {26, 0},
                          {27, -1}, {28, -1}, {29, -2}, {30, -2}, {31, -15}, {0xFFFFFFFF, -15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.priority);
        EXPECT_EQ(THM::CConfigurationItem::osPriorityOf(c.priority), c.osPriority);
    }
    // An item built from explicit values counts as not configured, a default-constructed one as
    // configured. The report test relies on the latter for its ADX entry.
    THM::CConfigurationItem wish(13, true, false, 9192, 100);
    EXPECT_FALSE(wish.isShareable());
    EXPECT_FALSE(wish.isConfigured());
    EXPECT_EQ(wish.getStackSize(), 9192u);
    EXPECT_TRUE(THM::CConfigurationItem().isConfigured());
}

TEST_F(ThreadManager, OwnerWithoutConfigurationGetsAThreadOfItsOwnFromItsDefaults)
{
    Owner owner("QDL", 13, false, 65536);
    manager->registerThreadOwner(&owner);
    FwThread* thread = owner.getThread();
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(thread->getOsThreadId(), platform::currentThreadId());
    EXPECT_EQ(thread->getPriority(), 1);
    EXPECT_EQ(manager->getThreadByOsId(thread->getOsThreadId()), thread);
    EXPECT_EQ(manager->getThreadName(thread->getOsThreadId()), "QDL");
    // Registering has left an item under the owner's name. Its stack size is the owner's default,
    // but the owner interface offers no queue size, so the 100 comes from elsewhere.
    const THM::CConfigurationItem* item = manager->findConfigurationItem("QDL");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getEventQueueSize(), 100u);
    EXPECT_EQ(item->getStackSize(), 65536u);
    EXPECT_EQ(manager->getThreadPriority(thread->getOsThreadId()), 1);

    std::string report;
    // While no file counts as loaded, the report is this one sentence and does not list QDL,
    // although its item was made from defaults.
    EXPECT_TRUE(manager->getConfigurationReport(report));
    EXPECT_EQ(report, "Configuration file 'ThreadOwnerData.xml' not found");
    manager->unregisterThreadOwner(&owner);
}

TEST_F(ThreadManager, OwnersSharingANameShareTheItemButNotTheThread)
{
    // Numbers 15 and 13 fall into the same band, so both threads run at OS priority 1; only the
    // item's number tells which owner made it.
    Owner first("PFE", 15);
    Owner second("PFE", 13);
    manager->registerThreadOwner(&first);
    manager->registerThreadOwner(&second);
    EXPECT_NE(first.getThread(), second.getThread());
    EXPECT_EQ(first.getThread()->getPriority(), 1);
    EXPECT_EQ(manager->findConfigurationItem("PFE")->getPriority(), 15u) << "the first one makes the entry";
    EXPECT_EQ(manager->getWorkingThreads(0xFFFFFFFFu).size(), 2u);
    manager->unregisterThreadOwner(&first);
    manager->unregisterThreadOwner(&second);
}

TEST_F(ThreadManager, AnAbandonedWorkingThreadIsTakenOverByTheNextOwner)
{
    Owner leaving("ADX", 20);
    manager->registerThreadOwner(&leaving);
    FwThread* thread = leaving.getThread();
    std::uint32_t osId = thread->getOsThreadId();
    // Unregistering clears the owner's pointer and takes the thread out of the lookup by id, but
    // the thread itself is kept for reuse.
    manager->unregisterThreadOwner(&leaving);
    EXPECT_FALSE(leaving.hasThread());
    EXPECT_EQ(manager->getThreadByOsId(osId), nullptr);

    // No new thread is made: the same one returns under the new name. Its priority moves from 1,
    // for number 20, to 2, for number 5.
    Owner arriving("EXM", 5);
    manager->registerThreadOwner(&arriving);
    EXPECT_EQ(arriving.getThread(), thread);
    EXPECT_EQ(thread->getPriority(), 2) << "the new owner's priority";
    EXPECT_EQ(manager->getThreadByOsId(osId), thread);
    EXPECT_EQ(manager->getThreadName(osId), "EXM");
    manager->unregisterThreadOwner(&arriving);
}

TEST_F(ThreadManager, UiOwnersShareTheWinThreadAndCreateNoWorkingThread)
{
    // As working threads, numbers 30 and 29 would both mean OS priority -2. The shared UI thread
    // ignores them, as the priority check below shows.
    Owner ui("UIC", 30, true);
    Owner adapter("UUI", 29, true);
    manager->registerThreadOwner(&ui);
    manager->registerThreadOwner(&adapter);
    ASSERT_NE(ui.getThread(), nullptr);
    EXPECT_EQ(ui.getThread(), adapter.getThread());
    EXPECT_EQ(ui.getThread(), holder.getThread());
    EXPECT_TRUE(manager->getWorkingThreads(0xFFFFFFFFu).empty());
    std::uint32_t osId = ui.getThread()->getOsThreadId();
    EXPECT_EQ(manager->getThreadName(osId), "WinThread");
    EXPECT_EQ(manager->getThreadByOsId(osId), ui.getThread());
    EXPECT_EQ(ui.getThread()->getPriority(), 2) << "an unconfigured WinThread runs at priority number 0";
    manager->unregisterThreadOwner(&ui);
    manager->unregisterThreadOwner(&adapter);
    EXPECT_EQ(adapter.getThread(), holder.getThread()) << "UI owners are left as they are";
}

TEST_F(ThreadManager, ThreadNamesComeFromWorkingThreadsThenGivenNames)
{
    EXPECT_EQ(manager->getThreadName(platform::currentThreadId()), "Main");
    EXPECT_EQ(manager->getThreadName(0xFFFFFFF0u), "???");
    EXPECT_EQ(manager->getThreadByOsId(0xFFFFFFF0u), nullptr);

    Owner owner("CSI", 19);
    manager->registerThreadOwner(&owner);
    // This thread gets its name directly, without an owner, and ends at OS priority 2, the band of
    // numbers 0 to 10.
    FwThread sym;
    manager->registerThread(&sym, "SYM");
    EXPECT_EQ(sym.getPriority(), 2);

    PairWriter writer;
    manager->writeThreadNames(writer);
    // Ids and names are recorded in separate lists, so equal sizes are checked before entries are
    // paired. The lower bound of three covers CSI, Main and SYM and keeps front() valid.
    ASSERT_EQ(writer.ids.size(), writer.names.size());
    ASSERT_GE(writer.names.size(), 3u);
    EXPECT_EQ(writer.names.front(), "CSI") << "working threads come first";
    EXPECT_EQ(writer.ids.front(), owner.getThread()->getOsThreadId());
    EXPECT_NE(std::find(writer.names.begin(), writer.names.end(), "Main"), writer.names.end());
    EXPECT_NE(std::find(writer.names.begin(), writer.names.end(), "SYM"), writer.names.end());
    manager->unregisterThreadOwner(&owner);
}

TEST_F(ThreadManager, ReportListsEveryDefaultItemOnceTheFileWasRead)
{
    manager->setConfigurationLoaded(true);
    // With the file loaded and ADX configured nothing is missing, so the report is the bare
    // heading and the result is false.
    manager->addConfigurationItem("ADX", std::make_unique<THM::CConfigurationItem>());
    std::string report;
    EXPECT_FALSE(manager->getConfigurationReport(report));
    EXPECT_EQ(report, "Following Thread-Owners have no configuration:");

    FwThread sym;
    manager->registerThread(&sym, "SYM");
    // The UI owner shows up as WinThread, not as UIC, because UI owners share that one entry.
    Owner ui("UIC", 30, true);
    manager->registerThreadOwner(&ui);
    EXPECT_TRUE(manager->getConfigurationReport(report));
    EXPECT_EQ(report, "Following Thread-Owners have no configuration:\n    - SYM\n    - WinThread");
    manager->unregisterThreadOwner(&ui);
}

TEST_F(ThreadManager, WorkingThreadsAreListedUpToAPriorityLimit)
{
    Owner urgent("FFY", 1);  // OS priority 2
    Owner normal("MAC", 25); // OS priority 0
    Owner low("TCS", 30);    // OS priority -2
    for (Owner* owner : {&urgent, &normal, &low}) manager->registerThreadOwner(owner);
    // The counts fit a comparison of OS priorities as unsigned numbers: limit 0 admits only MAC,
    // limit 2 adds FFY, and TCS, whose -2 becomes 0xFFFFFFFE, needs that limit.
    EXPECT_EQ(manager->getWorkingThreads(0).size(), 1u);
    EXPECT_EQ(manager->getWorkingThreads(2).size(), 2u);
    EXPECT_EQ(manager->getWorkingThreads(0xFFFFFFFEu).size(), 3u) << "-2 as an unsigned number";
    for (Owner* owner : {&urgent, &normal, &low}) manager->unregisterThreadOwner(owner);
}

TEST_F(ThreadManager, BoosterRecordsTheConfiguredPriority)
{
    FwThread sym;
    manager->registerThread(&sym, "SYM");
    THM::CTHMThreadPriorityBooster booster(&sym);
    EXPECT_EQ(booster.getConfiguredPriority(), 2);
    booster.boost();
    booster.restore();
    EXPECT_EQ(sym.getPriority(), 2);
}

TEST_F(ThreadManager, MisuseIsFatal)
{
    // The threadsafe style runs the test binary anew for each death test instead of continuing in
    // a forked copy, which matters because the framework's threads already run here.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto assertion = testing::ExitedWithCode(TCSI::kAssertionExitCode);
    EXPECT_EXIT(THM::CThreadMGR::createInstance(), assertion, "CThreadMGR.cpp:97");
    // The calling thread has a name, "Main", but is no working thread, so asking for its priority
    // is fatal.
    EXPECT_EXIT(manager->getThreadPriority(platform::currentThreadId()), assertion, "CThreadMGR.cpp:216");
    Owner owner("ADX", 20);
    // The number in the pattern is the one passed to TCSI_ASSERT_AT in getThread, so the two must
    // be changed together.
    EXPECT_EXIT(owner.getThread(), assertion, "IThreadOwner.cpp:42");
    EXPECT_EXIT(manager->registerThreadOwner(nullptr), assertion, "CThreadMGR.cpp:246");
    // The registration takes place only in the child process. Deleting the manager while an owner
    // still has its working thread is fatal, which is why the other tests unregister first.
    EXPECT_EXIT(
        {
            manager->registerThreadOwner(&owner);
            THM::CThreadMGR::deleteInstance();
        },
        assertion, "CWorkingThread.cpp:48");
}

} // namespace
