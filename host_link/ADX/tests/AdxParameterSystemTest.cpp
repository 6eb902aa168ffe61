// The data exchange's link to the machine in the running system: the PC changes parameters and
// asks to be told of their changes over port 4, the machine's parameter messages reach the PC as
// ParameterData notifications, the embroidery side's running permission becomes a
// MachineModeChange, and a design for stitching out goes onto the message bus as message 2. The
// data-exchange manager's thread runs the service and the bus client; the test plays the PC
// through the in-process port 4, the parameter owner through a receiver of the change requests,
// and the message bus through a bus of its own.
#include "framework/SYM/tests/BootedSystem.h"
#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "framework/statecharts/FwTickTimer.h"
#include "framework/testsupport/TraceCapture.h"
#include "host_link/ADX/AdxTrace.h"
#include "host_link/ADX/CADXInputStream.h"
#include "host_link/ADX/CADXMsgBusClient.h"
#include "host_link/ADX/CDataExchangeMGR.h"
#include "host_link/ADX/CService.h"
#include "host_link/SPDS/testsupport/CInProcessPort.h"
#include "host_link/SPDS/testsupport/LoggingLink.h"
#include "host_link/testsupport/PcDataExchange.h"
#include "machine/EBYI/CMsgEBYRunningIsAllowed.h"
#include "messaging/MSBI/CMsgEbyLoadStitchData.h"
#include "messaging/MSBI/tests/TestMsgBus.h"
#include "parameters/PARI/CParamValueGate.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CVariant.h"
#include "parameters/testsupport/ChangeRequests.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using pclink::AdxMessage;
using pclink::adxFrame;
using pclink::adxLong;
using pclink::adxMessage;

// The first dictionary id of the type.
std::uint16_t adxParamIdOfType(std::int32_t type)
{
    // The search starts at 1 because 0 is the failure result. The counter is wider than the 16-bit
    // id type, so counting up to kMaxId cannot wrap.
    for (std::int32_t id = 1; id <= PARI::CParameter::kMaxId; ++id) {
        if (PARI::CParamInfo::getType(static_cast<std::int16_t>(id)) == type) {
            return static_cast<std::uint16_t>(id);
        }
    }
    // ADD_FAILURE marks the test as failed but does not stop it, so the caller carries on with id
    // 0.
    ADD_FAILURE() << "no parameter of type " << type;
    return 0;
}

// The value in the text value form ("1200 ", "2.500000e+000 ", quoted strings).
std::string adxVariantText(const PARI::CVariant& value)
{
    std::string text;
    value.toString(text);
    return text;
}

// The change requests that reach the parameter owner: id and value as text ("none" for a
// request without a value).
class AdxParamChangeRequests : public partest::ChangeRequests {
public:
    explicit AdxParamChangeRequests(const std::vector<std::uint16_t>& ids) : partest::ChangeRequests(ids)
    {
        // The tests call take() directly after the PC's reply, with no wait of their own, so a
        // request has to be recorded by then.
        setSynchronous(true);
    }
    std::vector<std::string> take()
    {
        return takeLines([](const PARI::ParameterConstPtr& parameter) {
            std::string text = "none";
            // A request without a value keeps the text "none" and does not reach the getValue
            // call, whose result is dereferenced.
            if (PARI::CParameter::hasValue(parameter, PARI::CParameter::eTemporaryLayer, true)) {
                const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
                // Bools are spelled out here, while other types use the variant's own text, which
                // ends a number with a blank: a long 1200 for id 17 becomes "17=1200 ".
                text = value->isBool() ? (value->getBool() ? "true" : "false") : adxVariantText(*value);
            }
            return std::to_string(parameter->getId()) + "=" + text;
        });
    }
};

