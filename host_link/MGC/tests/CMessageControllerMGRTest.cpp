// The message gateway in the running system, on real threads: the gateway's thread runs both
// halves, the test plays the PC through the in-process ports 5 and 6 and owns message receivers
// and senders on a thread of its own. Messages sent by the PC reach their channel's receivers and
// are answered with serial number and class name (or -1 and no name for anything that builds no
// message); registered classes are forwarded once per message; bad input never ends the process;
// the ports go back to the link at termination, and a system without a link ends as well.
#include "host_link/MGC/CMessageControllerMGR.h"

#include "framework/MMU/CUntypedMemPool.h"
#include "framework/SYM/tests/BootedSystem.h"
#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwThread.h"
#include "framework/testsupport/TraceCapture.h"
#include "host_link/MGC/CMessageReceiver.h"
#include "host_link/MGC/CMessageSender.h"
#include "host_link/MGC/MgcEvents.h"
#include "host_link/MGC/MgcText.h"
#include "host_link/SPDS/testsupport/CInProcessPort.h"
#include "host_link/SPDS/testsupport/CInProcessProtokollMGR.h"
#include "host_link/SPDS/testsupport/LoggingLink.h"
#include "host_link/testsupport/PcLinkCodec.h"
#include "framework/THM/CThreadMGR.h"
#include "framework/THMI/IThreadOwner.h"
#include "messaging/MSGI/CMsgValue.h"
#include "messaging/MSGI/CMsgXXXYYY.h"
#include "messaging/MSGI/CMyTimerFactory.h"
#include "messaging/TCS/CConsoleTraceController.h"
#include "messaging/TCSI/ITraceController.h"
#include "platform/testsupport/WaitUntil.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

using MSGI::CMsgValue;
using kvdtest::waitUntil;

// A receiver of CMsgValue that notes each message: serial number, name, value and whether it ran
// on its own thread.
class ValueReceiver : public CMsgValue::CMsgValueReceiver {
public:
    struct Seen {
        std::uint32_t serial;
        std::string name;
        double value;
        bool onOwnThread;
    };

    void onMsgValue(CMsgValue* message) override
    {
        const bool own = FwOsServiceFactory::instance().getCurrentThreadId() == getThread()->getOsThreadId();
        std::lock_guard lock(m_mutex);
        m_seen.push_back({message->getSerialNumber(), message->getValueName(), message->getValue(), own});
    }
    std::vector<Seen> seen() const
    {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Seen> m_seen;
};

// One protocol message holding the text as a string of the link, as the PC sends it.
std::string requestOf(const std::string& text)
{
    return pclink::encodeString(text);
}

// The text of a message that the gateway sent.
std::string textOf(const std::string& message)
{
    std::optional<std::string> text = pclink::decodeString(message);
    EXPECT_TRUE(text.has_value()) << "one string per message";
    return text.value_or(std::string());
}

std::string valueRequest(const std::string& name, const std::string& value)
{
    return "<Message TYPE=\"CMsgValue\">\r\n  <Name>\"" + name + "\"</Name>\r\n  <Value>" + value +
           " </Value>\r\n</Message>\r\n";
}

std::string registerRequest(int registered, const std::string& className)
{
    return "<Register> " + std::to_string(registered) + " </Register>\r\n<MessageName> \"" + className +
           "\" </MessageName>\r\n";
}

struct Reply {
    std::int32_t id;
    std::string name;
};

// The booted system with the in-process link (unless a test goes without) and the gateway; the
// test's receivers and senders run on the fixture's own thread.
class GatewaySystem : public symtest::BootedSystem {
protected:
    void SetUp() override
    {
        CMsgValue::registerClass();
        // The message timers tick as in the machine: the gateway looks again at its waiting
        // requests on them.
        MSGI::CMyTimerFactory::install();
        boot([this] {
            if (withLink) {
                link = spdtest::installLoggingLink(log);
            }
            if (withDownstream) {
                THM::CThreadMGR::instance()->registerThreadOwner(&downstream);
            }
            gateway = new MGC::CMessageControllerMGR;
            gateway->registerAtThreadManager();
            MGC::CMessageControllerMGR::setInstance(gateway);
        });
        if (!withLink || HasFatalFailure()) {
            return;
        }
        senderPort = link->findPort(MGC::CMessageSender::kPortType);
        receiverPort = link->findPort(MGC::CMessageReceiver::kPortType);
        ASSERT_NE(senderPort, nullptr);
        ASSERT_NE(receiverPort, nullptr);
    }
    void TearDown() override
    {
        if (receiver != nullptr) {
            EXPECT_TRUE(runOn(ownThread(), [&] { receiver.reset(); }));
        }
        if (withDownstream) {
            EXPECT_TRUE(runOn(downstream.getThread(), [&] { relayed.reset(); }));
            EXPECT_TRUE(runOn(ownThread(), [&] { relay.reset(); }));
            THM::CThreadMGR::instance()->unregisterThreadOwner(&downstream);
        }
        shutDown();
    }

