// Every way a parameter value comes from outside into the running program, against each hostile kind
// of value: the data exchange's ChangeParameter (port 4), the parameter protocol's change (port 1),
// the parameter commands of a script (port 2) and a change message through the message gateway
// (port 6), each with an id the machine does not have, a value of the wrong type, NaN, a number out
// of its type's range, a text and a list longer than their bounds, where the entry can carry that
// kind at all. Each row checks the refusal the sender sees (Status false with code 4, a failed
// script, the parameter value gate's Error line) and, at the end, that the published values of the
// parameters it aimed at did not change; then a sane change still goes through. The entries that
// read stored values (settings files and backups, the EEPROM archive) are driven in persistence_tests
// (`AStoredValueTheGateRefusesIsNotTakenAndTheOthersAre`), the gate's own table in parameters_tests.
#include "app/tests/AppTestSupport.h"
#include "app/tests/PublishedValues.h"
#include "app/tests/RunningProgram.h"
#include "framework/OSSI/IOSServiceMGR.h"
#include "framework/OSSWin32/COSServiceMGR.h"
#include "host_link/testsupport/PcDataExchange.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CParamValueGate.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "platform/testsupport/WaitUntil.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/CObj2XMLENVStreamer.h"
#include "serialisation/SERI/CObj2XMLStreamer.h"
#include "serialisation/SERI/CStringBufferWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace parametergate {

using namespace std::chrono_literals;
using apptest::element;
using apptest::RunningProgram;
using pclink::AdxMessage;

constexpr std::uint8_t kDataExchangePort = 4;

// The parameters the rows aim at.
constexpr std::int32_t kSpeed = 2;         // EBY_MAX_SPEED, long, 800
constexpr std::int32_t kTension = 300;     // KVD_THREAD_TENSION, float, 0 to 1
constexpr std::int32_t kWelcome = 259;     // KVD_WELCOME_TEXT, text, "Welcome"
constexpr std::int32_t kNeedleTypes = 212; // KVD_NEEDLE_TYPES, list of texts
constexpr std::size_t kLongText = PARI::CParamValueGate::kMaxTextBytes + 904;

// The PC's side of the data exchange: requests answered in order, notifications acknowledged.
class DataExchange {
public:
    explicit DataExchange(pclink::PcLinkClient& pc) : m_pc(pc) {}

    // The reply's "Result/Message", e.g. "false/4".
    std::string ask(const std::string& name, const pclink::AdxItems& items)
    {
        if (!m_pc.send(kDataExchangePort, pclink::adxFrame(pclink::adxMessage(name, items)))) {
            return "not sent";
        }
        for (int frames = 0; frames < 50; ++frames) {
            const std::optional<std::string> frame = m_pc.receive(kDataExchangePort);
            if (!frame.has_value()) {
                return "no reply";
            }
            const std::optional<AdxMessage> message = pclink::decodeAdxFrame(*frame);
            if (!message.has_value()) {
                return "bad frame";
            }
            if (pclink::isAdxNotification(message->name)) {
                m_pc.send(kDataExchangePort, pclink::adxAcknowledgement());
                continue;
            }
            return message->value("Result").value_or("?") + "/" +
                   std::to_string(message->number("Message").value_or(99));
        }
        return "no reply";
    }

    std::string change(std::int32_t id, const std::string& value)
    {
        return ask("ChangeParameter", {{"Id", pclink::adxLong(static_cast<std::uint32_t>(id))}, {"Value", value}});
    }

private:
    pclink::PcLinkClient& m_pc;
};

