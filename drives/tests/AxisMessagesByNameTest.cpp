// The axis and presser-foot messages as scripts and the PC link see them: each class is made by its
// name, declares its attributes under the names and in the order that the scripts use, and reads
// its own serialised form back. Also the class-wide bounds of the upper feed's range message, which
// travel in that form, and the length measurement's deltas, 0 included.
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "drives/FFXI/CMsgFFXCalibrate.h"
#include "drives/FFXI/CMsgFFXMoveToPositionSteps.h"
#include "drives/FFXI/CMsgFFXSetCurrent.h"
#include "drives/FFXI/CMsgFFXSetMaxTraversingRangeMm.h"
#include "drives/FFXI/CMsgFFXSetWorkFeedMm.h"
#include "drives/FFXI/CMsgFFXWorkFeedStateChanged.h"
#include "drives/FFYI/CMsgFFYCalibrate.h"
#include "drives/FFYI/CMsgFFYMoveToPositionSteps.h"
#include "drives/FFYI/CMsgFFYSetCurrent.h"
#include "drives/FFYI/CMsgFFYSetMaxTraversingRangeMm.h"
#include "drives/FFYI/CMsgFFYSetWorkFeedMm.h"
#include "drives/FFYI/CMsgFFYStepperStrategy.h"
#include "drives/FFYI/CMsgFFYWorkFeedStateChanged.h"
#include "drives/LMSI/CMsgLMSActivate.h"
#include "drives/LMSI/CMsgLMSValueChanged.h"
#include "drives/LMSI/ILengthMeasurementSystemMGR.h"
#include "drives/NBCI/CMsgNBCEnableDeclutch.h"
#include "drives/NBCI/CMsgNBCSetBastingMagnet.h"
#include "drives/NBCI/CMsgNBCSetNeedleBarClutch.h"
#include "drives/NBCI/CMsgNBCStateChanged.h"
#include "drives/NPXI/CMsgNPXCalibrate.h"
#include "drives/NPXI/CMsgNPXMoveToPositionMm.h"
#include "drives/NPXI/CMsgNPXMoveToPositionSteps.h"
#include "drives/NPXI/CMsgNPXSetCurrent.h"
#include "drives/NPXI/CMsgNPXSetMaxTraversingRangeMm.h"
#include "drives/NPXI/CMsgNPXStateChanged.h"
#include "drives/PFPI/CMsgPFPControlUnit.h"
#include "drives/PFPI/CMsgPFPStepperCalibrate.h"
#include "drives/PFPI/CMsgPFPStepperMoveToPosition.h"
#include "drives/PFPI/CMsgPFPStepperMoveToPositionMm.h"
#include "drives/PFPI/CMsgPFPStepperStateChanged.h"
#include "drives/PFPI/CMsgPFPStepperStrategy.h"
#include "drives/TTAI/CMsgTTAResetNoTension.h"
#include "drives/TTAI/CMsgTTASetNoTension.h"
#include "drives/TTAI/CMsgTTASetTension.h"
#include "drives/TTAI/CMsgTTAStepperCalibrate.h"
#include "drives/TTAI/CMsgTTAStepperMoveToPosition.h"
#include "drives/TTAI/CMsgTTAStepperMoveToRegulatorPosition.h"
#include "drives/TTAI/CMsgTTAStepperMoveToTension.h"
#include "drives/TTAI/CMsgTTAStepperStateChanged.h"
#include "drives/UFYI/CMsgUFYCalibrate.h"
#include "drives/UFYI/CMsgUFYMoveToPositionSteps.h"
#include "drives/UFYI/CMsgUFYSetCurrent.h"
#include "drives/UFYI/CMsgUFYSetMaxTraversingRangeMm.h"
#include "drives/UFYI/CMsgUFYSetWorkFeedMm.h"
#include "drives/UFYI/CMsgUFYWorkFeedStateChanged.h"
#include "framework/MMU/CRcPtr.h"
#include "messaging/MSGI/IMsgFactory.h"
#include "serialisation/SERI/CObj2XMLENVStreamer.h"
#include "serialisation/SERI/CStringBufferWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// The message's serialised form.
std::string written(SERI::IComplexType& message)
{
    // The writer fills this string by reference, so it is declared before the writer and the
    // streamer and outlives both.
    std::string text;
    SERI::CStringBufferWriter writer(text);
    SERI::CObj2XMLENVStreamer streamer(&writer, nullptr);
    streamer.streamComplexType(message);
    // A bad status fails the test but the text is still returned, so the caller can show how far
    // the streaming got.
    EXPECT_EQ(streamer.getStatus(), SERI::kStreamGood);
    return text;
}

