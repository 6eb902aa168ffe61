// The message bus on real framework threads: priority order, dropping before initialisation,
// the accepted numbers, changes of the subscriptions during a dispatch, bus clients on threads of
// their own, a client whose queue is full, senders on several threads, the end of the bus, and
// the bridge between the bus and the typed service-test channels.
#include "messaging/MSB/CMsgBus.h"

#include "framework/MMU/CRcPtr.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/MSB/MsbTrace.h"
#include "messaging/MSB/tests/BusTestSupport.h"
#include "commands/SRCI/CMsgSRCTestCommand.h"
#include "commands/SRCI/CMsgSRCTestResponse.h"
#include "commands/SRCI/CMsgSRCTestUserConfirmed.h"
#include "messaging/MSBI/CMsgBusClient.h"
#include "messaging/MSBI/CMsgPTUserConfirmed.h"
#include "messaging/MSBI/CMsgSimKeyPressed.h"
#include "messaging/MSBI/CMsgSrcCommand.h"
#include "messaging/MSBI/CMsgSrcResponse.h"
#include "messaging/MSBI/CMsgTerminateSystem.h"
#include "messaging/MSBI/MsbiTrace.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/TCS/CConsoleTraceController.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using bustest::Log;
using bustest::Owner;
using bustest::RecordingHandler;
using bustest::runOn;
using Names = std::vector<std::string>;

// A bus on a working thread of its own, as its manager makes it.
class MessageBus : public bustest::FrameworkFixture {
protected:
    void SetUp() override
    {
        FrameworkFixture::SetUp();
        busThread = threadFor(busOwner);
        // On its own thread, as the manager builds it: its bridge's receivers bind to that thread.
        ASSERT_TRUE(runOn(busThread, [this] { bus = new MSB::CMsgBus(busThread); }));
    }
    void TearDown() override
    {
        if (bus != nullptr) {
            endBus();
        }
        TCSI::setTraceController(nullptr);
        MSB::g_trace.resetLevel();
        FrameworkFixture::TearDown();
    }
    void startBus()
    {
        ASSERT_TRUE(runOn(busThread, [this] { ASSERT_TRUE(bus->startBehavior()); }));
        bus->initialize();
    }
    // Returns when the bus's thread has handled everything sent to the bus so far.
    void sync()
    {
        ASSERT_TRUE(runOn(busThread, [] {}));
    }
    void endBus()
    {
        bus->terminate();
        sync();
        bus = nullptr;
    }
    void subscribeAll(RecordingHandler& handler, std::int32_t priority)
    {
        handler.setAccepted(MSBI::CMsgHandler::kAllMessages, true);
        bus->subscribeMsgHandler(&handler, priority);
    }

    Owner busOwner{"MSB", 12};
    FwThread* busThread = nullptr;
    MSB::CMsgBus* bus = nullptr;
    Log log;
    // Shows the traces on stdout when a test installs it.
    TCS::CConsoleTraceController console;
};

TEST_F(MessageBus, HigherPriorityFirstAndOfEqualOnesTheNewestFirst)
{
    RecordingHandler five("five", log);
    RecordingHandler earlierTen("earlierTen", log);
    RecordingHandler laterTen("laterTen", log);
    subscribeAll(five, 5);
    subscribeAll(earlierTen, 10);
    subscribeAll(laterTen, 10);
    startBus();

    bus->sendMsg(new MSBI::CMsgTerminateSystem);
    sync();
    EXPECT_EQ(log.entries(),
              (Names{"laterTen:MsgTerminateSystem", "earlierTen:MsgTerminateSystem", "five:MsgTerminateSystem"}));
    EXPECT_EQ(five.threadId, busThread->getOsThreadId()) << "plain handlers run on the bus's thread";

    // A second subscription, even with another priority, is refused and changes nothing.
    bus->subscribeMsgHandler(&five, 20);
    EXPECT_EQ(five.subscribedAnswers, (std::vector<bool>{true, false}));
    bus->unsubscribeMsgHandler(&earlierTen);
    bus->unsubscribeMsgHandler(&earlierTen);
    EXPECT_EQ(earlierTen.unsubscribedAnswers, (std::vector<bool>{true, false}));
    bus->sendMsg(new MSBI::CMsgTerminateSystem);
    sync();
    EXPECT_EQ(log.entries().size(), 5u);
    EXPECT_EQ(log.entries()[3], "laterTen:MsgTerminateSystem");
    EXPECT_EQ(log.entries()[4], "five:MsgTerminateSystem") << "still after 10, not moved to 20";

    bus->unsubscribeMsgHandler(&five);
    bus->unsubscribeMsgHandler(&laterTen);
}

