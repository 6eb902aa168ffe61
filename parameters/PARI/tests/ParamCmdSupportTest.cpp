// What the parameter commands share: whether a parameter shows a requested value, the
// resolution of "ParamName" at reading, which traces an unknown name, keeps no id and leaves
// what the command holds (and writes out) as it was read, and the subscription of a command's
// receiver to its parameter id.
#include "parameters/PARI/ParamCmdSupport.h"

#include "commands/CMDI/tests/CmdFlowTestSupport.h"
#include "framework/testsupport/TraceCapture.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "parameters/PARI/tests/PariTestSupport.h"
#include "parameters/PARI/tests/PariThreadsFixture.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CObj2XMLENVStreamer.h"
#include "serialisation/SERI/CStringBufferWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

using PARI::CParameter;
using PARI::CVariant;
using PARI::ParameterConstPtr;
using PARI::ParameterPtr;
using PARI::VariantConstPtr;
using PARI::VariantPtr;
using paritest::kFloat;
using paritest::kLong;

// A parameter whose only layer holding a value is the one given (DEFAULT always holds one: an
// empty variant when nothing else is given).
ParameterConstPtr withDefault(const VariantPtr& value)
{
    return ParameterConstPtr(new CParameter(kLong, value));
}
// Fills two layers so that a test can tell which one is looked at; TEMP is the one that shows.
ParameterConstPtr withTemp(std::int32_t defaultValue, std::int32_t temp)
{
    // The handle stays non-const until TEMP is set; callers then get the parameter as const.
    ParameterPtr parameter(new CParameter(kLong, VariantPtr(new CVariant(defaultValue))));
    parameter->setTempValue(VariantPtr(new CVariant(temp)));
    return ParameterConstPtr(parameter);
}

// A parameter command that only holds what the base reads, with a variant.
class CCmdPARTestOnly : public PARI::AParamCmd {
public:
    // This name also opens the trace of an unknown parameter name, which a test below searches
    // for.
    const char* getName() const override { return "CCmdPARTestOnly"; }
    // Serves reading and writing alike, so both directions use the same names and order. The id is
    // not part of the data: it is worked out from the name at reading.
    void serialize(SERI::ISerContext& context) override
    {
        SERI::addSimple(context, "ParamName", m_paramName);
        PARI::addVariantAttribute(context, "ParamValue", m_value);
    }
    // Is -1 after an unknown name has been read.
    std::int32_t id() const { return m_id; }
    const VariantPtr& value() const { return m_value; }
    // Does not touch the id, so a command filled this way has a name but no resolved id until its
    // data is read into another one.
    void set(const std::string& name, const VariantPtr& value)
    {
        m_paramName = name;
        m_value = value;
    }

protected:
    void doExecute() override {}

private:
    VariantPtr m_value;
};

std::string written(SERI::IComplexType& object)
{
    std::string text;
    {
        // The inner block ends the streamer first and then the writer, so both are finished with
        // the text before it is returned.
        SERI::CStringBufferWriter writer(text);
        SERI::CObj2XMLENVStreamer streamer(&writer, nullptr);
        streamer.streamComplexType(object);
    }
    return text;
}

// Type 2 is the variant that getLong() reads back, and type 0, used further down, is the empty
// one.
std::string longValueXml(std::int32_t value)
{
    return "<ParamValue v=\"VARIANT\"><VARIANT_TYPE>2</VARIANT_TYPE><VARIANT_VALUE>" + std::to_string(value) +
           "</VARIANT_VALUE></ParamValue>";
}

} // namespace