// The names of the elements directly inside the outer one, in order.
Names attributeNames(const std::string& text)
{
    Names names;
    int depth = 0;
    // Moves from one "<" to the next and tracks the depth. In <M><X>3 </X><Y><IsNull>1
    // </IsNull></Y></M>, M is met at depth 0, X and Y at depth 1, and IsNull at depth 2, so the
    // result is X and Y.
    for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        // A closing tag only lowers the depth. Without this branch its name would be taken for
        // another attribute.
        if (text[at + 1] == '/') {
            --depth;
            continue;
        }
        if (depth == 1) {
            // The name ends at the first blank or ">", so <WorkFeedSteps TYPE="NullableValue">
            // gives WorkFeedSteps. The length leaves out the "<": in <Mm> the ">" stands 3 places
            // after it, and 3 - 1 gives the 2 letters.
            names.push_back(text.substr(at + 1, text.find_first_of(" >", at) - at - 1));
        }
        ++depth;
    }
    return names;
}

// One message class: the name the factory knows it by, the function that registers it there, and
// the attributes a newly made message writes, in order.
struct Case {
    const char* className;
    void (*registerClass)();
    Names attributes;
};

// Shared by the FFY and UFY messages. The FFX message has its own list in cases(), because it does
// not carry WorkFeedMm.
const Names kWorkFeed = {"WorkFeedSteps", "WorkFeedMm",    "WorkFeedMinSteps",       "WorkFeedMaxSteps",
                         "WorkFeedMinMm", "WorkFeedMaxMm", "WorkFeedMappingStepOrg", "WorkFeedMappingMmOrg"};
// Shared by FFY, FFX and NPX. The UFY message lists its attributes itself, since the two
// class-wide bounds follow these three.
const Names kRange = {"MaxTraversingRangeMmLowerBound", "MaxTraversingRangeMmUpperBound", "MaxStroke"};