// The message bus: keeps the stitch-out messages (number 2) that were sent on it; nobody handles
// them, as in a machine without the embroidery UI.
class AdxStitchOutBus : public msbtest::TestMsgBus {
public:
    // The system deletes its managers when it ends: the next test installs its own.
    ~AdxStitchOutBus() override { SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::clearInstanceIf(this); }
    // Holds counted handles, so the reader and the node stay alive after the message itself is
    // gone. A test that checks reference counts has to drop these first.
    struct Sent {
        MMU::CRcPtr<SDDI::CDeviceCatalogReader> reader;
        MMU::CRcPtr<PCC::CCatalogNode> node;
    };
    std::vector<Sent> take()
    {
        std::lock_guard lock(m_mutex);
        // Swapping in an empty list under the lock hands each message out once; a second call
        // returns only what came in between.
        return std::exchange(m_sent, {});
    }

protected:
    void observe(const MSBI::IMsg& message) override
    {
        // The cast below is unchecked, so this comparison of the id is what makes it valid. Other
        // messages on the bus pass by unrecorded.
        if (message.getId() != MSBI::CMsgEbyLoadStitchData::kId) {
            return;
        }
        const auto& load = static_cast<const MSBI::CMsgEbyLoadStitchData&>(message);
        std::lock_guard lock(m_mutex);
        m_sent.push_back({load.getCatalogReader(), load.getCatalogNode()});
    }

private:
    // Guards m_sent: messages are sent from the data-exchange manager's thread while the test
    // thread calls take().
    std::mutex m_mutex;
    std::vector<Sent> m_sent;
};

// Refuses to read any object. The stitch-out test needs only its identity and its reference count,
// not a design.
class AdxNoDesignReader : public SDDI::CDeviceCatalogReader {
public:
    bool readObject(SERI::ISerializable&) override { return false; }
};