    FwThread* gatewayThread() { return gateway->getThread(); }
    // Waits until the gateway's thread has handled everything queued for it so far.
    void drainGateway()
    {
        ASSERT_TRUE(runOn(gatewayThread(), [] {}));
    }
    // A receiver of CMsgValue on the test's thread.
    void makeReceiver()
    {
        ASSERT_TRUE(runOn(ownThread(), [&] { receiver = std::make_unique<ValueReceiver>(); }));
    }
    // Sends a CMsgValue from the test's thread; its serial number.
    std::uint32_t sendValue(const std::string& name, double value)
    {
        std::uint32_t serial = 0;
        EXPECT_TRUE(runOn(ownThread(), [&] { serial = CMsgValue::CMsgValueSender().send(name, value); }));
        return serial;
    }

    // The replies on port 6 once there are count of them.
    std::vector<Reply> takeReplies(std::size_t count)
    {
        std::vector<std::string> sent;
        EXPECT_TRUE(waitUntil([&] {
            for (std::string& message : senderPort->takeSentMessages()) sent.push_back(std::move(message));
            return sent.size() >= count;
        }));
        drainGateway();
        for (std::string& message : senderPort->takeSentMessages()) sent.push_back(std::move(message));
        EXPECT_EQ(sent.size(), count);
        std::vector<Reply> replies;
        for (const std::string& message : sent) {
            MGC::CMessageSender::CSender reply(nullptr);
            EXPECT_TRUE(MGC::readAttributes(reply, textOf(message), "test"));
            replies.push_back({reply.getMessageId(), reply.getMessageName()});
        }
        return replies;
    }
    // The texts forwarded on port 5 so far, once everything queued for the gateway is handled.
    std::vector<std::string> forwarded()
    {
        drainGateway();
        std::vector<std::string> texts;
        for (const std::string& message : receiverPort->takeSentMessages()) texts.push_back(textOf(message));
        return texts;
    }
    // Registers (1) or unregisters (0) the class at the gateway and waits until it is done.
    void requestRegistration(int registered, const std::string& className)
    {
        receiverPort->pushReceived(requestOf(registerRequest(registered, className)));
        drainGateway();
    }
    // Whether the receiver half has a forwarder for the class and whether it is on the channel.
    std::pair<bool, std::uint32_t> forwarderOf(const std::string& className)
    {
        bool exists = false;
        EXPECT_TRUE(
            runOn(gatewayThread(), [&] { exists = gateway->getReceiver()->findForwarder(className) != nullptr; }));
        return {exists, CMsgValue::getReceiverCount()};
    }

    // The thread of the receivers that the relay sends on to (the flood test's).
    class DownstreamOwner : public THMI::IThreadOwner {
    public:
        const char* getName() const override { return "Downstream"; }
        std::uint32_t getDefaultPriority() const override { return 25; }
    };
    // Sends a CMsgXXXYYY with the value on for each CMsgValue, as a machine part that a PC
    // request sets going sends on to others.
    class Relay : public CMsgValue::CMsgValueReceiver, public MSGI::CMsgXXXYYY::CMsgXXXYYYSender {
    public:
        void onMsgValue(CMsgValue* message) override { send(static_cast<std::int32_t>(message->getValue())); }
    };
    class RelayedReceiver : public MSGI::CMsgXXXYYY::CMsgXXXYYYReceiver {
    public:
        void onMsgXXXYYY(MSGI::CMsgXXXYYY* message) override
        {
            std::lock_guard lock(m_mutex);
            m_values.push_back(message->getArgument1());
        }
        std::vector<std::int32_t> values() const
        {
            std::lock_guard lock(m_mutex);
            return m_values;
        }