// The published value of the id as the parameter protocol gives it to a new subscriber ("4 id value").
std::optional<std::string> publishedValue(pclink::PcLinkClient& pc, std::int32_t id)
{
    if (!apptest::subscribeParameter(pc, id)) {
        return std::nullopt;
    }
    std::optional<std::string> value;
    const std::string prefix = "4 " + std::to_string(id) + " ";
    for (int texts = 0; texts < 50 && !value.has_value(); ++texts) {
        const std::optional<std::string> text = pc.receiveText(apptest::kParameterProtocolPort, 5s);
        if (!text.has_value()) {
            break;
        }
        if (text->rfind(prefix, 0) == 0) {
            value = text->substr(prefix.size());
        }
    }
    pclink::ValueWriter cancel;
    cancel.i32(2);
    cancel.i32(id);
    pc.send(apptest::kParameterProtocolPort, cancel.bytes());
    return value;
}

// The XMLENV form of an object, without its own first and last line: what the object holds, as a
// script's element or a gateway message carries it.
std::string innerXml(SERI::IComplexType& object)
{
    std::string data;
    SERI::CStringBufferWriter text(data);
    SERI::CObj2XMLENVStreamer writer(&text, nullptr);
    writer.streamComplexType(object);
    text.flush();
    const std::size_t first = data.find('\n');
    const std::size_t last = data.rfind("</");
    std::string inner = data.substr(first + 1, last - first - 1);
    // The readers of scripts and of the gateway name a complex attribute's type by TYPE.
    for (std::size_t at = inner.find(" v=\""); at != std::string::npos; at = inner.find(" v=\"", at)) {
        inner.replace(at, 3, " TYPE=");
    }
    return inner;
}

// A holder of one variant attribute "ParamValue", as the parameter commands have it.
class ValueHolder : public SERI::IComplexType {
public:
    explicit ValueHolder(PARI::VariantPtr value) : m_value(std::move(value)) {}
    const char* getName() const override { return "Holder"; }
    void serialize(SERI::ISerContext& context) override
    {
        PARI::CVariant::CStreamer streamer(&m_value);
        SERI::CComplexAttribute attribute("ParamValue", &streamer);
        context.addComplex(attribute);
    }
    std::uint16_t getObjectId() const override { return 0; }
    void setObjectId(std::uint16_t) override {}

private:
    PARI::VariantPtr m_value;
};

std::vector<std::string> longList()
{
    return std::vector<std::string>(5, std::string(PARI::CParamValueGate::kMaxTextBytes, 'n'));
}

// CCmdPARChangeParameter of the parameter with the variant.
std::string changeCommand(const char* name, PARI::CVariant* value)
{
    ValueHolder holder{PARI::VariantPtr(value)};
    return element("CCmdPARChangeParameter", "<ParamName>\"" + std::string(name) + "\"</ParamName>" + innerXml(holder));
}

// The gateway's change message whose DEFAULT holds the value.
std::string changeMessage(std::int32_t id, PARI::CVariant* value)
{
    PARI::CMsgPARChangeParameter message(
        PARI::ParameterConstPtr(new PARI::CParameter(static_cast<std::uint16_t>(id), PARI::VariantPtr(value))));
    // The gateway's own dialect, as it writes the attributes of the messages it forwards.
    std::string attributes;
    {
        SERI::CStringBufferWriter writer(attributes);
        SERI::CObj2XMLStreamer streamer(&writer, nullptr);
        message.writeTo(streamer);
    }
    return "<Message TYPE=\"CMsgPARChangeParameter\">" + attributes + "</Message>";
}

// The host's OS services, which the message and parameter objects the test writes as XML count with.
class OsServices {
public:
    OsServices() { OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR); }
    ~OsServices() { OSSI::IOSServiceMGR::deleteInstance(); }
    OsServices(const OsServices&) = delete;
    OsServices& operator=(const OsServices&) = delete;
};

std::string portOneChange(std::int32_t id, std::int32_t value)
{
    return apptest::changeRequest(id, value);
}