TEST(ParamCmdSupport, MatchesValueComparesTheEffectiveValueWithTheRequestedOne)
{
    // A null handle means that nothing is requested, while "empty" below is a variant without a
    // value. Both match a parameter that shows an empty variant.
    const VariantConstPtr none;
    const VariantConstPtr five(new CVariant(std::int32_t{5}));
    const VariantConstPtr fiveFloat(new CVariant(5.0f));
    const VariantConstPtr empty(new CVariant());
    struct Case {
        const char* what;
        ParameterConstPtr parameter;
        VariantConstPtr requested;
        bool want;
    };
    // A missing parameter counts as one without a value. For TEMP 4 over DEFAULT 5 a request for 5
    // fails, although DEFAULT would match, because only the effective value counts. The type
    // counts too: a float 5 does not match the long 5, unlike in the compare command, which turns
    // values into floats.
    const Case cases[] = {
        {"no parameter, nothing requested", ParameterConstPtr(), none, true},
        {"no parameter, 5 requested", ParameterConstPtr(), five, false},
        {"TEMP 5 over DEFAULT 1, 5 requested", withTemp(1, 5), five, true},
        {"TEMP 4 over DEFAULT 5, 5 requested", withTemp(5, 4), five, false},
        {"a float 5 is not the long 5", ParameterConstPtr(new CParameter(kFloat, VariantPtr(new CVariant(5.0f)))), five,
         false},
        {"a float 5 requested and shown", ParameterConstPtr(new CParameter(kFloat, VariantPtr(new CVariant(5.0f)))),
         fiveFloat, true},
        {"empty variant, 5 requested", withDefault(VariantPtr()), five, false},
        {"empty variant, nothing requested", withDefault(VariantPtr()), none, true},
        {"empty variant, empty variant requested", withDefault(VariantPtr()), empty, true},
        {"a value, nothing requested", withTemp(1, 5), none, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PARI::matchesValue(c.parameter, c.requested), c.want);
    }
}

TEST(ParamCmdSupport, AnUnknownNameIsTracedAtReadingKeepsNoIdAndIsWrittenAsRead)
{
    // The capture must exist before the command is read, because the name is resolved, and an
    // unknown one traced, during reading.
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    auto unknown =
        cmdflowtest::readCommand<CCmdPARTestOnly>("<ParamName>\"NO_SUCH_PARAM\"</ParamName>" + longValueXml(7));
    ASSERT_NE(unknown, nullptr) << "an unknown name still loads\n" << capture.text();
    EXPECT_EQ(unknown->id(), -1);
    EXPECT_NE(capture.text().find("CCmdPARTestOnly: Invalid ParamName: NO_SUCH_PARAM"), std::string::npos)
        << capture.text();
    const std::string first = written(*unknown);
    EXPECT_NE(first.find("NO_SUCH_PARAM"), std::string::npos) << first;
    EXPECT_EQ(first.find("KVD_ACTUAL_MAX_SPEED"), std::string::npos) << "no example parameter is substituted";
    EXPECT_EQ(written(*unknown), first) << "writing changes nothing";
    // The unknown name costs the command only its id; the value read beside it is kept.
    ASSERT_FALSE(unknown->value().isNull());
    EXPECT_EQ(unknown->value()->getLong(), 7);

    // A known name with each form of "no value".
    const char* noValues[] = {"", "<ParamValue v=\"NULL\"/>",
                              "<ParamValue v=\"VARIANT\"><VARIANT_TYPE>0</VARIANT_TYPE></ParamValue>"};
    for (const char* noValue : noValues) {
        SCOPED_TRACE(noValue);
        auto known = cmdflowtest::readCommand<CCmdPARTestOnly>("<ParamName>\"SEW_PATTERN_TYPE\"</ParamName>" +
                                                               std::string(noValue));
        ASSERT_NE(known, nullptr);
        EXPECT_EQ(known->id(), kLong);
        // A missing attribute, a null object and a variant of type 0 all end as a null handle, so
        // a command has a single form of "no value" to deal with.
        EXPECT_TRUE(known->value().isNull());
        const std::string text = written(*known);
        EXPECT_EQ(text.find("ParamValue"), std::string::npos) << "no value is written as no object: " << text;
    }
}

TEST(ParamCmdSupport, AVariantAttributeWithOrWithoutValueSurvivesEveryStreamForm)
{
    const VariantPtr values[] = {VariantPtr(new CVariant(std::string("text"))), VariantPtr(new CVariant(2.5f)),
                                 VariantPtr()};
    for (paritest::Form form : paritest::kAllForms) {
        for (const VariantPtr& value : values) {
            SCOPED_TRACE(std::string(paritest::formName(form)) + (value.isNull() ? ", no value" : ", a value"));
            CCmdPARTestOnly original;
            original.set("SEW_PATTERN_TYPE", value);
            const std::string data = paritest::write(form, original);
            CCmdPARTestOnly copy;
            ASSERT_EQ(paritest::read(form, data, copy), SERI::kStreamGood) << data;
            // The original never had this id, since set() stores only the name; the copy got it
            // from the name while it was read.
            EXPECT_EQ(copy.id(), kLong);
            // For the entry without a value both pointers are null, and isEqual has to count that
            // as equal.
            EXPECT_TRUE(CVariant::isEqual(copy.value().get(), value.get()));
            // Writing the copy again also covers what the checks above do not compare, such as the
            // text of the name.
            EXPECT_EQ(paritest::write(form, copy), data);
        }
    }
}

