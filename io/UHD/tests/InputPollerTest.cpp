// The digital and analog input pollers: what they report and when, in machine time driven by the
// manual 10 ms tick; their settings (refused ones fail the initialisation with an Error trace);
// the life cycle with its confirmations; their serialised settings; and polling on the owner's
// framework thread while another thread changes the input.
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/SYMI/IManagerCB.h"
#include "framework/testsupport/StepRecorder.h"
#include "framework/testsupport/TraceCapture.h"
#include "io/IOPI/points/IAnalogInput.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/UHD/CAnalogInputPoller.h"
#include "io/UHD/CDigitalInputPoller.h"
#include "io/UHDI/IInputPollerCB.h"
#include "messaging/MSGI/CMsgTimerTable.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/CObj2XMLENVStreamer.h"
#include "serialisation/SERI/ISerContext.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CStringBufferWriter.h"
#include "serialisation/SERI/CXMLENV2ObjStreamer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Values = std::vector<std::int32_t>;

// A point whose value the test sets from any thread; it counts reads and keeps the last mode and
// whether it is open.
class TestPoint : public virtual IOPI::IIOPoint {
public:
    bool close() override
    {
        open_.store(false);
        return true;
    }
    bool open() override
    {
        open_.store(true);
        return true;
    }
    // A plain bool, unlike the atomics: set it before the poller is made, not while it polls.
    bool check() override { return checks; }

    // Common to both inputs. The poller's thread reads while the test's thread writes, which is
    // why the value and the counters are atomic.
    bool readValue(std::int32_t& result, int mode)
    {
        ++reads;
        lastMode.store(mode);
        result = value.load();
        return true;
    }

    std::atomic<std::int32_t> value{0};
    std::atomic<int> reads{0};
    std::atomic<int> lastMode{-1};
    std::atomic<bool> open_{false};
    bool checks = true;
};

// The open, close and check of TestPoint serve the input interface through the virtual IIOPoint
// base.
class TestDigital : public TestPoint, public IOPI::IDigitalInput {
public:
    std::uint32_t getRangeMax() override { return 1; }
    std::uint32_t getRangeMin() override { return 0; }
    // A digital read has no mode, so 0 is recorded for it.
    bool read(std::int32_t& result) override { return readValue(result, 0); }
    bool setInterruptCB(IOPI::IInterruptCB*) override { return true; }
};

class TestAnalog : public TestPoint, public IOPI::IAnalogInput {
public:
    std::uint32_t getRangeMax() override { return 1023; }
    std::uint32_t getRangeMin() override { return 0; }
    bool read(std::int32_t& result, int mode) override { return readValue(result, mode); }
};

// The owner: records every value reported, and the OS thread it came on.
class Owner : public UHDI::IInputPollerCB {
public:
    void onInputChanged(std::int32_t value) override
    {
        // Reports arrive on the owner's thread while the test's thread may be reading; value and
        // thread are stored under one lock, so the two lists stay the same length.
        std::lock_guard lock(m_mutex);
        m_values.push_back(value);
        m_threads.push_back(cmditest::currentOsThreadId());
    }
    std::vector<std::uint32_t> threads() const
    {
        std::lock_guard lock(m_mutex);
        return m_threads;
    }
    // Returns a copy made under the lock, so a test can go through it while further reports
    // arrive.
    Values values() const
    {
        std::lock_guard lock(m_mutex);
        return m_values;
    }

private:
    mutable std::mutex m_mutex;
    Values m_values;
    std::vector<std::uint32_t> m_threads;
};

// Counts the confirmations; runs a check at the moment a step is confirmed.
using PollerConfirmations = kvdtest::StepRecorder;

// A message timer that only holds its slot.
class IdleTimer : public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    void onTimeout(MSGI::CMsgTimer*) override {}
};

