// The parameter controller in the running system, on real threads: the system manager drives the
// PAC manager with the in-process link installed, the test plays the PC on port 1 and owns the
// parameter messages' senders and receivers on a thread of its own. Subscriptions send the last
// known value at once and every change, as text by the value's type; cancelled subscriptions and
// a failed link stop them; change and save requests go out as the parameter messages; broken and
// unknown commands are traced and change nothing; a burst of commands, answers and failures takes
// few events; the port goes back at termination, and a system without a link ends as well.
#include "parameters/PAC/CParameterControllerMGR.h"

#include "framework/SYM/tests/BootedSystem.h"
#include "framework/testsupport/TraceCapture.h"
#include "host_link/SPDS/testsupport/CInProcessPort.h"
#include "host_link/SPDS/testsupport/CInProcessProtokollMGR.h"
#include "host_link/SPDS/testsupport/LoggingLink.h"
#include "host_link/testsupport/PcLinkCodec.h"
#include "parameters/PAC/CParameterController.h"
#include "parameters/PAC/PacEvents.h"
#include "framework/MMU/CUntypedMemPool.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CMsgPARSaveParameterSettings.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "parameters/testsupport/ChangeRequests.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

using kvdtest::waitUntil;
using PARI::CMsgPARChangeParameter;
using PARI::CMsgPARParameterChanged;
using PARI::CMsgPARSaveParameterSettings;
using PARI::CParameter;
using PARI::CVariant;
using PARI::ParameterConstPtr;
using PARI::ParameterPtr;
using PARI::VariantPtr;
using Texts = std::vector<std::string>;

// Dictionary entries the tests use.
constexpr std::int32_t kLongId = 59;    // SEW_PATTERN_TYPE, long
constexpr std::int32_t kFloatId = 113;  // SEW_BASELINE_POSITION, float
constexpr std::int32_t kBoolId = 136;   // EBY_AUTO_THREAD_CUTTER_IS_ON, boolean
constexpr std::int32_t kStringId = 169; // SEW_DESIGN_AUTHOR, string
constexpr std::int32_t kVectorId = 379; // KVD_NEEDLE_TYPE_SIZES, vector of long

// A command message as the PC sends it: 32-bit little-endian fields.
std::string command(std::initializer_list<std::int32_t> fields)
{
    return pclink::encodeSignedValues(fields);
}

std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

ParameterConstPtr makeParameter(std::int32_t id, CVariant* value)
{
    return ParameterConstPtr(ParameterPtr(new CParameter(static_cast<std::uint16_t>(id), VariantPtr(value))));
}

// Notes the change requests of its ids and the save requests. On the test's thread.
class Requests : public partest::ChangeRequests,
                 public CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsReceiver {
public:
    void onMsgPARSaveParameterSettings(CMsgPARSaveParameterSettings*) override { ++m_saves; }
    std::vector<ParameterConstPtr> changes() const { return requests(); }
    int saves() const { return m_saves; }

private:
    std::atomic<int> m_saves{0};
};

// The booted system with the in-process link (unless a test goes without) and the PAC manager;
// the test's senders and receivers run on the fixture's own thread.
class ParameterControllerSystem : public symtest::BootedSystem {
protected:
    void SetUp() override
    {
        boot([this] {
            if (withLink) {
                link = spdtest::installLoggingLink(log);
            }
            pac = new PAC::CParameterControllerMGR;
            pac->registerAtThreadManager();
            PAC::CParameterControllerMGR::setInstance(pac);
        });
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(onTestThread([&] { requests = std::make_unique<Requests>(); }));
        if (withLink) {
            port = link->findPort(PAC::CParameterController::kPortType);
            ASSERT_NE(port, nullptr);
        }
    }
    void TearDown() override
    {
        if (requests != nullptr) {
            EXPECT_TRUE(onTestThread([&] { requests.reset(); }));
        }
        shutDown();
    }

    bool onTestThread(std::function<void()> function) { return runOn(ownThread(), std::move(function)); }
    // Waits until the controller's thread has handled everything queued for it so far.
    void drainPac()
    {
        ASSERT_TRUE(runOn(pac->getThread(), [] {}));
    }
    // Runs the function while the controller's thread is held inside an event, so that whatever
    // the function queues for the controller waits until it returns.
    void whilePacHeld(const std::function<void()>& function) { runWhileHeld(pac->getThread(), function); }