const std::vector<Case>& cases()
{
    // Built on the first call, which comes from a running test, so the two shared lists above are
    // already initialised when they are copied. The names are compared letter by letter and in
    // order, and an empty list means that a new message writes no attribute.
    static const std::vector<Case> all = {
        {"CMsgLMSValueChanged", &LMSI::CMsgLMSValueChanged::registerClass, {"Delta"}},
        {"CMsgLMSActivate", &LMSI::CMsgLMSActivate::registerClass, {"LenghtMeasurementSystemIsActive"}},
        {"CMsgFFYSetCurrent", &FFYI::CMsgFFYSetCurrent::registerClass, {"CurrentSetting"}},
        {"CMsgFFYMoveToPositionSteps", &FFYI::CMsgFFYMoveToPositionSteps::registerClass, {"PositionSteps", "Behavior"}},
        {"CMsgFFYWorkFeedStateChanged", &FFYI::CMsgFFYWorkFeedStateChanged::registerClass, kWorkFeed},
        {"CMsgFFYSetWorkFeedMm", &FFYI::CMsgFFYSetWorkFeedMm::registerClass, {"FeedMm"}},
        {"CMsgFFYSetMaxTraversingRangeMm", &FFYI::CMsgFFYSetMaxTraversingRangeMm::registerClass, kRange},
        {"CMsgFFYCalibrate", &FFYI::CMsgFFYCalibrate::registerClass, {"Behavior"}},
        {"CMsgFFYStepperStrategy", &FFYI::CMsgFFYStepperStrategy::registerClass, {"Strategy"}},
        {"CMsgFFXSetCurrent", &FFXI::CMsgFFXSetCurrent::registerClass, {"CurrentSetting"}},
        {"CMsgFFXMoveToPositionSteps", &FFXI::CMsgFFXMoveToPositionSteps::registerClass, {"PositionSteps", "Behavior"}},
        {"CMsgFFXWorkFeedStateChanged",
         &FFXI::CMsgFFXWorkFeedStateChanged::registerClass,
         {"WorkFeedSteps", "WorkFeedMinSteps", "WorkFeedMaxSteps", "WorkFeedMinMm", "WorkFeedMaxMm",
          "WorkFeedMappingStepOrg", "WorkFeedMappingMmOrg"}},
        {"CMsgFFXSetWorkFeedMm", &FFXI::CMsgFFXSetWorkFeedMm::registerClass, {"FeedMm"}},
        {"CMsgFFXSetMaxTraversingRangeMm", &FFXI::CMsgFFXSetMaxTraversingRangeMm::registerClass, kRange},
        {"CMsgFFXCalibrate", &FFXI::CMsgFFXCalibrate::registerClass, {"Behavior"}},
        {"CMsgUFYSetCurrent", &UFYI::CMsgUFYSetCurrent::registerClass, {"CurrentSetting"}},
        {"CMsgUFYMoveToPositionSteps", &UFYI::CMsgUFYMoveToPositionSteps::registerClass, {"PositionSteps", "Behavior"}},
        {"CMsgUFYWorkFeedStateChanged", &UFYI::CMsgUFYWorkFeedStateChanged::registerClass, kWorkFeed},
        {"CMsgUFYSetWorkFeedMm", &UFYI::CMsgUFYSetWorkFeedMm::registerClass, {"FeedMm"}},
        {"CMsgUFYSetMaxTraversingRangeMm",
         &UFYI::CMsgUFYSetMaxTraversingRangeMm::registerClass,
         {"MaxTraversingRangeMmLowerBound", "MaxTraversingRangeMmUpperBound", "MaxStroke",
          "CurrentMaxTraversingRangeMmLowerBound", "CurrentMaxTraversingRangeMmUpperBound"}},
        {"CMsgUFYCalibrate", &UFYI::CMsgUFYCalibrate::registerClass, {"Behavior"}},
        {"CMsgNPXSetCurrent", &NPXI::CMsgNPXSetCurrent::registerClass, {"CurrentSetting"}},
        {"CMsgNPXMoveToPositionSteps", &NPXI::CMsgNPXMoveToPositionSteps::registerClass, {"PositionSteps", "Behavior"}},
        {"CMsgNPXSetMaxTraversingRangeMm", &NPXI::CMsgNPXSetMaxTraversingRangeMm::registerClass, kRange},
        {"CMsgNPXCalibrate", &NPXI::CMsgNPXCalibrate::registerClass, {"Behavior"}},
        {"CMsgNPXStateChanged",
         &NPXI::CMsgNPXStateChanged::registerClass,
         {"PositionSteps", "MinSteps", "MaxSteps", "MinMm", "MaxMm", "MappingStepOrg", "MappingMmOrg"}},
        {"CMsgNPXMoveToPositionMm", &NPXI::CMsgNPXMoveToPositionMm::registerClass, {"Mm", "Behavior"}},
        {"CMsgNBCSetBastingMagnet", &NBCI::CMsgNBCSetBastingMagnet::registerClass, {"BastingMagnetOn"}},
        {"CMsgNBCEnableDeclutch", &NBCI::CMsgNBCEnableDeclutch::registerClass, {"NBCDeclutchIsEnabled"}},
        {"CMsgNBCStateChanged", &NBCI::CMsgNBCStateChanged::registerClass, {"NeedleBarClutchStateClutched"}},
        {"CMsgNBCSetNeedleBarClutch", &NBCI::CMsgNBCSetNeedleBarClutch::registerClass, {"Command"}},
        {"CMsgTTAStepperStateChanged",
         &TTAI::CMsgTTAStepperStateChanged::registerClass,
         {"PositionSteps", "MinSteps", "MaxSteps", "TensionState"}},
        {"CMsgTTAStepperMoveToTension", &TTAI::CMsgTTAStepperMoveToTension::registerClass, {"ThreadTension"}},
        {"CMsgTTAStepperMoveToRegulatorPosition", &TTAI::CMsgTTAStepperMoveToRegulatorPosition::registerClass, {}},
        {"CMsgTTAStepperMoveToPosition", &TTAI::CMsgTTAStepperMoveToPosition::registerClass, {"PositionSteps"}},
        {"CMsgTTAStepperCalibrate", &TTAI::CMsgTTAStepperCalibrate::registerClass, {}},
        {"CMsgTTASetTension", &TTAI::CMsgTTASetTension::registerClass, {"ThreadTension"}},
        {"CMsgTTAResetNoTension", &TTAI::CMsgTTAResetNoTension::registerClass, {}},
        {"CMsgTTASetNoTension", &TTAI::CMsgTTASetNoTension::registerClass, {}},
        {"CMsgPFPStepperStrategy", &PFPI::CMsgPFPStepperStrategy::registerClass, {"Strategy"}},
        {"CMsgPFPStepperStateChanged",
         &PFPI::CMsgPFPStepperStateChanged::registerClass,
         {"PositionSteps", "NextPositionSteps", "MinSteps", "MaxSteps"}},
        {"CMsgPFPStepperMoveToPositionMm", &PFPI::CMsgPFPStepperMoveToPositionMm::registerClass, {"PositionMm"}},
        {"CMsgPFPStepperMoveToPosition", &PFPI::CMsgPFPStepperMoveToPosition::registerClass, {"PositionSteps"}},
        // "Immediate" is optional: at its default (false) it is not written.
        {"CMsgPFPStepperCalibrate", &PFPI::CMsgPFPStepperCalibrate::registerClass, {}},
        {"CMsgPFPControlUnit", &PFPI::CMsgPFPControlUnit::registerClass, {"Active"}},
    };
    return all;
}

