// The host service in the running system: the data-exchange manager's thread runs it, the test
// plays the PC through the in-process port 4 and drives the framework's time by hand. Requests
// are answered one at a time, notifications wait for the PC's acknowledgement (machine state
// first, the parameter changes gathered meanwhile in one record), and every failure ends in a
// recovery after which the next request is answered.
#include "host_link/ADX/CService.h"

#include "framework/SYM/tests/BootedSystem.h"
#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "framework/statecharts/FwTickTimer.h"
#include "framework/testsupport/TraceCapture.h"
#include "host_link/ADX/AdxTrace.h"
#include "host_link/ADX/CADXInputStream.h"
#include "host_link/ADX/CCmdBase.h"
#include "host_link/ADX/CCommandFactory.h"
#include "host_link/ADX/CDataExchangeMGR.h"
#include "host_link/SPDS/testsupport/CInProcessPort.h"
#include "host_link/SPDS/testsupport/LoggingLink.h"
#include "host_link/testsupport/PcDataExchange.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using pclink::AdxMessage;
using pclink::adxFrame;
using pclink::adxMessage;

// Commands of the test, made by the factory for names outside its table.
class AdxTestCommand : public ADX::CCmdBase {
public:
    // sync and syncWithDone are complete when execute() returns; async and device stay open until
    // the test calls done() from outside; the two failAtOnce kinds refuse in execute() itself. The
    // WithDone kinds also call done() inside execute(), which lets the tests check that one reply
    // goes out and not two.
    enum class Kind { sync, syncWithDone, async, device, failAtOnce, failAtOnceWithDone };
    AdxTestCommand(const std::string& name, Kind kind) : m_name(name), m_kind(kind) {}

    // For the WithDone kinds done() runs before execute() has returned, so the command reports its
    // end while it is still being started. The return value depends on the kind alone:
    // syncWithDone returns true after done(0), failAtOnceWithDone returns false after done(7).
    bool execute() override
    {
        // An open request stands for an answer still to come. The time-out test relies on it when
        // it uses the command after the service has given it up.
        if (m_kind == Kind::device) {
            beginRequest();
        }
        if (m_kind == Kind::syncWithDone) {
            done(0);
        }
        if (m_kind == Kind::failAtOnceWithDone) {
            done(7);
        }
        return m_kind != Kind::failAtOnce && m_kind != Kind::failAtOnceWithDone;
    }
    const char* getName() const override { return m_name.c_str(); }
    // The reply is written when it is asked for, so a status carries the error code that done()
    // has left by then.
    std::string& getReply() override
    {
        if (!isAsynchronous()) {
            reply() = adxMessage("SyncReply");
        } else {
            // failAtOnce never calls done(), so its error code is still 0 and would read as
            // success; the check of the kind turns that into Result=false, Message=0.
            // failAtOnceWithDone needs no such check because done(7) has set the code.
            writeStatusReply(reply(), getErrorCode() == 0 && m_kind != Kind::failAtOnce);
        }
        return reply();
    }
    // Both failAtOnce kinds count as asynchronous, so their refusal is answered with a status and
    // not with SyncReply.
    bool isAsynchronous() const override { return m_kind != Kind::sync && m_kind != Kind::syncWithDone; }

private:
    std::string m_name;
    Kind m_kind;
};

// Lets a test reach the command that the service is running in order to end it with done(). Atomic
// because the command is made while the service handles a request and the test reads the pointer
// on its own thread. It owns nothing and still points at the last command after that one has gone.
std::atomic<AdxTestCommand*> g_adxLastTestCommand{nullptr};

// Gives the caller a new command for the six test names. The pointer is stored before it is
// returned, so a test that has seen the state ProcessCommand can load it.
ADX::CCmdBase* makeAdxTestCommand(const std::string& name, BTI::ITypedReader&, std::uint32_t)
{
    AdxTestCommand::Kind kind;
    if (name == "TestSync") {
        kind = AdxTestCommand::Kind::sync;
    } else if (name == "TestSyncWithDone") {
        kind = AdxTestCommand::Kind::syncWithDone;
    } else if (name == "TestFailAtOnceWithDone") {
        kind = AdxTestCommand::Kind::failAtOnceWithDone;
    } else if (name == "TestAsync") {
        kind = AdxTestCommand::Kind::async;
    } else if (name == "TestDevice") {
        kind = AdxTestCommand::Kind::device;
    } else if (name == "TestFailAtOnce") {
        kind = AdxTestCommand::Kind::failAtOnce;
    } else {
        // A name that is unknown here too, such as "Nope", yields no command, which is how the
        // tests provoke the service's invalid-command path.
        return nullptr;
    }
    auto* command = new AdxTestCommand(name, kind);
    g_adxLastTestCommand.store(command);
    return command;
}