    // The PC sends the command messages, and the controller has handled them.
    void sendCommands(std::initializer_list<std::string> messages)
    {
        for (const std::string& message : messages) port->pushReceived(message);
        drainPac();
    }
    // A changed message for the parameter from the test's thread; the controller has handled it.
    void announce(const ParameterConstPtr& parameter)
    {
        ASSERT_TRUE(onTestThread([&] { CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(parameter); }));
        drainPac();
    }
    void announce(std::int32_t id, std::int32_t value) { announce(makeParameter(id, new CVariant(value))); }

    // The texts sent to the PC since the last call, once the controller has handled everything.
    Texts sentTexts()
    {
        drainPac();
        Texts texts;
        for (const std::string& message : port->takeSentMessages()) {
            std::optional<std::string> text = pclink::decodeString(message);
            EXPECT_TRUE(text.has_value()) << "one string per message";
            texts.push_back(text.value_or("?"));
        }
        return texts;
    }

    bool withLink = true;
    SPDS::CInProcessProtokollMGR* link = nullptr;
    PAC::CParameterControllerMGR* pac = nullptr;
    SPDS::CInProcessPort* port = nullptr;
    std::unique_ptr<Requests> requests;
};

TEST_F(ParameterControllerSystem, SubscriptionSendsTheLastKnownValueAtOnceAndEveryChangeAsTextByType)
{
    announce(kLongId, 1200);
    sendCommands({command({1, kLongId})});
    EXPECT_EQ(sentTexts(), (Texts{"4 59 1200"}));
    announce(kLongId, -7);
    announce(kLongId, 1200);
    EXPECT_EQ(sentTexts(), (Texts{"4 59 -7", "4 59 1200"}));

    // Nothing known yet: nothing at once, the first change then.
    sendCommands({command({1, kFloatId}), command({1, kBoolId}), command({1, kStringId})});
    EXPECT_TRUE(sentTexts().empty());
    announce(makeParameter(kFloatId, new CVariant(2.5f)));
    announce(makeParameter(kBoolId, new CVariant(true)));
    announce(makeParameter(kBoolId, new CVariant(false)));
    announce(makeParameter(kStringId, new CVariant("Anna Muster")));
    announce(makeParameter(kFloatId, new CVariant(-1.0e12f)));
    EXPECT_EQ(sentTexts(),
              (Texts{"4 113 2.500000", "4 136 1", "4 136 0", "4 169 Anna Muster", "4 113 -999999995904.000000"}))
        << "a float of any size is written whole, in a text that fits it";

    // A string longer than the old 52-character buffer arrives whole.
    const std::string longText(300, 'x');
    announce(makeParameter(kStringId, new CVariant(longText)));
    EXPECT_EQ(sentTexts(), (Texts{"4 169 " + longText}));
}

TEST_F(ParameterControllerSystem, CancelledSubscriptionsAndAFailedLinkStopTheUpdatesALostOneDoesNot)
{
    // Two subscriptions of one id are one: a single cancel ends it.
    sendCommands({command({1, kLongId}), command({1, kLongId}), command({2, kLongId})});
    announce(kLongId, 3);
    EXPECT_TRUE(sentTexts().empty());
    EXPECT_EQ(CMsgPARParameterChanged::getReceiverCount(kLongId), 0u);

    sendCommands({command({1, kLongId}), command({1, kFloatId})});
    EXPECT_EQ(sentTexts(), (Texts{"4 59 3"}));
    ASSERT_TRUE(onTestThread([&] { pac->getController()->onConnectionLost(); }));
    announce(kLongId, 4);
    EXPECT_EQ(sentTexts(), (Texts{"4 59 4"})) << "a lost connection keeps the subscriptions";

    port->failConnection();
    drainPac();
    announce(kLongId, 5);
    announce(makeParameter(kFloatId, new CVariant(1.0f)));
    EXPECT_TRUE(sentTexts().empty());
    EXPECT_EQ(CMsgPARParameterChanged::getReceiverCount(kLongId), 0u);
    EXPECT_EQ(CMsgPARParameterChanged::getReceiverCount(kFloatId), 0u);

    // Subscribing again works as before.
    sendCommands({command({1, kLongId})});
    EXPECT_EQ(sentTexts(), (Texts{"4 59 5"}));
}