    private:
        mutable std::mutex m_mutex;
        std::vector<std::int32_t> m_values;
    };

    bool withDownstream = false;
    DownstreamOwner downstream;
    std::unique_ptr<Relay> relay;
    std::unique_ptr<RelayedReceiver> relayed;
    bool withLink = true;
    SPDS::CInProcessProtokollMGR* link = nullptr;
    MGC::CMessageControllerMGR* gateway = nullptr;
    SPDS::CInProcessPort* senderPort = nullptr;
    SPDS::CInProcessPort* receiverPort = nullptr;
    std::unique_ptr<ValueReceiver> receiver;
};

TEST_F(GatewaySystem, ThePortsCloseAtTerminationReceiverFirst)
{
    // The fixture found both ports open once the system ran.
    terminate();
    std::vector<std::string> linkCalls;
    for (const std::string& entry : log.entries()) {
        if (entry.rfind("Link.", 0) == 0) linkCalls.push_back(entry);
    }
    EXPECT_EQ(linkCalls, (std::vector<std::string>{"Link.close 5", "Link.close 6", "Link.terminate"}))
        << "the gateway gives its ports back before the link ends";
}

// The same system without the serial protocol.
class GatewayWithoutLink : public GatewaySystem {
protected:
    void SetUp() override
    {
        withLink = false;
        GatewaySystem::SetUp();
    }
};

TEST_F(GatewayWithoutLink, TheGatewayRunsAndEndsWithoutPorts)
{
    terminate();
    EXPECT_TRUE(log.contains("Master.deleted"));
}

TEST_F(GatewaySystem, AMessageSentByThePcReachesItsReceiverAndIsAnsweredWithSerialNumberAndClassName)
{
    makeReceiver();
    senderPort->pushReceived(requestOf(valueRequest("gain", "2.5")));

    const std::vector<Reply> replies = takeReplies(1);
    ASSERT_TRUE(waitUntil([&] { return receiver->seen().size() == 1; }));
    const ValueReceiver::Seen seen = receiver->seen()[0];
    EXPECT_EQ(seen.name, "gain");
    EXPECT_EQ(seen.value, 2.5);
    EXPECT_TRUE(seen.onOwnThread) << "handled on the receiver's thread, not the gateway's";
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].id, static_cast<std::int32_t>(seen.serial));
    EXPECT_EQ(replies[0].name, "CMsgValue");
    EXPECT_TRUE(forwarded().empty()) << "port 5 forwards only registered classes";
}

TEST_F(GatewaySystem, ARequestThatBuildsNoMessageIsAnsweredWithMinusOneAndNoNameAndSendsNothing)
{
    makeReceiver();
    std::string truncated;
    SERI::CBinaryBufferWriter(truncated).writeUShort(200);
    truncated += "<Message";
    struct Case {
        const char* what;
        std::string message;
    };
    const Case cases[] = {
        {"no Message element", requestOf("<Other> 1 </Other>\r\n")},
        {"empty text", requestOf("")},
        {"empty message", std::string()},
        {"class nobody registered", requestOf("<Message TYPE=\"CMsgNowhere\">\r\n</Message>\r\n")},
        {"no object", requestOf("<Message TYPE=\"NULL\"/>")},
        {"text for a number", requestOf(valueRequest("gain", "abc"))},
        {"attribute missing", requestOf("<Message TYPE=\"CMsgValue\">\r\n  <Name>\"gain\"</Name>\r\n</Message>\r\n")},
        {"no end tag", requestOf("<Message TYPE=\"CMsgValue\">\r\n  <Name>\"gain\"</Name>\r\n  <Value>1 </Value>\r\n")},
        {"not XML", requestOf("\x01\x02 garbage <<<")},
        {"string shorter than announced", truncated},
    };
    for (const Case& request : cases) {
        senderPort->pushReceived(request.message);
        const std::vector<Reply> replies = takeReplies(1);
        ASSERT_EQ(replies.size(), 1u) << request.what;
        EXPECT_EQ(replies[0].id, -1) << request.what;
        EXPECT_EQ(replies[0].name, "") << request.what;
    }
    ASSERT_TRUE(runOn(ownThread(), [] {}));
    EXPECT_TRUE(receiver->seen().empty()) << "no half-built message is sent";

    // The gateway goes on serving.
    senderPort->pushReceived(requestOf(valueRequest("after", "1")));
    const std::vector<Reply> after = takeReplies(1);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].name, "CMsgValue");
}