TEST_F(MessageBus, MessagesBeforeInitialisationAreDroppedAndReleased)
{
    RecordingHandler handler("handler", log);
    subscribeAll(handler, 1);
    MMU::CRcPtr<const MSBI::CMsgSrcCommand> beforeStart(new MSBI::CMsgSrcCommand(0));
    MMU::CRcPtr<const MSBI::CMsgSrcCommand> uninitialized(new MSBI::CMsgSrcCommand(1));

    bus->sendMsg(beforeStart.get()); // the statechart is not started yet
    sync();
    ASSERT_TRUE(runOn(busThread, [this] { ASSERT_TRUE(bus->startBehavior()); }));
    bus->sendMsg(uninitialized.get()); // started, still Uninitialized
    sync();
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(beforeStart->getRefCount(), 1) << "the bus gives its reference back";
    EXPECT_EQ(uninitialized->getRefCount(), 1);

    bus->initialize();
    bus->sendMsg(new MSBI::CMsgSrcCommand(2));
    sync();
    EXPECT_EQ(log.entries(), (Names{"handler:MsgSrcCommand"})) << "only the message sent after initialise";
    bus->unsubscribeMsgHandler(&handler);
}

TEST_F(MessageBus, HandlersGetOnlyTheNumbersTheyAccept)
{
    RecordingHandler all("all", log);
    RecordingHandler seven("seven", log);
    RecordingHandler none("none", log);
    all.setAccepted(MSBI::CMsgHandler::kAllMessages, true);
    seven.setAccepted(MSBI::CMsgSrcCommand::kId, true);
    bus->subscribeMsgHandler(&all, 3);
    bus->subscribeMsgHandler(&seven, 2);
    bus->subscribeMsgHandler(&none, 1);
    startBus();

    bus->sendMsg(new MSBI::CMsgSrcCommand(0));
    bus->sendMsg(new MSBI::CMsgSrcResponse(0));
    sync();
    EXPECT_EQ(log.entries(), (Names{"all:MsgSrcCommand", "seven:MsgSrcCommand", "all:MsgSrcResponse"}));

    // A message that nobody accepts is released after the walk.
    bus->unsubscribeMsgHandler(&all);
    MMU::CRcPtr<const MSBI::CMsgSrcResponse> unwanted(new MSBI::CMsgSrcResponse(3));
    bus->sendMsg(unwanted.get());
    sync();
    EXPECT_EQ(log.entries().size(), 3u);
    EXPECT_EQ(unwanted->getRefCount(), 1);
    bus->unsubscribeMsgHandler(&seven);
    bus->unsubscribeMsgHandler(&none);
}

TEST_F(MessageBus, SubscriptionsMayChangeWhileTheBusDispatches)
{
    RecordingHandler first("first", log);
    RecordingHandler second("second", log);
    RecordingHandler third("third", log);
    auto late = std::make_unique<RecordingHandler>("late", log);
    subscribeAll(first, 30);
    subscribeAll(second, 20);
    subscribeAll(third, 10);
    late->setAccepted(MSBI::CMsgHandler::kAllMessages, true);
    // On the first message: the first handler leaves, takes the second with it (which must not be
    // called any more in this walk) and brings in a late one behind the third.
    first.onDispatch = [&](const MSBI::IMsg& message) {
        if (message.getId() == MSBI::CMsgSrcCommand::kId) {
            bus->unsubscribeMsgHandler(&first);
            bus->unsubscribeMsgHandler(&second);
            bus->subscribeMsgHandler(late.get(), 5);
        }
    };
    // The third drops the late one and deletes it at once on the second message.
    third.onDispatch = [&](const MSBI::IMsg& message) {
        if (message.getId() == MSBI::CMsgSrcResponse::kId) {
            bus->unsubscribeMsgHandler(late.get());
            late.reset();
        }
    };
    startBus();

    bus->sendMsg(new MSBI::CMsgSrcCommand(0));
    bus->sendMsg(new MSBI::CMsgSrcResponse(0));
    bus->sendMsg(new MSBI::CMsgTerminateSystem);
    sync();
    EXPECT_EQ(log.entries(), (Names{"first:MsgSrcCommand", "third:MsgSrcCommand", "late:MsgSrcCommand",
                                    "third:MsgSrcResponse", "third:MsgTerminateSystem"}));
    EXPECT_EQ(first.unsubscribedAnswers, (std::vector<bool>{true}));
    EXPECT_EQ(second.unsubscribedAnswers, (std::vector<bool>{true}));

    // The marked subscriptions are gone after the walk: subscribing again works.
    bus->subscribeMsgHandler(&second, 20);
    EXPECT_EQ(second.subscribedAnswers, (std::vector<bool>{true, true}));
    bus->unsubscribeMsgHandler(&second);
    bus->unsubscribeMsgHandler(&third);
}

