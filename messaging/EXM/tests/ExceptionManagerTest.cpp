// The exception manager in the real life cycle under the system manager: reports are traced by
// severity and reach the observers on their own threads; heap notices become the low-memory and
// out-of-memory exceptions once each; an empty pool and a serial buffer overflow are errors the
// machine survives (the overflow is traced even without a manager); a fatal exception sends every
// subsystem into its fatal-error state, as does a bus client whose event queue is full.
#include "messaging/EXM/CExmMGR.h"

#include "framework/MMU/CRcPtr.h"
#include "framework/SYM/CSystemMGR.h"
#include "framework/SYM/tests/SymTestSupport.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/EXM/CRegistrationServer.h"
#include "messaging/EXMI/CExceptionHandler.h"
#include "messaging/EXMI/CKVD_Abort.h"
#include "messaging/EXMI/CKVD_HwError.h"
#include "messaging/EXMI/CKVD_Info.h"
#include "messaging/EXMI/CKVD_LowMemory.h"
#include "messaging/EXMI/CKVD_MemoryPoolEmpty.h"
#include "messaging/EXMI/CKVD_OutOfMemory.h"
#include "messaging/EXMI/CKVD_ThreadBreak.h"
#include "messaging/EXMI/CMsgEXMThrowException.h"
#include "messaging/EXMI/IFatalErrorCB.h"
#include "messaging/EXMI/InstanceStatistics.h"
#include "messaging/MSB/tests/BusTestSupport.h"
#include "messaging/MSBI/CMsgBusClient.h"
#include "messaging/MSBI/CMsgSimKeyPressed.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using ExmSingleton = SYMI::CManagerSingleton<EXMI::IExmMGR>;
using kvdtest::waitUntil;

// An observer on its own thread; it notes "<operation> <code>" and whether it ran there.
class Observer : public EXMI::CExceptionHandler {
public:
    Observer(FwThread* thread, symtest::Log& log) : CExceptionHandler(thread), m_thread(thread), m_log(log) {}
    void onKVD_Info(EXMI::CKVD_Info* e) override { note("Info", e); }
    void onKVD_LowMemory(EXMI::CKVD_LowMemory* e) override { note("LowMemory", e); }
    void onKVD_OutOfMemory(EXMI::CKVD_OutOfMemory* e) override { note("OutOfMemory", e); }
    void onKVD_ThreadBreak(EXMI::CKVD_ThreadBreak* e) override { note("ThreadBreak", e); }
    void onKVD_MemoryPoolEmpty(EXMI::CKVD_MemoryPoolEmpty* e) override { note("PoolEmpty", e); }
    void onKVD_Abort(EXMI::CKVD_Abort* e) override
    {
        note("Abort " + e->getSourceName() + "@" + std::to_string(e->getPosition()) + " " + e->getInfo(), e);
    }
    void onException(EXMI::IException* e) override { note("any", e); }

    bool onOwnThread = true;

private:
    void note(const std::string& operation, EXMI::IException* e)
    {
        onOwnThread = onOwnThread && bustest::currentOsThreadId() == m_thread->getOsThreadId();
        m_log.add(operation + " " + std::to_string(e->getCode()));
    }
    FwThread* m_thread;
    symtest::Log& m_log;
};

