// The power-down observer on real framework threads over the IO-point registry: callbacks told in
// the order of their power-down priorities with their threads raised first and the observer's
// thread above them all, registrations and unregistrations, the trace of a detection, and the
// initialise and prepared-termination steps with their confirmation tokens.
#include "io/PDOZB2/CPowerDownObserver.h"

#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/SYMI/IManagerCB.h"
#include "framework/testsupport/StepRecorder.h"
#include "framework/testsupport/TraceCapture.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IInterruptCB.h"
#include "io/IOPI/points/IWatchDog.h"
#include "io/IOPMgr/CIOPointMGR.h"
#include "io/PDOI/IPowerDownCB.h"
#include "io/PDOZB2/PdoTrace.h"
#include "io/PDOZB2/tests/PowerDownInput.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using pdotest::PowerDownInput;

// What the callbacks saw, in the order they were told.
struct Notice {
    std::string name;
    std::int32_t threadPriority;
    bool operator==(const Notice&) const = default;
};

class Notices {
public:
    void add(Notice notice)
    {
        std::lock_guard lock(m_mutex);
        m_notices.push_back(std::move(notice));
    }
    std::vector<Notice> get() const
    {
        std::lock_guard lock(m_mutex);
        return m_notices;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Notice> m_notices;
};

class Callback : public PDOI::IPowerDownCB {
public:
    Callback(std::string name, unsigned int priority, FwThread* thread, Notices& notices)
        : m_name(std::move(name)), m_priority(priority), m_thread(thread), m_notices(notices)
    {
    }
    unsigned int getPowerDownPriority() override { return m_priority; }
    FwThread* getPowerDownThread() override { return m_thread; }
    void onPowerDown() override { m_notices.add({m_name, m_thread != nullptr ? m_thread->getPriority() : -99}); }

private:
    std::string m_name;
    unsigned int m_priority;
    FwThread* m_thread;
    Notices& m_notices;
};

// Counts the confirmations and failures of the tokens it makes; they may come on any thread.
using Confirmations = kvdtest::StepRecorder;

// An observer on a thread of its own over a registry with the power-down input.
class PowerDownObserver : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR);
        IOPI::IIOPointMGR::getInstance()->registerIOPoint("diPowerDownDetection", &input);
        observerThread = makeThread();
        ASSERT_TRUE(
            runOn(observerThread, [this] { observer = std::make_unique<PDOZB2::CPowerDownObserver>(observerThread); }));
    }
    void TearDown() override
    {
        if (observer != nullptr) {
            if (!deinitialized()) deinitialize();
            ASSERT_TRUE(runOn(observerThread, [this] { observer.reset(); }));
        }
        IOPI::IIOPointMGR::deleteInstance();
        PDOZB2::g_trace.resetLevel();
        cmditest::Framework::TearDown();
    }

    void initialize()
    {
        ASSERT_TRUE(runOn(observerThread, [this] { observer->initialize(confirmations.token()); }));
    }
    void deinitialize()
    {
        observer->deinitialize(confirmations.token());
        ASSERT_TRUE(flush(observerThread));
    }
    bool deinitialized()
    {
        bool result = false;
        EXPECT_TRUE(runOn(observerThread, [&] { result = observer->isDeinitialized(); }));
        return result;
    }
    Callback& makeCallback(const std::string& name, unsigned int priority)
    {
        callbacks.push_back(std::make_unique<Callback>(name, priority, makeThread(), notices));
        return *callbacks.back();
    }
    // Fires the interrupt and waits until the observer has handled it.
    void powerDown()
    {
        ASSERT_TRUE(input.fire());
        ASSERT_TRUE(flush(observerThread));
    }

    PowerDownInput input;
    Confirmations confirmations;
    Notices notices;
    FwThread* observerThread = nullptr;
    std::unique_ptr<PDOZB2::CPowerDownObserver> observer;
    std::vector<std::unique_ptr<Callback>> callbacks;
};