// A bus client that notes on the bus's thread when the bus hands it a message, and on its own
// thread the keys it gets with the thread it runs on.
class KeyClient : public MSBI::CMsgBusClient {
public:
    KeyClient(FwThread* thread, const char* name, Log& dispatchLog)
        : CMsgBusClient(thread), m_name(name), m_dispatchLog(dispatchLog)
    {
        setAccepted(MSBI::CMsgSimKeyPressed::kId, true);
    }
    void dispatchMsg(const MSBI::IMsg& message) override
    {
        m_dispatchLog.add(m_name);
        CMsgBusClient::dispatchMsg(message);
    }
    const char* getHandlerName() const override { return m_name; }
    void onMsgSimKeyPressed(const MSBI::CMsgSimKeyPressed& message) override
    {
        std::lock_guard lock(m_mutex);
        m_keys.push_back(message.getKey());
        m_threads.push_back(bustest::currentOsThreadId());
    }
    std::vector<std::uint16_t> keys() const
    {
        std::lock_guard lock(m_mutex);
        return m_keys;
    }
    std::vector<std::uint32_t> threads() const
    {
        std::lock_guard lock(m_mutex);
        return m_threads;
    }

private:
    const char* m_name;
    Log& m_dispatchLog;
    mutable std::mutex m_mutex;
    std::vector<std::uint16_t> m_keys;
    std::vector<std::uint32_t> m_threads;
};

class MessageBusWithClients : public MessageBus {
protected:
    // Made and started on its own thread, as components make their clients.
    std::unique_ptr<KeyClient> makeClient(FwThread* thread, const char* name)
    {
        std::unique_ptr<KeyClient> client;
        EXPECT_TRUE(runOn(thread, [&] {
            client = std::make_unique<KeyClient>(thread, name, dispatchLog);
            EXPECT_TRUE(client->startBehavior());
        }));
        return client;
    }
    void deleteClient(std::unique_ptr<KeyClient>& client)
    {
        FwThread* thread = client->getThread();
        bus->unsubscribeMsgHandler(client.get());
        EXPECT_TRUE(runOn(thread, [&] { client.reset(); }));
    }

    Owner highOwner{"High", 5};
    Owner middleOwner{"Middle", 25};
    Owner lowOwner{"Low", 30};
    Log dispatchLog;
};

TEST_F(MessageBusWithClients, ClientsOnTheirOwnThreadsGetEveryMessageInOrder)
{
    FwThread* threads[] = {threadFor(highOwner), threadFor(middleOwner), threadFor(lowOwner)};
    auto high = makeClient(threads[0], "high");
    auto middle = makeClient(threads[1], "middle");
    auto low = makeClient(threads[2], "low");
    bus->subscribeMsgHandler(low.get(), 1);
    bus->subscribeMsgHandler(high.get(), 30);
    bus->subscribeMsgHandler(middle.get(), 20);
    startBus();

    constexpr std::uint16_t kCount = 50;
    for (std::uint16_t key = 0; key < kCount; ++key) {
        bus->sendMsg(new MSBI::CMsgSimKeyPressed(key));
    }
    KeyClient* clients[] = {high.get(), middle.get(), low.get()};
    ASSERT_TRUE(kvdtest::waitUntil([&] {
        for (KeyClient* client : clients) {
            if (client->keys().size() < kCount) return false;
        }
        return true;
    }));

    std::vector<std::uint16_t> expectedKeys;
    for (std::uint16_t key = 0; key < kCount; ++key) expectedKeys.push_back(key);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(clients[i]->getHandlerName());
        EXPECT_EQ(clients[i]->keys(), expectedKeys) << "every message once, in the order of sending";
        for (std::uint32_t thread : clients[i]->threads()) {
            EXPECT_EQ(thread, threads[i]->getOsThreadId()) << "handled on the client's own thread";
        }
    }
    EXPECT_NE(threads[0]->getOsThreadId(), threads[1]->getOsThreadId());
    EXPECT_NE(threads[1]->getOsThreadId(), threads[2]->getOsThreadId());
    // The bus hands each message to the clients in the order of their priorities.
    std::vector<std::string> dispatched = dispatchLog.entries();
    ASSERT_EQ(dispatched.size(), 3u * kCount);
    for (std::size_t i = 0; i < dispatched.size(); i += 3) {
        ASSERT_EQ((Names{dispatched[i], dispatched[i + 1], dispatched[i + 2]}), (Names{"high", "middle", "low"}));
    }

    deleteClient(high);
    deleteClient(middle);
    deleteClient(low);
}