// The framework on a manual 10 ms tick, and the owner's thread, on which every poller is made,
// used and deleted.
class InputPollers : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        // Needs the running framework, so the base class is set up first.
        ownerThread = makeThread();
    }
    void TearDown() override
    {
        // Brings down whatever a test left running. A poller that was not made, did not start its
        // behaviour or is already deinitialised is skipped.
        onOwner([this] {
            if (digital && digital->isBehaviorStarted() && !digital->isDeinitialized()) {
                deinitialize(*digital);
            }
            if (analog && analog->isBehaviorStarted() && !analog->isDeinitialized()) {
                deinitialize(*analog);
            }
        });
        // Deinitialising is completed by events on the owner's thread; they must be handled before
        // the next call deletes the pollers there.
        settle();
        onOwner([this] {
            digital.reset();
            analog.reset();
        });
        cmditest::Framework::TearDown();
    }

    void onOwner(std::function<void()> function) { ASSERT_TRUE(runOn(ownerThread, std::move(function))); }
    void settle() { ASSERT_TRUE(drain(ownerThread, 4)); }

    void makeDigital(std::uint32_t pollingRate)
    {
        onOwner([&] {
            digital = std::make_unique<UHD::CDigitalInputPoller>(pollingRate, &owner, &digitalInput, ownerThread);
        });
    }
    void makeAnalog(std::uint32_t pollingRate, std::uint16_t filterCount, std::uint32_t discriminator)
    {
        onOwner([&] {
            analog = std::make_unique<UHD::CAnalogInputPoller>(pollingRate, filterCount, discriminator, &owner,
                                                               &analogInput, ownerThread);
        });
    }
    // Initialises and starts the poller on the owner's thread and waits until it polls.
    void initializeAndStart(UHD::CInputPoller& poller)
    {
        // The start follows at once, without waiting for the confirmation, and settle() gives both
        // time to take effect. On return the first value has been read.
        onOwner([&] {
            poller.initialize(confirmations.token());
            poller.start();
        });
        settle();
        // The counter belongs to the fixture, so it covers each poller the test has initialised so
        // far.
        ASSERT_EQ(confirmations.failed.load(), 0);
    }
    void deinitialize(UHD::CInputPoller& poller) { poller.deinitialize(confirmations.token()); }

    // One tick of machine time (10 ms), handled by the owner's thread.
    void step(std::uint32_t count = 1)
    {
        // Each tick is handled before the next is given. Several at once could lose some, since a
        // tick that finds another still queued is dropped.
        for (std::uint32_t i = 0; i < count; ++i) {
            tick(1);
            settle();
        }
    }

    FwThread* ownerThread = nullptr;
    TestDigital digitalInput;
    TestAnalog analogInput;
    Owner owner;
    PollerConfirmations confirmations;
    std::unique_ptr<UHD::CDigitalInputPoller> digital;
    std::unique_ptr<UHD::CAnalogInputPoller> analog;
};

TEST_F(InputPollers, DigitalPollerReportsTheLevelAtEachStartAndEachChange)
{
    // A rate of 10 ms is one tick, so each step() is one poll.
    makeDigital(10);
    digitalInput.value = 1;
    initializeAndStart(*digital);
    EXPECT_TRUE(digitalInput.open_.load());
    EXPECT_EQ(owner.values(), (Values{1}));

    step(3); // unchanged: nothing
    EXPECT_EQ(owner.values(), (Values{1}));
    digitalInput.value = 0;
    step();
    digitalInput.value = 1;
    step();
    EXPECT_EQ(owner.values(), (Values{1, 0, 1}));

    // A second start while running changes nothing; a stop closes the input, and a stop while
    // idle changes nothing either.
    onOwner([&] { digital->start(); });
    settle();
    onOwner([&] {
        digital->stop();
        digital->stop();
    });
    settle();
    EXPECT_FALSE(digitalInput.open_.load());
    // Taken after the stop has settled, so that three further ticks without a single read prove
    // the timer is off as well as the input closed.
    const int readsWhenStopped = digitalInput.reads.load();
    step(3);
    EXPECT_EQ(digitalInput.reads.load(), readsWhenStopped);

    // Starting again reports the current level, though it is the one reported last.
    onOwner([&] { digital->start(); });
    settle();
    EXPECT_EQ(owner.values(), (Values{1, 0, 1, 1}));
    EXPECT_TRUE(digital->isRunning());
}