TEST_F(ParameterControllerSystem, ChangeRequestGoesOutWithTheIdAndTheValueInTheDictionarysTypeAndSaveAsTheSaveMessage)
{
    ASSERT_TRUE(onTestThread([&] {
        for (std::int32_t id : {kLongId, kFloatId, kStringId}) {
            requests->registerParameter(static_cast<std::uint16_t>(id), true);
        }
    }));
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    sendCommands(
        {command({3, kLongId, 5}), command({3, kFloatId, 5}), command({3, kStringId, 5}), command({5, kLongId})});
    ASSERT_TRUE(onTestThread([] {}));
    const std::vector<ParameterConstPtr> changes = requests->changes();
    ASSERT_EQ(changes.size(), 2u) << "a value that the text parameter cannot take is not sent";
    EXPECT_EQ(changes[0]->getId(), kLongId);
    EXPECT_EQ(changes[0]->getValue(CParameter::eDefaultLayer, false)->getType(), CVariant::eLong);
    EXPECT_EQ(changes[0]->getValue(CParameter::eDefaultLayer, false)->getLong(), 5);
    EXPECT_EQ(changes[1]->getId(), kFloatId);
    EXPECT_EQ(changes[1]->getValue(CParameter::eDefaultLayer, false)->getType(), CVariant::eFloat);
    EXPECT_EQ(changes[1]->getValue(CParameter::eDefaultLayer, false)->getFloat(), 5.0f);
    EXPECT_EQ(requests->saves(), 1);
    EXPECT_TRUE(sentTexts().empty()) << "no answer to a command";
    const std::string text = trace.text();
    for (const char* line :
         {"PAC/Info/Default> Change Parameter 59 to Value 5", "PAC/Info/Default> Change Parameter 113 to Value 5",
          "PAC/Info/Default> Save Parameter 59"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
}

TEST_F(ParameterControllerSystem, UnknownBrokenAndOutOfRangeCommandsAreTracedAndChangeNothing)
{
    ASSERT_TRUE(onTestThread([&] { requests->registerParameter(0, true); }));
    announce(kLongId, 1);
    struct Case {
        const char* name;
        std::string message;
        const char* trace;
    };
    const Case cases[] = {
        {"code 4", command({4, kLongId, 1}), "PAC/Error/Default> unknown command 4"},
        {"code 0", command({0}), "PAC/Error/Default> unknown command 0"},
        {"empty", std::string(), "PAC/Error/Default> command message ends before its fields, ignored: code 0"},
        {"code cut short", std::string("\x01\x00", 2), "ends before its fields"},
        {"subscribe without id", command({1}), "ends before its fields, ignored: code 1"},
        {"change without value", command({3, kLongId}), "ends before its fields, ignored: code 3"},
        {"id above the dictionary", command({1, 616}), "PAC/Error/Default> Parameter id out of range, ignored: 616"},
        {"negative id", command({3, -1, 5}), "Parameter id out of range, ignored: -1"},
        {"id that wraps to a known one", command({1, 65536 + kLongId}), "out of range, ignored: 65595"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        sendCommands({c.message});
        EXPECT_NE(trace.text().find(c.trace), std::string::npos) << trace.text();
        EXPECT_EQ(trace.text().find("/Info/"), std::string::npos) << trace.text();
    }
    EXPECT_TRUE(sentTexts().empty());
    EXPECT_EQ(CMsgPARParameterChanged::getReceiverCount(kLongId), 0u);
    ASSERT_TRUE(onTestThread([] {}));
    EXPECT_TRUE(requests->changes().empty());

    // Bytes behind the fields are ignored. Id 0 is in the protocol's range, but no parameter has it:
    // the parameter value gate refuses its change, and a change of a text with a number too.
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    sendCommands({command({1, kLongId, 77, 88}), command({3, 0, 9}), command({3, 259, 9})});
    EXPECT_EQ(sentTexts(), (Texts{"4 59 1"}));
    ASSERT_TRUE(onTestThread([] {}));
    EXPECT_TRUE(requests->changes().empty());
    EXPECT_NE(trace.text().find("PAC/Error/Default> CParameterController: change: parameter id 0: no parameter has "
                                "this id, refused"),
              std::string::npos)
        << trace.text();
    EXPECT_NE(trace.text().find("KVD_WELCOME_TEXT (259): a value of type 2 is no value of its type, refused"),
              std::string::npos)
        << trace.text();
}

TEST_F(ParameterControllerSystem, ValuesWithoutATextFormAreTracedAndNotSent)
{
    sendCommands({command({1, kVectorId}), command({1, kStringId})});
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    announce(makeParameter(kVectorId, new CVariant(std::vector<std::int32_t>{1, 2})));
    announce(makeParameter(kStringId, new CVariant()));
    EXPECT_TRUE(sentTexts().empty());
    const std::string text = trace.text();
    EXPECT_NE(text.find("PAC/Warning/Default> Parameter 169 is Null -> not sent!"), std::string::npos) << text;
    EXPECT_EQ(occurrences(text, "PAC/Error/Default> Parameter Type is not supported!"), 2u) << text;
}

TEST_F(ParameterControllerSystem, CommandsThatArriveTogetherAreHandledInOrderByOneEvent)
{
    announce(kLongId, 10);
    announce(makeParameter(kFloatId, new CVariant(0.25f)));
    // The PC sends three commands while the controller's thread is held, so that they all wait
    // at the port when the first received event is handled.
    whilePacHeld([&] {
        port->pushReceived(command({1, kFloatId}));
        port->pushReceived(command({1, kLongId}));
        port->pushReceived(command({2, kFloatId}));
    });
    EXPECT_EQ(sentTexts(), (Texts{"4 113 0.250000", "4 59 10"}));
    announce(makeParameter(kFloatId, new CVariant(0.5f)));
    EXPECT_TRUE(sentTexts().empty());
}

TEST_F(ParameterControllerSystem, ABurstOfCommandsAnswersAndFailuresTakesAtMostTwoEventsOfAKind)
{
    announce(kLongId, 10);
    // While the controller's thread is busy, the PC subscribes three hundred times and the link
    // fails forty messages; each answer's sent report comes while the commands are handled.
    constexpr int kCommands = 300;
    whilePacHeld([&] {
        for (int i = 0; i < kCommands; ++i) port->pushReceived(command({1, kLongId}));
        for (int i = 0; i < 40; ++i) port->failConnection();
    });

    const Texts sent = sentTexts();
    EXPECT_EQ(sent.size(), static_cast<std::size_t>(kCommands));
    EXPECT_EQ(sent, Texts(kCommands, "4 59 10"));
    // The failures, after the commands, ended the subscription.
    announce(kLongId, 11);
    EXPECT_TRUE(sentTexts().empty());

    const struct {
        const char* name;
        MMU::CUntypedMemPool& pool;
    } pools[] = {
        {"received", PAC::evPACSerialProtokollReceived::getPool()},
        {"sent", PAC::evPACSerialProtokollSent::getPool()},
        {"failed", PAC::evPACSerialProtokollConnectionFailed::getPool()},
    };
    for (const auto& p : pools) {
        SCOPED_TRACE(p.name);
        MMU::CUntypedMemPool::Statistics statistics;
        p.pool.getStatistics(statistics);
        EXPECT_GE(statistics.lowestFreeCount + 2, statistics.count) << "at most two events of a kind at a time";
    }
}

TEST_F(ParameterControllerSystem, ThePortGoesBackAtTermination)
{
    terminate();
    EXPECT_TRUE(log.contains("Link.close 1"));
}

class ParameterControllerWithoutLink : public ParameterControllerSystem {
protected:
    void SetUp() override
    {
        withLink = false;
        ParameterControllerSystem::SetUp();
    }
};

TEST_F(ParameterControllerWithoutLink, RunsAndTerminatesWithoutAPort)
{
    ASSERT_TRUE(runOn(pac->getThread(), [&] { EXPECT_FALSE(pac->getController()->hasPort()); }));
    terminate();
    EXPECT_TRUE(log.contains("Master.terminate"));
}

} // namespace