PARI::ParameterConstPtr adxLongParameter(std::uint16_t id, std::int32_t value)
{
    return PARI::ParameterConstPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value))));
}

// Boots the system with a manual clock and a logging link. Two threads matter to each test: its
// own, which pushes bytes and ticks, and the service's, which handles them. The helpers call
// settle() before they look at a result, so a check does not run ahead of the service.
class AdxServiceSystem : public symtest::BootedSystem {
protected:
    void SetUp() override
    {
        // Installed before boot() so that the timers made while the system starts already run on
        // the manual ticks. With real timers the exact limits checked below, such as 9990 ms
        // against 10000 ms, could not be tested.
        ASSERT_TRUE(FwTickTimerFactoryHook::install(&ticks));
        ADX::CCommandFactory::setExtraCommandMaker(&makeAdxTestCommand);
        g_adxLastTestCommand.store(nullptr);
        // The logging link has to be in place before the manager starts to use the port. The
        // manager is registered with the thread manager and set as the singleton's instance within
        // the same boot step.
        boot([this] {
            link = spdtest::installLoggingLink(log);
            adx = new ADX::CDataExchangeMGR;
            adx->registerAtThreadManager();
            SYMI::CManagerSingleton<ADXI::IDataExchangeMGR>::setInstance(adx);
        });
        // A fatal assertion inside boot() leaves only boot(), not SetUp(). Without this check the
        // lines below would use a link or manager that may still be null.
        ASSERT_FALSE(HasFatalFailure());
        port = link->findPort(ADX::CADXInputStream::kPortType);
        ASSERT_NE(port, nullptr);
        service = adx->getService();
        ASSERT_NE(service, nullptr);
    }
    void TearDown() override
    {
        // The system's termination runs on the framework's time.
        std::atomic<bool> stopping{false};
        // shutDown() keeps this thread busy until the system has ended, so another thread has to
        // move the time on. It is stopped and joined only after shutDown() returns; stopping
        // earlier could leave the termination waiting for a tick.
        std::thread ticker([&] {
            while (!stopping.load()) {
                ticks.tick();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        shutDown();
        stopping.store(true);
        ticker.join();
        // Taken out after the shutdown, when the service no longer asks for commands.
        ADX::CCommandFactory::setExtraCommandMaker(nullptr);
    }

    // Lets the service's thread handle everything queued for it, including what it posts to itself
    // meanwhile.
    void settle()
    {
        // Each round queues an empty call on the thread and waits for it, so whatever was queued
        // before is done. A message that a handler posts to itself lands behind that call and is
        // covered by the next round; eight rounds allow for a chain of such posts.
        for (int i = 0; i < 8; ++i) {
            ASSERT_TRUE(runOn(adx->getThread(), [] {}));
        }
    }
    std::string state()
    {
        settle();
        std::string name;
        // The name is read on the service's own thread, so the read cannot fall into the middle of
        // a transition.
        EXPECT_TRUE(runOn(adx->getThread(), [&] { name = service->getStateName(); }));
        return name;
    }
    void send(const std::string& bytes) { port->pushReceived(bytes); }
    void request(const std::string& name, const pclink::AdxItems& items = {})
    {
        send(adxFrame(adxMessage(name, items)));
    }
    void tickMs(std::uint32_t ms)
    {
        // One tick stands for 10 ms: 9990 ms become 999 ticks. The division rounds down, so a
        // value below 10 would not move the time at all. The settle() afterwards lets the service
        // act on the timers that have run out.
        ticks.tick(ms / 10);
        settle();
    }
    // The frames the machine sent since the last call, read.
    std::vector<AdxMessage> sent()
    {
        settle();
        std::vector<AdxMessage> messages;
        for (const std::string& frame : port->takeSentMessages()) {
            std::optional<AdxMessage> message = pclink::decodeAdxFrame(frame);
            EXPECT_TRUE(message.has_value()) << "a frame that does not decode";
            // An undecodable frame fails the test but keeps its place in the list, so the count
            // and the positions of the other frames stay right.
            messages.push_back(message.value_or(AdxMessage{"<bad frame>", {}, frame}));
        }
        return messages;
    }
    std::vector<std::string> sentNames()
    {
        std::vector<std::string> names;
        for (const AdxMessage& message : sent()) {
            names.push_back(message.name);
        }
        return names;
    }
    // The first notification after the start, acknowledged.
    void acknowledgeStart()
    {
        // The service sends this notification unasked and then waits for its acknowledgement. A
        // test that starts with requests has to call this first, or its request would be taken in
        // place of the acknowledgement and go unanswered.
        std::vector<AdxMessage> first = sent();
        ASSERT_EQ(first.size(), 1u);
        EXPECT_EQ(first[0].name, "MachineState");
        EXPECT_EQ(first[0].value("State"), "Started");
        send(pclink::adxAcknowledgement());
        ASSERT_EQ(state(), "AcceptCommand");
    }

    FwManualTickTimerFactory ticks;
    // Borrowed pointers, filled in by SetUp() and not deleted by the fixture.
    spdtest::LoggingLink* link = nullptr;
    ADX::CDataExchangeMGR* adx = nullptr;
    ADX::CService* service = nullptr;
    SPDS::CInProcessPort* port = nullptr;
};

TEST_F(AdxServiceSystem, TheMachineStateComesFirstThenEveryRequestIsAnsweredAndBadFramesAreIgnored)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    acknowledgeStart();

    request("TestSync");
    EXPECT_EQ(sentNames(), std::vector<std::string>{"SyncReply"}) << "a synchronous command needs no done";
    request("TestSyncWithDone");
    EXPECT_EQ(sentNames(), std::vector<std::string>{"SyncReply"}) << "one reply, also when it calls done";
    // A notification source's event with nothing to send: no reply is sent again.
    service->onParameterChanged(adxLongParameter(12, 9));
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(state(), "AcceptCommand");

    // Four kinds of frame that deserve no reply: bytes without a signature, an unknown command, a
    // lower-case "status", and a well-formed acknowledgement that nobody waits for.
    send("garbage without a signature");
    request("Nope");
    request("status");
    send(adxFrame(adxMessage("Status", {{"Result", "true"}})));
    EXPECT_TRUE(sent().empty()) << "no reply to what is not a request";
    // The four frames are read one after the other, each after the service has handled the one
    // before: settled until the last one's trace shows.
    std::string traces;
    EXPECT_TRUE(kvdtest::waitUntil([&] {
        settle();
        // take() empties the capture, so the pieces are added up over the polls. The "Nope" line
        // belongs to an earlier frame than the awaited one and would otherwise be lost.
        traces += capture.take();
        return traces.find("Unexpected ACK message received.") != std::string::npos;
    })) << traces;
    EXPECT_NE(traces.find("Invalid command received: Nope"), std::string::npos) << traces;
    request("TestSync");
    EXPECT_EQ(sentNames(), std::vector<std::string>{"SyncReply"});
}

TEST_F(AdxServiceSystem, ChangesDuringACommandFollowItsReplyMachineStateFirstParametersInOneRecord)
{
    acknowledgeStart();
    request("TestAsync");
    ASSERT_EQ(state(), "ProcessCommand");
    // Parameter 77 changes twice, to 1 and then to 3, with 195 in between. The record sent later
    // must hold 77 once, with the 3.
    service->onChangeParameter(adxLongParameter(77, 1));
    service->onChangeParameter(adxLongParameter(195, 2));
    service->onChangeParameter(adxLongParameter(77, 3));
    service->onParameterChanged(adxLongParameter(12, 9)); // not waiting: nothing
    // Reported last of all, yet it is the first notification to go out.
    service->machineStateChanged(0);
    EXPECT_TRUE(sent().empty()) << "nothing while the command runs";

    // Ending the command releases two frames at once: its own reply and the first waiting
    // notification. The parameter record is not among them, as it needs the acknowledgement of the
    // machine state first.
    g_adxLastTestCommand.load()->done(0);
    std::vector<AdxMessage> frames = sent();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].name, "Status");
    EXPECT_EQ(frames[0].value("Result"), "true");
    EXPECT_EQ(frames[1].name, "MachineState") << "the machine state goes before the parameters";