// A message made by its class name, held counted.
MMU::CRcPtr<MSGI::IMessage> made(const char* className)
{
    std::unique_ptr<SERI::IComplexType> object = MSGI::IMsgFactory::getInstance()->create(className);
    // Ownership moves from the unique_ptr to the counted pointer. An object that is not a message
    // makes the cast null, as does a null object, and callers find that out with isNull().
    return MMU::CRcPtr<MSGI::IMessage>(dynamic_cast<MSGI::IMessage*>(object.release()));
}

class AxisMessagesByName : public cmditest::Framework {};

TEST_F(AxisMessagesByName, EachClassDeclaresItsAttributesInTheScriptsOrderAndReadsThemBack)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.className);
        // The class has to be registered before made() can find it by its name.
        c.registerClass();
        MMU::CRcPtr<MSGI::IMessage> message = made(c.className);
        // Stops before the message is dereferenced below when the factory could not make it.
        ASSERT_FALSE(message.isNull());
        EXPECT_STREQ(message->getName(), c.className);
        // The message is newly made, so this is the form of its default values. Values other than
        // the defaults are covered by the next test.
        const std::string text = written(*message);
        EXPECT_EQ(attributeNames(text), c.attributes) << text;
        // A second object reads the form, so equal text at the end means that nothing was lost in
        // reading or writing. Comparing the first object with itself would not show that.
        MMU::CRcPtr<MSGI::IMessage> again = made(c.className);
        // The form is wrapped in an outer element because readScriptForm() is given the message
        // inside a root, as in the other tests.
        EXPECT_TRUE(cmditest::readScriptForm(*again, "<root>" + text + "</root>"));
        EXPECT_EQ(written(*again), text);
    }
}