namespace {

// Counts the receivers made for it.
struct SubscriptionOwner {
    // Raised by the receiver's constructor, so it shows whether a subscription reuses its receiver
    // or makes another one.
    int receiversMade = 0;
};

class SubscribedReceiver : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    // The subscription makes the receiver itself and passes on the owner given to subscribe(), so
    // a receiver class needs a constructor of this form.
    explicit SubscribedReceiver(SubscriptionOwner* owner) { ++owner->receiversMade; }
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged*) override {}
};

using Subscription = PARI::CParamSubscription<SubscribedReceiver>;

class ParamSubscription : public paritest::SenderAndReceiverThreads {};

TEST_F(ParamSubscription, OneReceiverFollowsTheIdAcrossRunsAndLeavesEveryIdWithItsOwner)
{
    using PARI::CMsgPARParameterChanged;
    constexpr std::uint16_t kOther = paritest::kFloat;
    SubscriptionOwner owner;
    // Made, moved and deleted on one thread, as a command's receiver on its session's.
    auto subscription = std::make_unique<Subscription>();
    const auto receivers = [](std::uint16_t id) { return CMsgPARParameterChanged::getReceiverCount(id); };
    // The value is left empty because covers() is tested here for the id alone.
    const auto parameterOf = [](std::uint16_t id) {
        return ParameterConstPtr(new CParameter(id, VariantPtr(new CVariant())));
    };

    onWorker([&] {
        EXPECT_FALSE(subscription->covers(parameterOf(kLong))) << "nothing subscribed yet";
        subscription->subscribe(&owner, kLong);
        subscription->subscribe(&owner, kLong); // a second run on the same id
    });
    // The second run on the same id neither made another receiver nor registered the first one
    // twice.
    EXPECT_EQ(owner.receiversMade, 1);
    EXPECT_EQ(receivers(kLong), 1u);
    EXPECT_TRUE(subscription->covers(parameterOf(kLong)));
    EXPECT_FALSE(subscription->covers(parameterOf(kOther)));
    EXPECT_FALSE(subscription->covers(ParameterConstPtr()));

    // A run on another id moves the receiver: the old id no longer reaches it.
    onWorker([&] { subscription->subscribe(&owner, kOther); });
    EXPECT_EQ(receivers(kLong), 0u);
    EXPECT_EQ(receivers(kOther), 1u);
    // Moving the receiver does not call back a message already on its way. A receiver can ask
    // covers() when one arrives and so tell that it belongs to the old id.
    EXPECT_FALSE(subscription->covers(parameterOf(kLong))) << "a message queued before the move";
    EXPECT_TRUE(subscription->covers(parameterOf(kOther)));

    onWorker([&] {
        subscription->withdraw();
        subscription->withdraw(); // nothing left to withdraw
    });
    EXPECT_EQ(receivers(kOther), 0u);
    // After withdraw() no id is covered, so a late message for the last id can be told apart as
    // well.
    EXPECT_FALSE(subscription->covers(parameterOf(kOther)));

    // The withdrawn receiver is kept for the next run; deleting it leaves the ids it holds.
    auto later = std::make_unique<Subscription>();
    onWorker([&] {
        subscription->subscribe(&owner, kLong);
        later->subscribe(&owner, kOther);
    });
    // The count was 1 before the withdrawal, and only "later" added to it: the first subscription
    // took up its old receiver again.
    EXPECT_EQ(owner.receiversMade, 2) << "one for each subscription";
    // Deleted while still subscribed, without withdraw(): the destructor has to give up kOther and
    // must leave kLong, which belongs to the other subscription. It runs on the worker because
    // that is where the receiver was made.
    onWorker([&] { later.reset(); });
    EXPECT_EQ(receivers(kOther), 0u);
    EXPECT_EQ(receivers(kLong), 1u);
    onWorker([&] { subscription.reset(); });
    EXPECT_EQ(receivers(kLong), 0u);
}

} // namespace