    send(pclink::adxAcknowledgement());
    frames = sent();
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_EQ(frames[0].name, "ParameterData");
    std::vector<std::string> parameters = frames[0].values("Parameter");
    ASSERT_EQ(parameters.size(), 2u) << "all changes in one record, one entry per id";
    std::vector<std::pair<std::uint32_t, std::string>> seen;
    for (const std::string& nested : parameters) {
        std::optional<pclink::AdxItems> items = pclink::decodeAdxItems(nested);
        ASSERT_TRUE(items.has_value());
        // A nested parameter is a bare list of items. Wrapping it in a message gives access to
        // number() and value(); the name "Parameter" is only a label here.
        AdxMessage entry{"Parameter", *items, {}};
        seen.emplace_back(entry.number("Id").value_or(0), entry.value("Value").value_or("?"));
    }
    // The blank after each number belongs to the value's text, since long values are written as
    // "%li ".
    EXPECT_EQ(seen, (std::vector<std::pair<std::uint32_t, std::string>>{{77, "3 "}, {195, "2 "}}));

    send(pclink::adxAcknowledgement());
    ASSERT_EQ(state(), "AcceptCommand");
    request("TestSync");
    EXPECT_EQ(sentNames(), std::vector<std::string>{"SyncReply"}) << "the next request is not answered one behind";
}