TEST_F(MessageBusWithClients, AFullClientQueueLosesTheMessageForThatClientOnly)
{
    TCSI::setTraceController(&console);
    // A client thread whose queue holds one event, kept busy until the test lets it go.
    auto* small = new FwThread("Small", 0, 0, 2, false);
    small->start();
    auto blocked = makeClient(small, "blocked");
    auto other = makeClient(threadFor(middleOwner), "other");
    bus->subscribeMsgHandler(blocked.get(), 2);
    bus->subscribeMsgHandler(other.get(), 1);
    startBus();

    bustest::ThreadBlocker blocker(small);
    // The blocking event has left the queue: one event fits in now.
    ASSERT_TRUE(blocker.block());

    MMU::CRcPtr<const MSBI::CMsgSimKeyPressed> queued(new MSBI::CMsgSimKeyPressed(1));
    MMU::CRcPtr<const MSBI::CMsgSimKeyPressed> refused(new MSBI::CMsgSimKeyPressed(2));
    kvdtest::TraceCapture capture;
    bus->sendMsg(queued.get());
    bus->sendMsg(refused.get());
    sync();
    std::string output = capture.text();
    EXPECT_NE(
        output.find("MSBI/Error/Default> EventQueue is FULL: CMsgBusClient::dispatchMsg MsgSimKeyPressed   to blocked"),
        std::string::npos)
        << output;

    ASSERT_TRUE(blocker.release());
    ASSERT_TRUE(kvdtest::waitUntil([&] { return blocked->keys().size() == 1 && other->keys().size() == 2; }));
    EXPECT_EQ(blocked->keys(), (std::vector<std::uint16_t>{1}));
    EXPECT_EQ(other->keys(), (std::vector<std::uint16_t>{1, 2}));
    // Once both clients' threads are done, nothing holds the messages but the test: the refused
    // event gave its reference back too.
    ASSERT_TRUE(runOn(small, [] {}));
    ASSERT_TRUE(runOn(other->getThread(), [] {}));
    EXPECT_EQ(queued->getRefCount(), 1);
    EXPECT_EQ(refused->getRefCount(), 1);

    deleteClient(blocked);
    deleteClient(other);
}

TEST_F(MessageBus, MessagesOfEachSenderArriveInTheOrderSent)
{
    constexpr int kSenders = 4;
    constexpr int kMessages = 100;
    std::mutex mutex;
    std::vector<std::vector<int>> received(kSenders);
    RecordingHandler handler("handler", log);
    handler.setAccepted(MSBI::CMsgSimKeyPressed::kId, true);
    handler.onDispatch = [&](const MSBI::IMsg& message) {
        const int key = static_cast<const MSBI::CMsgSimKeyPressed&>(message).getKey();
        std::lock_guard lock(mutex);
        received[static_cast<std::size_t>(key / 1000)].push_back(key % 1000);
    };
    bus->subscribeMsgHandler(&handler, 0);
    startBus();

    std::vector<std::thread> senders;
    for (int sender = 0; sender < kSenders; ++sender) {
        senders.emplace_back([this, sender] {
            for (int i = 0; i < kMessages; ++i) {
                bus->sendMsg(new MSBI::CMsgSimKeyPressed(static_cast<std::uint16_t>(sender * 1000 + i)));
            }
        });
    }
    for (std::thread& sender : senders) {
        sender.join();
    }
    sync();
    std::vector<int> expected;
    for (int i = 0; i < kMessages; ++i) expected.push_back(i);
    for (int sender = 0; sender < kSenders; ++sender) {
        SCOPED_TRACE(sender);
        EXPECT_EQ(received[static_cast<std::size_t>(sender)], expected);
    }
    bus->unsubscribeMsgHandler(&handler);
}