TEST_F(InputPollers, AnalogPollerReportsMovesBeyondTheDiscriminatorSinceTheLastReport)
{
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* what;
        std::uint32_t discriminator;
        Values reads; // the first at the start, then one per tick
        Values reported;
    };
    // Each read is compared with the value last reported, not with the previous read. With 5: 3 is
    // 3 away from 0, 6 is 6 away and is reported, 9 is 3 away from 6. In the third case 104 to 96
    // is a jump of 8, but both lie 4 from the reported 100. From kMin to kMax is 4294967295, which
    // exceeds 0xFFFFFFFE and equals 0xFFFFFFFF; a signed 32-bit difference could not hold it.
    const Case cases[] = {
        {"moves of 3: reported at the 2nd tick", 5, {0, 3, 6, 9}, {0, 6}},
        {"exactly the discriminator is no change", 5, {0, 5, -5, 0, -6}, {0, -6}},
        {"small moves back and forth never add up", 5, {100, 104, 96, 104, 96}, {100}},
        {"discriminator 0: every change", 0, {7, 7, 8, 8, 7}, {7, 8, 7}},
        {"the whole range is measured exactly", 0xFFFFFFFEu, {kMin, kMax, kMin, kMin + 1}, {kMin, kMax, kMin}},
        {"the whole range is within 0xFFFFFFFF", 0xFFFFFFFFu, {kMin, kMax, kMin}, {kMin}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Owner caseOwner;
        TestAnalog input;
        std::unique_ptr<UHD::CAnalogInputPoller> poller;
        onOwner([&] {
            poller = std::make_unique<UHD::CAnalogInputPoller>(10, 4, c.discriminator, &caseOwner, &input, ownerThread);
        });
        // Set before the start, because starting reads the input once and reports that value
        // without any comparison.
        input.value = c.reads.front();
        initializeAndStart(*poller);
        for (std::size_t i = 1; i < c.reads.size(); ++i) {
            input.value = c.reads[i];
            step();
        }
        EXPECT_EQ(caseOwner.values(), c.reported);
        // One read at the start and one per tick, with no extra ones.
        EXPECT_EQ(input.reads.load(), static_cast<int>(c.reads.size()));
        EXPECT_EQ(input.lastMode.load(), 4); // the FilterCount
        // TearDown knows just the fixture's own pollers, so this local one is brought down here:
        // deinitialise, settle, then delete on the owner's thread.
        onOwner([&] { deinitialize(*poller); });
        settle();
        onOwner([&] { poller.reset(); });
    }
}

TEST_F(InputPollers, PollsInWholeTimerTicksOfTheRate)
{
    // The message timers count in 10 ms ticks and drop the remainder, with at least one tick.
    struct Case {
        std::uint32_t pollingRate;
        std::uint32_t ticks;
        int polls;
    };
    // 65536 ms is a period of 6553 ticks, not the shortest one that its low 16 bits would give.
    const Case cases[] = {{25, 10, 5}, {10, 4, 4}, {5, 4, 4}, {1, 3, 3}, {30, 7, 2}, {99, 18, 2}, {65536, 5, 0}};
    // At 25 ms the period is 2 ticks, so ten ticks bring polls at 2, 4, 6, 8 and 10. At 99 ms it
    // is 9 ticks, giving polls at 9 and 18. Rates of 5 and 1 are raised to one tick.
    for (const Case& c : cases) {
        SCOPED_TRACE("PollingRate " + std::to_string(c.pollingRate));
        TestDigital input;
        Owner caseOwner;
        std::unique_ptr<UHD::CDigitalInputPoller> poller;
        onOwner([&] {
            poller = std::make_unique<UHD::CDigitalInputPoller>(c.pollingRate, &caseOwner, &input, ownerThread);
        });
        initializeAndStart(*poller);
        // The start has already read once; that read is not a poll and is taken off below.
        const int readsAtStart = input.reads.load();
        std::vector<int> pollTicks;
        for (std::uint32_t t = 1; t <= c.ticks; ++t) {
            // Comparing the count around each tick shows on which tick a poll fell, not just how
            // many there were.
            const int before = input.reads.load();
            step();
            if (input.reads.load() != before) {
                pollTicks.push_back(static_cast<int>(t));
            }
        }
        EXPECT_EQ(input.reads.load() - readsAtStart, c.polls);
        // The same rounding as the timers': 25 / 10 is 2, and 5 / 10 is 0, raised to 1.
        const int period = std::max(1, static_cast<int>(c.pollingRate / 10));
        for (std::size_t i = 0; i < pollTicks.size(); ++i) {
            EXPECT_EQ(pollTicks[i], static_cast<int>(i + 1) * period);
        }
        onOwner([&] { deinitialize(*poller); });
        settle();
        onOwner([&] { poller.reset(); });
    }
}