TEST_F(AdxServiceSystem, ACommandWithoutAnEndIsAbandonedAfterTenSecondsAndItsLateAnswerChangesNothing)
{
    acknowledgeStart();
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    request("TestDevice");
    ASSERT_EQ(state(), "ProcessCommand");
    AdxTestCommand* command = g_adxLastTestCommand.load();
    // 999 ticks, one short of the limit; the next 10 ms complete the ten seconds. The two steps
    // pin the time-out from both sides.
    tickMs(9990);
    EXPECT_EQ(state(), "ProcessCommand");
    tickMs(10);
    EXPECT_EQ(state(), "AcceptCommand");
    EXPECT_TRUE(sent().empty()) << "no reply to an abandoned command";
    EXPECT_NE(capture.text().find("Command execution time-out: <TestDevice>"), std::string::npos) << capture.text();
    EXPECT_NE(capture.text().find("Command time-out - recovering."), std::string::npos) << capture.text();

    // The device answers late: the command is still there, finds itself let go of, and goes.
    {
        // The guard has to be in place before done() is called, because the service has already
        // let go of the command. The pointer must not be used after this block.
        ADX::CCmdBase::CAnswer answer(*command);
        EXPECT_TRUE(answer.isDetached());
        command->done(0);
    }
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(state(), "AcceptCommand");
    request("TestSync");
    EXPECT_EQ(sentNames(), std::vector<std::string>{"SyncReply"});
}

TEST_F(AdxServiceSystem, ARefusedOrUnansweredNotificationIsNotSentAgainAndTheServiceComesBack)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    // acknowledgeStart() is not used here because this test refuses the first notification. A
    // refusal leads straight back to AcceptCommand, without any time passing and without the
    // Offline state.
    ASSERT_EQ(sentNames(), std::vector<std::string>{"MachineState"});
    send(pclink::adxAcknowledgement(false));
    EXPECT_EQ(state(), "AcceptCommand");
    EXPECT_NE(capture.take().find("NAK received. Notification command failed."), std::string::npos);
    EXPECT_TRUE(sent().empty());

    service->machineStateChanged(0);
    EXPECT_EQ(sentNames(), std::vector<std::string>{"MachineState"});
    // 990 ms leave the service waiting and 10 more reach the limit of 1000 ms. Unlike a refusal,
    // silence takes it to Offline, which lasts 2000 ms.
    tickMs(990);
    EXPECT_EQ(state(), "SendNotification");
    tickMs(10);
    EXPECT_EQ(state(), "Offline");
    EXPECT_NE(capture.take().find("Timeout receiving ACK."), std::string::npos);
    // The request arrives while the service is offline. It is kept and answered once the service
    // is back, so the single SyncReply below also shows that the unacknowledged notification was
    // dropped.
    request("TestSync");
    EXPECT_TRUE(sent().empty()) << "offline";
    tickMs(2000);
    EXPECT_EQ(sentNames(), std::vector<std::string>{"SyncReply"})
        << "the request that came meanwhile, not the notification";
    EXPECT_EQ(state(), "AcceptCommand");

    // A request in place of the acknowledgement is not executed.
    service->machineStateChanged(0);
    EXPECT_EQ(sentNames(), std::vector<std::string>{"MachineState"});
    // No time is ticked here: the wrong message alone ends the wait and sends the service to
    // Offline.
    request("TestSync");
    EXPECT_EQ(state(), "Offline");
    EXPECT_TRUE(sent().empty());
    EXPECT_NE(capture.take().find("Error receiving acknowledge: TestSync received instead of acknowledge."),
              std::string::npos);
    tickMs(2000);
    EXPECT_EQ(state(), "AcceptCommand");
}