// Boots a system with the in-process link, a recording message bus and the data-exchange manager.
// A test pushes a frame or announces something on its own thread, lets the manager's thread
// settle, then inspects the frames sent to the PC and the requests or bus messages recorded.
class AdxParameterSystem : public symtest::BootedSystem {
protected:
    void SetUp() override
    {
        // The manual factory is installed before the boot, so timers requested from it during the
        // start already depend on ticks.tick() to advance.
        ASSERT_TRUE(FwTickTimerFactoryHook::install(&ticks));
        // The order matters: the link comes first, and the bus is the current instance before the
        // data-exchange manager is created, so a lookup of either during the manager's start finds
        // the test's one.
        boot([this] {
            link = spdtest::installLoggingLink(log);
            bus = new AdxStitchOutBus;
            bus->registerAtThreadManager();
            SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::setInstance(bus);
            adx = new ADX::CDataExchangeMGR;
            adx->registerAtThreadManager();
            SYMI::CManagerSingleton<ADXI::IDataExchangeMGR>::setInstance(adx);
        });
        // A failed ASSERT inside boot only leaves that function. Without this check SetUp would go
        // on and use pointers that are still null.
        ASSERT_FALSE(HasFatalFailure());
        port = link->findPort(ADX::CADXInputStream::kPortType);
        ASSERT_NE(port, nullptr);
        ASSERT_NE(adx->getBusClient(), nullptr);
        // The ids are looked up by type instead of being written down, so the tests hold for any
        // dictionary that has one parameter of each type.
        boolId = adxParamIdOfType(PARI::CVariant::eBool);
        longId = adxParamIdOfType(PARI::CVariant::eLong);
        floatId = adxParamIdOfType(PARI::CVariant::eFloat);
        stringId = adxParamIdOfType(PARI::CVariant::eString);
        vectorId = adxParamIdOfType(PARI::CVariant::eLongVector);
        // The request receiver and the two senders are created on the test's own message thread;
        // TearDown destroys them on the same one.
        ASSERT_TRUE(runOn(ownThread(), [this] {
            requests = std::make_unique<AdxParamChangeRequests>(
                std::vector<std::uint16_t>{boolId, longId, floatId, stringId, vectorId});
            changes = std::make_unique<PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender>();
            permissions = std::make_unique<EBYI::CMsgEBYRunningIsAllowed::CMsgEBYRunningIsAllowedSender>();
        }));
        // The machine state after the start, acknowledged.
        std::vector<AdxMessage> first = sent();
        ASSERT_EQ(first.size(), 1u);
        ASSERT_EQ(first[0].name, "MachineState");
        // With this acknowledgement a test body starts with no unanswered notification, and sent()
        // has already emptied the list of frames, so later counts begin at zero.
        port->pushReceived(pclink::adxAcknowledgement());
        settle();
    }
    void TearDown() override
    {
        // These have to go while their thread still runs, hence before shutDown().
        EXPECT_TRUE(runOn(ownThread(), [this] {
            requests.reset();
            changes.reset();
            permissions.reset();
        }));
        std::atomic<bool> stopping{false};
        // shutDown() blocks this thread, and the manual timers advance only when somebody ticks
        // them, so a second thread ticks about once a millisecond meanwhile. It uses the local
        // flag by reference and must therefore be joined before this function returns.
        std::thread ticker([&] {
            while (!stopping.load()) {
                ticks.tick();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        shutDown();
        stopping.store(true);
        ticker.join();
    }

    void settle()
    {
        // Each empty job comes back once the manager's thread has run it, and the repetition gives
        // follow-up events queued by earlier work their turn. The count is fixed: work that passes
        // through more than eight such rounds would not be waited for.
        for (int i = 0; i < 8; ++i) {
            ASSERT_TRUE(runOn(adx->getThread(), [] {}));
        }
    }
    std::vector<AdxMessage> sent()
    {
        // Settling first lets replies still in progress reach the port. Taking the frames also
        // removes them, so a frame shows up in one call of sent() only.
        settle();
        std::vector<AdxMessage> messages;
        for (const std::string& frame : port->takeSentMessages()) {
            std::optional<AdxMessage> message = pclink::decodeAdxFrame(frame);
            EXPECT_TRUE(message.has_value());
            // A frame that does not decode still takes its place in the list, with its raw bytes
            // as the third member, so counts stay right and the failure can be seen.
            messages.push_back(message.value_or(AdxMessage{"<bad frame>", {}, frame}));
        }
        return messages;
    }
    // Sends the request and answers the one reply it gets: "Result/Message".
    std::string ask(const std::string& name, const pclink::AdxItems& items)
    {
        port->pushReceived(adxFrame(adxMessage(name, items)));
        const std::vector<AdxMessage> replies = sent();
        // Everything sent since the last call counts here, so ask() needs all earlier
        // notifications to be fetched already. A ParameterData frame left over would make two
        // frames and fail the request.
        if (replies.size() != 1 || replies[0].name != "Status") {
            ADD_FAILURE() << name << ": " << replies.size() << " frames, first "
                          << (replies.empty() ? std::string("none") : replies[0].name);
            return "?";
        }
        // A missing field becomes "?" or 99 instead of a plausible value. A reply without
        // "Message", for example, reads "true/99" and matches no expectation.
        return replies[0].value("Result").value_or("?") + "/" +
               std::to_string(replies[0].number("Message").value_or(99));
    }
    std::string notify(std::uint32_t id, const char* action = "notify")
    {
        return ask("ParameterRequest", {{"ParameterId", adxLong(id)}, {"Action", action}});
    }
    // The owner of the parameter announces a new value (a long), or a parameter without any.
    void announce(std::uint16_t id, std::optional<std::int32_t> value)
    {
        // The job may use the arguments by reference because runOn returns only after it ran. The
        // value is a long whatever the type of the id, which is enough to test the filtering by
        // id.
        ASSERT_TRUE(runOn(ownThread(), [&] {
            PARI::VariantPtr variant;
            if (value) {
                variant = PARI::VariantPtr(new PARI::CVariant(*value));
            }
            changes->send(PARI::ParameterConstPtr(new PARI::CParameter(id, variant)));
        }));
        settle();
    }
    // The ParameterData notifications since the last call, acknowledged: "id=value" each.
    std::vector<std::string> parameterNotifications()
    {
        std::vector<std::string> seen;
        // Frames that go out only after these acknowledgements are not part of this result. The
        // closing settle() gives them time to reach the port, where the next sent() finds them.
        for (const AdxMessage& message : sent()) {
            EXPECT_EQ(message.name, "ParameterData");
            for (const std::string& nested : message.values("Parameter")) {
                // The value of a "Parameter" item is itself a list of items, so it is decoded a
                // second time to get at "Id" and "Value".
                AdxMessage entry{"Parameter", pclink::decodeAdxItems(nested).value_or(pclink::AdxItems{}), {}};
                seen.push_back(std::to_string(entry.number("Id").value_or(0)) + "=" +
                               entry.value("Value").value_or("?"));
            }
            port->pushReceived(pclink::adxAcknowledgement());
        }
        settle();
        return seen;
    }

    FwManualTickTimerFactory ticks;
    // These pointers are borrowed. The system deletes its managers as it ends, so they must not be
    // used after shutDown().
    spdtest::LoggingLink* link = nullptr;
    AdxStitchOutBus* bus = nullptr;
    ADX::CDataExchangeMGR* adx = nullptr;
    SPDS::CInProcessPort* port = nullptr;
    std::uint16_t boolId = 0;
    std::uint16_t longId = 0;
    std::uint16_t floatId = 0;
    std::uint16_t stringId = 0;
    std::uint16_t vectorId = 0;
    std::unique_ptr<AdxParamChangeRequests> requests;
    std::unique_ptr<PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender> changes;
    std::unique_ptr<EBYI::CMsgEBYRunningIsAllowed::CMsgEBYRunningIsAllowedSender> permissions;
};

TEST_F(AdxParameterSystem, ChangeParameterSendsTheTextAsTheParameterTypeAndRepliesOnceHandedOn)
{
    // An empty "expected" means that the owner must get no request at all, which is different from
    // a request without a value.
    struct Case {
        std::uint32_t id;
        std::string value;
        std::string expected; // the request the owner gets, none for no request
        const char* reply;
    };
    const std::string longText = std::to_string(longId);
    // A number is read up to the first character that does not fit, so "12abc" gives 12. For a
    // bool only the exact text "true" is true, and other texts give false without a refusal.
    // 4294967296 is 2 to the power of 32, one past any 32-bit value. With 0x00010000 added, the
    // low half alone would still be a valid id, so cutting the id to 16 bits would change the
    // wrong parameter.
    const Case cases[] = {
        {longId, "1200", longText + "=1200 ", "true/0"},
        {longId, "12abc", longText + "=12 ", "true/0"},
        {longId, "-35", longText + "=-35 ", "true/0"},
        {boolId, "true", std::to_string(boolId) + "=true", "true/0"},
        {boolId, "TRUE", std::to_string(boolId) + "=false", "true/0"},
        {boolId, "1", std::to_string(boolId) + "=false", "true/0"},
        {floatId, "2.5mm", std::to_string(floatId) + "=2.500000e+000 ", "true/0"},
        {stringId, "Kvd 7", std::to_string(stringId) + "=\"Kvd 7\"", "true/0"},
        // What the parameter value gate refuses: no number for a number, types without a text form,
        // ids of no parameter (the high half of the 4-byte id included), values out of a long's or a
        // float's range and those that are not finite, a text beyond its bound. Nothing is sent,
        // and the reply is code 4.
        {longId, "abc", "", "false/4"},
        {longId, "", "", "false/4"},
        {vectorId, "1", "", "false/4"},
        {0, "1", "", "false/4"},
        {616, "1", "", "false/4"},
        {0xFFFF, "1", "", "false/4"},
        {0x00010000u | longId, "7", "", "false/4"},
        {0xFFFFFFFFu, "1", "", "false/4"},
        {longId, "4294967296", "", "false/4"},
        {floatId, "1e300", "", "false/4"},
        {floatId, "nan", "", "false/4"},
        {floatId, "-inf", "", "false/4"},
        {stringId, std::string(PARI::CParamValueGate::kMaxTextBytes + 1, 'x'), "", "false/4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ask("ChangeParameter", {{"Id", adxLong(c.id)}, {"Value", c.value}}), c.reply)
            << c.id << " " << c.value.substr(0, 20);
        // Emptying the list in each round ties a stray request to the case that caused it.
        // Comparing whole lists catches a doubled request as well as a missing one.
        const std::vector<std::string> seen = requests->take();
        EXPECT_EQ(seen, c.expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.expected})
            << c.id << " " << c.value.substr(0, 20);
    }
    // A text at the bound passes.
    EXPECT_EQ(ask("ChangeParameter",
                  {{"Id", adxLong(stringId)}, {"Value", std::string(PARI::CParamValueGate::kMaxTextBytes, 'x')}}),
              "true/0");
    EXPECT_EQ(requests->take().size(), 1u);
}

TEST_F(AdxParameterSystem, ChangeParameterWithAShortIdFailsWithoutReadingFurtherAndUnknownTagsAreSkipped)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    // The length is given explicitly because the bytes contain a zero, at which a plain literal
    // would end. An id of the wrong size is answered with code 5, while a missing or unusable id
    // gets code 4.
    EXPECT_EQ(ask("ChangeParameter", {{"Id", std::string("\x2A\x00", 2)}, {"Value", "1200"}}), "false/5");
    EXPECT_TRUE(requests->take().empty());

    EXPECT_EQ(ask("ChangeParameter", {{"Colour", "red"}}), "false/4") << "an unknown tag only: no parameter id";
    EXPECT_TRUE(requests->take().empty());
    EXPECT_NE(capture.text().find("Invalid ID-tag in ChangeParameter message: Colour"), std::string::npos)
        << capture.text();

    // "Value" comes before "Id" here, so the command can convert the text only after it has read
    // all items: the type to convert to depends on the id.
    EXPECT_EQ(ask("ChangeParameter", {{"Value", "9"}, {"Other", "x"}, {"Id", adxLong(longId)}}), "true/0");
    EXPECT_EQ(requests->take(), std::vector<std::string>{std::to_string(longId) + "=9 "}) << "tags in any order";
}

TEST_F(AdxParameterSystem, ObservedParametersReachThePcUntilTheyAreRemoved)
{
    const std::string longText = std::to_string(longId);
    // Nobody has asked for this parameter yet. Without this first step a service that reports
    // every change would pass the next check too.
    announce(longId, 5);
    EXPECT_TRUE(parameterNotifications().empty()) << "not observed yet";

    EXPECT_EQ(notify(longId), "true/0");
    announce(longId, 6);
    EXPECT_EQ(parameterNotifications(), std::vector<std::string>{longText + "=6 "});
    announce(longId, std::nullopt);
    EXPECT_TRUE(parameterNotifications().empty()) << "a parameter without a value reaches nobody";
    announce(stringId, 3);
    EXPECT_TRUE(parameterNotifications().empty()) << "another id";

    EXPECT_EQ(notify(longId, "remove"), "true/0");
    announce(longId, 7);
    EXPECT_TRUE(parameterNotifications().empty()) << "removed";
    EXPECT_EQ(notify(longId, "remove"), "true/0") << "removing what is not observed changes nothing";

    // The last valid action counts.
    EXPECT_EQ(ask("ParameterRequest", {{"ParameterId", adxLong(longId)}, {"Action", "remove"}, {"Action", "notify"}}),
              "true/0");
    // "notify" was the last action, so the parameter is observed again after the removal above.
    // The reverse order below ends with it removed.
    announce(longId, 8);
    EXPECT_EQ(parameterNotifications(), std::vector<std::string>{longText + "=8 "});
    EXPECT_EQ(ask("ParameterRequest", {{"ParameterId", adxLong(longId)}, {"Action", "notify"}, {"Action", "remove"}}),
              "true/0");
    announce(longId, 9);
    EXPECT_TRUE(parameterNotifications().empty());

    // Without "ParameterId" the id is 0.
    EXPECT_EQ(ask("ParameterRequest", {{"Action", "notify"}}), "true/0");
    // A ParameterRequest accepts id 0, whereas ChangeParameter refuses it with code 4. The
    // observed state is asked from the client directly, as the reply alone would not show which id
    // was taken.
    EXPECT_TRUE(adx->getBusClient()->isObserved(0));
}

TEST_F(AdxParameterSystem, ParameterRequestsThatCannotBeCarriedOutChangeNothing)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    struct Case {
        const char* what;
        pclink::AdxItems items;
        const char* reply;
    };
    // The codes tell the causes apart: 1 for an action that is missing or misspelt, 5 for an id
    // that is not four bytes long, 4 for an id outside the parameters. Removing is held to the
    // same id range as observing.
    const Case cases[] = {
        {"capital action", {{"ParameterId", adxLong(longId)}, {"Action", "Notify"}}, "false/1"},
        {"no action", {{"ParameterId", adxLong(longId)}}, "false/1"},
        {"2-byte id before the action", {{"ParameterId", std::string("\x11\x00", 2)}, {"Action", "notify"}}, "false/5"},
        {"id of no parameter", {{"ParameterId", adxLong(640)}, {"Action", "notify"}}, "false/4"},
        {"id past the parameters",
         {{"ParameterId", adxLong(PARI::CParameter::kMaxId + 1)}, {"Action", "notify"}},
         "false/4"},
        {"huge id removed", {{"ParameterId", adxLong(0xFFFFFFFFu)}, {"Action", "remove"}}, "false/4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ask("ParameterRequest", c.items), c.reply) << c.what;
    }
    EXPECT_FALSE(adx->getBusClient()->isObserved(longId));
    // The two bytes 11 00 would be 17 if they were read as a short id, so this shows that the
    // refused request did not register that parameter.
    EXPECT_FALSE(adx->getBusClient()->isObserved(17));
    const std::string traces = capture.text();
    EXPECT_NE(traces.find("Invalid action type in ParameterRequest message: Notify"), std::string::npos) << traces;
    EXPECT_NE(traces.find("CCmdParameterRequest: parameter id out of range, refused: 640"), std::string::npos)
        << traces;

    // The replies alone would not prove it: a real change of the parameter confirms that no
    // refused request left it observed.
    announce(longId, 4);
    EXPECT_TRUE(parameterNotifications().empty());
}

TEST_F(AdxParameterSystem, TheRunningPermissionBecomesAMachineModeChange)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    // The expected traces are of the Info level, so the level is raised for this test. The trace
    // object is global, hence the reset at the end.
    ADX::g_trace.setLevel(TCSI::kTraceInfo);
    for (bool allowed : {true, false}) {
        ASSERT_TRUE(runOn(ownThread(), [&] { permissions->send(allowed); }));
        settle();
        const std::vector<AdxMessage> frames = sent();
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].name, "MachineModeChange");
        EXPECT_EQ(frames[0].value("EbyRunningAllowed"), allowed ? "true" : "false");
        // Each change is acknowledged before the next permission is sent, so both rounds start
        // from the same state.
        port->pushReceived(pclink::adxAcknowledgement());
        settle();
    }
    EXPECT_NE(capture.text().find("CADXMsgBusClient::onMsgEbyRunningAllowed: <true>"), std::string::npos)
        << capture.text();

    // A client without a host service only traces it.
    std::unique_ptr<ADX::CADXMsgBusClient> lone;
    // This client gets no callback and listens on the test's own thread. It is created and
    // destroyed there, like the senders.
    ASSERT_TRUE(runOn(ownThread(), [&] { lone = std::make_unique<ADX::CADXMsgBusClient>(ownThread()); }));
    ASSERT_TRUE(runOn(ownThread(), [&] { permissions->send(true); }));
    ASSERT_TRUE(runOn(ownThread(), [] {}));
    EXPECT_TRUE(kvdtest::waitUntil([&] {
        return capture.text().find("CADXMsgBusClient::onMsgEbyRunningAllowed: NO callback <true>") != std::string::npos;
    })) << capture.text();
    ASSERT_TRUE(runOn(ownThread(), [&] { lone.reset(); }));
    // The third permission also reached the manager's own client, which reports to the PC as
    // before. This acknowledges that frame, so nothing is left open when the system shuts down.
    port->pushReceived(pclink::adxAcknowledgement());
    settle();
    ADX::g_trace.resetLevel();
}

TEST_F(AdxParameterSystem, StitchOutPutsTheReaderAndTheEntryOnTheBusAndNobodyKeepsThem)
{
    MMU::CRcPtr<SDDI::CDeviceCatalogReader> reader(new AdxNoDesignReader);
    MMU::CRcPtr<PCC::CCatalogEntry> entry(new PCC::CCatalogEntry("DESIGN.EXP"));
    // The call runs on the manager's thread, to which the bus client belongs. runOn waits for it,
    // so the bus can be read directly afterwards.
    ASSERT_TRUE(runOn(adx->getThread(), [&] { adx->getBusClient()->stitchOut(reader, entry); }));
    std::vector<AdxStitchOutBus::Sent> messages = bus->take();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].reader.get(), reader.get());
    EXPECT_EQ(messages[0].node.get(), entry.get());
    // Each recorded message holds a handle of its own on both objects. They have to go before the
    // counts are read, so that the one left is the test's.
    messages.clear();
    // No handler took the message: the bus has let go of it, and of the two handles with it.
    EXPECT_EQ(reader->getRefCount(), 1u);
    EXPECT_EQ(entry->getRefCount(), 1u);
}

} // namespace