TEST_F(AxisMessagesByName, ValuesReadFromScriptsReachTheGetters)
{
    // Registers all classes again, so that this test does not depend on the one before it having
    // run.
    for (const Case& c : cases()) c.registerClass();
    MMU::CRcPtr<MSGI::IMessage> state = made("CMsgFFYWorkFeedStateChanged");
    // Shows both forms of a nullable value: WorkFeedSteps has IsNull 0 and a value, while
    // WorkFeedMm has IsNull 1 and no Value element at all. The blank after each number belongs to
    // the form and must be accepted.
    ASSERT_TRUE(cmditest::readScriptForm(
        *state, "<root><CMsgFFYWorkFeedStateChanged><WorkFeedSteps TYPE=\"NullableValue\"><IsNull>0 </IsNull>"
                "<Value>-7 </Value></WorkFeedSteps><WorkFeedMm TYPE=\"NullableValue\"><IsNull>1 </IsNull></WorkFeedMm>"
                "<WorkFeedMinSteps>-100 </WorkFeedMinSteps><WorkFeedMaxSteps>100 </WorkFeedMaxSteps>"
                "<WorkFeedMinMm>-5.0 </WorkFeedMinMm><WorkFeedMaxMm>5.0 </WorkFeedMaxMm>"
                "<WorkFeedMappingStepOrg>3 </WorkFeedMappingStepOrg><WorkFeedMappingMmOrg>0.5 </WorkFeedMappingMmOrg>"
                "</CMsgFFYWorkFeedStateChanged></root>"));
    // The typed getters need the concrete class. This pointer owns nothing; the object stays alive
    // through state.
    auto* feed = dynamic_cast<FFYI::CMsgFFYWorkFeedStateChanged*>(state.get());
    ASSERT_NE(feed, nullptr);
    EXPECT_EQ(feed->getWorkFeedSteps().getValue(), -7);
    EXPECT_TRUE(feed->getWorkFeedMm().isNull());
    EXPECT_EQ(feed->getWorkFeedMappingStepOrg(), 3);
    EXPECT_FLOAT_EQ(feed->getWorkFeedMappingMmOrg(), 0.5F);

    // A state built by name and sent is kept like one from the handler.
    FwThread* machine = makeThread();
    // Sends the existing object instead of having the sender build one from values.
    ASSERT_TRUE(
        runOn(machine, [&] { FFYI::CMsgFFYWorkFeedStateChanged::CMsgFFYWorkFeedStateChangedSender().send(feed); }));
    // Compares addresses, so the class must keep the very object that was sent and not a copy of
    // it.
    EXPECT_EQ(FFYI::CMsgFFYWorkFeedStateChanged::getLast().get(), feed);

    MMU::CRcPtr<MSGI::IMessage> calibrate = made("CMsgPFPStepperCalibrate");
    // The optional attribute is absent here, which must be accepted and leave it at false.
    ASSERT_TRUE(
        cmditest::readScriptForm(*calibrate, "<root><CMsgPFPStepperCalibrate></CMsgPFPStepperCalibrate></root>"));
    EXPECT_FALSE(dynamic_cast<PFPI::CMsgPFPStepperCalibrate&>(*calibrate).isImmediate());
    // The same object is read a second time, so the attribute must replace the value left by the
    // first reading.
    ASSERT_TRUE(cmditest::readScriptForm(
        *calibrate, "<root><CMsgPFPStepperCalibrate><Immediate>1 </Immediate></CMsgPFPStepperCalibrate></root>"));
    EXPECT_TRUE(dynamic_cast<PFPI::CMsgPFPStepperCalibrate&>(*calibrate).isImmediate());
}