TEST_F(AdxServiceSystem, WarningsThatThePcRepeatsAreSaidWhenTheyBeginAndWhenTheyEndWithTheirCount)
{
    acknowledgeStart();
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    // Counts every place where the text occurs, so the opening warning is also found inside its
    // "(ended: ...)" line.
    const auto lineCount = [](const std::string& text, const std::string& line) {
        std::size_t count = 0;
        for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++count;
        return count;
    };

    // Unknown commands in a loop, then one the service knows.
    for (int i = 0; i < 20; ++i) {
        request("Nope");
        // Waiting for the state after each request makes the service handle all 20 one by one, so
        // the count in the closing line is exact.
        ASSERT_EQ(state(), "AcceptCommand");
    }
    request("TestSync");
    EXPECT_EQ(sentNames(), std::vector<std::string>{"SyncReply"});
    std::string text = capture.take();
    // Two places for 20 bad commands: the warning at the first one and the closing line, which
    // repeats its text. The TestSync request is what closes the episode.
    EXPECT_EQ(lineCount(text, "Invalid command received and ignored."), 2u) << text;
    EXPECT_EQ(lineCount(text, "Invalid command received and ignored. (ended: 20 times)"), 1u) << text;

    // Notifications the PC never acknowledges, then one it does.
    for (int i = 0; i < 5; ++i) {
        // The state alternates 0, 1, 0, 1, 0, and the 1 after the loop goes on with that, so each
        // report differs from the one before. Every pass spends 1000 ms on the missing
        // acknowledgement and 2000 ms offline.
        service->machineStateChanged(i % 2);
        ASSERT_EQ(sentNames(), std::vector<std::string>{"MachineState"});
        tickMs(1000);
        ASSERT_EQ(state(), "Offline");
        tickMs(2000);
        ASSERT_EQ(state(), "AcceptCommand");
    }
    text = capture.take();
    // One place only: five time-outs have passed, but the episode is still open and has no closing
    // line yet. The recoveries in between do not close it; the acknowledgement below does.
    EXPECT_EQ(lineCount(text, "Timeout receiving ACK."), 1u) << text;
    service->machineStateChanged(1);
    ASSERT_EQ(sentNames(), std::vector<std::string>{"MachineState"});
    send(pclink::adxAcknowledgement());
    EXPECT_EQ(state(), "AcceptCommand");
    text = capture.take();
    EXPECT_EQ(lineCount(text, "Timeout receiving ACK. (ended: 5 times)"), 1u) << text;

    // A new episode is said anew.
    request("Nope");
    EXPECT_EQ(state(), "AcceptCommand");
    text = capture.take();
    EXPECT_EQ(lineCount(text, "Invalid command received and ignored."), 1u) << text;
}