TEST_F(GatewaySystem, RefusedRequestsAreTracedAsErrors)
{
    TCS::CConsoleTraceController console;
    TCSI::setTraceController(&console);
    kvdtest::TraceCapture capture;
    senderPort->pushReceived(requestOf("<Other> 1 </Other>\r\n"));
    takeReplies(1);
    // A message of a known class whose attributes do not read is named in the refusal.
    senderPort->pushReceived(requestOf(valueRequest("gain", "abc")));
    takeReplies(1);
    requestRegistration(1, "CMsgNowhere");
    const std::string printed = capture.text();
    TCSI::setTraceController(nullptr);
    EXPECT_NE(printed.find("MGC/Error/In> CMessageSender: request refused"), std::string::npos) << printed;
    EXPECT_NE(printed.find("MGC/Error/In> CMessageSender: no message built, answered with MessageId -1; refused: "
                           "CMsgValue"),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("MGC/Error/In> CMessageReceiver: request refused, no message class of the name CMsgNowhere"),
              std::string::npos)
        << printed;
}

TEST_F(GatewaySystem, TwoRequestsOfOneBurstAreAnsweredInOrderOneReplyEach)
{
    makeReceiver();
    // The gateway's thread waits until all three requests are queued at the port.
    runWhileHeld(gatewayThread(), [&] {
        senderPort->pushReceived(requestOf(valueRequest("first", "1")));
        senderPort->pushReceived(requestOf(registerRequest(1, "CMsgValue")));
        senderPort->pushReceived(requestOf(valueRequest("second", "2")));
    });

    const std::vector<Reply> replies = takeReplies(3);
    ASSERT_TRUE(waitUntil([&] { return receiver->seen().size() == 2; }));
    const std::vector<ValueReceiver::Seen> seen = receiver->seen();
    EXPECT_EQ(seen[0].name, "first");
    EXPECT_EQ(seen[1].name, "second");
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_EQ(replies[0].id, static_cast<std::int32_t>(seen[0].serial));
    EXPECT_EQ(replies[1].id, -1) << "a request of port 5 on port 6 builds no message";
    EXPECT_EQ(replies[2].id, static_cast<std::int32_t>(seen[1].serial));
}

TEST_F(GatewaySystem, ARegisteredClassIsForwardedOncePerMessageUntilItIsUnregistered)
{
    makeReceiver();
    const std::uint32_t receiversBefore = CMsgValue::getReceiverCount();
    requestRegistration(1, "CMsgValue");
    requestRegistration(1, "CMsgValue");
    EXPECT_EQ(forwarderOf("CMsgValue"), std::make_pair(true, receiversBefore + 1)) << "listed once";

    const std::uint32_t serial = sendValue("gain", 2.5);
    ASSERT_TRUE(waitUntil([&] { return receiver->seen().size() == 1; })) << "the machine's receivers keep theirs";
    std::vector<std::string> texts = forwarded();
    ASSERT_EQ(texts.size(), 1u);
    const std::string& text = texts[0];
    EXPECT_EQ(text.rfind("<Message TYPE=\"CMsgValue\">", 0), 0u) << text;
    const std::string idElement = "<MessageId>" + std::to_string(serial) + " </MessageId>";
    const std::size_t at = text.rfind(idElement);
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_EQ(text.find_first_not_of("\r\n ", at + idElement.size()), std::string::npos) << "ends with it: " << text;
    EXPECT_NE(text.find("<Name>\"gain\"</Name>"), std::string::npos) << text;
    EXPECT_LT(text.find("<Name>"), text.find("</Message>")) << "the message's attributes inside Message";

    // Failures of the link change nothing.
    receiverPort->failConnection();
    senderPort->failConnection();
    const std::uint32_t second = sendValue("again", 1.0);
    texts = forwarded();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("<MessageId>" + std::to_string(second) + " </MessageId>"), std::string::npos);

    // Unregistered: the forwarder stays, off the channel.
    requestRegistration(0, "CMsgValue");
    EXPECT_EQ(forwarderOf("CMsgValue"), std::make_pair(true, receiversBefore));
    sendValue("unheard", 3.0);
    ASSERT_TRUE(waitUntil([&] { return receiver->seen().size() == 3; }));
    EXPECT_TRUE(forwarded().empty());

    // Registered again: the same forwarder comes back.
    requestRegistration(1, "CMsgValue");
    sendValue("heard", 4.0);
    EXPECT_EQ(forwarded().size(), 1u);
}

