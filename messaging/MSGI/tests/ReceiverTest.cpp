// Receivers on the threads of the thread manager: the order of a channel's receivers by thread
// priority, synchronous receivers, the thread binding of an object with several receivers, and
// the misuses that stop the program.
#include "framework/MMU/CUntypedMemPool.h"
#include "framework/statecharts/FwMainThread.h"
#include "messaging/MSGI/CMsgValue.h"
#include "messaging/MSGI/CMsgXXXYYY.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/MSGI/tests/MsgiTestSupport.h"
#include "messaging/TCSI/assertionFailed.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>
#include <unistd.h>

using MSGI::CMsgValue;
using MSGI::CMsgXXXYYY;

namespace {

// One object that takes two message classes: one receiver thread for both.
class BothReceiver : public CMsgXXXYYY::CMsgXXXYYYReceiver, public CMsgValue::CMsgValueReceiver {
public:
    explicit BothReceiver(msgitest::Log* log) : m_log(log) {}
    void onMsgXXXYYY(CMsgXXXYYY* message) override { m_log->add("XXXYYY", message->getArgument1()); }
    void onMsgValue(CMsgValue* message) override
    {
        m_log->add("Value", static_cast<std::int64_t>(message->getValue()));
    }

private:
    msgitest::Log* m_log;
};

class Receivers : public msgitest::Framework {
protected:
    void SetUp() override
    {
        Framework::SetUp();
        sending = makeThread("SND", msgitest::kNormal);
        ASSERT_TRUE(runOn(sending, [] { MSGI::IMsgChannel::releaseHeldMessages(); }));
    }
    void drain(FwThread* thread)
    {
        ASSERT_TRUE(runOn(thread, [] {}));
    }

    FwThread* sending = nullptr;
    msgitest::Log log;
};

TEST_F(Receivers, AreServedByTheirThreadsPriorityTakenAsUnsignedNumber)
{
    struct Case {
        const char* name;
        std::uint32_t priorityNumber;
        std::int32_t osPriority;
    };
    // In the order of registration.
    const Case cases[] = {{"idle", msgitest::kIdle, -15},
                          {"highest", msgitest::kHighest, 2},
                          {"belowNormal", msgitest::kBelowNormal, -1},
                          {"normal", msgitest::kNormal, 0},
                          {"lowest", msgitest::kLowest, -2},
                          {"aboveNormal", msgitest::kAboveNormal, 1}};
    std::vector<msgitest::OnThreadPtr<msgitest::ArgumentReceiver>> receivers;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FwThread* thread = makeThread(c.name, c.priorityNumber);
        receivers.push_back(makeOn<msgitest::ArgumentReceiver>(thread, &log, c.name));
        EXPECT_EQ(receivers.back()->getPriority(), c.osPriority);
        EXPECT_EQ(receivers.back()->getThread(), thread);
        // Synchronous, so that the calls come in list order.
        receivers.back()->setSynchronous(true);
    }
    MSGI::IMsgChannel& channel = CMsgXXXYYY::getClassChannel();
    channel.addReceiver(receivers[0].get());
    EXPECT_EQ(CMsgXXXYYY::getReceiverCount(), 6u) << "added once";

    CMsgXXXYYY::CMsgXXXYYYSender sender;
    ASSERT_TRUE(runOn(sending, [&] { sender.send(1); }));
    EXPECT_EQ(log.receivers(),
              (std::vector<std::string>{"normal", "aboveNormal", "highest", "idle", "lowest", "belowNormal"}));

    receivers[3].reset(); // "normal"
    ASSERT_TRUE(runOn(sending, [&] { sender.send(2); }));
    std::vector<std::string> second = log.receivers();
    second.erase(second.begin(), second.begin() + 6);
    EXPECT_EQ(second, (std::vector<std::string>{"aboveNormal", "highest", "idle", "lowest", "belowNormal"}));
}