TEST(ParameterGateEndToEnd, EachHostileKindThroughEachEntryIsRefusedAndChangesNothing)
{
    const OsServices services;
    apptest::TemporaryFolder folder;
    RunningProgram program(folder / "machine");
    std::vector<std::uint8_t> portsAtHello;
    ASSERT_TRUE(program.startWithPcFirst(portsAtHello));
    pclink::PcLinkClient& pc = program.pc;
    // The data exchange's first notification, the machine's state, when its port opened after the
    // PC came: acknowledged before the first request, which the machine would take as a fault.
    if (std::find(portsAtHello.begin(), portsAtHello.end(), kDataExchangePort) == portsAtHello.end()) {
        ASSERT_TRUE(pc.receive(kDataExchangePort).has_value()) << program.output();
        ASSERT_TRUE(pc.send(kDataExchangePort, pclink::adxAcknowledgement()));
    }
    DataExchange exchange(pc);

    const std::optional<std::string> speed = publishedValue(pc, kSpeed);
    const std::optional<std::string> tension = publishedValue(pc, kTension);
    const std::optional<std::string> welcome = publishedValue(pc, kWelcome);
    ASSERT_EQ(speed, std::optional<std::string>("800")) << program.output();
    ASSERT_TRUE(tension.has_value()) << program.output();
    ASSERT_EQ(welcome, std::optional<std::string>("Welcome")) << program.output();
    ASSERT_EQ(program.output().find(", refused"), std::string::npos) << "the factory values pass the gate";

    enum class Entry { dataExchange, parameterProtocol, script, gateway };
    struct Row {
        Entry entry;
        const char* kind;
        // What the entry gets; for the data exchange the value text, else the bytes or XML it takes.
        std::int32_t id;
        std::string value;
        // The Error line's part that names the refusal.
        std::string refusal;
    };
    const std::string text(kLongText, 'x');
    const Row rows[] = {
        {Entry::dataExchange, "unknown id", 616, "1", "parameter id 616: no parameter has this id"},
        {Entry::dataExchange, "id beyond 16 bits", 65536 + kSpeed, "1", "parameter id 65538: no parameter has this id"},
        {Entry::dataExchange, "wrong type", kSpeed, "abc", "EBY_MAX_SPEED (2): the value is no value of its type"},
        {Entry::dataExchange, "NaN", kTension, "nan", "KVD_THREAD_TENSION (300): a number that is not finite"},
        {Entry::dataExchange, "out of range", kSpeed, "4294967296", "EBY_MAX_SPEED (2): a number beyond the range"},
        {Entry::dataExchange, "long text", kWelcome, text, "KVD_WELCOME_TEXT (259): a text of 5000 bytes"},
        {Entry::dataExchange, "list (no text form)", kNeedleTypes, "a", "KVD_NEEDLE_TYPES (212): the value is no"},

        // The parameter protocol carries 32-bit whole numbers only: no NaN, nothing out of range, no text.
        {Entry::parameterProtocol, "unknown id", 0, portOneChange(0, 1), "parameter id 0: no parameter has this id"},
        {Entry::parameterProtocol, "wrong type", kWelcome, portOneChange(kWelcome, 5),
         "KVD_WELCOME_TEXT (259): a value of type 2 is no value of its type"},
        {Entry::parameterProtocol, "number for a list", kNeedleTypes, portOneChange(kNeedleTypes, 5),
         "KVD_NEEDLE_TYPES (212): a value of type 2 is no value of its type"},

        {Entry::script, "unknown name", 0, changeCommand("NO_SUCH_PARAMETER", new PARI::CVariant(std::int32_t{1})),
         "Invalid ParamName: NO_SUCH_PARAMETER"},
        {Entry::script, "wrong type", kSpeed, changeCommand("EBY_MAX_SPEED", new PARI::CVariant(std::string("650"))),
         "CCmdPARChangeParameter: EBY_MAX_SPEED (2): a value of type 4 is no value of its type"},
        {Entry::script, "NaN", kTension, changeCommand("KVD_THREAD_TENSION", new PARI::CVariant(std::nanf(""))),
         "CCmdPARChangeParameter: KVD_THREAD_TENSION (300): a number that is not finite"},
        {Entry::script, "out of range", kSpeed,
         element("CCmdSetVariable", "<Name>\"big\"</Name><Value>1e10 </Value>") +
             element("CCmdPARVariableToParameter",
                     "<ParamName>\"EBY_MAX_SPEED\"</ParamName><Variable>\"big\"</Variable>"),
         "CCmdPARVariableToParameter: EBY_MAX_SPEED (2): a number beyond the range of its type"},
        {Entry::script, "long text", kWelcome,
         element("CCmdPARTextToParameterChanged",
                 "<ParamName>\"KVD_WELCOME_TEXT\"</ParamName><Text>\"" + text + "\"</Text>"),
         "CCmdPARTextToParameterChanged: KVD_WELCOME_TEXT (259): a text of"},
        {Entry::script, "long list", kNeedleTypes, changeCommand("KVD_NEEDLE_TYPES", new PARI::CVariant(longList())),
         "CCmdPARChangeParameter: KVD_NEEDLE_TYPES (212): a list of 5 texts"},

        // The gateway reads a change's values as the parameter's type: no value of another type, and
        // no number beyond it, arrives.
        {Entry::gateway, "unknown id", 616, changeMessage(616, new PARI::CVariant(std::int32_t{1})),
         "no parameter has the id 616"},
        {Entry::gateway, "NaN", kTension, changeMessage(kTension, new PARI::CVariant(std::nanf(""))),
         "Parameter read: KVD_THREAD_TENSION (300): a number that is not finite"},
        {Entry::gateway, "long text", kWelcome, changeMessage(kWelcome, new PARI::CVariant(text)),
         "Parameter read: KVD_WELCOME_TEXT (259): a text of 5000 bytes"},
        {Entry::gateway, "long list", kNeedleTypes, changeMessage(kNeedleTypes, new PARI::CVariant(longList())),
         "Parameter read: KVD_NEEDLE_TYPES (212): a list of 5 texts"},
    };
    const char* entryNames[] = {"data exchange", "parameter protocol", "script", "gateway"};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(entryNames[static_cast<int>(row.entry)]) + ", " + row.kind);
        const std::size_t before = apptest::occurrences(program.output(), row.refusal);
        switch (row.entry) {
        case Entry::dataExchange:
            EXPECT_EQ(exchange.change(row.id, row.value), "false/4");
            break;
        case Entry::parameterProtocol:
            ASSERT_TRUE(pc.send(apptest::kParameterProtocolPort, row.value));
            break;
        case Entry::script:
            EXPECT_NE(program.runScript(row.value).find("onCmdExecuterFailed"), std::string::npos);
            break;
        case Entry::gateway:
            ASSERT_TRUE(program.sendByGateway(row.value));
            break;
        }
        EXPECT_TRUE(kvdtest::waitUntil([&] { return apptest::occurrences(program.output(), row.refusal) > before; },
                                       kvdtest::kWaitBound))
            << row.refusal << "\n"
            << program.output().substr(program.output().size() > 4000 ? program.output().size() - 4000 : 0);
    }

    EXPECT_EQ(publishedValue(pc, kSpeed), speed);
    EXPECT_EQ(publishedValue(pc, kTension), tension);
    EXPECT_EQ(publishedValue(pc, kWelcome), welcome);

    // What fits still goes through, up to the text's bound.
    EXPECT_EQ(exchange.change(kSpeed, "650"), "true/0");
    const std::string atBound(PARI::CParamValueGate::kMaxTextBytes, 'w');
    EXPECT_EQ(exchange.change(kWelcome, atBound), "true/0");
    EXPECT_TRUE(kvdtest::waitUntil([&] { return publishedValue(pc, kSpeed) == std::optional<std::string>("650"); },
                                   kvdtest::kWaitBound));
    EXPECT_TRUE(kvdtest::waitUntil([&] { return publishedValue(pc, kWelcome) == std::optional<std::string>(atBound); },
                                   kvdtest::kWaitBound));

    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

} // namespace parametergate