// Written on the exception manager's thread while the test polls it: under a lock.
class FatalNotes : public EXMI::IFatalErrorCB {
public:
    void notifyFatalError(const std::vector<std::string>& messages) override
    {
        std::lock_guard lock(m_mutex);
        m_last = messages;
    }
    std::vector<std::string> last() const
    {
        std::lock_guard lock(m_mutex);
        return m_last;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_last;
};

class ExceptionManagerSystem : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FWK::init(0, nullptr, 10, 100, true));
        THMI::IWinThread::setInstance(&holder);
        THM::CThreadMGR::createInstance();
        SYM::CSystemMGR::createInstance();
        exm = new EXM::CExmMGR;
        exm->registerAtThreadManager();
        ExmSingleton::setInstance(exm);
        for (const char* name : {"Alpha", "Beta"}) {
            auto* manager = new symtest::TestManager(name, systemLog);
            manager->registerAtThreadManager();
            SYM::CSystemMGR::instance()->registerSubSystem(manager);
        }
        auto* master = new symtest::TestManager("Master", systemLog);
        master->modeMaster = true;
        master->registerAtThreadManager();
        SYM::CSystemMGR::instance()->registerSubSystem(master);
        FWK::start(true);
        waiter = std::thread([] { SYM::CSystemMGR::runUntilTerminated(); });
        ASSERT_TRUE(waitUntil([&] { return systemLog.contains("Master.changed 0/0"); }));

        THM::CThreadMGR::instance()->registerThreadOwner(&observerOwner);
        observerThread = observerOwner.getThread();
        ASSERT_TRUE(bustest::runOn(observerThread, [&] {
            observer = std::make_unique<Observer>(observerThread, log);
            ASSERT_TRUE(observer->start());
            observer->setRegistered(true);
        }));
        TCSI::setTraceController(&console);
    }
    void TearDown() override
    {
        if (observer) {
            ASSERT_TRUE(bustest::runOn(observerThread, [&] {
                observer->setRegistered(false);
                observer.reset();
            }));
        }
        SYM::CSystemMGR::instance()->terminate();
        waiter.join();
        THM::CThreadMGR::instance()->unregisterThreadOwner(&observerOwner);
        THM::CThreadMGR::deleteInstance();
        THMI::IWinThread::terminateInstance();
        FWK::end();
        TCSI::setTraceController(nullptr);
    }
    // Reports a marker and waits until the observer has it: everything before it has arrived.
    void flush()
    {
        exm->onException(new EXMI::CKVD_HwError("marker", 0));
        ASSERT_TRUE(waitUntil([&] { return log.contains("any 2"); }));
    }

    symtest::Log systemLog;
    symtest::Log log;
    symtest::WinThreadHolder holder;
    TCS::CConsoleTraceController console;
    bustest::Owner observerOwner{"Observer", 20};
    FwThread* observerThread = nullptr;
    std::unique_ptr<Observer> observer;
    EXM::CExmMGR* exm = nullptr;
    std::thread waiter;
};

TEST_F(ExceptionManagerSystem, ThrowMessageTracesByCodeAndReachesObserversAsInfo)
{
    kvdtest::TraceCapture capture;
    ASSERT_TRUE(bustest::runOn(observerThread, [] {
        EXMI::CMsgEXMThrowException::CMsgEXMThrowExceptionSender sender;
        sender.send(5, 1, std::string("x"));
    }));
    MSGI::IMsgChannel::releaseHeldMessages();
    ASSERT_TRUE(waitUntil([&] { return log.contains("Info 5"); }));
    const std::string out = capture.text();
    EXPECT_NE(out.find("EXM/Error/Default> Exception: KVD_EbyError Info: x"), std::string::npos) << out;
    EXPECT_TRUE(observer->onOwnThread);
    EXPECT_FALSE(SYM::CSystemMGR::instance()->hasFatalError());
}

TEST_F(ExceptionManagerSystem, ThreadBreakIsNotTracedButStillPropagated)
{
    kvdtest::TraceCapture capture;
    exm->onException(new EXMI::CKVD_ThreadBreak("thread broke"));
    ASSERT_TRUE(waitUntil([&] { return log.contains("ThreadBreak 19"); }));
    const std::string out = capture.text();
    EXPECT_EQ(out.find("Exception:"), std::string::npos) << out;
}

TEST_F(ExceptionManagerSystem, HeapNoticesGiveLowThenOutOfMemoryThenNothing)
{
    EXPECT_FALSE(exm->isLowMemory());
    EXM::CExmMGR::onMemoryLimit(44000000, 42000004);
    EXPECT_TRUE(exm->isLowMemory());
    ASSERT_TRUE(waitUntil([&] { return log.contains("LowMemory 31"); }));
    EXM::CExmMGR::onMemoryLimit(44000000, 43900001);
    ASSERT_TRUE(waitUntil([&] { return log.contains("OutOfMemory 9"); }));
    EXM::CExmMGR::onMemoryLimit(44000000, 43950000);
    EXM::CExmMGR::onMemoryLimit(44000000, 42000010);
    flush();
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"LowMemory 31", "OutOfMemory 9", "any 2"}));
    EXPECT_TRUE(waitUntil([] { return SYM::CSystemMGR::instance()->hasFatalError(); }))
        << "running out of memory is fatal";
}