TEST_F(Receivers, ReceiversOfOnePriorityAreServedInTheirOrderOfArrival)
{
    FwThread* normal = makeThread("normal", msgitest::kNormal);
    FwThread* idle = makeThread("idle", msgitest::kIdle);
    FwThread* highest = makeThread("highest", msgitest::kHighest);
    const std::pair<const char*, FwThread*> arrivals[] = {
        {"n1", normal}, {"i1", idle}, {"n2", normal}, {"h1", highest}, {"i2", idle}, {"n3", normal}, {"h2", highest}};
    std::vector<msgitest::OnThreadPtr<msgitest::ArgumentReceiver>> receivers;
    for (const auto& [name, thread] : arrivals) {
        receivers.push_back(makeOn<msgitest::ArgumentReceiver>(thread, &log, name));
        receivers.back()->setSynchronous(true);
    }

    CMsgXXXYYY::CMsgXXXYYYSender sender;
    ASSERT_TRUE(runOn(sending, [&] { sender.send(1); }));
    EXPECT_EQ(log.receivers(), (std::vector<std::string>{"n1", "n2", "n3", "h1", "h2", "i1", "i2"}));
}

TEST_F(Receivers, SynchronousHandlerRunsOnTheSendersThreadBeforeSendReturns)
{
    FwThread* receiving = makeThread("RCV", msgitest::kNormal);
    auto synchronous = makeOn<msgitest::ArgumentReceiver>(receiving, &log, "sync");
    synchronous->setSynchronous(true);
    CMsgXXXYYY::CMsgXXXYYYSender sender;
    std::size_t seenWhenSendReturned = 0;
    ASSERT_TRUE(runOn(sending, [&] {
        sender.send(1);
        seenWhenSendReturned = log.size();
    }));
    EXPECT_EQ(seenWhenSendReturned, 1u);
    EXPECT_EQ(log.entries()[0].osThreadId, sending->getOsThreadId());
    EXPECT_EQ(CMsgXXXYYY::getPool().getUsedCount(), 0u);
}

// A receiver is registered while its object is still being built on its own thread, so a
// sending thread can reach it half-built; the channel then must not read what the constructors
// are still writing (ThreadSanitizer sees it). Receivers come and go on one thread while another
// sends without pause; every message is handled or given back.
TEST_F(Receivers, AReceiverBuiltWhileItsChannelDeliversIsReachedSafely)
{
    FwThread* building = makeThread("BLD", msgitest::kNormal);
    // Shared with the threads' work, which may outlive a failed wait.
    auto built = std::make_shared<std::atomic<bool>>(false);
    auto sent = std::make_shared<std::atomic<std::int32_t>>(0);
    auto sender = std::make_shared<CMsgXXXYYY::CMsgXXXYYYSender>();
    post(sending, [built, sent, sender] {
        while (!built->load()) {
            sender->send(sent->fetch_add(1));
        }
    });
    // The building starts once the sender sends and goes on until it has sent more meanwhile: on
    // a loaded host the sending thread may otherwise get its first turn after all the building.
    // Both waits end within half the bound of runOn.
    const bool finished = runOn(building, [this, built, sent] {
        const auto deadline = std::chrono::steady_clock::now() + kvdtest::kWaitBound / 2;
        if (!kvdtest::waitUntil([&] { return sent->load() > 0; }, kvdtest::kWaitBound / 2)) {
            return;
        }
        const std::int32_t sentBefore = sent->load();
        int receivers = 0;
        while (receivers < 1000 || (sent->load() < sentBefore + 100 && std::chrono::steady_clock::now() < deadline)) {
            delete new msgitest::ArgumentReceiver(&log, "built");
            ++receivers;
        }
        built->store(true);
    });
    built->store(true);
    ASSERT_TRUE(finished);
    drain(sending);
    drain(building);
    EXPECT_GT(sent->load(), 100) << "the sender sent while the receivers were built";
    EXPECT_EQ(CMsgXXXYYY::getReceiverCount(), 0u);
    EXPECT_EQ(CMsgXXXYYY::getPool().getUsedCount(), 0u) << "a message queued for a receiver that went is given back";
}