TEST_F(InputPollers, SettingsItCannotWorkWithFailTheInitialisationWithAnErrorTrace)
{
    struct Case {
        const char* what;
        std::uint32_t pollingRate;
        std::uint16_t filterCount;
        bool checks;
        const char* trace; // empty: accepted
    };
    // The limits are tried on both sides: FilterCount 0 and 11 fail, 1 and 10 pass. 655359 ms is
    // 65535 ticks, the most a 16-bit count holds, while 655360 ms would be 65536.
    const Case cases[] = {
        {"PollingRate 0", 0, 1, true, "UHD::CAnalogInputPoller: PollingRate 0 is refused"},
        {"FilterCount 0", 10, 0, true, "UHD::CAnalogInputPoller: FilterCount 0 is outside 1..10"},
        {"FilterCount 11", 10, 11, true, "UHD::CAnalogInputPoller: FilterCount 11 is outside 1..10"},
        {"a period longer than the timers count", 655360, 1, true,
         "UHD::CAnalogInputPoller: PollingRate 655360 ms is refused: the message timers count up to 655359 ms"},
        {"PollingRate 65536 is a long period, not the shortest", 65536, 1, true, ""},
        {"the longest period", 655359, 10, true, ""},
        {"FilterCount 1", 10, 1, true, ""},
        {"FilterCount 10", 10, 10, true, ""},
        {"the input's check fails", 10, 5, false, "UHD::CAnalogInputPoller: the input point's check failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool accepted = std::string(c.trace).empty();
        TestAnalog input;
        input.checks = c.checks;
        Owner caseOwner;
        // Own counters for each case, so that the expected numbers start from 0.
        PollerConfirmations caseConfirmations;
        std::unique_ptr<UHD::CAnalogInputPoller> poller;
        // Set up before the initialisation, which is where a refusal is traced.
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        onOwner([&] {
            poller = std::make_unique<UHD::CAnalogInputPoller>(c.pollingRate, c.filterCount, 3, &caseOwner, &input,
                                                               ownerThread);
            poller->initialize(caseConfirmations.token());
            // Called after a refusal too, since an owner may call both in a row without knowing
            // the outcome.
            poller->start();
        });
        settle();
        EXPECT_EQ(caseConfirmations.failed.load(), accepted ? 0 : 1);
        EXPECT_EQ(caseConfirmations.done.load(), accepted ? 1 : 0);
        if (accepted) {
            EXPECT_TRUE(capture.text().empty()) << capture.text();
            // Exactly one value, the one read at the start: no tick is given here, so the length
            // of the period plays no part.
            EXPECT_EQ(caseOwner.values().size(), 1u);
        } else {
            EXPECT_NE(capture.text().find(c.trace), std::string::npos) << capture.text();
            // Unstarted: the start does nothing, and the owner may delete it.
            EXPECT_FALSE(input.open_.load());
            EXPECT_TRUE(caseOwner.values().empty());
            EXPECT_FALSE(poller->isRunning());
        }
        // Deinitialising is confirmed in either case. An accepted poller thus reaches two
        // confirmations, a refused one gets its first here after the one failure.
        onOwner([&] { poller->deinitialize(caseConfirmations.token()); });
        settle();
        EXPECT_EQ(caseConfirmations.done.load(), accepted ? 2 : 1);
        onOwner([&] { poller.reset(); });
    }
}

TEST_F(InputPollers, DeinitialisingWhileRunningStopsAndClosesBeforeTheConfirmation)
{
    makeAnalog(20, 2, 0);
    initializeAndStart(*analog);
    ASSERT_TRUE(analog->isRunning());
    // Both begin as true, so the test fails if the check at the confirmation does not run.
    bool openAtConfirmation = true;
    bool timerAtConfirmation = true;
    // Runs while the step is being confirmed, so it sees the state an owner would find if it
    // deleted the point or the poller on that signal.
    confirmations.atDone = [&] {
        openAtConfirmation = analogInput.open_.load();
        timerAtConfirmation = analog->isTimerRunning();
    };
    const int doneBefore = confirmations.done.load();
    onOwner([&] { deinitialize(*analog); });
    settle();
    // The function refers to locals of this test, so it is removed before they go out of scope.
    confirmations.atDone = nullptr;
    EXPECT_EQ(confirmations.done.load(), doneBefore + 1);
    EXPECT_FALSE(openAtConfirmation);
    EXPECT_FALSE(timerAtConfirmation);
    EXPECT_TRUE(analog->isDeinitialized());

    // Deinitialised is final: a start reads nothing and reports nothing.
    const Values reported = owner.values();
    const int reads = analogInput.reads.load();
    onOwner([&] { analog->start(); });
    // Four ticks are two periods at 20 ms, enough for a poll to show if the timer were still
    // running.
    step(4);
    EXPECT_EQ(analogInput.reads.load(), reads);
    EXPECT_EQ(owner.values(), reported);
}

TEST_F(InputPollers, AStartWithEveryMessageTimerTakenIsTracedAndStaysIdle)
{
    makeDigital(10);
    // Done while timers are still free, so that the shortage meets start() alone.
    onOwner([&] { digital->initialize(confirmations.token()); });
    std::vector<std::unique_ptr<IdleTimer>> holders;
    onOwner([&] {
        // Takes timers until none is free, whatever number the framework itself already uses. The
        // period of 600000 ms is far longer than the test, so the holders do not time out.
        while (MSGI::CMsgTimerTable::instance().getFreeCount() > 0) {
            holders.push_back(std::make_unique<IdleTimer>());
            holders.back()->startCyclicTimer(600000);
        }
    });
    {
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        onOwner([&] { digital->start(); });
        settle();
        EXPECT_NE(
            capture.text().find("UHD::CDigitalInputPoller: not started: every message timer of the process is taken"),
            std::string::npos)
            << capture.text();
    }
    // The failed start leaves nothing half done: no timer, the input closed and no value reported.
    // That is what allows a later start to succeed.
    EXPECT_FALSE(digital->isRunning());
    EXPECT_FALSE(digitalInput.open_.load());
    EXPECT_TRUE(owner.values().empty());

    // Once a timer is free again, a start polls.
    onOwner([&] { holders.pop_back(); });
    onOwner([&] { digital->start(); });
    settle();
    EXPECT_TRUE(digital->isRunning());
    // The start that worked reports the input's initial 0; the failed one before it left no value
    // to compare with.
    EXPECT_EQ(owner.values(), (Values{0}));
    // Released on the owner's thread, where the timers were started.
    onOwner([&] { holders.clear(); });
}

// An owner's configuration that holds the settings of its two pollers.
class SensorConfiguration : public SERI::IComplexType {
public:
    SensorConfiguration(UHD::CDigitalInputPoller& connection, UHD::CAnalogInputPoller& pedal)
        : m_connection(connection), m_pedal(pedal)
    {
    }
    const char* getName() const override { return "CSensorConfiguration"; }
    // The order of the two calls is the order of the elements in the text, so swapping them
    // changes the expected document. The pollers are referred to, not copied, so reading writes
    // straight into them.
    void serialize(SERI::ISerContext& context) override
    {
        SERI::CComplexAttribute connection("Connection", &m_connection);
        context.addComplex(connection);
        SERI::CComplexAttribute pedal("Pedal", &m_pedal);
        context.addComplex(pedal);
    }
    // A fixed id, which appears as ID="0" in the text written below.
    std::uint16_t getObjectId() const override { return 0; }
    void setObjectId(std::uint16_t) override {}

private:
    UHD::CDigitalInputPoller& m_connection;
    UHD::CAnalogInputPoller& m_pedal;
};

TEST_F(InputPollers, SettingsAreReadAndWrittenWithTheOwnersConfiguration)
{
    TestDigital otherDigital;
    TestAnalog otherAnalog;
    // These pollers are made, used and deleted within one call on the owner's thread. They are not
    // initialised, so they need no deinitialising before they go.
    onOwner([&] {
        UHD::CDigitalInputPoller connection(40, &owner, &digitalInput, ownerThread);
        UHD::CAnalogInputPoller pedal(250, 3, 7, &owner, &analogInput, ownerThread);
        SensorConfiguration configured(connection, pedal);
        std::string text;
        {
            // The inner scope ends the streamer and the writer before the text is compared.
            SERI::CStringBufferWriter writer(text);
            SERI::CObj2XMLENVStreamer streamer(&writer, nullptr);
            streamer.streamComplexType(configured);
            ASSERT_EQ(streamer.getStatus(), SERI::kStreamGood);
        }
        // The exact layout counts: a blank after each number, CRLF line ends, and the class name
        // of each poller in the v attribute.
        EXPECT_EQ(text, "<CSensorConfiguration ID=\"0\">\r\n"
                        "<Connection v=\"UHD::CDigitalInputPoller\">\r\n<PollingRate>40 </PollingRate>\r\n"
                        "</Connection>\r\n"
                        "<Pedal v=\"UHD::CAnalogInputPoller\">\r\n<PollingRate>250 </PollingRate>\r\n"
                        "<FilterCount>3 </FilterCount>\r\n<Discriminator>7 </Discriminator>\r\n</Pedal>\r\n"
                        "</CSensorConfiguration>\r\n");

        // Made without settings, so the values checked at the end can come from the document
        // alone.
        UHD::CDigitalInputPoller freshConnection(&owner, &otherDigital, ownerThread);
        UHD::CAnalogInputPoller freshPedal(&owner, &otherAnalog, ownerThread);
        SensorConfiguration fresh(freshConnection, freshPedal);
        // A named local, because the reader is given a pointer into it and must not outlive it.
        const std::string document = "<root>\r\n" + text + "</root>\r\n";
        SERI::CStringBufferReader reader(document.data(), static_cast<std::int32_t>(document.size()));
        SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
        streamer.streamComplexType(fresh);
        ASSERT_EQ(streamer.getStatus(), SERI::kStreamGood) << document;
        EXPECT_EQ(freshConnection.getPollingRate(), 40u);
        EXPECT_EQ(freshPedal.getPollingRate(), 250u);
        EXPECT_EQ(freshPedal.getFilterCount(), 3u);
        EXPECT_EQ(freshPedal.getDiscriminator(), 7u);
    });
}

// Real threads: a second thread changes the input while the tick and the owner's thread poll;
// every value reported is one the input had, and the last one is the input's final value.
TEST_F(InputPollers, PollsOnTheOwnersThreadWhileAnotherThreadChangesTheInput)
{
    // Discriminator 0 reports every difference between two reads, which the comparison of
    // neighbours below relies on.
    makeAnalog(10, 1, 0);
    initializeAndStart(*analog);
    std::atomic<bool> stop{false};
    std::thread changer([&] {
        // Runs through 1 to 500 and starts over: 500 % 500 + 1 is 1. So 0 can only be the initial
        // value, and 1000 only the final one.
        for (std::int32_t v = 1; !stop.load(); v = v % 500 + 1) {
            analogInput.value = v;
            std::this_thread::yield();
        }
    });
    for (int i = 0; i < 200; ++i) {
        tick(1); // without waiting: ticks that find one queued are dropped
    }
    stop = true;
    // Joined before the final value is written, or the other thread could overwrite it.
    changer.join();
    analogInput.value = 1000;
    // Waits for each tick, unlike the loop above, so that a poll surely takes place after the
    // final write.
    step(2);
    const Values reported = owner.values();
    ASSERT_GE(reported.size(), 2u);
    EXPECT_EQ(reported.back(), 1000);
    for (std::size_t i = 1; i < reported.size(); ++i) {
        // Neighbours must differ, as an unchanged input is not reported. Values may be skipped,
        // since the input changes far more often than it is polled.
        EXPECT_NE(reported[i], reported[i - 1]);
        EXPECT_TRUE(reported[i] >= 0 && (reported[i] <= 500 || reported[i] == 1000)) << reported[i];
    }
    std::uint32_t ownerOsThread = 0;
    // The id has to be fetched on the owner's thread itself; each report must have come on that
    // same OS thread and not on the one that ticks.
    onOwner([&] { ownerOsThread = cmditest::currentOsThreadId(); });
    for (std::uint32_t thread : owner.threads()) {
        EXPECT_EQ(thread, ownerOsThread);
    }
}

} // namespace