TEST_F(ExceptionManagerSystem, AnEmptyPoolIsAnErrorTheMachineSurvives)
{
    kvdtest::TraceCapture capture;
    EXM::CExmMGR::onPoolEmpty("P", 0);
    ASSERT_TRUE(waitUntil([&] { return log.contains("PoolEmpty 10"); }));
    flush();
    const std::string out = capture.text();
    EXPECT_NE(out.find("EXM/Error/Default> MemoryPoolEmpty: P"), std::string::npos) << out;
    EXPECT_NE(out.find("EXM/Error/Default> Exception: KVD_MemoryPoolEmpty Info: Memory Pool empty: P"),
              std::string::npos)
        << out;
    EXPECT_FALSE(SYM::CSystemMGR::instance()->hasFatalError());
    EXPECT_FALSE(systemLog.contains("Alpha.fatal"));
}

TEST_F(ExceptionManagerSystem, ASerialBufferOverflowIsAnErrorTheMachineSurvives)
{
    kvdtest::TraceCapture capture;
    EXM::CExmMGR::onSerialOverflow();
    ASSERT_TRUE(waitUntil([&] { return log.contains("any 29"); }));
    flush();
    const std::string out = capture.text();
    EXPECT_NE(out.find("EXM/Error/Default> RS232 BufferOverflow"), std::string::npos) << out;
    EXPECT_NE(out.find("EXM/Error/Default> Exception: KVD_SerialBufferOverflow Info: RS232 BufferOverflow"),
              std::string::npos)
        << out;
    EXPECT_FALSE(SYM::CSystemMGR::instance()->hasFatalError());
}

TEST(ExceptionManagerNotices, ASerialBufferOverflowWithoutAManagerIsOnlyTraced)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    EXM::CExmMGR::onSerialOverflow();
    const std::string out = capture.text();
    EXPECT_NE(out.find("EXM/Error/Default> RS232 BufferOverflow"), std::string::npos) << out;
    EXPECT_EQ(out.find("Exception:"), std::string::npos) << out;
}

TEST_F(ExceptionManagerSystem, AnEmptyPoolNamesTheIdsWithManyLiveInstancesOfTheInstalledCounter)
{
    // Ids 3 and 10 have many live objects, 7 just too few; 11 lies beyond the installed range.
    // The names come from the installed lookup; 10 has none there.
    EXMI::installInstanceCounter(
        [](std::int32_t id) -> std::int32_t {
            return id == 3 ? 60 : id == 7 ? 49 : id >= 10 ? 50 : 0;
        },
        [](std::int32_t id) -> const char* { return id == 3   ? "MAX_SPEED"
                                                    : id == 7 ? "TIE_UP"
                                                              : "UNDEF"; }, 10);
    kvdtest::TraceCapture capture;
    EXM::CExmMGR::onPoolEmpty("P", 0);
    ASSERT_TRUE(waitUntil([&] { return log.contains("PoolEmpty 10"); }));
    flush();
    const std::string out = capture.text();
    EXMI::uninstallInstanceCounter();
    EXPECT_NE(out.find("EXM/Warning/Default> Param: MAX_SPEED Instances: 60"), std::string::npos) << out;
    EXPECT_NE(out.find("EXM/Warning/Default> Param: UNDEF Instances: 50"), std::string::npos) << out;
    EXPECT_EQ(out.find("TIE_UP"), std::string::npos) << out;
    std::size_t lines = 0;
    for (std::size_t at = out.find("Param: "); at != std::string::npos; at = out.find("Param: ", at + 1)) ++lines;
    EXPECT_EQ(lines, 2u) << "id 11 lies beyond the installed range" << out;
}

TEST_F(ExceptionManagerSystem, AFatalExceptionSendsEverySubsystemIntoItsFatalErrorState)
{
    FatalNotes notes;
    exm->setFatalErrorCallback(&notes);
    exm->onException(new EXMI::CKVD_HwError("motor gone", 2));
    for (const char* entry : {"Alpha.fatal", "Beta.fatal", "Master.fatal"}) {
        EXPECT_TRUE(waitUntil([&] { return systemLog.contains(entry); })) << entry;
    }
    EXPECT_TRUE(waitUntil([&] { return !notes.last().empty(); }));
    exm->clearFatalErrorCallback();
    EXPECT_EQ(notes.last(), (std::vector<std::string>{"!!! Fatal Error !!!"}));
    EXPECT_TRUE(waitUntil([&] { return log.contains("any 2"); })) << "observers hear of it too";
}