TEST_F(Receivers, AnObjectsReceiversShareOneThreadAndMoveWithIt)
{
    FwThread* first = makeThread("A", msgitest::kNormal);
    FwThread* second = makeThread("B", msgitest::kNormal);
    auto both = makeOn<BothReceiver>(first, &log);
    EXPECT_EQ(static_cast<CMsgXXXYYY::CMsgXXXYYYReceiver*>(both.get())->getThread(),
              static_cast<CMsgValue::CMsgValueReceiver*>(both.get())->getThread());
    CMsgXXXYYY::CMsgXXXYYYSender arguments;
    CMsgValue::CMsgValueSender values;

    auto sendThree = [&] {
        arguments.send(1);
        values.send("v", 2.0);
        arguments.send(3);
    };
    ASSERT_TRUE(runOn(sending, sendThree));
    ASSERT_TRUE(log.waitForCount(3));
    drain(first);
    both->setThread(second);
    ASSERT_TRUE(runOn(sending, sendThree));
    ASSERT_TRUE(log.waitForCount(6));
    drain(second);

    std::vector<msgitest::Entry> entries = log.entries();
    const std::int64_t expected[] = {1, 2, 3, 1, 2, 3};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i].value, expected[i]);
        EXPECT_EQ(entries[i].osThreadId, (i < 3 ? first : second)->getOsThreadId());
    }
    EXPECT_EQ(both->CMsgXXXYYY::CMsgXXXYYYReceiver::getThread(), first) << "the binding keeps its first thread";
}

TEST_F(Receivers, MisuseStopsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto assertion = testing::ExitedWithCode(TCSI::kAssertionExitCode);
    FwThread* receiving = makeThread("RCV", msgitest::kNormal);
    FwThread* main = FwDefaultThread::instance(false);

    EXPECT_EXIT(msgitest::ArgumentReceiver(&log, "unknown thread"), assertion, "IMsgReceiverThread.cpp");
    EXPECT_EXIT(runOn(main, [&] { msgitest::ArgumentReceiver receiver(&log, "main thread"); }), assertion,
                "IMsgReceiverThread.cpp");
    CMsgXXXYYY::CMsgXXXYYYSender sender;
    EXPECT_EXIT(sender.send(1), assertion, "IMsgSender.cpp") << "from a thread the manager does not know";
    EXPECT_EXIT(runOn(main, [&] { sender.send(1); }), assertion, "IMsgSender.cpp");
    EXPECT_EXIT(MSGI::IMsgSender(nullptr), assertion, "IMsgSender.cpp");
    EXPECT_EXIT(MSGI::IMsgChannel(nullptr), assertion, "IMsgChannel.cpp");

    auto receiver = makeOn<msgitest::ArgumentReceiver>(receiving, &log, "A");
    EXPECT_EXIT(receiver->setThread(nullptr), assertion, "IMsgReceiverThread.cpp");
    EXPECT_EXIT(receiver->setThread(main), assertion, "IMsgReceiverThread.cpp");
    EXPECT_EXIT(MSGI::IMsgReceiverThread::comparePriority(receiver.get(), nullptr), assertion,
                "IMsgReceiverThread.cpp");
    EXPECT_EXIT(CMsgXXXYYY::getClassChannel().addReceiver(nullptr), assertion, "IMsgReceiverList.cpp");
}

// A full event queue is never recoverable: two FatalError records, then the assertion.
TEST_F(Receivers, FullEventQueueOfTheReceiverThreadStopsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A fixed queue of 3 slots holds 2 events. The framework's end ends and deletes the thread.
    FwThread* tiny = new FwThread("Tiny", 0, 0, 3, false);
    manager->registerThread(tiny, "Tiny");
    tiny->start();
    auto receiver = makeOn<msgitest::ArgumentReceiver>(tiny, &log, "A");
    CMsgXXXYYY::CMsgXXXYYYSender sender;
    EXPECT_EXIT(
        {
            showTraces();
            dup2(STDERR_FILENO, STDOUT_FILENO); // the records go to standard output
            std::promise<void> never;
            post(tiny, [blocked = never.get_future().share()] { blocked.wait(); });
            runOn(sending, [&] {
                for (int i = 0; i < 5; ++i) sender.send(i);
            });
        },
        testing::ExitedWithCode(TCSI::kAssertionExitCode),
        "MSGI/FatalError/Default> Eventqueue of MsgReceiverThread: Tiny is FULL!\n"
        "MSGI/FatalError/Default> Cant send Msg: CMsgXXXYYY\n"
        ".*IMsgReceiverThread.cpp");
}

} // namespace