TEST_F(GatewaySystem, UnregisteringANeverRegisteredClassMakesAQuietForwarderAndUnknownClassesMakeNone)
{
    const std::uint32_t receiversBefore = CMsgValue::getReceiverCount();
    requestRegistration(0, "CMsgValue");
    EXPECT_EQ(forwarderOf("CMsgValue"), std::make_pair(true, receiversBefore));
    sendValue("unheard", 1.0);
    EXPECT_TRUE(forwarded().empty());

    requestRegistration(1, "CMsgNowhere");
    EXPECT_FALSE(forwarderOf("CMsgNowhere").first);
    // Malformed requests change nothing and are not answered.
    for (const std::string& text :
         {std::string("<Register> 1 </Register>\r\n"),
          std::string("<MessageName> \"CMsgValue\" </MessageName>\r\n<Register> 1 </Register>"),
          std::string("<Register> x </Register>\r\n<MessageName> \"CMsgValue\" </MessageName>"), std::string()}) {
        receiverPort->pushReceived(requestOf(text));
    }
    receiverPort->pushReceived(std::string());
    drainGateway();
    EXPECT_EQ(forwarderOf("CMsgValue"), std::make_pair(true, receiversBefore));
    sendValue("unheard", 2.0);
    EXPECT_TRUE(forwarded().empty());
    EXPECT_TRUE(senderPort->takeSentMessages().empty());
}

TEST_F(GatewaySystem, ABurstOfRequestsRepliesAndFailuresTakesAtMostTwoEventsOfAKind)
{
    makeReceiver();
    // While the gateway's thread is busy, the PC sends three hundred messages on port 6 and a
    // hundred registrations on port 5, the last one registering, and the link fails forty
    // messages on each port; each reply's sent report comes while the requests are answered.
    constexpr int kSends = 300;
    constexpr int kRegistrations = 100;
    runWhileHeld(gatewayThread(), [&] {
        for (int i = 0; i < kSends; ++i) senderPort->pushReceived(requestOf(valueRequest("v", std::to_string(i))));
        for (int i = 1; i <= kRegistrations; ++i) {
            receiverPort->pushReceived(requestOf(registerRequest((kRegistrations - i + 1) % 2, "CMsgValue")));
        }
        for (int i = 0; i < 40; ++i) {
            senderPort->failConnection();
            receiverPort->failConnection();
        }
    });

    const std::vector<Reply> replies = takeReplies(kSends);
    ASSERT_TRUE(waitUntil([&] { return receiver->seen().size() == static_cast<std::size_t>(kSends); }));
    const std::vector<ValueReceiver::Seen> seen = receiver->seen();
    ASSERT_EQ(replies.size(), seen.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].value, static_cast<double>(i)) << "sent in the order the PC sent them";
        EXPECT_EQ(replies[i].id, static_cast<std::int32_t>(seen[i].serial)) << "one reply each, in order";
    }
    // The last registration of the burst holds: the class is forwarded.
    const std::uint32_t serial = sendValue("after", 1.0);
    const std::vector<std::string> texts = forwarded();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("<MessageId>" + std::to_string(serial) + " </MessageId>"), std::string::npos);

    const struct {
        const char* name;
        MMU::CUntypedMemPool& pool;
    } pools[] = {
        {"port 6 received", MGC::evMGCSenderSerialProtokollReceived::getPool()},
        {"port 6 sent", MGC::evMGCSenderSerialProtokollSent::getPool()},
        {"port 6 failed", MGC::evMGCSenderSerialProtokollConnectionFailed::getPool()},
        {"port 5 received", MGC::evMGCReceiverSerialProtokollReceived::getPool()},
        {"port 5 sent", MGC::evMGCReceiverSerialProtokollSent::getPool()},
        {"port 5 failed", MGC::evMGCReceiverSerialProtokollConnectionFailed::getPool()},
    };
    for (const auto& p : pools) {
        SCOPED_TRACE(p.name);
        MMU::CUntypedMemPool::Statistics statistics;
        p.pool.getStatistics(statistics);
        EXPECT_GE(statistics.lowestFreeCount + 2, statistics.count) << "at most two events of a kind at a time";
    }
}