TEST_F(AxisMessagesByName, UpperFeedRangeCarriesTheClassWideBounds)
{
    // Started at -1 so that the zeros expected below must have been written by the call.
    float lower = -1;
    float upper = -1;
    UFYI::CMsgUFYSetMaxTraversingRangeMm::getCurrentMaxTraversingRangeMm(lower, upper);
    EXPECT_EQ(lower, 0.0F);
    EXPECT_EQ(upper, 0.0F);
    EXPECT_EQ(UFYI::CMsgUFYSetWorkFeedMm::getLastFeedMm(), 0.0F);

    FwThread* machine = makeThread();
    ASSERT_TRUE(runOn(machine, [] {
        // The arguments are the lower bound, the upper bound and the stroke. Sending makes -2 and
        // 3 the bounds of the whole class.
        UFYI::CMsgUFYSetMaxTraversingRangeMm::CMsgUFYSetMaxTraversingRangeMmSender().send(-2.0F, 3.0F, 1.5F);
        UFYI::CMsgUFYSetWorkFeedMm::CMsgUFYSetWorkFeedMmSender().send(2.25F);
    }));
    // An exact comparison is fine here, because 2.25 has an exact float representation.
    EXPECT_EQ(UFYI::CMsgUFYSetWorkFeedMm::getLastFeedMm(), 2.25F);
    // Any later message of the class, whatever its own bounds, writes the current ones.
    UFYI::CMsgUFYSetMaxTraversingRangeMm other(7.0F, 8.0F, 0.0F);
    UFYI::CMsgUFYSetMaxTraversingRangeMm copy;
    // Reading a form sets the class-wide bounds from the last two attributes. They stay at -2 and
    // 3 only if the form of the other message carried those and not its own 7 and 8.
    ASSERT_TRUE(cmditest::readScriptForm(copy, "<root>" + written(other) + "</root>"));
    UFYI::CMsgUFYSetMaxTraversingRangeMm::getCurrentMaxTraversingRangeMm(lower, upper);
    EXPECT_EQ(lower, -2.0F);
    EXPECT_EQ(upper, 3.0F);

    // A message read from a script sets them before it is sent.
    UFYI::CMsgUFYSetMaxTraversingRangeMm fromScript;
    // The message's own bounds are 0 and the current ones are 1 and 3, so the result shows which
    // pair was taken.
    ASSERT_TRUE(cmditest::readScriptForm(
        fromScript,
        "<root><CMsgUFYSetMaxTraversingRangeMm><MaxTraversingRangeMmLowerBound>0 "
        "</MaxTraversingRangeMmLowerBound><MaxTraversingRangeMmUpperBound>0 </MaxTraversingRangeMmUpperBound>"
        "<MaxStroke>0 </MaxStroke><CurrentMaxTraversingRangeMmLowerBound>1 "
        "</CurrentMaxTraversingRangeMmLowerBound><CurrentMaxTraversingRangeMmUpperBound>3 "
        "</CurrentMaxTraversingRangeMmUpperBound></CMsgUFYSetMaxTraversingRangeMm></root>"));
    UFYI::CMsgUFYSetMaxTraversingRangeMm::getCurrentMaxTraversingRangeMm(lower, upper);
    // The lower bound changes from -2 to 1 and proves the reading. The upper bound is 3 before and
    // after, so it would prove nothing.
    EXPECT_EQ(lower, 1.0F);
}

// Keeps the deltas it receives.
class DeltaRecorder : public LMSI::CMsgLMSValueChanged::CMsgLMSValueChangedReceiver {
public:
    // Runs on the thread that made the recorder while the test body polls the list from its own,
    // hence the lock.
    void onMsgLMSValueChanged(LMSI::CMsgLMSValueChanged* message) override
    {
        std::lock_guard lock(mutex);
        deltas.push_back(message->getDelta());
    }
    std::mutex mutex;
    std::vector<std::int32_t> deltas;
};

TEST_F(AxisMessagesByName, LengthMeasurementSendsEveryDeltaAndIsFoundOnlyOnceSet)
{
    // No length measurement manager has been set in this test, so the lookup has to give null
    // rather than create one.
    EXPECT_EQ(SYMI::CManagerSingleton<LMSI::ILengthMeasurementSystemMGR>::getInstance(), nullptr);
    FwThread* controller = makeThread();
    FwThread* sensor = makeThread();
    std::unique_ptr<DeltaRecorder> recorder;
    // Made on the controller thread so that the deltas are received there, away from the sensor
    // thread that sends them.
    ASSERT_TRUE(runOn(controller, [&] { recorder = std::make_unique<DeltaRecorder>(); }));
    ASSERT_TRUE(runOn(sensor, [] {
        LMSI::CMsgLMSValueChanged::CMsgLMSValueChangedSender sender;
        // The 0 stands between two real changes, so a sender or receiver that dropped unchanged
        // lengths would deliver only two deltas.
        for (std::int32_t delta : {3, 0, -2}) sender.send(delta);
    }));
    // The runOn() above only shows that the deltas were sent. They reach the recorder later on the
    // controller thread, so the test waits for the third one.
    ASSERT_TRUE(kvdtest::waitUntil([&] {
        std::lock_guard lock(recorder->mutex);
        return recorder->deltas.size() == 3;
    }));
    // Read without the lock, since all three deltas have arrived and no more are sent. The
    // comparison also checks their order.
    EXPECT_EQ(recorder->deltas, (std::vector<std::int32_t>{3, 0, -2}));
    // Destroyed on the controller thread that made it, so no delivery can be running on that
    // thread at the same time.
    ASSERT_TRUE(runOn(controller, [&] { recorder.reset(); }));
}

} // namespace