TEST_F(PowerDownObserver, CallbacksAreToldByPriorityWithTheirThreadsRaisedAndTheObserverAboveThem)
{
    initialize();
    EXPECT_EQ(input.interruptCB(), observer.get());
    EXPECT_EQ(input.opens, 1);
    observer->registerPowerDown(&makeCallback("first 5", 5));
    observer->registerPowerDown(&makeCallback("2", 2));
    observer->registerPowerDown(&makeCallback("second 5", 5));
    powerDown();
    const std::vector<Notice> once = {{"2", 2}, {"first 5", 5}, {"second 5", 5}};
    EXPECT_EQ(notices.get(), once);
    EXPECT_EQ(observerThread->getPriority(), 6);

    // A second interrupt tells every callback again.
    powerDown();
    EXPECT_EQ(notices.get().size(), 6u);
    EXPECT_EQ(confirmations.failed, 0);
}

TEST_F(PowerDownObserver, EachPowerDownTriggersTheWatchdogWhenThereIsOne)
{
    class WatchDog : public IOPI::IWatchDog {
    public:
        bool close() override { return true; }
        bool open() override { return true; }
        bool check() override { return true; }
        bool setTimeout(std::uint32_t) override { return true; }
        bool enable(bool) override { return true; }
        bool trigger() override
        {
            ++triggers;
            return true;
        }
        std::atomic<int> triggers{0};
    } watchDog;
    initialize();
    powerDown();
    IOPI::IIOPointMGR::getInstance()->registerIOPoint("IO_WatchDog", &watchDog);
    powerDown();
    powerDown();
    EXPECT_EQ(watchDog.triggers, 2);
    IOPI::IIOPointMGR::getInstance()->unregisterIOPoint("IO_WatchDog");
}

// A script's command unregisters when it ends and is deleted right after: the observer must not
// touch it again, whether its registration was taken already or is still queued.
TEST_F(PowerDownObserver, ACallbackMayBeDestroyedAsSoonAsItIsUnregistered)
{
    initialize();
    Callback& kept = makeCallback("kept", 2);
    Callback& taken = makeCallback("taken", 1);
    observer->registerPowerDown(&kept);
    observer->registerPowerDown(&taken);
    ASSERT_TRUE(flush(observerThread));
    auto destroy = [&](Callback& callback) {
        std::erase_if(callbacks, [&](const std::unique_ptr<Callback>& held) { return held.get() == &callback; });
    };
    observer->unregisterPowerDown(&taken);
    EXPECT_EQ(observer->getCallbackCount(), 1u) << "gone at once";
    destroy(taken);

    // Queued and withdrawn at once: either the observer took it first or it drops it when it comes.
    Callback& queued = makeCallback("queued", 0);
    observer->registerPowerDown(&queued);
    observer->unregisterPowerDown(&queued);
    destroy(queued);

    Callback& later = makeCallback("later", 3);
    observer->registerPowerDown(&later); // sorts the list again on the observer's thread
    powerDown();
    EXPECT_EQ(notices.get(), (std::vector<Notice>{{"kept", 2}, {"later", 3}}));
    EXPECT_EQ(observer->getCallbackCount(), 2u);
}

TEST_F(PowerDownObserver, UnregisteredCallbacksAreNoLongerTold)
{
    initialize();
    Callback& low = makeCallback("1", 1);
    Callback& high = makeCallback("3", 3);
    Callback& stranger = makeCallback("never registered", 0);
    observer->registerPowerDown(&high);
    observer->registerPowerDown(&low);
    observer->unregisterPowerDown(&stranger);
    powerDown();
    EXPECT_EQ(notices.get(), (std::vector<Notice>{{"1", 1}, {"3", 3}})) << "the stranger changed nothing";
    observer->unregisterPowerDown(&low);
    powerDown();
    EXPECT_EQ(notices.get(), (std::vector<Notice>{{"1", 1}, {"3", 3}, {"3", 3}}));
    EXPECT_EQ(observerThread->getPriority(), 4);
}