TEST_F(MessageBus, TracesSendingAndDispatchingAtInfo)
{
    TCSI::setTraceController(&console);
    MSB::g_trace.setLevel(TCSI::kTraceInfo);
    RecordingHandler handler("tracer", log);
    handler.setAccepted(MSBI::CMsgSrcResponse::kId, true);
    kvdtest::TraceCapture capture;
    bus->subscribeMsgHandler(&handler, 0);
    startBus();
    bus->sendMsg(new MSBI::CMsgSrcResponse(7));
    bus->sendMsg(new MSBI::CMsgSrcCommand(1));   // not accepted by the tracer: no dispatch line to it
    bus->sendMsg(new MSBI::CMsgTerminateSystem); // accepted by nobody
    sync();
    std::string output = capture.text();

    EXPECT_NE(output.find("MSB/Info/Default> >>> CMsgBus::subscribeMsgHandler(tracer)"), std::string::npos) << output;
    EXPECT_NE(output.find("MSB/Info/Default> >>> sending: MsgSrcResponse  invalid response!"), std::string::npos);
    EXPECT_NE(output.find("MSB/Info/Default> >>> sending: MsgSrcCommand  eStep"), std::string::npos);
    EXPECT_NE(output.find("MSB/Info/Default> >>> CMsgBus::dispatchMsg(MsgSrcResponse) to tracer"), std::string::npos);
    EXPECT_EQ(output.find("dispatchMsg(MsgSrcCommand) to tracer"), std::string::npos);
    EXPECT_EQ(output.find("dispatchMsg(MsgTerminateSystem)"), std::string::npos);
    EXPECT_NE(output.find("dispatchMsg(MsgSrcCommand) to CBus2Channel"), std::string::npos)
        << "the bridge takes the service-test messages";
    bus->unsubscribeMsgHandler(&handler);
}