TEST_F(AdxServiceSystem, FailedCommandsSendTheirFailureReplyAndTheServiceRecovers)
{
    acknowledgeStart();
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    // The state changes checked further down are traced at info level, so the level is raised for
    // this test and reset after the check.
    ADX::g_trace.setLevel(TCSI::kTraceInfo);

    request("TestAsync");
    ASSERT_EQ(state(), "ProcessCommand");
    // The code given to done() comes back as the reply's Message, here 5, and any code other than
    // 0 makes Result false.
    g_adxLastTestCommand.load()->done(5);
    std::vector<AdxMessage> frames = sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].value("Result"), "false");
    EXPECT_EQ(frames[0].number("Message"), 5u);

    request("TestFailAtOnce");
    frames = sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].value("Result"), "false");
    EXPECT_EQ(frames[0].number("Message"), 0u);

    // The failure is reported twice, by done(7) and by the false that execute() returns. The reply
    // must go out once and carry the 7.
    request("TestFailAtOnceWithDone");
    frames = sent();
    ASSERT_EQ(frames.size(), 1u) << "one failure reply, not two";
    EXPECT_EQ(frames[0].number("Message"), 7u);

    // Drops the traces of the three failed commands, whose recoveries could otherwise supply the
    // expected lines.
    capture.take();
    request("Nope");
    EXPECT_EQ(state(), "AcceptCommand");
    std::vector<std::string> lines = capture.lines();
    const std::vector<std::string> expected = {"Invalid command received and ignored.", "Enter state <Running>",
                                               "Default Transition to <Online>",
                                               "Default Transition to <AcceptCommand>", "Enter state <AcceptCommand>"};
    // The expected texts must appear in this order, but other lines may lie between them. next
    // moves on by at most one per line and reaches 5 only when all were found.
    std::size_t next = 0;
    for (const std::string& line : lines) {
        if (next < expected.size() && line.find(expected[next]) != std::string::npos) {
            ++next;
        }
    }
    EXPECT_EQ(next, expected.size()) << capture.text();
    ADX::g_trace.resetLevel();

    request("TestSync");
    EXPECT_EQ(sentNames(), std::vector<std::string>{"SyncReply"});
}

// Real threads: parameter changes come from several threads at once while the PC acknowledges
// every notification; the last value of each parameter reaches the PC.
TEST_F(AdxServiceSystem, ChangesFromSeveralThreadsAllReachThePcWithTheLastValueLast)
{
    constexpr std::size_t kThreads = 3;
    constexpr int kChanges = 200;
    // Parameters of the dictionary's long type, whose values the PC reads as "%li ".
    std::vector<std::uint16_t> ids;
    // Takes the first three ids below 1000 whose type is long. They are looked up and not written
    // down, so the test does not depend on particular ids in the dictionary.
    for (std::uint16_t id = 1; ids.size() < kThreads && id < 1000; ++id) {
        if (PARI::CParamInfo::getType(static_cast<std::int16_t>(id)) == PARI::CVariant::eLong) {
            ids.push_back(id);
        }
    }
    ASSERT_EQ(ids.size(), kThreads);
    std::vector<std::thread> sources;
    for (std::uint16_t id : ids) {
        // id is captured by value because the loop variable is gone before the thread ends.
        sources.emplace_back([this, id] {
            for (int i = 1; i <= kChanges; ++i) {
                service->onChangeParameter(adxLongParameter(id, i));
            }
        });
    }
    std::map<std::uint32_t, std::string> last;
    pclink::AdxNotificationAcknowledger pc;
    // Runs on each poll and plays the PC: it acknowledges what was sent, without which the next
    // notification would not come, then notes the values. A later value overwrites an earlier one
    // of the same id. Values in between may be merged away, so only the final "200 " of each
    // parameter is required.
    const auto finished = [&] {
        for (const std::string& ack : pc.take(port->takeSentMessages())) {
            send(ack);
        }
        for (const AdxMessage& notification : pc.notifications()) {
            for (const std::string& nested : notification.values("Parameter")) {
                AdxMessage entry{"Parameter", pclink::decodeAdxItems(nested).value_or(pclink::AdxItems{}), {}};
                last[entry.number("Id").value_or(0)] = entry.value("Value").value_or("?");
            }
        }
        pc.clear();
        // The size is checked first because all_of is true for an empty map.
        return last.size() == kThreads && std::all_of(last.begin(), last.end(), [](const auto& entry) {
                   return entry.second == std::to_string(kChanges) + " ";
               });
    };
    // Polled while the sources are still running, so that changes and acknowledgements overlap.
    // EXPECT and not ASSERT: leaving here would destroy threads that are not joined, which ends
    // the whole program.
    EXPECT_TRUE(kvdtest::waitUntil(finished));
    for (std::thread& source : sources) {
        source.join();
    }
    // No request was sent, so whatever came from the machine must have been a notification.
    EXPECT_TRUE(pc.replies().empty());
}

} // namespace