TEST_F(PowerDownObserver, ADetectionIsTracedOnlyFromLevelErrorOn)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    // The observer's own lines; the registry has lines of its own about the watchdog it is asked for.
    auto observerLines = [&] {
        std::vector<std::string> own;
        for (const std::string& line : capture.lines()) {
            if (line.rfind("PDOZB2/", 0) == 0) own.push_back(line);
        }
        return own;
    };
    initialize();
    powerDown();
    EXPECT_TRUE(observerLines().empty()) << "nothing at the default level";
    PDOZB2::g_trace.setLevel(TCSI::kTraceError);
    powerDown();
    powerDown();
    EXPECT_EQ(observerLines(), (std::vector<std::string>(2, "PDOZB2/Error/Default> Power Down detected")));
}

TEST_F(PowerDownObserver, PreparedTerminationLetsGoOfTheInputAndConfirms)
{
    initialize();
    observer->registerPowerDown(&makeCallback("5", 5));
    ASSERT_TRUE(flush(observerThread));
    deinitialize();
    EXPECT_TRUE(deinitialized());
    EXPECT_EQ(input.closes, 1);
    EXPECT_EQ(input.interruptCB(), nullptr) << "the interrupt registration is undone";
    EXPECT_FALSE(input.fire());
    EXPECT_TRUE(notices.get().empty());
    EXPECT_EQ(confirmations.failed, 0);
    EXPECT_EQ(confirmations.done, 2) << "the initialise step and the prepared termination";
}

TEST_F(PowerDownObserver, FailuresOfTheInputAreReportedOnTheTokens)
{
    struct Case {
        const char* name;
        bool checkable;
        bool registrable;
    };
    const Case cases[] = {{"check fails", false, true}, {"registration fails", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input.checkable = c.checkable;
        input.registrable = c.registrable;
        const int failedBefore = confirmations.failed;
        initialize();
        EXPECT_EQ(confirmations.failed, failedBefore + 1);
        deinitialize();
        ASSERT_TRUE(
            runOn(observerThread, [this] { observer = std::make_unique<PDOZB2::CPowerDownObserver>(observerThread); }));
    }
    input.checkable = true;
    input.registrable = true;
    initialize();
    input.closable = false;
    const int failedBefore = confirmations.failed;
    deinitialize();
    EXPECT_EQ(confirmations.failed, failedBefore + 1) << "a close that fails";
}

// The input comes from the emulated hardware's configuration, which can lack it: the observer is
// still made, its initialise step fails with an Error trace, and the prepared termination ends it
// in order.
TEST_F(PowerDownObserver, WithoutItsInputTheInitialiseStepFailsAndTheTerminationStillEndsIt)
{
    // The fixture's observer, made with the input, goes first.
    initialize();
    deinitialize();
    ASSERT_TRUE(runOn(observerThread, [this] { observer.reset(); }));
    IOPI::IIOPointMGR::getInstance()->unregisterIOPoint("diPowerDownDetection");
    const int doneBefore = confirmations.done;
    ASSERT_TRUE(
        runOn(observerThread, [this] { observer = std::make_unique<PDOZB2::CPowerDownObserver>(observerThread); }));
    PDOZB2::g_trace.setLevel(TCSI::kTraceError);
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    initialize();
    EXPECT_EQ(confirmations.failed, 1);
    EXPECT_NE(capture.text().find("PDOZB2/Error/Default> the power-down observer has no digital input "
                                  "'diPowerDownDetection': its initialise step fails"),
              std::string::npos)
        << capture.text();
    observer->registerPowerDown(&makeCallback("5", 5));
    deinitialize();
    EXPECT_TRUE(deinitialized());
    EXPECT_EQ(confirmations.done, doneBefore + 1) << "the prepared termination";
}

// The program may be ended during its start-up, before the initialise step: the prepared
// termination still takes the observer to its end state, which its deletion asks for.
TEST_F(PowerDownObserver, ATerminationBeforeTheInitialiseStepStillEndsIt)
{
    ASSERT_TRUE(runOn(observerThread, [this] { observer->deinitialize(confirmations.token()); }));
    ASSERT_TRUE(flush(observerThread));
    EXPECT_TRUE(deinitialized());
    EXPECT_EQ(confirmations.done + confirmations.failed, 1) << "the prepared termination is confirmed";
    ASSERT_TRUE(runOn(observerThread, [this] { observer.reset(); }));
}

} // namespace