// A bus client that only counts the keys it gets on its own thread.
class CountingClient : public MSBI::CMsgBusClient {
public:
    explicit CountingClient(FwThread* thread) : CMsgBusClient(thread)
    {
        setAccepted(MSBI::CMsgSimKeyPressed::kId, true);
    }
    const char* getHandlerName() const override { return "slowClient"; }
    void onMsgSimKeyPressed(const MSBI::CMsgSimKeyPressed&) override { ++keys; }

    std::atomic<int> keys{0};
};

TEST_F(ExceptionManagerSystem, ABusClientWhoseQueueIsFullReportsAFatalAbort)
{
    // A client thread whose queue holds one event, kept busy until the test lets it go.
    auto* small = new FwThread("Small", 0, 0, 2, false);
    small->start();
    std::unique_ptr<CountingClient> client;
    ASSERT_TRUE(bustest::runOn(small, [&] {
        client = std::make_unique<CountingClient>(small);
        ASSERT_TRUE(client->startBehavior());
    }));
    bustest::ThreadBlocker blocker(small);
    ASSERT_TRUE(blocker.block());

    kvdtest::TraceCapture capture;
    MMU::CRcPtr<const MSBI::CMsgSimKeyPressed> key(new MSBI::CMsgSimKeyPressed(7));
    client->dispatchMsg(*key); // fills the queue
    client->dispatchMsg(*key); // refused

    EXPECT_TRUE(waitUntil([&] { return log.contains("Abort slowClient@0 EventQueue is Full! 1"); }));
    for (const char* entry : {"Alpha.fatal", "Beta.fatal", "Master.fatal"}) {
        EXPECT_TRUE(waitUntil([&] { return systemLog.contains(entry); })) << entry;
    }
    const std::string out = capture.text();
    EXPECT_NE(out.find("MSBI/Error/Default> EventQueue is FULL: CMsgBusClient::dispatchMsg MsgSimKeyPressed"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("EXM/FatalError/Default> Exception: KVD_Abort Info: EventQueue is Full!"), std::string::npos)
        << out;

    ASSERT_TRUE(blocker.release());
    // The queued message still reaches the client; until it has, the queue may still be full.
    ASSERT_TRUE(waitUntil([&] { return client->keys == 1; }));
    ASSERT_TRUE(bustest::runOn(small, [&] { client.reset(); }));
    EXPECT_EQ(key->getRefCount(), 1) << "the queued message was handled and let go";
    flush();
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"Abort slowClient@0 EventQueue is Full! 1", "any 2"}))
        << "one abort, for the refused message alone";
}

TEST_F(ExceptionManagerSystem, AHandlerDeletedWithExceptionsQueuedIsNotCalled)
{
    // On the observer's thread the exceptions queue behind this work; the handler is gone before
    // they come up.
    ASSERT_TRUE(bustest::runOn(observerThread, [&] {
        for (int i = 0; i < 3; ++i) {
            auto* exception = new EXMI::CKVD_Info(0, 0, "late");
            exception->addRef();
            observer->handle(exception);
            exception->release();
        }
        observer->setRegistered(false);
        observer.reset();
    }));
    ASSERT_TRUE(bustest::runOn(observerThread, [] {})); // the queued exceptions were dropped
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(ExceptionManagerSystem, RegisteringTwiceAndUnregisteringOnceLeavesNoEntry)
{
    EXM::CRegistrationServer* server = exm->getRegistrationServer();
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->getHandlerCount(), 1u);
    exm->registerExceptionHandler(observer.get());
    EXPECT_EQ(server->getHandlerCount(), 1u);
    exm->unregisterExceptionHandler(observer.get());
    EXPECT_EQ(server->getHandlerCount(), 0u);
    exm->unregisterExceptionHandler(observer.get()); // not registered: nothing
    exm->onException(new EXMI::CKVD_HwError("unheard", 0));
    EXPECT_TRUE(log.entries().empty());
}

} // namespace