TEST_F(GatewaySystem, AForwardedTextTooLongForTheLinkIsDroppedAndTheNextOneGoesOut)
{
    requestRegistration(1, "CMsgValue");
    sendValue(std::string(70000, 'x'), 1.0);
    EXPECT_TRUE(forwarded().empty());
    const std::uint32_t serial = sendValue("short", 1.0);
    const std::vector<std::string> texts = forwarded();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("<MessageId>" + std::to_string(serial) + " </MessageId>"), std::string::npos);
}

// The same system with a second thread for the receivers a relay sends on to.
class GatewayFlood : public GatewaySystem {
protected:
    void SetUp() override
    {
        withDownstream = true;
        GatewaySystem::SetUp();
    }
};

TEST_F(GatewayFlood, APcThatOutrunsTheMachineWaitsAtThePortAndNoPoolOfTheMachineRunsEmpty)
{
    makeReceiver();
    ASSERT_TRUE(runOn(ownThread(), [&] { relay = std::make_unique<Relay>(); }));
    ASSERT_TRUE(runOn(downstream.getThread(), [&] { relayed = std::make_unique<RelayedReceiver>(); }));
    constexpr int kRequests = 200;

    // The receivers are busy: the PC's first message waits at them, the rest at the port.
    runWhileHeld(ownThread(), [&] {
        for (int i = 0; i < kRequests; ++i) senderPort->pushReceived(requestOf(valueRequest("v", std::to_string(i))));
        ASSERT_TRUE(waitUntil([&] { return senderPort->sentCount() >= 1; }));
        drainGateway();
        EXPECT_EQ(senderPort->sentCount(), 1u) << "one request taken while its receivers are busy";
    });

    // The parts that the requests set going are busy: the gateway stops taking requests while
    // the messages those parts send on fill their pool, long before its low mark.
    MMU::CUntypedMemPool& relayedPool = MSGI::CMsgXXXYYY::getPool();
    runWhileHeld(downstream.getThread(), [&] {
        ASSERT_TRUE(waitUntil([&] { return relayedPool.getUsedCount() >= 4; }));
        drainGateway();
        EXPECT_LE(relayedPool.getUsedCount(), 5u);
        EXPECT_LT(senderPort->sentCount(), 10u) << "the rest waits at the port";
    });

    const std::vector<Reply> replies = takeReplies(kRequests);
    ASSERT_TRUE(waitUntil([&] { return relayed->values().size() == static_cast<std::size_t>(kRequests); }));
    const std::vector<std::int32_t> values = relayed->values();
    const std::vector<ValueReceiver::Seen> seen = receiver->seen();
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(kRequests));
    for (int i = 0; i < kRequests; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[static_cast<std::size_t>(i)].value, i) << "in the order the PC sent them";
        EXPECT_EQ(values[static_cast<std::size_t>(i)], i);
        EXPECT_EQ(replies[static_cast<std::size_t>(i)].id, static_cast<std::int32_t>(seen[static_cast<std::size_t>(i)].serial));
    }
    MMU::CUntypedMemPool::Statistics statistics;
    relayedPool.getStatistics(statistics);
    EXPECT_GT(statistics.lowestFreeCount, 2u) << "the pool of the messages sent on never came to its low mark";
}

} // namespace
