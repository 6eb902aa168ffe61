// The PC's side of the data exchange against the machine's own builders: frames round-trip, the
// Status reply and the nested items of a parameter notification read back, malformed frames are
// refused, and the acknowledger answers notifications only.
#include "host_link/testsupport/PcDataExchange.h"

#include "host_link/ADX/CCmdBase.h"
#include "host_link/ADX/CParameterData.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pclink::adxFrame;
using pclink::adxLong;
using pclink::adxMessage;

class PcCodecStatusCommand : public ADX::CCmdBase {
public:
    bool execute() override { return true; }
    const char* getName() const override { return "X"; }
    std::string& getReply() override { return reply(); }
    bool isAsynchronous() const override { return false; }
};

TEST(PcDataExchange, TheMachinesStatusReplyAndParameterRecordReadBack)
{
    PcCodecStatusCommand command;
    command.setErrorCode(24);
    std::string reply;
    command.writeStatusReply(reply, false);
    EXPECT_EQ(reply, pclink::adxStatusMessage(false, 24)) << "the PC side builds it byte for byte";
    std::optional<pclink::AdxMessage> status = pclink::decodeAdxFrame(adxFrame(reply));
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->name, "Status");
    EXPECT_EQ(status->value("Result"), "false");
    EXPECT_EQ(status->number("Message"), 24u);
    EXPECT_EQ(status->number("Result"), std::nullopt) << "not 4 bytes";
    EXPECT_TRUE(status->object.empty());

    PARI::CRwParamSet set;
    set.addParameter(
        PARI::ParameterPtr(new PARI::CParameter(77, PARI::VariantPtr(new PARI::CVariant(std::int32_t{5})))));
    std::string record;
    ADX::CParameterData(set).writeTo(record);
    std::optional<pclink::AdxMessage> data = pclink::decodeAdxFrame(adxFrame(record));
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->name, "ParameterData");
    ASSERT_EQ(data->values("Parameter").size(), 1u);
    std::optional<pclink::AdxItems> nested = pclink::decodeAdxItems(data->values("Parameter")[0]);
    ASSERT_TRUE(nested.has_value());
    pclink::AdxMessage entry{"Parameter", *nested, {}};
    EXPECT_EQ(entry.number("Id"), 77u);
    EXPECT_EQ(entry.value("Value"), "5 ");
}

TEST(PcDataExchange, ObjectBytesFollowTheHeaderAndMalformedFramesAreRefused)
{
    std::optional<pclink::AdxMessage> withObject =
        pclink::decodeAdxFrame(adxFrame(adxMessage("LoadFile", {{"Size", adxLong(3)}}), "abc"));
    ASSERT_TRUE(withObject.has_value());
    EXPECT_EQ(withObject->object, "abc");
    EXPECT_EQ(withObject->number("Size"), 3u);

    const std::string good = adxFrame(adxMessage("Status", {{"Result", "true"}}));
    struct Case {
        const char* what;
        std::string frame;
    };
    const Case cases[] = {
        {"no signature", "XXXX" + good.substr(4)},
        {"frame longer than said", good + "x"},
        {"frame shorter than said", good.substr(0, good.size() - 1)},
        {"name beyond the frame", adxFrame(adxLong(50) + "Status")},
        {"item beyond the body", adxFrame(adxLong(1) + "S" + adxLong(9) + adxLong(6) + "Result")},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(pclink::decodeAdxFrame(c.frame).has_value()) << c.what;
    }
}

TEST(PcDataExchange, TheAcknowledgerAnswersNotificationsAndKeepsRepliesApart)
{
    pclink::AdxNotificationAcknowledger pc;
    const std::vector<std::string> frames = {
        adxFrame(adxMessage("MachineState", {{"State", "Started"}})),
        adxFrame(pclink::adxStatusMessage(true, 0)),
        adxFrame(adxMessage("ParameterData")),
        "garbage",
        adxFrame(adxMessage("MachineModeChange", {{"Mode", "Sewing"}})),
    };
    const std::vector<std::string> acks = pc.take(frames);
    EXPECT_EQ(acks, std::vector<std::string>(3, pclink::adxAcknowledgement(true)));
    ASSERT_EQ(pc.notifications().size(), 3u);
    EXPECT_EQ(pc.notifications()[1].name, "ParameterData");
    ASSERT_EQ(pc.replies().size(), 2u);
    EXPECT_EQ(pc.replies()[0].name, "Status");
    EXPECT_EQ(pc.replies()[1].name, "<bad frame>");

    pclink::AdxNotificationAcknowledger refusing(false);
    EXPECT_EQ(refusing.take({frames[0]}), std::vector<std::string>{pclink::adxAcknowledgement(false)});
    EXPECT_EQ(pclink::decodeAdxFrame(pclink::adxAcknowledgement(false))->value("Result"), "false");
}

} // namespace