// Left to LeakSanitizer: a bus whose statechart never started must still be deleted by its
// thread when it is told to end, with its subscriptions and a message still queued for it.
TEST_F(MessageBus, EndsAndIsDeletedByItsThreadEvenWhenNeverStarted)
{
    RecordingHandler handler("handler", log);
    subscribeAll(handler, 1);
    bus->sendMsg(new MSBI::CMsgTerminateSystem);
    endBus();
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(MessageBus, EndsAndIsDeletedByItsThreadWhenRunning)
{
    RecordingHandler handler("handler", log);
    subscribeAll(handler, 1);
    startBus();
    bus->sendMsg(new MSBI::CMsgTerminateSystem);
    endBus();
    EXPECT_EQ(log.entries(), (Names{"handler:MsgTerminateSystem"}));
}

// The typed side of the service tests: a component on a thread of its own that records every
// typed service-test message it receives as "<attribute>:<value>".
class TypedServiceTestReceiver : public SRCI::CMsgSRCTestCommand::CMsgSRCTestCommandReceiver,
                                 public SRCI::CMsgSRCTestResponse::CMsgSRCTestResponseReceiver,
                                 public SRCI::CMsgSRCTestUserConfirmed::CMsgSRCTestUserConfirmedReceiver {
public:
    explicit TypedServiceTestReceiver(Log& log) : m_log(log) {}
    void onMsgSRCTestCommand(SRCI::CMsgSRCTestCommand* message) override
    {
        m_log.add("Command:" + std::to_string(message->getCommand()));
    }
    void onMsgSRCTestResponse(SRCI::CMsgSRCTestResponse* message) override
    {
        m_log.add("Response:" + std::to_string(message->getResponse()));
    }
    void onMsgSRCTestUserConfirmed(SRCI::CMsgSRCTestUserConfirmed* message) override
    {
        m_log.add("Confirmation:" + std::to_string(message->getConfirmation()));
    }

private:
    Log& m_log;
};

class BusBridge : public MessageBus {
protected:
    void SetUp() override
    {
        MessageBus::SetUp();
        typedThread = threadFor(typedOwner);
        ASSERT_TRUE(runOn(typedThread, [this] {
            typed = std::make_unique<TypedServiceTestReceiver>(typedLog);
            MSGI::IMsgChannel::releaseHeldMessages(); // as after start-up
        }));
        busSide.setAccepted(MSBI::CMsgSrcCommand::kId, true);
        busSide.setAccepted(MSBI::CMsgSrcResponse::kId, true);
        busSide.setAccepted(MSBI::CMsgPTUserConfirmed::kId, true);
        busSide.onDispatch = [this](const MSBI::IMsg& message) {
            const MSBI::IMsgHandler* origin = message.getOrigin();
            busLog.add(std::string(message.getName()) + " " + bustest::detailsOf(message) + " from " +
                       (origin != nullptr ? origin->getHandlerName() : "nobody"));
        };
        bus->subscribeMsgHandler(&busSide, 5);
        startBus();
    }
    void TearDown() override
    {
        bus->unsubscribeMsgHandler(&busSide);
        if (typed) {
            ASSERT_TRUE(runOn(typedThread, [this] { typed.reset(); }));
        }
        MessageBus::TearDown();
    }
    // Returns when a message sent before has crossed to the other side and been handled there:
    // bus thread, typed thread, then the bus thread again for what the typed side sent back.
    void settle()
    {
        sync();
        ASSERT_TRUE(runOn(typedThread, [] {}));
        sync();
    }

    Owner typedOwner{"SRC", 20};
    Owner runnerOwner{"UIF", 20};
    FwThread* typedThread = nullptr;
    Log typedLog;
    std::unique_ptr<TypedServiceTestReceiver> typed;
    Log busLog;
    Log handlerLog; // the recording handler's own entries, not looked at
    RecordingHandler busSide{"ui", handlerLog};
};

TEST_F(BusBridge, BusServiceTestMessagesReachTheTypedChannelsOnce)
{
    struct Case {
        MSBI::IMsg* message;
        const char* typed;
        const char* bus;
    };
    const Case cases[] = {
        {new MSBI::CMsgSrcCommand(MSBI::CMsgSrcCommand::eStep), "Command:1", "MsgSrcCommand eStep from nobody"},
        {new MSBI::CMsgSrcResponse(3), "Response:3", "MsgSrcResponse eTestPassed from nobody"},
        {new MSBI::CMsgPTUserConfirmed(1), "Confirmation:1",
         "MsgPTUserConfirmed  Confirmation: eConfirmedCancelled from nobody"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::size_t typedBefore = typedLog.size();
        const std::size_t busBefore = busLog.size();
        bus->sendMsg(c.message);
        settle();
        ASSERT_EQ(typedLog.size(), typedBefore + 1) << "exactly one typed message";
        EXPECT_EQ(typedLog.entries().back(), c.typed);
        ASSERT_EQ(busLog.size(), busBefore + 1) << "nothing comes back onto the bus";
        EXPECT_EQ(busLog.entries().back(), c.bus);
    }
}

TEST_F(BusBridge, TypedServiceTestMessagesReachTheBusFromTheBridgeOnce)
{
    // The test runner's side, on a framework thread of its own.
    FwThread* runnerThread = threadFor(runnerOwner);
    auto sendFromRunner = [runnerThread](const std::function<void()>& send) { ASSERT_TRUE(runOn(runnerThread, send)); };
    SRCI::CMsgSRCTestCommand::CMsgSRCTestCommandSender* commands = nullptr;
    SRCI::CMsgSRCTestResponse::CMsgSRCTestResponseSender* responses = nullptr;
    SRCI::CMsgSRCTestUserConfirmed::CMsgSRCTestUserConfirmedSender* confirmations = nullptr;
    sendFromRunner([&] {
        commands = new SRCI::CMsgSRCTestCommand::CMsgSRCTestCommandSender;
        responses = new SRCI::CMsgSRCTestResponse::CMsgSRCTestResponseSender;
        confirmations = new SRCI::CMsgSRCTestUserConfirmed::CMsgSRCTestUserConfirmedSender;
    });

    sendFromRunner([&] { responses->send(std::int32_t{SRCI::CMsgSRCTestResponse::eTestPassed}); });
    settle();
    EXPECT_EQ(busLog.entries(), (Names{"MsgSrcResponse eTestPassed from CBus2Channel"}));
    // The typed receivers get the runner's message itself, and not the bridge's bus copy again.
    EXPECT_EQ(typedLog.entries(), (Names{"Response:3"}));

    sendFromRunner([&] {
        commands->send(std::int32_t{SRCI::CMsgSRCTestCommand::eStop});
        confirmations->send(std::int32_t{SRCI::CMsgSRCTestUserConfirmed::eConfirmedOK});
    });
    settle();
    EXPECT_EQ(busLog.entries(),
              (Names{"MsgSrcResponse eTestPassed from CBus2Channel", "MsgSrcCommand eStop from CBus2Channel",
                     "MsgPTUserConfirmed  Confirmation: eConfirmedOK from CBus2Channel"}));
    EXPECT_EQ(typedLog.entries(), (Names{"Response:3", "Command:2", "Confirmation:0"}));
    sendFromRunner([&] {
        delete commands;
        delete responses;
        delete confirmations;
    });
}

} // namespace
